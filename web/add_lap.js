// "Add a lap": the Cheat line of the form's fields, judged by the
// program's own decode of it, and where it goes in tavrin.ini: below the
// last R= line that loaded lap records, at the end when -r loaded them, or
// with an R= line of its own when none did, since a Cheat line only lowers
// a lap time already there.
"use strict";

const notes = require("./notes.js");
const layout = require("./layout.js");
const picks = require("./picks.js");

// lap: {circuit, kind, time, holder, team} as typed.
function lineOf(lap) {
  return "C=" + lap.circuit + " " + lap.kind + " " + lap.time + "," + lap.holder + "," + lap.team;
}

// What is wrong with the lap, by the program's decode `c` of its line
// (tavrin_check_cheat_line), or null when the line says what was typed.
function problem(lap, c, k) {
  if (c.result === "malformed") return notes.cheatNote(c, k, true)[0].replace("malformed Cheat line \u2014 ", "");
  if (c.millis_digits !== 3 || notes.show(c.time_text) !== lap.time) return "the time is m:ss.mmm, with three digits of milliseconds";
  if (c.holder_cut || c.team_cut) return "the holder has at most " + k.limits.holder + " characters, the team " + k.limits.team;
  if (notes.show(c.holder) !== lap.holder || notes.show(c.team) !== lap.team || c.rest !== "") {
    return "a name holds a comma, which would split the line's fields";
  }
  return null;
}

// The editor's text with `line` added, by the outcomes `o` of the run of
// that text. records: the name of the lap records file to load when no R=
// line does. Returns {text, number (the new line's), loads (an R= line was
// put above it)}, or null when no lap records file is at hand.
function place(text, o, line, records) {
  const lines = text === "" ? [] : text.split("\n");
  const loaded = o.lines.filter((l) => l.kind === "records" && o.files[l.file].result === "read");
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
  if (o.files.some((f) => f.from === "-r" && f.result === "read")) {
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

module.exports = { lineOf, problem, place, recordsName };
