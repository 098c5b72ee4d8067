// The comparison's flows: the rival's pick, run through the program as the
// player's own pick is, and the table, the picture, compare.txt and the
// print of both seasons (web/compare.js, web/gap_chart.js) shown again
// after each of the player's own runs. The player's own report, notes and
// saves are not touched.
"use strict";

const compare = require("./compare.js");
const chart = require("./gap_chart.js");
const cp437 = require("./cp437.js");
const handles = require("./handles.js");
const notes = require("./notes.js");
const saving = require("./saving.js");

// deps: {view: compare_view's; rival: compare.rival()'s model;
// run(files, argvOf): the program's run on them with the arguments
// argvOf(constants), to a promise; constants(): tavrin_constants(), or null
// before it is read; seconds(ms): the program's text of a gap's size
// (tavrin_seconds); mine(): {season, names, waiting}, the player's last
// run's season (or null), picked names, and whether that run waits for a
// re-pick of files changed since the pick}. Returns {update}, for after each of
// the player's runs.
function create({ view, rival, run, constants, seconds, mine }) {
  const rowsOf = (m) => compare.rows(m.season, JSON.parse(rival.result.season), constants().circuits, m.waiting);

  function update() {
    const r = rival.result;
    const K = constants();
    if (!r || !K) return;
    const o = JSON.parse(r.outcomes);
    const theirs = JSON.parse(r.season);
    const m = mine();
    const messages = cp437.decodeMessages(r.err);
    const n = notes.runNotes(o, K);
    const rows = rowsOf(m);
    const title = compare.title(new Date().toISOString().slice(0, 10), m.names, rival.names);
    const said = compare.totalsText(compare.totals(rows), seconds, rows.some((row) => row.waiting));
    view.showComparison({
      messages,
      notes: n.lines.map((l) => l.text).concat(n.files),
      status: compare.statusText(theirs, m, said, messages, o),
      compared: theirs !== null,
      title,
      totals: said,
      rows: compare.sorted(rows, rival.order).map((row) => ({ gap: row.gap, cells: compare.cells(row, seconds) })),
      order: rival.order,
      chart: chart.svg(rows, "The gaps by circuit, left where the rival is faster, right where you are: " + said, 480, seconds),
      shown: compare.rivalShown(rival, title),
    });
  }

  // The last pick wins, as for the player's own.
  async function pick(picked, folder) {
    const entries = handles.ofInput(picked, folder);
    const number = compare.rivalPickBegun(rival);
    view.showStatus("Reading the rival's files\u2026");
    const files = new Map(entries.map((e) => [e.path, e.file]));
    let result;
    try {
      result = await run(files, (K) => compare.rivalArgv([...files.keys()], K.names));
    } catch (e) {
      if (number === rival.picks) view.showStatus(notes.cannotRun(e));
      return;
    }
    if (compare.rivalPicked(rival, number, result, [...files.keys()])) update();
  }

  view.bindPick(pick);
  view.bindSort(() => {
    compare.sortNext(rival);
    update();
  });
  view.bindSave(() => {
    saving.save("compare.txt", new TextEncoder().encode(compare.text(compare.sorted(rowsOf(mine()), rival.order), rival.title, seconds)));
  });
  view.bindPrint();
  return { update };
}

module.exports = { create };
