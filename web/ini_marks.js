// What the notes add about tavrin.ini's text and the picked files, beyond
// the program's outcomes: characters the DOS code page lacks (written as
// "?"), a byte order mark at the start of the file, and a file named in a
// folder that was picked without it. The program's reading of the bytes is
// its own; these name what the page's encoding and the pick did.
"use strict";

const iniText = require("./ini_text.js");
const layout = require("./layout.js");
const notes = require("./notes.js");
const { t } = require("./words.js");

// The byte order mark EF BB BF as the code page shows it.
const MARK = "\u2229\u2557\u2510";

const hasMark = (text) => text.startsWith(MARK);
const withoutMark = (text) => (hasMark(text) ? text.slice(MARK.length) : text);

// The words for the characters of one line the code page lacks.
function lackingWords(found) {
  const first = new Map();
  for (const { ch, column } of found) if (!first.has(ch)) first.set(ch, column);
  const list = [...first].map(([ch, column]) => t("marks.column", { ch, column: String(column) }));
  const chars = list.length === 1 ? list[0] : list.slice(0, -1).join(", ") + t("list.and") + list[list.length - 1];
  return t(list.length === 1 ? "marks.lackingOne" : "marks.lackingMany", { chars });
}

// The clauses for the editor's lines: line number -> [clause]. k: the
// program's constants (names: the starts of the lines that name a file,
// and of a Cheat line; data_files: which start names which file). The
// season setups line's start is said "an S= line".
function lineMarks(text, k) {
  const names = k.names;
  const out = new Map();
  const add = (number, clause) => out.set(number, (out.get(number) || []).concat(clause));
  if (hasMark(text)) {
    const head = iniText.fileLineStart([...names.file_lines, names.cheat_line]).exec(withoutMark(text));
    add(1, !head ? t("marks.bom") : t(head[1] === iniText.lineStart(k, "season_setups") ? "marks.bomAn" : "marks.bomA", { start: head[1] }));
  }
  text.split("\n").forEach((line, i) => {
    const found = iniText.unwritable(line, names.file_lines);
    if (found.length) add(i + 1, lackingWords(found));
  });
  return out;
}

// The clause for a data file `f` of the outcomes that was not found when
// a file of its last name is picked outside the folder it is named in;
// paths: the picked paths. Null when there is none.
function folderLost(f, paths) {
  if (f.result === "read") return null;
  const written = notes.show(f.written);
  const cut = Math.max(written.lastIndexOf("/"), written.lastIndexOf("\\"));
  if (cut <= 0) return null;
  const folder = written.slice(0, cut);
  const name = layout.foldCase(written.slice(cut + 1));
  const wanted = "/" + layout.foldCase(folder.replace(/\\/g, "/"));
  for (const path of paths) {
    const slash = path.lastIndexOf("/");
    if (layout.foldCase(path.slice(slash + 1)) !== name) continue;
    if (("/" + layout.foldCase(path.slice(0, Math.max(slash, 0)))).endsWith(wanted)) continue;
    const top = folder.split(/[\\/]/)[0];
    return t("marks.notInFolder", { name: path.slice(slash + 1), folder, top });
  }
  return null;
}

// The clause for a data file `f` of the outcomes that was not read when no
// picked file has its last name: a pick holds the files as they were when
// it was made, so one saved since is in it only once picked again. Null
// when a picked file has the name (folderLost() or the reason tells why).
function notPicked(f, paths) {
  if (f.result === "read") return null;
  const written = notes.show(f.written);
  const name = written.slice(Math.max(written.lastIndexOf("/"), written.lastIndexOf("\\")) + 1);
  const folded = layout.foldCase(name);
  if (name === "" || paths.some((p) => layout.foldCase(p.slice(p.lastIndexOf("/") + 1)) === folded)) return null;
  return t("marks.notPicked", { name });
}

// The notes `n` of notes.runNotes() for the outcomes `o`, with the marks
// of the editor's `text` and of the picked `paths` added to their lines;
// k: as for lineMarks; relisted: the picked files are listed afresh for
// each run, so that none is missing for having been saved since.
function addMarks(n, o, text, paths, k, relisted = false) {
  const more = lineMarks(text, k);
  for (const l of o.lines) {
    if (l.file === undefined) continue;
    const lost = folderLost(o.files[l.file], paths) || (relisted ? null : notPicked(o.files[l.file], paths));
    if (lost) more.set(l.number, (more.get(l.number) || []).concat(lost));
  }
  const done = new Set();
  const lines = n.lines.map((note) => {
    if (done.has(note.number) || !more.has(note.number)) return note;
    done.add(note.number);
    return { ...note, text: note.text + "; " + more.get(note.number).join("; ") };
  });
  const options = o.files.filter((f) => f.from !== "ini");
  const files = n.files.map((t, i) => {
    const lost = folderLost(options[i], paths);
    return lost ? t + "; " + lost : t;
  });
  return { ...n, lines, files };
}

// The notes of a run as shown, of the run itself: o, its outcomes; run:
// {text: the editor's text it ran, shown: the editor showed tavrin.ini,
// noRecords: its No lap records (-R), relisted: as for addMarks}, never
// the editor's or the options' as they are once it ends. paths: the
// picked paths; k: the program's constants.
function notesOfRun(o, run, k, paths) {
  return addMarks(notes.runNotes(o, k, run.shown, run.noRecords), o, run.text, paths, k, !!run.relisted);
}

module.exports = { hasMark, withoutMark, lineMarks, folderLost, notPicked, addMarks, notesOfRun, lackingWords };
