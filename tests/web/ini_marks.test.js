// The notes' marks: characters the code page lacks, a byte order mark, a
// file named in a folder that was picked without it.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const marks = require("../../web/ini_marks.js");

const LACKS = "cannot be written in the DOS code page (the simulation shows only its 256 characters)";
const MARK = "\u2229\u2557\u2510";
// The program's names, as tavrin_constants gives them.
const NAMES = { file_lines: ["S=", "R=", "NN="], cheat_line: "C=" };
// The program's constants the marks read: its names, and which line start names which file.
const DATA_FILES = [{ role: "records", line_start: "R=" }, { role: "season_setups", line_start: "S=" }, { role: "circuit_setup", line_start: "NN=" }];
const CONSTANTS = { names: NAMES, data_files: DATA_FILES };

test("the marks of the editor's lines, by line number", () => {
  const cases = [
    ["S=season.set\nR=records\n", []],
    [MARK + "S=SEASON.SET\nR=RECORDS\n", [[1, ["the file starts with a byte order mark (EF BB BF), which Notepad writes; " +
      "tavrin reads it as part of line 1, so line 1 is not an S= line"]]]],
    [MARK + "R=records", [[1, ["the file starts with a byte order mark (EF BB BF), which Notepad writes; " +
      "tavrin reads it as part of line 1, so line 1 is not a R= line"]]]],
    [MARK + "# notes", [[1, ["the file starts with a byte order mark (EF BB BF), which Notepad writes; " +
      "tavrin reads it as part of line 1, so line 1 is not the line it looks like"]]]],
    ["R=records\nC=1 Q 1:10.000,\u0141ukasz,Team \u20ac\n# \u0141 again\n", [
      [2, ["\u0141 (column 16) and \u20ac (column 28) " + LACKS + ": each would be written as ?"]],
      [3, ["\u0141 (column 3) " + LACKS + ": it would be written as ?"]]]],
    // A mark typed away is no mark; the same character twice is named once.
    ["S=a\nC=1 Q 1:10.000,\u0141\u0141,B\n", [[2, ["\u0141 (column 16) " + LACKS + ": it would be written as ?"]]]],
  ];
  for (const [text, want] of cases) assert.deepStrictEqual([...marks.lineMarks(text, CONSTANTS)], want, JSON.stringify(text));
  assert.strictEqual(marks.withoutMark(MARK + "S=a\n"), "S=a\n");
  assert.strictEqual(marks.withoutMark("S=a\n"), "S=a\n");
});

test("a file named in a folder, picked without it", () => {
  const gone = (written) => ({ written, result: "not_opened" });
  const cases = [
    [gone("SAVES\\MONACO.SET"), ["MONACO.SET", "RECORDS"], "MONACO.SET is picked, but not in a folder SAVES: pick the folder that holds SAVES (or the simulation's folder)"],
    [gone("saves/monaco.set"), ["Monaco.set"], "Monaco.set is picked, but not in a folder saves: pick the folder that holds saves (or the simulation's folder)"],
    [gone("A\\B\\X.SET"), ["other/X.SET"], "X.SET is picked, but not in a folder A\\B: pick the folder that holds A (or the simulation's folder)"],
    // In its folder (then another reason kept it from being read), or no such name picked, or no folder named.
    [gone("SAVES\\MONACO.SET"), ["saves/MONACO.SET"], null],
    [gone("SAVES\\MONACO.SET"), ["f1gp/SAVES/MONACO.SET"], null],
    [gone("SAVES\\MONACO.SET"), ["SEASON.SET"], null],
    [gone("MONACO.SET"), ["MONACO.SET"], null],
    [{ written: "SAVES\\MONACO.SET", result: "read" }, ["MONACO.SET"], null],
  ];
  for (const [f, paths, want] of cases) assert.strictEqual(marks.folderLost(f, paths), want, f.written + " " + paths);
});

test("the marks go on the notes of their lines and files", () => {
  const o = {
    lines: [{ number: 1, kind: "unknown" }, { number: 2, kind: "circuit_setup", file: 0 }],
    files: [{ written: "SAVES\\MONACO.SET", result: "not_opened", from: "ini" }, { written: "OLD\\RECORDS", result: "not_opened", from: "-r" }],
  };
  const n = { lines: [{ number: 1, text: "line 1: not a tavrin.ini line" }, { number: 2, text: "line 2: Ring 4 Q: not read" }],
    files: ["-r OLD\\RECORDS: not read"], total: 2, unread: null };
  const out = marks.addMarks(n, o, MARK + "S=x\n04=SAVES\\MONACO.SET\n", ["MONACO.SET", "RECORDS"], CONSTANTS);
  assert.deepStrictEqual(out.lines.map((l) => l.text), [
    "line 1: not a tavrin.ini line; the file starts with a byte order mark (EF BB BF), which Notepad writes; tavrin reads it as part of line 1, so line 1 is not an S= line",
    "line 2: Ring 4 Q: not read; MONACO.SET is picked, but not in a folder SAVES: pick the folder that holds SAVES (or the simulation's folder)"]);
  assert.deepStrictEqual(out.files, ["-r OLD\\RECORDS: not read; RECORDS is picked, but not in a folder OLD: pick the folder that holds OLD (or the simulation's folder)"]);
});

test("a run's notes are of that run: its own tavrin.ini text and its No lap records (-R)", () => {
  const K = { names: NAMES, data_files: DATA_FILES, limits: { holder: 24, team: 14, piece: 255 }, circuits: Array.from({ length: 16 }, (_, i) => ({ name: "Ring " + (i + 1) })) };
  const cheat = { result: "no_time_yet", circuit: 4, kind: "Q", time: "1:20.000", old: null, millis_digits: 3, holder_cut: false, team_cut: false, rest: "" };
  const o = { lines: [{ number: 1, piece: 0, kind: "cheat", text: "C=4 Q 1:20.000,A,B", cheat, records_before: null }], lines_total: 1, files: [] };
  const said = (run) => marks.notesOfRun(o, run, K, []).lines.map((l) => l.text);
  assert.deepStrictEqual(said({ text: MARK + "C=4 Q 1:20.000,A,B", shown: true, noRecords: true }), [
    "line 1: changed nothing \u2014 Ring 4 Q has no lap time yet: No lap records (-R) is on, so none are read; the file starts with a byte order " +
    "mark (EF BB BF), which Notepad writes; tavrin reads it as part of line 1, so line 1 is not a C= line"]);
  assert.deepStrictEqual(said({ text: "C=4 Q 1:20.000,A,B", shown: true, noRecords: false }), [
    "line 1: changed nothing \u2014 Ring 4 Q has no lap time yet: lap records are read after tavrin.ini unless an R= line above loads them"]);
});

test("a file tavrin.ini names that no picked file is: one saved since the pick needs a new pick", () => {
  const gone = (written) => ({ written, result: "not_opened" });
  const SINCE = ": a file saved since the pick is not in it until the files are picked again";
  const cases = [
    [gone("new.set"), ["records", "tavrin.ini"], "no picked file is named new.set" + SINCE],
    [gone("SAVES\\NEW.SET"), ["saves/old.set"], "no picked file is named NEW.SET" + SINCE],
    [gone("c:/f1gp/x.set"), [], "no picked file is named x.set" + SINCE],
    // Picked under that name (in any case or folder): not missing from the pick.
    [gone("NEW.SET"), ["new.set"], null],
    [gone("SAVES\\NEW.SET"), ["other/NEW.SET"], null],
    [{ written: "new.set", result: "read" }, [], null],
  ];
  for (const [f, paths, want] of cases) assert.strictEqual(marks.notPicked(f, paths), want, f.written + " " + paths);
  // On a line's note; not where the pick is listed afresh for each run.
  const o = { lines: [{ number: 1, kind: "season_setups", file: 0 }], files: [gone("new.set")] };
  const n = { lines: [{ number: 1, text: "line 1: new.set could not be read (No such file or directory); tried new.set" }], files: [], total: 1, unread: null };
  assert.strictEqual(marks.addMarks(n, o, "S=new.set\n", ["records"], CONSTANTS).lines[0].text,
    "line 1: new.set could not be read (No such file or directory); tried new.set; no picked file is named new.set" + SINCE);
  assert.strictEqual(marks.addMarks(n, o, "S=new.set\n", ["records"], CONSTANTS, true).lines[0].text, n.lines[0].text);
});

test("the line a byte order mark spoils is named by the program's line starts", () => {
  const other = { names: { file_lines: ["X=", "R=", "NN="], cheat_line: "C=" }, data_files: [{ role: "season_setups", line_start: "X=" }] };
  const said = (text) => marks.lineMarks(MARK + text, other).get(1)[0].replace(/.*so line 1 is not /, "");
  assert.deepStrictEqual(["X=a.set", "R=records", "S=a.set"].map(said), ["an X= line", "a R= line", "the line it looks like"]);
});

test("the marks in German: the characters and columns, the byte order mark and the picked file's folder in the language's words", (t) => {
  const words = require("../../web/words.js");
  t.after(() => words.use("en"));
  words.use("de");
  assert.deepStrictEqual([...marks.lineMarks(MARK + "S=SEASON.SET\n# \u20ac und \u2122\n", CONSTANTS)], [
    [1, ["die Datei beginnt mit einer Bytereihenfolge-Markierung (EF BB BF), wie der Windows-Editor sie schreibt; tavrin liest sie als Teil " +
      "von Zeile 1, also ist Zeile 1 keine S=-Zeile"]],
    [2, ["\u20ac (Spalte 3) und \u2122 (Spalte 9) lassen sich in der DOS-Codepage nicht schreiben (die Simulation zeigt nur ihre 256 Zeichen): " +
      "jedes w\u00fcrde als ? geschrieben"]],
  ]);
  const f = { result: "not_opened", written: "F1GP\\F1GPSTAT.DAT" };
  assert.strictEqual(marks.folderLost(f, ["x/F1GPSTAT.DAT"]),
    "F1GPSTAT.DAT ist gew\u00e4hlt, aber nicht in einem Ordner F1GP: w\u00e4hle den Ordner, der F1GP enth\u00e4lt (oder den Ordner der Simulation)");
  assert.strictEqual(marks.notPicked(f, ["x/other"]), "keine gew\u00e4hlte Datei hei\u00dft F1GPSTAT.DAT: eine seit der Wahl gespeicherte Datei ist " +
    "erst darin, wenn die Dateien erneut gew\u00e4hlt werden");
});
