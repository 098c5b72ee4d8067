// The lap diary's records: each run that wrote a report, kept as its 32
// laps as the program's season export gives them (tavrin_season(),
// app/season_json.cpp), the time of the run and the picked folder's name;
// a run equal to the last kept one of its folder adds nothing; a loaded
// diary merges in without duplicates; and the diary file, written and
// read with every refusal in words (doc/diary-format.md). Pure: no
// storage, no DOM, no clock.
"use strict";

const { t } = require("./words.js");

const FORMAT = 1;                 // the diary file's format, and its database's
const PROGRAM = "tavrin";
const MOST_BYTES = 40000000;      // a larger diary file is refused unread
const FIRST_TIME = Date.UTC(1980, 0, 1);        // a run's time: from the DOS epoch
const LAST_TIME = Date.UTC(9999, 11, 31, 23, 59, 59, 999);  // to the end of year 9999
const LONGEST_TIME = 0xffffffff;  // a lap's milliseconds, as the program holds them
const MEMBERS = ["circuit", "kind", "time_ms", "time", "speed", "holder", "team", "date", "setup"];
const LONGEST_TEXT = 64;          // of a lap's time, speed, date or setup text
const LONGEST_FOLDER = 255;

// A lap as kept: the export's members in their order, nothing else.
const lapOf = (l) => Object.fromEntries(MEMBERS.map((m) => [m, l[m] === undefined ? null : l[m]]));

// The run's key, by its content: the same run, from another tab or a
// loaded file, has the same key. Keys sort by folder, then time.
// 32-bit FNV-1a of the laps' text, as 8 hex digits.
function digest(text) {
  let h = 0x811c9dc5;
  for (let i = 0; i < text.length; ++i) h = Math.imul(h ^ text.charCodeAt(i), 0x01000193) >>> 0;
  return h.toString(16).padStart(8, "0");
}

// A run as the diary holds it: its key, folder and time, the laps' times
// (the history needs no more of most runs) and the laps' JSON text, read
// into `laps` the first time they are asked for (the benchmark's row "the
// same pick to the diary's view of its run"). withLaps(run) makes a
// stored run ({key, folder, time, times, text}) such a run again.
function withLaps(run, laps = null) {
  let read = laps;
  return Object.defineProperty(run, "laps", { get: () => (read = read || JSON.parse(run.text)), configurable: true });
}

function kept(folder, time, laps) {
  const text = JSON.stringify(laps);
  return withLaps({ key: [folder, time, digest(text)], folder, time, times: laps.map((l) => l.time_ms), text }, laps);
}

// What the store keeps of a run: all but its laps read from the text.
const stored = (r) => ({ key: r.key, folder: r.folder, time: r.time, times: r.times, text: r.text });

// The run to keep. season: the parsed tavrin_season(); time: ms since
// 1970 (UTC); folder: the picked folder's name ("" for files picked alone).
const record = (season, time, folder) => kept(folder, time, season.laps.map(lapOf));

const sameLaps = (a, b) => a.key[2] === b.key[2] && a.text === b.text;

function compareKeys(a, b) {
  for (let i = 0; i < 3; ++i) if (a[i] !== b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}
const byKey = (a, b) => compareKeys(a.key, b.key);

// The runs of one folder, oldest first.
const ofFolder = (runs, folder) => runs.filter((r) => r.folder === folder).sort(byKey);

// Whether `run` is to be kept after `runs`: not when its folder's last
// run before it holds the same laps.
function adds(runs, run) {
  const last = ofFolder(runs, run.folder).filter((r) => r.time <= run.time).pop();
  return !last || !sameLaps(last, run);
}

// The diary with `loaded` merged in: every run once, sorted by key; a run
// whose laps equal those of the run before it in its folder adds nothing.
function merge(runs, loaded) {
  const all = [...runs, ...loaded].sort(byKey);
  return all.filter((r, i) => {
    const before = all[i - 1];
    return !before || before.folder !== r.folder || !sameLaps(before, r);
  });
}

// The picked folder's name, which the diary keeps a run under: a folder
// picked through its handle, or dropped (handles), or picked with the
// folder input (each file's path starts with it); "" for files picked
// alone. files: path -> File.
function pickName(files, handles) {
  if (handles && handles.length === 1 && handles[0].kind === "directory") return handles[0].name;
  for (const file of files.values()) {
    const path = file.webkitRelativePath || "";
    return path.includes("/") ? path.slice(0, path.indexOf("/")) : "";
  }
  return "";
}

// ---- the diary file ----

function fileText(runs) {
  const plain = [...runs].sort(byKey).map((r) => ({ folder: r.folder, time: r.time, laps: r.laps }));
  return JSON.stringify({ program: PROGRAM, diary: FORMAT, runs: plain }) + "\n";
}

// What the page says of a file it refuses; nothing of such a file is kept.
class Refusal extends Error {}
const refuse = (words) => { throw new Refusal(words); };

// Whether a diary file of `size` bytes is read at all.
function sizeRefusal(size) {
  return size > MOST_BYTES ? t("diary.large", { mb: Math.ceil(size / 1e6), most: MOST_BYTES / 1e6 }) : "";
}

const MARKUP = /<[a-z!/?]|&#?[a-z0-9]+;/i;
const isText = (v, longest) => typeof v === "string" && v.length <= longest;

// A name as the program gives it: its bytes, one code unit each, at most
// `longest` of them, no markup.
function checkName(v, longest, what, where) {
  if (!isText(v, longest) || /[^\x00-\xff]/.test(v)) refuse(t("diary.badName", { where, what: t(what) }));
  if (MARKUP.test(v)) refuse(t("diary.nameMarkup", { where, what: t(what) }));
}

// The words of a lap's texts, by their members' names.
const FIELD_WORDS = { time: "diary.time", speed: "diary.speed", setup: "diary.setup", date: "diary.date" };

function checkLap(l, i, limits, run) {
  const circuit = (i >> 1) + 1;
  const kind = i % 2 ? "R" : "Q";
  const where = t("diary.whereLap", { n: run, circuit, kind });
  if (l === null || typeof l !== "object") refuse(t("diary.notLap", { where }));
  if (l.circuit !== circuit || l.kind !== kind) refuse(t("diary.order", { where }));
  if (l.time_ms !== null && !(Number.isInteger(l.time_ms) && l.time_ms >= 1 && l.time_ms <= LONGEST_TIME)) {
    refuse(t("diary.lapTime", { where }));
  }
  const unwritten = (m) => refuse(t("diary.notWritten", { where, field: t(FIELD_WORDS[m]) }));
  for (const m of ["time", "speed", "setup"]) if (!isText(l[m], LONGEST_TEXT)) unwritten(m);
  if (l.date !== null && !isText(l.date, LONGEST_TEXT)) unwritten("date");
  for (const m of ["time", "speed", "setup", "date"]) if (l[m] !== null && MARKUP.test(l[m])) refuse(t("diary.markup", { where }));
  checkName(l.holder, limits.holder, "diary.holder", where);
  checkName(l.team, limits.team, "diary.team", where);
}

// The runs of a diary file's text, or a Refusal's words. laps: the laps of
// a run (2 per circuit, tavrin_constants' circuits); limits: the program's
// longest holder's and team's names (tavrin_constants' limits).
function read(text, laps, limits) {
  if (text.length > MOST_BYTES) return { refusal: sizeRefusal(text.length) };
  let file;
  try {
    file = JSON.parse(text);
  } catch {
    return { refusal: t("diary.notJson") };
  }
  try {
    if (file === null || typeof file !== "object" || file.program !== PROGRAM || !Number.isInteger(file.diary) || file.diary < 1) {
      refuse(t("diary.other"));
    }
    if (file.diary > FORMAT) {
      refuse(t("diary.newer", { format: file.diary, ours: FORMAT }));
    }
    if (!Array.isArray(file.runs)) refuse(t("diary.noRuns"));
    const runs = file.runs.map((r, n) => {
      const where = t("diary.where", { n: n + 1 });
      if (r === null || typeof r !== "object") refuse(t("diary.notRun", { where }));
      if (!Number.isInteger(r.time) || r.time < FIRST_TIME || r.time > LAST_TIME) refuse(t("diary.runTime", { where }));
      if (!isText(r.folder, LONGEST_FOLDER)) refuse(t("diary.noFolder", { where }));
      if (MARKUP.test(r.folder)) refuse(t("diary.folderMarkup", { where }));
      if (!Array.isArray(r.laps) || r.laps.length !== laps) refuse(t("diary.lapCount", { where, laps }));
      r.laps.forEach((l, i) => checkLap(l, i, limits, n + 1));
      return kept(r.folder, r.time, r.laps.map(lapOf));
    });
    return { runs: merge([], runs) };
  } catch (e) {
    if (e instanceof Refusal) return { refusal: t("diary.nothingKept", { why: e.message }) };
    throw e;
  }
}

module.exports = {
  FORMAT, MOST_BYTES, record, withLaps, stored, pickName, sameLaps, digest, compareKeys, ofFolder, adds, merge, fileText, sizeRefusal, read,
};
