// "Add a lap": the Cheat line of the form's fields, judged by the
// program's own decode of it, and where it goes in tavrin.ini: below the
// last R= line that loaded lap records, at the end when -r loaded them, or
// with an R= line of its own when none did, since a Cheat line only lowers
// a lap time already there.
"use strict";

const notes = require("./notes.js");
const cp437 = require("./cp437.js");
const layout = require("./layout.js");
const picks = require("./picks.js");

// lap: {circuit, kind, time, holder, team} as typed.
function lineOf(lap) {
  return "C=" + lap.circuit + " " + lap.kind + " " + lap.time + "," + lap.holder + "," + lap.team;
}

// The words for a character the code page lacks (the simulation's files
// and tavrin.ini hold names in it).
const lacking = (ch) => ch + " cannot be written in the DOS code page (the simulation shows only its 256 characters): it would be written as ?";

// What is wrong with the lap, by the program's decode `c` of its line
// (tavrin_check_cheat_line), or null when the line says what was typed.
// A name the program cuts is no fault here: warnings() says so.
function problem(lap, c, k) {
  for (const [field, text] of [["the time", lap.time], ["the holder", lap.holder], ["the team", lap.team]]) {
    const ch = [...text].find((x) => !cp437.holds(x));
    if (ch !== undefined) return field + ": " + lacking(ch);
  }
  if (c.result === "malformed") return notes.cheatNote(c, k, true)[0].replace("malformed Cheat line \u2014 ", "");
  if (c.millis_digits !== 3 || notes.show(c.time_text) !== lap.time) return "the time is m:ss.mmm, with three digits of milliseconds";
  if (lap.holder.includes(",") || lap.team.includes(",") || c.rest !== "") return "a name holds a comma, which would split the line's fields";
  for (const [field, typed, read, cut] of [["holder", lap.holder, c.holder, c.holder_cut], ["team", lap.team, c.team, c.team_cut]]) {
    if (!cut && notes.show(read) !== typed) return "the " + field + " is read as \u201c" + notes.show(read) + "\u201d";
  }
  return null;
}

// What the line will do, said before it is written: from the outcome `l`
// of its line in the program's run of the text with it added (its Cheat
// decision, or the line passed over). noRecords: No lap records (-R) is
// on; noIni: Ignore tavrin.ini (-I) is on, so no line of it is read.
// Returns a list of clauses, empty when it lowers its slot's time as typed.
function warnings(lap, l, k, noRecords = false, noIni = false) {
  if (noIni) return ["Ignore tavrin.ini (-I) is on: tavrin.ini is not read, so the line would change nothing"];
  if (!l) return [];
  const off = "No lap records (-R) is on: no lap records are read, so a Cheat line cannot change them";
  if (l.kind === "passed_over_R") return [off];
  if (l.kind !== "cheat") return [];
  const c = l.cheat;
  const slot = k.circuits[c.circuit - 1].name + " " + c.kind;
  const out = [];
  if (c.time !== lap.time) out.push(lap.time + " is read as " + c.time);
  if (c.result === "not_faster") out.push(c.time + " is not faster than " + slot + "'s " + c.old + ": it would change nothing");
  if (c.result === "no_time_yet") out.push(noRecords ? off : slot + " has no lap time yet: it would change nothing");
  if (c.holder_cut) out.push("the holder is cut to " + k.limits.holder + " characters: " + notes.show(c.holder));
  if (c.team_cut) out.push("the team is cut to " + k.limits.team + " characters: " + notes.show(c.team));
  return out;
}

// The editor's text with `line` added, by the outcomes `o` of the run of
// that text. records: the name of the lap records file to load when no R=
// line does. Returns {text, number (the new line's), loads (an R= line was
// put above it)}, or null when no lap records file is at hand. With No lap
// records (-R) on, no lap records are read: the line goes last, alone.
function place(text, o, line, records, noRecords = false) {
  const lines = text === "" ? [] : text.split("\n");
  const loaded = o.lines.filter((l) => l.kind === "records" && l.file !== undefined && o.files[l.file].result === "read");
  if (loaded.length) {
    const at = loaded[loaded.length - 1].number;
    lines.splice(at, 0, line);
    return { text: lines.join("\n"), number: at + 1, loads: false };
  }
  // Before the line that ends the reading, else after the last line.
  const end = o.lines.find((l) => l.kind === "end");
  let at = end ? end.number - 1 : lines.length;
  if (!end && at > 0 && lines[at - 1] === "") at -= 1;  // the end of the last line
  // Lap records merged with -r are loaded before any line of tavrin.ini.
  if (noRecords || o.files.some((f) => f.from === "-r" && f.result === "read")) {
    lines.splice(at, 0, line);
    return { text: lines.join("\n"), number: at + 1, loads: false };
  }
  if (records === null) return null;
  lines.splice(at, 0, "R=" + records, line);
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

// No lap records are read, so that no R= line would load any: with No lap
// records (-R) on, or Ignore tavrin.ini (-I), whose lines are not read.
// c: the controls ({R, I}).
const readsNoRecords = (c) => c.R || c.I;

// What Add a lap says.
const said = {
  wrong: (what) => "Not added: " + what + ".",
  failed: (why) => "Not added: " + why,
  notShown: (line) => "Not added: the picked tavrin.ini is not shown here, so add this line to it by hand: " + line,
  noRecords: "Not added: pick a lap records file first; a Cheat line only lowers a lap time it holds.",
  notYet: (told) => "Not added yet: " + told.join("; ") + ".",
  // placed: place()'s; note: the new line's note of the run with it, or null.
  added: (placed, note) => "Added as line " + placed.number +
    (placed.loads ? ", with an R= line above it that loads the lap records" : "") + ". " + (note ? note.text : ""),
};

module.exports = { lineOf, problem, warnings, place, recordsName, lacking, readsNoRecords, said };
