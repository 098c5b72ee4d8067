// The comparison with another player on screen: the rival's pickers, what
// their pick gave (status, messages, notes), the table of both seasons'
// laps with its sorting, the picture of the gaps, and its buttons.
"use strict";

const { $, item, foldersPickable, takeFiles } = require("./dom.js");
// The table's order as its Gap header says it.
const SORT = { season: null, gap: "ascending", "gap-desc": "descending" };

function create() {
  if (!foldersPickable()) $("rival-folder-picker").hidden = true;
  window.addEventListener("afterprint", () => document.body.classList.remove("compare-print"));
  return {
    // handler(files, folder): the Files picked, from the folder's input or
    // not (dom.takeFiles).
    bindPick(handler) {
      for (const [id, folder] of [["rival-folder", true], ["rival-files", false]]) {
        $(id).addEventListener("change", (e) => {
          handler(takeFiles(e.target), folder);
        });
      }
    },
    bindSort(handler) {
      $("sort-gap").addEventListener("click", handler);
    },
    bindSave(handler) {
      $("save-compare").addEventListener("click", handler);
    },
    // Print prints the comparison alone.
    bindPrint() {
      $("print-compare").addEventListener("click", () => {
        document.body.classList.add("compare-print");
        window.print();
      });
    },
    showStatus(text) {
      $("rival-status").textContent = text;
    },
    // c: {messages, notes: [text], status, compared (the table is shown),
    // title, totals, rows: [{mine, theirs, cells}], order, chart (SVG),
    // shown: the count of comparisons shown}.
    showComparison(c) {
      $("rival-messages").textContent = c.messages;
      $("rival-messages").hidden = !c.messages;
      const list = $("rival-notes");
      list.replaceChildren(...c.notes.map(item));
      list.hidden = !list.firstChild;
      $("rival-status").textContent = c.status;
      $("comparison").hidden = !c.compared;
      $("compare-title").textContent = c.title;
      $("compare-totals").textContent = c.totals;
      $("compare-rows").replaceChildren(...c.rows.map((row) => {
        const tr = document.createElement("tr");
        tr.className = row.gap > 0 ? "mine" : row.gap < 0 ? "theirs" : "";
        tr.append(...row.cells.map((text, i) => Object.assign(document.createElement(i ? "td" : "th"), i ? { textContent: text } : { textContent: text, scope: "row" })));
        return tr;
      }));
      const sort = SORT[c.order];
      if (sort) $("gap-head").setAttribute("aria-sort", sort);
      else $("gap-head").removeAttribute("aria-sort");
      // The table is the picture's text alternative; its label names the totals.
      $("gap-chart").innerHTML = c.chart;
      $("compare-section").dataset.shown = c.shown;
    },
  };
}

module.exports = { create };
