// The league on screen: the rivals' pickers, what a pick gave (status,
// messages, notes), the players and their names, the table of every
// player's laps with its sorting, the standings, the picture, the setups
// side by side, and the buttons that save and print them.
"use strict";

const { $, item, showLines, foldersPickable, takeFiles } = require("./dom.js");
const { t } = require("./words.js");

const element = (tag, props = {}) => Object.assign(document.createElement(tag), props);

function create() {
  if (!foldersPickable()) $("rival-folder-picker").hidden = true;
  window.addEventListener("afterprint", () => document.body.classList.remove("compare-print"));
  const click = (id, handler) => $(id).addEventListener("click", handler);
  return {
    // handler(files, folder): the Files picked, from the folder's input or
    // not (dom.takeFiles).
    bindPick(handler) {
      for (const [id, folder] of [["rival-folder", true], ["rival-files", false]]) {
        $(id).addEventListener("change", (e) => handler(takeFiles(e.target), folder));
      }
    },
    // handler(order): a column's head pressed, with the order it stands for.
    bindSort(handler) {
      $("compare-head").addEventListener("click", (e) => {
        const button = e.target.closest("button");
        if (button) handler(JSON.parse(button.dataset.order));
      });
    },
    bindSave(handler) { click("save-compare", handler); },
    bindSaveSeason(handler) { click("save-season", handler); },
    bindPicture(handler) { click("save-picture", handler); },
    // Print prints the league alone.
    bindPrint() {
      click("print-compare", () => {
        document.body.classList.add("compare-print");
        window.print();
      });
    },
    // handler(name): the player's own name, changed.
    bindMyName(handler) {
      $("my-name").addEventListener("change", (e) => handler(e.target.value));
    },
    // rename(index, name), remove(index): of a rival in the list of players.
    bindPlayers(rename, remove) {
      $("players").addEventListener("change", (e) => {
        if (e.target.dataset.rival !== undefined) rename(Number(e.target.dataset.rival), e.target.value);
      });
      $("players").addEventListener("click", (e) => {
        const button = e.target.closest("button");
        if (button) remove(Number(button.dataset.rival));
      });
    },
    myName: () => $("my-name").value,
    showMyName(name) {
      $("my-name").value = name;
    },
    showStatus(text) {
      $("rival-status").textContent = text;
    },
    // What a pick gave: the program's messages and the notes of its files.
    showPick({ messages, notes }) {
      showLines($("rival-messages"), messages);
      $("rival-messages").hidden = !messages;
      const list = $("rival-notes");
      list.replaceChildren(...notes.map(item));
      list.hidden = !list.firstChild;
    },
    // The rivals by name, each editable and removable.
    showPlayers(names) {
      $("players").replaceChildren(...names.map((name, i) => {
        const li = element("li");
        const input = element("input", { type: "text", value: name, autocomplete: "off", spellcheck: false });
        input.dataset.rival = i;
        input.setAttribute("aria-label", t("league.rivalName", { n: i + 1 }));
        const remove = element("button", { type: "button", textContent: t("files.remove") });
        remove.dataset.rival = i;
        remove.setAttribute("aria-label", t("league.removeLabel", { name }));
        li.append(input, " ", remove);
        return li;
      }));
      $("players").hidden = !names.length;
    },
    // c: {compared (the league is shown), title, standings: [text], head:
    // [{text, order (or null), sort ("ascending", "descending" or null)}],
    // rows: [{leader ("mine", "theirs" or ""), cells}], right: whether each
    // column holds numbers, set right, chart (SVG), setups:
    // {caption, mark, head: [text], rows: [[text or [{text, differs}]]]}, shown: the count
    // of the league's showings}.
    showLeague(c) {
      $("comparison").hidden = !c.compared;
      $("compare-title").textContent = c.title;
      $("compare-totals").replaceChildren(...c.standings.map((t) => element("p", { textContent: t })));
      $("compare-head").replaceChildren(...c.head.map((h) => {
        const th = element("th", { scope: "col" });
        if (h.order) {
          const button = element("button", { type: "button", textContent: h.text });
          button.dataset.order = JSON.stringify(h.order);
          button.setAttribute("aria-describedby", "sort-hint");
          th.append(button);
        } else th.textContent = h.text;
        if (h.sort) th.setAttribute("aria-sort", h.sort);
        return th;
      }));
      $("compare-rows").replaceChildren(...c.rows.map((row) => {
        const tr = element("tr", { className: row.leader });
        tr.append(...row.cells.map((text, i) => element(i ? "td" : "th", i ? { textContent: text, className: c.right[i] ? "num" : "" }
          : { textContent: text, scope: "row" })));
        return tr;
      }));
      $("gap-chart").innerHTML = c.chart;
      $("setups-caption").textContent = c.setups.caption;
      $("setups-head").replaceChildren(...c.setups.head.map((text) => element("th", { scope: "col", textContent: text })));
      $("setups-rows").replaceChildren(...c.setups.rows.map((cells) => {
        const tr = element("tr");
        tr.append(...cells.map((cell, i) => {
          if (!i) return element("th", { scope: "row", textContent: cell });
          // A value that differs is a mark with its sign in the text.
          const td = element("td");
          td.append(...cell.map((p) => (p.differs ? element("mark", { textContent: p.text + c.setups.mark }) : p.text)));
          return td;
        }));
        return tr;
      }));
      $("compare-section").dataset.shown = c.shown;
    },
    // The picture painted on a canvas (paint(context)) of its size, as
    // PNG bytes, to a promise.
    png(width, height, paint) {
      const canvas = element("canvas", { width, height });
      paint(canvas.getContext("2d"));
      return new Promise((done, fail) => canvas.toBlob((blob) => (blob ? blob.arrayBuffer().then((b) => done(new Uint8Array(b)), fail)
        : fail(new Error(t("league.noPictureMade")))), "image/png"));
    },
  };
}

module.exports = { create };
