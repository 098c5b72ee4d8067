// The setups side by side: for a lap, each player's setup as the report
// prints it, cut into its values (the pair, the series of six, the letter,
// the bias), with each value that differs from the player's own marked.
// The mark is a character of the text, not a colour, so that a screen
// reader says it and a printout keeps it. Pure: a setup is the text of
// tavrin_season()'s `setup` (its block less the blank before and after).
"use strict";

const cp437 = require("./cp437.js");

// The mark after a value that differs from the player's.
const MARK = "*";

// The report's setup block: "%02d,%02d", six "%02d" after a blank then
// commas, the letter byte, the bias's size with R, F or a blank. A value
// outside 0 to 99 is only wider; the letter may be any byte.
const SHAPE = /^(-?\d+),(-?\d+) (-?\d+),(-?\d+),(-?\d+),(-?\d+),(-?\d+),(-?\d+) ([\s\S]) (\d+[RF ]?)$/;
// The text between the values, in order.
const BETWEEN = ["", ",", " ", ",", ",", ",", ",", ",", " ", " "];

// The values of a setup's text, each as printed (the letter as its
// glyph); null for a text of another shape, which is then one value.
function values(setup) {
  const m = SHAPE.exec(setup);
  if (!m) return null;
  return m.slice(1).map((v, i) => (i === 8 ? cp437.decodeName([v.charCodeAt(0)]) : v));
}

// The parts of one player's setup beside mine: [{text, differs}], the
// values with the text between them; a value differs when mine is
// another (or mine has none). A setup of another shape is one part.
function parts(setup, mine) {
  const own = values(setup);
  if (own === null) return [{ text: cp437.decodeName(Array.from(setup, (c) => c.charCodeAt(0))), differs: mine !== setup }];
  const base = mine === null ? null : values(mine);
  const out = [];
  own.forEach((v, i) => {
    if (BETWEEN[i]) out.push({ text: BETWEEN[i], differs: false });
    out.push({ text: v, differs: base === null || base[i] !== v });
  });
  return out;
}

// The text of the parts, each differing value followed by the mark.
const marked = (list) => list.map((p) => p.text + (p.differs ? MARK : "")).join("");

// The setups of one row: for each player (the player first), the parts,
// the marked text and how many values differ from mine. laps: the rows'
// laps of tavrin_season() in the league's order of players (null: none).
function sideBySide(laps) {
  const mine = laps[0] ? laps[0].setup : null;
  return laps.map((lap, p) => {
    if (!lap) return { parts: [], text: "", differing: 0 };
    const list = p === 0 ? parts(lap.setup, lap.setup) : parts(lap.setup, mine);
    return { parts: list, text: marked(list), differing: list.filter((x) => x.differs).length };
  });
}

// The names of the values, for a screen reader's words and the key under
// the table: the report's own column labels (tavrin_constants' columns).
function valueNames(columns) {
  const label = (key) => (columns.find((c) => c.key === key) || { label: key }).label;
  return [label("pair") + " 1", label("pair") + " 2", ...[1, 2, 3, 4, 5, 6].map((n) => label("series") + " " + n),
    label("letter"), label("bias")];
}

module.exports = { MARK, values, parts, marked, sideBySide, valueNames };
