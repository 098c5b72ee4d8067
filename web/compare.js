// What every comparison of seasons shares: a lap as it is compared (its
// time in milliseconds and as the program printed it, its holder and team
// with each control byte as its glyph), a gap's signed text, a row's name,
// and the arguments of a rival's run. Pure: a season is tavrin_season()'s
// (web/exports.cpp); nothing here reads a file or formats a time. Where a
// text holds a gap's size, it is the program's: seconds(ms) is
// tavrin_seconds (web/exports.cpp).
"use strict";

const cp437 = require("./cp437.js");
const layout = require("./layout.js");
const { t } = require("./words.js");

// The program's strings hold a name's bytes, one code unit each.
const decoded = (s) => cp437.decode(Array.from(s, (c) => c.charCodeAt(0)));
// A holder's or team's, each control byte as its glyph: a line feed in a
// rival's holder stays in its cell and its line of compare.txt.
const named = (s) => cp437.decodeName(Array.from(s, (c) => c.charCodeAt(0)));

function lapOf(l) {
  return l ? { ms: l.time_ms, time: l.time, holder: named(l.holder), team: named(l.team) } : null;
}

const timed = (lap) => lap !== null && lap.ms !== null;

// Signed: "+" when mine is faster, "-" when theirs is; "" for no gap.
function gapText(gap, seconds) {
  if (gap === null) return "";
  return (gap > 0 ? "+" : gap < 0 ? "-" : "") + seconds(Math.abs(gap));
}

// The words of a lap of the player's whose report waits for a re-pick.
const waiting = () => t("league.waiting");

// The words over the league for the player's own pick: mine, {season,
// waiting} of the player's own last run. None when it has a report, or
// when it waits for a re-pick, which the league's own words say.
function ownPickWords(mine) {
  return mine.season || mine.waiting ? "" : t("league.ownNoReport") + " ";
}

const rowName = (r) => String(r.circuit).padStart(2, "0") + " " + r.name + " " + r.kind;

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

module.exports = { waiting, decoded, lapOf, timed, gapText, ownPickWords, rowName, rivalArgv };
