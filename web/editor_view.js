// The tavrin.ini section on screen: the editor, what it says of the picked
// tavrin.ini (kept edit, too large, a byte order mark), the notes of each
// line and of the files the options name, the lines not read, and its
// buttons (Run, Save tavrin.ini).
"use strict";

const { $, item } = require("./dom.js");

function create() {
  const area = $("ini");
  return {
    text: () => area.value,
    readOnly: () => area.readOnly,
    // The text put in by the page (Add a lap, the mark removed).
    setText(text) {
      area.value = text;
    },
    focus: () => area.focus(),
    // editor: {value, readOnly, note} (session.editorOf).
    showEditor(editor) {
      area.value = editor.value;
      area.readOnly = editor.readOnly;
      $("ini-large").textContent = editor.note || "";
      $("ini-large").hidden = editor.note === null;
      $("ini-kept").hidden = true;
    },
    // kept: {text, take} (session.pick's, an edit kept over a pick).
    showKept(kept) {
      $("ini-kept-text").textContent = kept.text;
      $("ini-take").textContent = kept.take;
      $("ini-kept").hidden = false;
    },
    // words: what the editor says, in a language chosen since ({note,
    // kept}: session.words'); what is hidden stays hidden.
    showWords(words) {
      if (words.note !== null) $("ini-large").textContent = words.note;
      if (words.kept !== null) {
        $("ini-kept-text").textContent = words.kept.text;
        $("ini-take").textContent = words.kept.take;
      }
    },
    showMark(shown) {
      $("ini-mark").hidden = !shown;
    },
    // n: the notes (ini_marks.addMarks); heading: their count's words.
    showNotes(n, heading) {
      const list = $("note-list");
      list.replaceChildren(...n.lines.map((note) => item(note.text)));
      $("file-notes").replaceChildren(...n.files.map(item));
      $("notes-count").textContent = heading;
      $("notes").hidden = n.lines.length + n.files.length === 0;
      list.hidden = n.lines.length === 0;
      const unread = $("ini-unread");
      unread.hidden = n.unread === null;
      if (n.unread) {
        unread.textContent = n.unread.text + " ";
        for (const line of n.unread.lines) unread.append(Object.assign(document.createElement("code"), { textContent: line }), " ");
        if (n.unread.more) unread.append("\u2026");
      }
    },
    // No notes: the run showed no report.
    hideNotes() {
      $("notes").hidden = true;
      $("ini-unread").hidden = true;
    },
    bindEdit(handler) {
      area.addEventListener("input", handler);
    },
    // Run: handler(true) for the button, whose run's report is brought into
    // view; handler(false) for Ctrl+Enter anywhere on the page, which keeps
    // the place in view where it was pressed (the editor, say).
    bindRun(handler) {
      $("run").addEventListener("click", () => handler(true));
      document.addEventListener("keydown", (e) => {
        if (e.key === "Enter" && (e.ctrlKey || e.metaKey)) { e.preventDefault(); handler(false); }
      });
    },
    bindRemoveMark(handler) {
      $("remove-mark").addEventListener("click", handler);
    },
    bindTake(handler) {
      $("ini-take").addEventListener("click", handler);
    },
    bindSave(handler) {
      $("save-ini").addEventListener("click", handler);
    },
  };
}

module.exports = { create };
