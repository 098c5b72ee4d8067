// What the lap diary says of a folder's runs: for each circuit and kind
// the lap's history and its words ("1:20.606 on 2 Jan 2027, 0.500 faster
// than on 20 Dec 2026"), the laps that improved since the run before
// first, the season's sum run by run, and what changed since the last Run
// ("Phoenix Q: new record 1:20.606 by A. Player, 0.500 faster (was
// 1:21.106)"). Pure: lap times are the texts the program printed, and a
// gap's size is the program's (seconds(ms) is tavrin_seconds).
"use strict";

const cp437 = require("./cp437.js");
const { t, day } = require("./words.js");

// The program's strings hold a name's bytes, one code unit each.
const decoded = (s) => cp437.decode(Array.from(s, (c) => c.charCodeAt(0)));
const holderOf = (lap) => decoded(lap.holder).trim() || t("diary.noName");

// A run's day as the diary says it, in the browser's own time zone and
// the page's language: "2 Jan 2027".
const dayText = (time) => day(time);

const timed = (lap) => lap.time_ms !== null;
const lapName = (circuits, i) => decoded(circuits[i >> 1].name) + " " + (i % 2 ? "R" : "Q");

// The history of lap i over runs (oldest first): its spells, each the
// runs in a row with the same time, as {ms, time, holder, from} (from:
// the time of the spell's first run).
function spells(runs, i) {
  const out = [];
  for (const run of runs) {
    const last = out[out.length - 1];
    if (last && last.ms === run.times[i]) continue;
    const lap = run.laps[i];
    out.push({ ms: lap.time_ms, time: lap.time, holder: holderOf(lap), from: run.time });
  }
  return out;
}

// The words of lap i's history over runs (oldest first).
function historyText(runs, i, seconds) {
  const s = spells(runs, i);
  if (s.length === 0) return t("diary.notYet");
  const now = s[s.length - 1];
  const was = s[s.length - 2];
  const at = (spell) => t("diary.at", { time: spell.ms === null ? t("diary.noTime") : spell.time, day: dayText(spell.from) });
  if (!was) return now.ms === null ? t("diary.noTimeYet") : at(now);
  if (now.ms === null) return t("diary.gone", { now: at(now), was: at(was) });
  if (was.ms === null) return t("diary.firstTime", { now: at(now) });
  const gap = was.ms - now.ms;
  return t(gap > 0 ? "diary.faster" : "diary.slower", { now: at(now), gap: seconds(Math.abs(gap)), day: dayText(was.from) });
}

// Whether lap i is faster in run `after` than in run `before`, or timed
// where it was not.
function improved(before, after, i) {
  const a = before.times[i];
  const b = after.times[i];
  return b !== null && (a === null || b < a);
}

// The laps' indices (season order: circuit, then Q before R): those that
// improved between the last two runs first, then the rest.
function order(runs) {
  const all = runs.length ? runs[0].times.map((_, i) => i) : [];
  if (runs.length < 2) return all;
  const [before, after] = runs.slice(-2);
  const up = all.filter((i) => improved(before, after, i));
  return up.concat(all.filter((i) => !up.includes(i)));
}

// The season's sum over the laps that have a time, run by run:
// [{time, laps, ms}].
function sums(runs) {
  return runs.map((run) => {
    const withTime = run.times.filter((t) => t !== null);
    return { time: run.time, laps: withTime.length, ms: withTime.reduce((t, ms) => t + ms, 0) };
  });
}

const sumText = (sum, seconds) => t("diary.sumText", { day: dayText(sum.time), s: seconds(sum.ms), laps: t("diary.laps", { n: sum.laps }) });

// The details of a lap, and their words.
const DETAILS = ["team", "speed", "date", "setup"];
const DETAIL_WORDS = { team: "diary.teamWord", speed: "diary.speed", date: "diary.date", setup: "diary.setup" };

// What changed in lap i from `before` to `after` (runs or seasons), in
// words, or "" when nothing did.
function changeText(before, after, i, circuits, seconds) {
  const a = before.laps[i];
  const b = after.laps[i];
  const lap = lapName(circuits, i);
  if (!timed(b)) return timed(a) ? t("diary.noTimeNow", { lap, was: a.time }) : "";
  const holder = holderOf(b);
  if (!timed(a)) return t("diary.newFirst", { lap, time: b.time, holder });
  const gap = a.time_ms - b.time_ms;
  if (gap > 0) return t("diary.newRecord", { lap, time: b.time, holder, gap: seconds(gap), was: a.time });
  if (gap < 0) return t("diary.slowerNow", { lap, time: b.time, holder, gap: seconds(-gap), was: a.time });
  if (a.holder !== b.holder) return t("diary.newHolder", { lap, time: b.time, holder, was: holderOf(a) });
  const changed = DETAILS.filter((m) => a[m] !== b[m]).map((m) => t(DETAIL_WORDS[m]));
  if (changed.length === 0) return "";
  const list = changed.length === 1 ? changed[0] : changed.slice(0, -1).join(", ") + t("diary.and") + changed[changed.length - 1];
  return t("diary.details", { lap, time: b.time, list });
}

// The changes from one run to the next (diary.js's runs): [{lap, text}],
// improved laps first, then the rest in season order.
function changes(before, after, circuits, seconds) {
  return order([before, after]).map((i) => ({ lap: i, text: changeText(before, after, i, circuits, seconds) }))
    .filter((c) => c.text !== "");
}

// The lines of the report that hold laps, in season order (text: the
// report as shown; width: the circuit's columns, which end in the kind,
// after a blank, and a colon follows).
function lapLines(text, width) {
  const out = [];
  text.split("\n").forEach((line, n) => {
    if (/ [QR]$/.test(line.slice(0, width)) && line[width] === ":") out.push(n);
  });
  return out;
}

// What the diary shows of a folder's runs (oldest first): {runs, laps:
// [{lap, name, words, times, improved}] improved first, sums: their
// texts, newest first}.
function shown(runs, circuits, seconds) {
  const last = runs.length > 1 ? runs.slice(-2) : null;
  return {
    runs: runs.length,
    laps: order(runs).map((i) => ({
      lap: i,
      name: lapName(circuits, i),
      words: historyText(runs, i, seconds),
      times: runs.map((r) => r.times[i]),
      improved: last !== null && improved(last[0], last[1], i),
    })),
    sums: sums(runs).map((s) => sumText(s, seconds)).reverse(),
  };
}

module.exports = { dayText, spells, historyText, improved, order, sums, sumText, changeText, changes, lapName, lapLines, shown };
