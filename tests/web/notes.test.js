// The page's words for a run's outcomes: each line kind, each Cheat-line
// decision, each file's fate, the status words and the printer note.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const notes = require("../../web/notes.js");
const words = require("../../web/words.js");

// Constants as tavrin_constants gives them (names made up).
const K = {
  printers: [{ name: "pcl", description: "Laser" }, { name: "dot", description: "Dot matrix" }],
  sizes: { records: 1442, season_setups: 322, circuit_setup: 10 },
  limits: { holder: 24, team: 14, piece: 255 },
  circuits: Array.from({ length: 16 }, (_, i) => ({ number: i + 1, name: i === 3 ? "Monte Carlo" : "Ring " + (i + 1) })),
  record_order: Array.from({ length: 32 }, (_, i) => ({ circuit: (i >> 1) + 1, kind: i % 2 ? "R" : "Q" })),
  setups_extension: ".set",
  names: { cheat_line: "C=" },
  data_files: [{ role: "records", listed_as: "RECORDS", line_start: "R=" }, { role: "season_setups", listed_as: "*.SET", line_start: "S=" },
    { role: "circuit_setup", listed_as: "*.SET", line_start: "NN=" }],
};

const cheat = (c) => ({
  result: "lowered", step: null, incomplete: null, circuit: 4, kind: "Q", minutes: 1, seconds: 20, millis: 500,
  millis_digits: 3, time_ms: 80500, time_text: "1:20.500", holder: "A. Driver", team: "Some Team",
  holder_cut: false, team_cut: false, rest: "", old_ms: 81000, time: "1:20.500", old: "1:21.000", ...c,
});
const tried = (path, reason, how) => ({ path, how: how || "as_written", reason, opened_as: reason ? null : path });
const file = (f) => ({
  written: "records", role: "records", from: "ini", line: 1, slot_kind: null, tried: [tried("records", null)],
  result: "read", reason: null, bytes: 1442, layout: 1442, longer: false, units: 32, units_read: 32, slots: [], ...f,
});
const run = (lines, files, more) => notes.runNotes({ status: 0, ini: null, lines, lines_total: lines.length, files: files || [], ...more }, K);
const line = (number, kind, more) => ({ number, piece: 0, kind, text: "", ...more });

test("a Cheat line's decision in plain words", () => {
  const cases = [
    [{}, ["lowered Monte Carlo Q from 1:21.000 to 1:20.500"]],
    [{ result: "not_faster", time_ms: 82000, time: "1:22.000", time_text: "1:22.000" }, ["changed nothing \u2014 1:22.000 is not faster than Monte Carlo Q's 1:21.000"]],
    [{ result: "malformed", step: "circuit_range", circuit: 17 }, ["malformed Cheat line \u2014 there is no circuit 17 (circuits are 1 to 16)"]],
    [{ result: "malformed", step: "kind_letter", kind: "q" }, ["malformed Cheat line \u2014 the kind is q: it is Q or R, in capitals"]],
    [{ result: "malformed", step: "no_team", team: null }, ["malformed Cheat line \u2014 there is no team after the holder (a comma, then the team)"]],
    [{ result: "malformed", step: "millis_incomplete", incomplete: "no_point" }, ["malformed Cheat line \u2014 the time has no \".\" after the seconds (a time is m:ss.mmm)"]],
    [{ result: "malformed", step: "seconds_incomplete", incomplete: "no_colon" }, ["malformed Cheat line \u2014 the time has no \":\" after the minutes (a time is m:ss.mmm)"]],
    [{ result: "malformed", step: "no_field" }, ["malformed Cheat line \u2014 it holds nothing after C="]],
    [{ millis: 5, millis_digits: 1, time_ms: 80005, time: "1:20.005", time_text: "1:20.5" },
      ["lowered Monte Carlo Q from 1:21.000 to 1:20.005", "1:20.5 is 1:20.005 \u2014 the digits after the point are milliseconds"]],
    [{ holder: "A".repeat(24), holder_cut: true, rest: "x" },
      ["lowered Monte Carlo Q from 1:21.000 to 1:20.500", "the holder is cut to 24 characters: " + "A".repeat(24), "the text after the team is left out"]],
  ];
  for (const [c, want] of cases) assert.deepStrictEqual(notes.cheatNote(cheat(c), K, true), want, JSON.stringify(c));
});

test("no lap time yet: why, when no lap records were loaded above the line", () => {
  const c = cheat({ result: "no_time_yet", old_ms: null, old: null });
  // before: the lap records file the program read last before the line
  // (records_before, an index into the files), or null.
  const say = (files, before) => run([line(2, "cheat", { cheat: c, records_before: before })], files).lines[0].text;
  assert.strictEqual(say([file({ from: "default", line: null })], null),
    "line 2: changed nothing \u2014 Monte Carlo Q has no lap time yet: lap records are read after tavrin.ini unless an R= line above loads them");
  assert.strictEqual(say([file({ line: 1 })], 0), "line 2: changed nothing \u2014 Monte Carlo Q has no lap time yet");
  assert.strictEqual(say([file({ from: "-r", line: null })], 0), "line 2: changed nothing \u2014 Monte Carlo Q has no lap time yet");
  assert.match(say([file({ line: 3 })], null), /unless an R= line above loads them$/);
  assert.match(say([file({ line: 1, result: "not_opened", reason: "No such file or directory" })], null), /unless an R= line above/);
  // With -R on no lap records are read: no word of an R= line loading them.
  assert.strictEqual(notes.runNotes({ status: 0, ini: null, lines: [line(2, "cheat", { cheat: c })], lines_total: 1, files: [] }, K, true, true).lines[0].text,
    "line 2: changed nothing \u2014 Monte Carlo Q has no lap time yet: No lap records (-R) is on, so none are read");
});

test("a file's fate: not found, found without case, short, long, slots", () => {
  const cases = [
    [{ result: "not_opened", reason: "No such file or directory", bytes: null, slots: [],
      tried: [tried("records", "No such file or directory"), tried("c:/f1gp/records", "No such file or directory", "f1gp")] },
    "records could not be read (No such file or directory); tried records, c:/f1gp/records"],
    [{ tried: [tried("records", "No such file or directory"), { path: "c:/f1gp/records", how: "f1gp_without_case", reason: null, opened_as: "c:/f1gp/RECORDS" }],
      slots: [{ circuit: 1, kind: "Q", change: "filled" }, { circuit: 1, kind: "R", change: "changed" }] },
    "read records, found as c:/f1gp/RECORDS; it filled 1 slot and changed 1 slot"],
    [{ bytes: 1000, units_read: 22, first_unread: { circuit: 12, kind: "Q" } }, "read records; records is 1,000 bytes; a lap records file is 1,442: circuits 12 to 16 were not read; it changed no slot"],
    [{ bytes: 1000, units_read: 23, first_unread: { circuit: 12, kind: "R" } }, "read records; records is 1,000 bytes; a lap records file is 1,442: circuit 12 R and circuits 13 to 16 were not read; it changed no slot"],
    [{ bytes: 1400, units_read: 31, first_unread: { circuit: 16, kind: "R" } }, "read records; records is 1,400 bytes; a lap records file is 1,442: circuit 16 R was not read; it changed no slot"],
    [{ bytes: 0, units_read: 0, first_unread: { circuit: 1, kind: "Q" } }, "read records; records is 0 bytes; a lap records file is 1,442: circuits 1 to 16 were not read; it changed no slot"],
    [{ longer: true }, "read records; records holds more than 1,442 bytes; a lap records file is 1,442: the bytes after those are not read; it changed no slot"],
    [{ written: "a.set", role: "season_setups", tried: [tried("a.set", null)], bytes: 100, layout: 322, units_read: 8 },
      "read a.set; a.set is 100 bytes; a setups file is 322: 24 of its 32 setups were not read; it changed no slot"],
  ];
  for (const [f, want] of cases) assert.strictEqual(notes.fileNote(file(f), K), want);
});

test("each line kind, named by its number", () => {
  const lines = [
    line(1, "comment", { text: "# mine" }),
    line(2, "unknown", { text: "c=4 Q 1:20.000,A,B" }),
    line(3, "passed_over_R", { text: "R=records" }),
    line(4, "circuit_setup", { text: "17=x.set", setup: { nn: 17, circuit: null, kinds: "none" } }),
    line(5, "circuit_setup", { text: "04=m.set", file: 0, setup: { nn: 4, circuit: 4, kinds: "both", loads: [0, 1] } }),
    line(6, "cheat", { text: "C=4 Q 1:20.500,\x00,B", cheat: cheat({}) }),
    line(7, "end", { end_reason: "empty_line" }),
    line(8, "not_read", { text: "S=late.set" }),
    line(9, "not_read", { text: "" }),
  ];
  const setup = (kind) => file({ written: "m.set", role: "circuit_setup", slot_kind: kind, tried: [tried("m.set", null)], bytes: 10, layout: 10,
    units: 1, units_read: 1, slots: [{ circuit: 4, kind, change: "changed" }] });
  const n = run(lines, [setup("Q"), setup("R")]);
  assert.deepStrictEqual(n.lines.map((l) => l.text), [
    "line 1: a comment",
    "line 2: not a tavrin.ini line (lines start with S=, R=, C=, two digits and =, or #)",
    "line 3: passed over: No lap records (-R) is on",
    "line 4: 17 names no circuit's setup: nothing is loaded",
    "line 5: Monte Carlo Q and R: read m.set; it changed 2 slots",
    "line 6: not text: it holds control bytes, shown as their DOS glyphs; lowered Monte Carlo Q from 1:21.000 to 1:20.500",
    "line 7: an empty line, which ends tavrin.ini: the lines after it are not read",
  ]);
  assert.deepStrictEqual(n.unread, {
    text: "Not read: line 7 is empty, and an empty line ends tavrin.ini, so this line after it is ignored:",
    lines: ["S=late.set"], more: false,
  });
});

test("a large tavrin.ini: notes on the first 200 lines, with the count", () => {
  const lines = Array.from({ length: 1000 }, (_, i) => line(i + 1, "comment", { text: "#" }));
  const n = notes.runNotes({ status: 0, ini: null, lines, lines_total: 3000, files: [] }, K);
  assert.strictEqual(n.lines.length, notes.SHOWN);
  assert.strictEqual(n.total, 3000);
  assert.strictEqual(n.lines[199].text, "line 200: a comment");
});

test("outcomes cut past the end of tavrin.ini: the lines counted and the lines after the end, and more", () => {
  const lines = Array.from({ length: 1000 }, (_, i) => i < 300 ? line(i + 1, "comment", { text: "#" })
    : i === 300 ? line(i + 1, "end", { text: "", end_reason: "empty_line" }) : line(i + 1, "not_read", { text: "x" }));
  const o = { status: 0, ini: null, lines, lines_total: 1000, lines_untold: true, files: [] };
  const n = notes.runNotes(o, K);
  assert.strictEqual(notes.notesHeading(n), "What the first 200 of its 1,000 or more lines did:");
  assert.strictEqual(n.unread.text, "Not read: line 301 is empty, and an empty line ends tavrin.ini, so these 699 lines after it, and more, are ignored:");
  // Kept all, counted all: the lines after the end as they are.
  const whole = notes.runNotes({ ...o, lines: lines.slice(0, 302), lines_total: 302, lines_untold: false }, K);
  assert.strictEqual(whole.unread.text, "Not read: line 301 is empty, and an empty line ends tavrin.ini, so this line after it is ignored:");
  assert.strictEqual(notes.notesHeading(whole), "What the first 200 of its 302 lines did:");
  // Counted past those kept: one kept after the end, more not.
  const counted = notes.runNotes({ ...o, lines: lines.slice(0, 302), lines_total: 5000, lines_untold: false }, K);
  assert.strictEqual(counted.unread.text, "Not read: line 301 is empty, and an empty line ends tavrin.ini, so this line after it, and more, are ignored:");
});

test("files of the options and the default step, and the status words", () => {
  const missing = file({ from: "default", line: null, result: "not_opened", reason: "No such file or directory",
    tried: [tried("records", "No such file or directory")] });
  const o = { status: 1, ended: "no_records", ini: null, lines: [], lines_total: 0, files: [missing] };
  assert.deepStrictEqual(notes.runNotes(o, K).files,
    ["The lap records file after tavrin.ini: records could not be read (No such file or directory); tried records"]);
  assert.strictEqual(notes.statusWords(o), "No report: the lap records file records could not be read (No such file or directory).");
  const usage = { status: 1, ended: "usage", ini: null, printer: null, lines: [], lines_total: 0, files: [] };
  assert.strictEqual(notes.statusWords({ ...usage, ended: "unknown_printer", printer: { name: "lasrejet", found: false } }), "No report: no printer is named lasrejet.");
  assert.strictEqual(notes.statusWords({ ...usage, printer: { name: "pcl", found: true } }), "No report: the options are not ones tavrin takes (see the usage below).");
  assert.strictEqual(notes.statusWords({ ...usage, status: 0, ended: "report" }), "Report ready.");
  // Outcomes cut short: the file that ended the run, or the printer, not kept.
  for (const [cut, words] of [
    [{ ended: "no_records", files: [file({ written: "a.set", role: "season_setups", result: "not_opened", reason: "No such file or directory" })], truncated: true },
      "No report: no lap records file could be read."],
    [{ ended: "unknown_printer", printer: null, truncated: true }, "No report: tavrin has no printer of the name given."],
    [{ ended: "write_error" }, "No report: the report could not be written."],
  ]) assert.strictEqual(notes.statusWords({ ...usage, ...cut }), words, cut.ended);
  assert.strictEqual(notes.printerNote(K, "lasrejet"), "No printer is named lasrejet. The printers: pcl (Laser), dot (Dot matrix).");
});

test("the line that ends the reading: a zero byte, a long line's empty last piece", () => {
  const zero = run([line(1, "end", { end_reason: "zero_byte", text: "\x00C=1" }), line(2, "not_read", { text: "S=a" })]);
  assert.strictEqual(zero.lines[0].text, "line 1: not text: it holds control bytes, shown as their DOS glyphs; " +
    "a zero byte (\u2400) first, which tavrin takes as an empty line, the end of tavrin.ini: the lines after it are not read");
  assert.strictEqual(zero.unread.text, "Not read: line 1 starts with a zero byte (\u2400), which tavrin takes as an empty line, so this line after it is ignored:");
  const piece = run([line(1, "unknown", { text: "R" + "x".repeat(254) }), line(1, "end", { piece: 1, end_reason: "empty_line" }),
    line(2, "not_read", { text: "S=a" }), line(3, "not_read", { text: "S=b" })]);
  assert.strictEqual(piece.lines[1].text, "line 1, piece 2: the empty last piece of a line read in pieces of 255 characters, which ends tavrin.ini: the lines after it are not read");
  assert.strictEqual(piece.unread.text, "Not read: line 1 is read in pieces of 255 characters and its last piece is empty, which ends tavrin.ini, so these 2 lines after it are ignored:");
});

test("the words of a run's end: status, exit status, printer note, and the hint of what to pick", () => {
  const o = { status: 1, ended: "no_records", ini: null, printer: null, lines: [], lines_total: 0, files: [] };
  const picked = new Map([["RECORDS.BAK", new Uint8Array(1442)], ["notes.txt", new Uint8Array(3)]]);
  const k = { ...K, names: { records: "records" } };
  const cases = [
    // status, outcomes, picked files, a pick made -> exit, printer note, hint (its start)
    [0, { ...o, status: 0, ended: "report" }, picked, true, "Exit status 0: the report was written.", null, null],
    [1, { ...o, ended: "usage" }, picked, true, "Exit status 1: no report.", null, null],
    [1, o, picked, true, "Exit status 1: no report.", null, "No lap records file was found"],
    [1, o, new Map([["notes.txt", new Uint8Array(3)]]), true, "Exit status 1: no report.", null, "The picked file is not"],
    [1, o, new Map(), false, "Exit status 1: no report.", null, "Nothing is picked yet."],
    [1, { ...o, ended: "unknown_printer", printer: { name: "lasrejet", found: false } }, picked, true, "Exit status 1: no report.",
      "No printer is named lasrejet. The printers: pcl (Laser), dot (Dot matrix).", null],
  ];
  for (const [status, outcomes, files, tried, exit, printer, hint] of cases) {
    const end = notes.endWords(status, outcomes, k, files, tried);
    assert.deepStrictEqual([end.status, end.exit, end.printer], [notes.statusWords(outcomes), exit, printer], exit + hint);
    assert.strictEqual(hint === null ? end.hint : end.hint.slice(0, hint.length), hint);
  }
});

test("a line's note by its number, the heading over the notes, the printed report's title", () => {
  const n = run([line(3, "comment", { text: "#" }), line(3, "unknown", { piece: 1, text: "x" }), line(30, "comment", { text: "#" }),
    line(4, "unknown", { piece: 1, text: "x" })]);
  assert.strictEqual(notes.noteOf(n, 3).text, "line 3: a comment");
  assert.strictEqual(notes.noteOf(n, 30).text, "line 30: a comment");
  assert.strictEqual(notes.noteOf(n, 4), null);  // only a later piece of it has a note
  assert.strictEqual(notes.notesHeading(n), "What each line did:");
  const many = Array.from({ length: 300 }, (_, i) => line(i + 1, "comment", { text: "#" }));
  assert.strictEqual(notes.notesHeading(notes.runNotes({ ini: null, lines: many, lines_total: 1234, files: [] }, K)), "What the first 200 of its 1,234 lines did:");
  const names = Array.from({ length: 8 }, (_, i) => "f" + i);
  assert.strictEqual(notes.printTitle("2026-12-25", names), "tavrin, 2026-12-25, f0, f1, f2, f3, f4, f5 and 2 more");
  assert.strictEqual(notes.printTitle("2026-12-25", names.slice(0, 6)), "tavrin, 2026-12-25, f0, f1, f2, f3, f4, f5");
  assert.strictEqual(notes.printTitle("2026-12-25", []), "tavrin, 2026-12-25, no files picked");
});

test("the notes in German: the same decisions, in the language's words and order, the program's names and texts as written", (t) => {
  words.use("de");
  t.after(() => words.use("en"));
  const c = (more) => notes.cheatNote(cheat(more), K, true);
  assert.deepStrictEqual(c({}), ["Monte Carlo Q von 1:21.000 auf 1:20.500 gesenkt"]);
  assert.deepStrictEqual(c({ result: "not_faster", time: "1:22.000" }), ["nichts ge\u00e4ndert \u2014 1:22.000 ist nicht schneller als 1:21.000 von Monte Carlo Q"]);
  assert.deepStrictEqual(c({ result: "malformed", step: "circuit_range", circuit: 17 }),
    ["fehlerhafte Cheat line \u2014 es gibt keine Strecke 17 (die Strecken sind 1 bis 16)"]);
  assert.deepStrictEqual(c({ holder: "A".repeat(24), holder_cut: true }),
    ["Monte Carlo Q von 1:21.000 auf 1:20.500 gesenkt", "der Fahrer wird auf 24 Zeichen gek\u00fcrzt: " + "A".repeat(24)]);
  const cases = [
    [{ result: "not_opened", reason: "No such file or directory", bytes: null, slots: [], tried: [tried("records", "No such file or directory")] },
      "records konnte nicht gelesen werden (No such file or directory); versucht: records"],
    [{ bytes: 1000, units_read: 23, first_unread: { circuit: 12, kind: "R" } },
      "records gelesen; records hat 1.000 Bytes; eine Rundenrekord-Datei hat 1.442: Strecke 12 R und Strecken 13 bis 16 wurden nicht gelesen; sie hat keinen Platz ge\u00e4ndert"],
    [{ bytes: 1400, units_read: 31, first_unread: { circuit: 16, kind: "R" }, slots: [{ circuit: 1, kind: "Q", change: "filled" }] },
      "records gelesen; records hat 1.400 Bytes; eine Rundenrekord-Datei hat 1.442: Strecke 16 R wurde nicht gelesen; sie hat 1 Platz gef\u00fcllt"],
  ];
  for (const [f, want] of cases) assert.strictEqual(notes.fileNote(file(f), K), want);
  const n = run([line(1, "comment", { text: "#" }), line(2, "end", { end_reason: "empty_line" }), line(3, "not_read", { text: "S=sp\x84t.set" }),
    line(4, "not_read", { text: "S=b" })]);
  assert.deepStrictEqual(n.lines.map((l) => l.text),
    ["Zeile 1: ein Kommentar", "Zeile 2: eine leere Zeile, die tavrin.ini beendet: die Zeilen danach werden nicht gelesen"]);
  assert.deepStrictEqual(n.unread, {
    text: "Nicht gelesen: Zeile 2 ist leer, und eine leere Zeile beendet tavrin.ini, also werden diese 2 Zeilen danach \u00fcbergangen:",
    lines: ["S=sp\u00e4t.set", "S=b"], more: false,
  });
  const many = Array.from({ length: 300 }, (_, i) => line(i + 1, "comment", { text: "#" }));
  assert.strictEqual(notes.notesHeading(notes.runNotes({ ini: null, lines: many, lines_total: 1234, files: [] }, K)),
    "Was die ersten 200 ihrer 1.234 Zeilen bewirkt haben:");
  const o = { status: 1, ended: "unknown_printer", ini: null, printer: { name: "lasrejet", found: false }, lines: [], lines_total: 0, files: [] };
  const end = notes.endWords(1, o, K, new Map(), true);
  assert.deepStrictEqual([end.status, end.exit, end.printer], ["Kein Bericht: kein Drucker hei\u00dft lasrejet.", "Exit-Status 1: kein Bericht.",
    "Kein Drucker hei\u00dft lasrejet. Die Drucker: pcl (Laser), dot (Dot matrix)."]);
  assert.strictEqual(notes.printTitle("2026-12-25", Array.from({ length: 8 }, (_, i) => "f" + i)), "tavrin, 2026-12-25, f0, f1, f2, f3, f4, f5 und 2 weitere");
});

test("a Cheat line's and an R= line's starts in the notes are the program's", () => {
  const other = { ...K, names: { cheat_line: "X=" }, data_files: [{ role: "records", line_start: "L=" }] };
  assert.deepStrictEqual(notes.cheatNote({ result: "malformed", step: "no_field" }, other, false), ["malformed Cheat line \u2014 it holds nothing after X="]);
  assert.match(notes.cheatNote({ result: "malformed", step: "circuit_incomplete", incomplete: "no_number" }, other, false)[0], /\(like X=8 Q 1:20\.250,Holder,Team\)$/);
  const lowered = { result: "no_time_yet", circuit: 4, kind: "Q", time: "1:20.250", millis_digits: 3, holder_cut: false, team_cut: false, rest: "" };
  assert.match(notes.cheatNote(lowered, other, false)[0], /unless an L= line above loads them$/);
});

test("each line's note carries its line's kind, so the spoken summary passes over a comment's", () => {
  const { summary } = require("../../web/summary.js");
  const n = run([line(1, "comment", { text: "# mine" }), line(2, "records", { text: "R=records", file: 0 })], [file({ line: 2 })]);
  assert.deepStrictEqual(n.lines.map((l) => [l.number, l.kind]), [[1, "comment"], [2, "records"]]);
  // The first run of a pick: nothing said before; the comment is counted, never said.
  assert.match(summary([], n.lines, n.files), /^2 notes; new: line 2: /);
});
