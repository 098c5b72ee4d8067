// "Add a lap": the Cheat line of the form's fields, judged by the
// program's own decode of it, and where it goes in tavrin.ini: below the
// last R= line that loaded lap records, at the end when -r loaded them, or
// with an R= line of its own when none did, since a Cheat line only lowers
// a lap time already there.
"use strict";

const notes = require("./notes.js");
const cp437 = require("./cp437.js");
const iniText = require("./ini_text.js");
const layout = require("./layout.js");
const picks = require("./picks.js");
const { t } = require("./words.js");

// lap: {circuit, kind, time, holder, team} as typed; names: the program's
// (tavrin_constants' names: cheat_line, how a Cheat line starts).
function lineOf(lap, names) {
  return names.cheat_line + lap.circuit + " " + lap.kind + " " + lap.time + "," + lap.holder + "," + lap.team;
}

// The words for a character the code page lacks (the simulation's files
// and tavrin.ini hold names in it).
const lacking = (ch) => t("marks.lackingOne", { chars: ch });

// What is wrong with the lap, by the program's decode `c` of its line
// (tavrin_check_cheat_line), or null when the line says what was typed.
// A name the program cuts is no fault here: warnings() says so.
function problem(lap, c, k) {
  for (const [field, text] of [["lap.theTime", lap.time], ["lap.theHolder", lap.holder], ["lap.theTeam", lap.team]]) {
    const ch = [...text].find((x) => !cp437.holds(x));
    if (ch !== undefined) return t("lap.field", { field: t(field), why: lacking(ch) });
  }
  // An empty holder is no field of the line: the decode takes the team
  // for the holder and finds no team.
  if (lap.holder === "") {
    return c.result === "malformed" && typeof c.holder === "string" && c.holder !== ""
      ? t("lap.holderEmptyRead", { holder: notes.show(c.holder) }) : t("lap.holderEmpty");
  }
  if (c.result === "malformed") return notes.malformedWhy(c, k);
  if (c.millis_digits !== 3 || notes.show(c.time_text) !== lap.time) return t("lap.timeDigits");
  if (lap.holder.includes(",") || lap.team.includes(",") || c.rest !== "") return t("lap.comma");
  for (const [field, typed, read, cut] of [["lap.holderRead", lap.holder, c.holder, c.holder_cut], ["lap.teamRead", lap.team, c.team, c.team_cut]]) {
    if (!cut && notes.show(read) !== typed) return t(field, { name: notes.show(read) });
  }
  return null;
}

// What the line will do, said before it is written: from the outcome `l`
// of its line in the program's run of the text with it added (its Cheat
// decision, or the line passed over). noRecords: No lap records (-R) is
// on; noIni: Ignore tavrin.ini (-I) is on, so no line of it is read.
// Returns a list of clauses, empty when it lowers its slot's time as typed.
function warnings(lap, l, k, noRecords = false, noIni = false) {
  if (noIni) return [t("lap.ignored")];
  if (!l) return [];
  const off = t("lap.noRecords");
  if (l.kind === "passed_over_R") return [off];
  if (l.kind !== "cheat") return [];
  const c = l.cheat;
  const slot = k.circuits[c.circuit - 1].name + " " + c.kind;
  const out = [];
  if (c.time !== lap.time) out.push(t("lap.readAs", { typed: lap.time, time: c.time }));
  if (c.result === "not_faster") out.push(t("lap.notFaster", { time: c.time, slot, old: c.old }));
  if (c.result === "no_time_yet") out.push(noRecords ? off : t("lap.noTimeYet", { slot }));
  if (c.holder_cut) out.push(t("cheat.holderCut", { n: k.limits.holder, holder: notes.show(c.holder) }));
  if (c.team_cut) out.push(t("cheat.teamCut", { n: k.limits.team, team: notes.show(c.team) }));
  return out;
}

// Whether the outcomes `o` tell where tavrin.ini's reading ends: they hold
// the line that ends it, or every line. Past the lines they keep, neither
// that line nor the lap records a line loads is known from the lines.
const toldWhole = (o) => o.lines.some((l) => l.kind === "end") || (!o.lines_untold && o.lines.length >= (o.lines_total ?? 0));

// Whether the outcomes `o`, their lines cut, still tell where the reading
// ended (reading_end: the line that ended it, or null at the text's end)
// and, by the file records, kept whole, every lap records file it read.
const toldPast = (o) => o.reading_end !== undefined && o.files.length >= (o.files_total ?? o.files.length) &&
  (o.reading_end.line !== null || !o.lines_untold);

// The record of line `number` in the outcomes `o`: among the lines kept,
// else the last Cheat line read when it is that line.
function lineAt(o, number) {
  const kept = o.lines.find((l) => l.number === number);
  if (kept || !o.reading_end) return kept;
  const last = o.reading_end.last_cheat;
  return last && last.number === number ? last : undefined;
}

// The editor's text with `line` added, by the outcomes `o` of the run of
// that text. records: the name of the lap records file to load when no R=
// line does. Returns {text, number (the new line's), loads (an R= line was
// put above it)}, or null when no lap records file is at hand, or {untold:
// the last line the run told of} when the run does not tell where the reading
// ends. With No lap records (-R) on, no lap records are read: the line goes
// last, alone. In a tavrin.ini longer than the lines the outcomes keep, it
// goes right before the end of the reading, after every load, so that it
// is the last Cheat line read, whose record the outcomes give. k: the
// program's constants (data_files, how the line that names a lap records
// file starts; reading_order, who asks for files in the order a run reads
// them).
function place(text, o, line, records, noRecords, k) {
  const whole = toldWhole(o);
  if (!whole && !toldPast(o)) return { untold: o.lines.length ? o.lines[o.lines.length - 1].number : 0 };
  const lines = text === "" ? [] : text.split("\n");
  const loaded = whole ? o.lines.filter((l) => l.kind === "records" && l.file !== undefined && o.files[l.file].result === "read") : [];
  if (loaded.length) {
    const at = loaded[loaded.length - 1].number;
    lines.splice(at, 0, line);
    return { text: lines.join("\n"), number: at + 1, loads: false };
  }
  // Before the line that ends the reading, else after the last line.
  const endLine = whole ? (o.lines.find((l) => l.kind === "end") || { number: null }).number : o.reading_end.line;
  let at = endLine !== null ? endLine - 1 : lines.length;
  if (endLine === null && at > 0 && lines[at - 1] === "") at -= 1;  // the end of the last line
  // Lap records merged from a file read before tavrin.ini (-r) are loaded
  // before any line of it; past the kept lines, those of its R= lines are
  // known by their files.
  const before = k.reading_order.slice(0, k.reading_order.indexOf("ini"));
  const read = (f) => f.result === "read" && (before.includes(f.from) || (!whole && f.from === "ini" && f.role === "records"));
  if (noRecords || o.files.some(read)) {
    lines.splice(at, 0, line);
    return { text: lines.join("\n"), number: at + 1, loads: false };
  }
  if (records === null) return null;
  lines.splice(at, 0, iniText.lineStart(k, "records") + records, line);
  return { text: lines.join("\n"), number: at + 2, loads: true };
}

// The name for the R= line that place() puts above the new line, by the
// outcomes `o` of the editor's run: the lap records file the program read
// after tavrin.ini, else the first picked file (of `files`, the program
// running in `folder`) of a lap records file's size, or null when there is
// none.
function recordsName(o, files, folder, k) {
  const loaded = o.files.find((f) => f.from === "default" && f.result === "read");
  if (loaded) return notes.show(loaded.written);
  const picked = picks.addChoices(files, k).first.find((p) => (files.get(p).size ?? files.get(p).length) === k.sizes.records);
  return picked ? layout.fromRunFolder(folder, picked, k.names.data_folder) : null;
}

// The words of an added line: its number, the R= line put above it, and
// what the run after it said of it (`note`, notes.noteOf's, or null); with
// Ignore tavrin.ini (-I) on, no line is read, and the words say why.
// k: the program's constants.
function addedWords(placed, note, noIni, k) {
  return t(placed.loads ? "lap.addedLoads" : "lap.added", { number: String(placed.number), records: iniText.lineStart(k, "records") }) +
    (note ? " " + note.text : noIni ? " " + t("lap.ignoredAdded") : "");
}

// The words when place() cannot put the line: no lap records at hand, or
// a tavrin.ini longer than the run tells of.
function unplacedWords(placed, line) {
  if (placed === null) return t("lap.pickRecords");
  return t("lap.untold", { n: placed.untold, line });
}

// Add a lap, tried on the editor's text and written into that text only:
// a run's outcomes place the line and tell what it would do, and the text
// they were of is the one the line goes into. When the editor changed
// while a run went on, it is tried again on the text as it is then, and
// never written over. lap: as typed; anyway: the player was told what the
// line would do and adds it; io: {K, checkCheat(text after C=), text(): the
// editor's text now, readOnly: the editor does not show tavrin.ini,
// dryRun(text): the outcomes of a run of the editor holding text, or null
// when the run met files changed since the pick (then shown, and said),
// records(o): recordsName's for those outcomes, noRecords, noIni: -R and
// -I as the trial runs have them, write(text): puts the text in the
// editor}. Returns {said, anyway: the offer to add it anyway is made,
// placed: {number, loads} once written}; said: a function that gives the
// words in the page's language of the moment (shown again in a language
// chosen since), or null: nothing to say.
async function tryLap(lap, anyway, io, tries = 3) {
  const line = lineOf(lap, io.K.names);
  const checked = io.checkCheat(line.slice(io.K.names.cheat_line.length));
  if (problem(lap, checked, io.K)) return { said: () => t("lap.notAdded", { why: problem(lap, checked, io.K) }) };
  // A tavrin.ini the editor does not show runs as it is: a line typed into
  // the empty editor would take its place.
  if (io.readOnly) return { said: () => t("lap.readOnly", { line }) };
  for (let i = 0; i < tries; ++i) {
    const text = io.text();
    const o = await io.dryRun(text);
    if (!o) return { said: null };
    if (io.text() !== text) continue;
    const placed = place(text, o, line, io.records(o), io.noRecords || io.noIni, io.K);
    if (placed === null || placed.untold !== undefined) return { said: () => unplacedWords(placed, line) };
    // What the line will do, by the program's run of the text with it.
    if (!anyway) {
      const tried = await io.dryRun(placed.text);
      if (!tried) return { said: null };
      if (io.text() !== text) continue;
      const l = lineAt(tried, placed.number);
      // A line whose record the run does not give: what it would do is not known.
      if (!l && !io.noIni) return { said: () => unplacedWords({ untold: tried.lines.length }, line) };
      const told = () => warnings(lap, l, io.K, io.noRecords, io.noIni);
      if (told().length) return { said: () => t("lap.notYet", { told: told().join("; ") }), anyway: true };
    }
    io.write(placed.text);
    return { said: null, placed: { number: placed.number, loads: placed.loads } };
  }
  return { said: () => t("lap.changedWhile") };
}

module.exports = { lineOf, problem, warnings, lineAt, place, recordsName, lacking, addedWords, unplacedWords, tryLap };
