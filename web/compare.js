// A rival's season beside the player's: for each circuit and kind the two
// laps as the program printed them and the gap between them, the totals,
// the orders the table is sorted in, and compare.txt. Pure: a season is
// tavrin_season()'s (web/exports.cpp), which holds each lap's time in
// milliseconds and as printed; nothing here reads a file or formats a
// time, it only subtracts them. Where a text holds a gap's size, it is
// the program's: seconds(ms) is tavrin_seconds (web/exports.cpp).
"use strict";

const cp437 = require("./cp437.js");
const layout = require("./layout.js");
const notes = require("./notes.js");

// The program's strings hold a name's bytes, one code unit each.
const decoded = (s) => cp437.decode(Array.from(s, (c) => c.charCodeAt(0)));
// A holder's or team's, each control byte as its glyph: a line feed in a
// rival's holder stays in its cell and its line of compare.txt.
const named = (s) => cp437.decodeName(Array.from(s, (c) => c.charCodeAt(0)));

function lapOf(l) {
  return l ? { ms: l.time_ms, time: l.time, holder: named(l.holder), team: named(l.team) } : null;
}

const timed = (lap) => lap !== null && lap.ms !== null;

// The 32 rows in season order, kind Q before R. mine, theirs: the parsed
// tavrin_season() of each side (null: that side has no season); circuits:
// tavrin_constants()'s; waiting: the player's own report waits for a
// re-pick of files changed since theirs was picked (mine is then null).
// gap: their time less mine in ms (positive: mine is faster), null unless
// both sides have a time.
function rows(mine, theirs, circuits, waiting = false) {
  const out = [];
  circuits.forEach((c, i) => ["Q", "R"].forEach((kind, k) => {
    const a = lapOf(mine && mine.laps[2 * i + k]);
    const b = lapOf(theirs && theirs.laps[2 * i + k]);
    out.push({ circuit: c.number, name: decoded(c.name), kind, mine: a, theirs: b, waiting: waiting && !mine,
      gap: timed(a) && timed(b) ? b.ms - a.ms : null });
  }));
  return out;
}

// Signed: "+" when mine is faster, "-" when theirs is; "" for no gap.
function gapText(gap, seconds) {
  if (gap === null) return "";
  return (gap > 0 ? "+" : gap < 0 ? "-" : "") + seconds(Math.abs(gap));
}

const WAITING = "your report waits for a re-pick of your files";

function words(row, seconds) {
  if (row.waiting) return WAITING;
  if (row.gap === null) {
    if (!timed(row.mine) && !timed(row.theirs)) return "no time on either side";
    return timed(row.mine) ? "no time of the rival's" : "no time of yours";
  }
  if (row.gap > 0) return seconds(row.gap) + " ahead";
  if (row.gap < 0) return (row.theirs.holder.trim() || "The rival") + " " + seconds(-row.gap) + " faster";
  return "level";
}

function totals(list) {
  const t = { mine: 0, theirs: 0, level: 0, both: 0, sum: 0 };
  for (const r of list) {
    if (r.gap === null) continue;
    t.both += 1;
    t.sum += r.gap;
    if (r.gap > 0) t.mine += 1;
    else if (r.gap < 0) t.theirs += 1;
    else t.level += 1;
  }
  return t;
}

const laps = (n) => n + (n === 1 ? " lap" : " laps");

// waiting: the player's own report waits for a re-pick (rows' waiting).
function totalsText(t, seconds, waiting = false) {
  if (waiting) return "Nothing is compared: " + WAITING + " changed since the pick.";
  if (t.both === 0) return "No lap has a time on both sides.";
  return "You are faster on " + laps(t.mine) + ", the rival on " + laps(t.theirs) +
    (t.level ? ", level on " + laps(t.level) : "") + "; over the " + laps(t.both) +
    " both have, the gaps sum to " + gapText(t.sum, seconds) + " s.";
}

// The words over the comparison: theirs, the rival's season (null: none);
// mine: {season, waiting} of the player's own last run; said: totalsText's;
// messages: the rival's run's messages; o: its outcomes.
function statusText(theirs, mine, said, messages, o) {
  if (theirs === null) return "No lap records in the rival's pick: " + (messages.split("\n")[0] || notes.statusWords(o));
  return "Compared with the rival's pick. " + (mine.season || mine.waiting ? "" : "Your own pick has no report yet. ") + said;
}

// The orders of the table: "season", "gap" (the rival's largest lead
// first) and "gap-desc" (mine first). Rows without a gap stay last, in
// season order.
function sorted(list, order) {
  if (order === "season") return list.slice();
  const sign = order === "gap" ? 1 : -1;
  const withGap = list.filter((r) => r.gap !== null).sort((a, b) => sign * (a.gap - b.gap));
  return withGap.concat(list.filter((r) => r.gap === null));
}

const rowName = (r) => String(r.circuit).padStart(2, "0") + " " + r.name + " " + r.kind;

// The printout's title: tavrin, the date, both picks.
function title(date, mine, theirs) {
  return "tavrin, " + date + ": " + notes.pickNames([...mine].sort()) + " against " + notes.pickNames([...theirs].sort());
}

// The arguments of a rival's run: none, as a player runs tavrin in their
// folder; a lap records file picked alone runs with -I, since the player
// picked that one file and no tavrin.ini, and is named with -r under
// another name than the default one, as the player would type it. names:
// the program's (tavrin_constants' names: records and ini).
function rivalArgv(paths, names) {
  if (paths.length !== 1 || paths[0].includes("/")) return [];
  const name = layout.foldCase(paths[0]);
  if (name === layout.foldCase(names.ini)) return [];
  return name === layout.foldCase(names.records) ? ["-I"] : ["-I", "-r", paths[0]];
}

// The cells of one row, as the table shows them and compare.txt holds.
function cells(r, seconds) {
  const side = (lap) => (lap ? [lap.holder, lap.time] : ["", ""]);
  return [rowName(r), ...side(r.mine), ...side(r.theirs), gapText(r.gap, seconds), words(r, seconds)];
}

const HEAD = ["Circuit", "Your holder", "Your time", "Rival's holder", "Rival's time", "Gap", ""];
const RIGHT = [false, false, true, false, true, true, false];

// compare.txt: the title, the table in columns and the totals, lines
// ending in a line feed (the page saves it as UTF-8).
function text(list, heading, seconds) {
  const table = [HEAD, ...list.map((r) => cells(r, seconds))];
  const widths = HEAD.map((_, i) => Math.max(...table.map((row) => row[i].length)));
  const line = (row) => row.map((cell, i) => (RIGHT[i] ? cell.padStart(widths[i]) : cell.padEnd(widths[i])))
    .join("  ").trimEnd();
  return heading + "\n\n" + table.map(line).join("\n") + "\n\n" + totalsText(totals(list), seconds, list.some((r) => r.waiting)) + "\n";
}

module.exports = { WAITING, decoded, lapOf, timed, rows, gapText, words, totals, totalsText, statusText, sorted, rowName, title, rivalArgv, cells, HEAD, text };
