// The comparison's part of the page, wired to its controls: the rival's
// pick, run through the program as the player's own pick is, and the
// table, the picture, compare.txt and the print of both seasons
// (web/compare.js, web/gap_chart.js). The player's own report, notes and
// saves are not touched.
"use strict";

const compare = require("./compare.js");
const chart = require("./gap_chart.js");
const cp437 = require("./cp437.js");
const notes = require("./notes.js");

const ORDERS = ["season", "gap", "gap-desc"];
const SORT = { season: null, gap: "ascending", "gap-desc": "descending" };

// page: {run(files, argvOf): the program's run on them with the arguments
// argvOf(constants), to a promise;
// constants(): tavrin_constants(), or null before it is read; seconds(ms):
// the program's text of a gap's size (tavrin_seconds), once K is read; mine():
// {season, names, waiting}, the player's last run's season (or null),
// picked names, and whether that run waits for a re-pick of files changed
// since the pick; entries(input, folder): [{path, file}] of a file input, which it
// empties; save(name, bytes)}. Returns {update}, for after each of the
// player's runs.
function wire(page) {
  const $ = (id) => document.getElementById(id);
  const rival = { picks: 0, result: null, names: [], order: "season", shown: 0 };

  function show() {
    const r = rival.result;
    const K = page.constants();
    if (!r || !K) return;
    const o = JSON.parse(r.outcomes);
    const theirs = JSON.parse(r.season);
    const mine = page.mine();
    const messages = cp437.decodeMessages(r.err);
    $("rival-messages").textContent = messages;
    $("rival-messages").hidden = !messages;
    const n = notes.runNotes(o, K);
    const list = $("rival-notes");
    list.replaceChildren(...n.lines.map((l) => l.text).concat(n.files).map((t) => Object.assign(document.createElement("li"), { textContent: t })));
    list.hidden = !list.firstChild;
    const rows = compare.rows(mine.season, theirs, K.circuits, mine.waiting);
    const said = compare.totalsText(compare.totals(rows), page.seconds, rows.some((r) => r.waiting));
    $("rival-status").textContent = compare.statusText(theirs, mine, said, messages, o);
    $("comparison").hidden = theirs === null;
    $("compare-title").textContent = compare.title(new Date().toISOString().slice(0, 10), mine.names, rival.names);
    $("compare-totals").textContent = said;
    $("compare-rows").replaceChildren(...compare.sorted(rows, rival.order).map((row) => {
      const tr = document.createElement("tr");
      tr.className = row.gap > 0 ? "mine" : row.gap < 0 ? "theirs" : "";
      tr.append(...compare.cells(row, page.seconds).map((text, i) => Object.assign(document.createElement(i ? "td" : "th"), i ? { textContent: text } : { textContent: text, scope: "row" })));
      return tr;
    }));
    const sort = SORT[rival.order];
    if (sort) $("gap-head").setAttribute("aria-sort", sort);
    else $("gap-head").removeAttribute("aria-sort");
    // The table is the picture's text alternative; its label names the totals.
    $("gap-chart").innerHTML = chart.svg(rows, "The gaps by circuit, left where the rival is faster, right where you are: " + said, 480, page.seconds);
    rival.shown += 1;
    $("compare-section").dataset.shown = rival.shown;
  }

  // The last pick wins, as for the player's own.
  async function pick(input, folder) {
    const entries = page.entries(input, folder);
    const number = ++rival.picks;
    $("rival-status").textContent = "Reading the rival's files\u2026";
    const files = new Map(entries.map((e) => [e.path, e.file]));
    let result;
    try {
      result = await page.run(files, (K) => compare.rivalArgv([...files.keys()], K.names));
    } catch (e) {
      if (number === rival.picks) $("rival-status").textContent = "The program could not run here: " + e;
      return;
    }
    if (number !== rival.picks) return;
    rival.result = result;
    rival.names = [...files.keys()];
    show();
  }

  $("rival-folder").addEventListener("change", (e) => pick(e.target, true));
  $("rival-files").addEventListener("change", (e) => pick(e.target, false));
  if (!("webkitdirectory" in document.createElement("input"))) $("rival-folder-picker").hidden = true;
  $("sort-gap").addEventListener("click", () => {
    rival.order = ORDERS[(ORDERS.indexOf(rival.order) + 1) % ORDERS.length];
    show();
  });
  $("save-compare").addEventListener("click", () => {
    const mine = page.mine();
    const rows = compare.rows(mine.season, JSON.parse(rival.result.season), page.constants().circuits, mine.waiting);
    page.save("compare.txt", new TextEncoder().encode(compare.text(compare.sorted(rows, rival.order), $("compare-title").textContent, page.seconds)));
  });
  $("print-compare").addEventListener("click", () => {
    document.body.classList.add("compare-print");
    window.print();
  });
  window.addEventListener("afterprint", () => document.body.classList.remove("compare-print"));
  return { update: show };
}

module.exports = { wire };
