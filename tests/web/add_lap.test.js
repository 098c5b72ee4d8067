// "Add a lap": the line of the form, what is wrong with it by the
// program's decode, and where it goes.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const addLap = require("../../web/add_lap.js");

// tryLap's answer with its words as they are said now.
const worded = (told) => ({ ...told, said: told.said && told.said() });

// The program's constants (tavrin_constants) that Add a lap reads.
const K = { limits: { holder: 24, team: 14 }, circuits: Array.from({ length: 16 }, (_, i) => ({ name: "Ring " + (i + 1) })),
  names: { cheat_line: "C=" }, reading_order: ["-r", "ini", "-s", "default"],
  data_files: [{ role: "records", line_start: "R=" }, { role: "season_setups", line_start: "S=" }, { role: "circuit_setup", line_start: "NN=" }] };
const lap = { circuit: "4", kind: "Q", time: "1:20.250", holder: "A. Player", team: "Own Garage" };
const decoded = (c) => ({ result: "well_formed", step: null, millis_digits: 3, time_text: "1:20.250", holder: "A. Player",
  team: "Own Garage", holder_cut: false, team_cut: false, rest: "", ...c });

test("the Cheat line of the form, judged by the program's decode of it", () => {
  assert.strictEqual(addLap.lineOf(lap, K.names), "C=4 Q 1:20.250,A. Player,Own Garage");
  const cases = [
    [lap, {}, null],
    [{ ...lap, time: "1:20.5" }, { millis_digits: 1, time_text: "1:20.5" }, "the time is m:ss.mmm, with three digits of milliseconds"],
    [{ ...lap, time: "1:20" }, { result: "malformed", step: "millis_incomplete", incomplete: "no_point" }, "the time has no \".\" after the seconds (a time is m:ss.mmm)"],
    [{ ...lap, holder: "A, Player" }, { holder: "A", team: " Player", rest: "Own Garage" }, "a name holds a comma, which would split the line's fields"],
    [{ ...lap, team: "" }, { result: "malformed", step: "no_team" }, "there is no team after the holder (a comma, then the team)"],
    // A character the code page lacks is named, never taken for a comma.
    [{ ...lap, holder: "\u0141ukasz" }, { holder: "?ukasz" }, "the holder: \u0141 cannot be written in the DOS code page (the simulation shows only its 256 characters): it would be written as ?"],
    [{ ...lap, team: "Team \u20ac" }, { team: "Team ?" }, "the team: \u20ac cannot be written in the DOS code page (the simulation shows only its 256 characters): it would be written as ?"],
    [{ ...lap, team: "Vantaro\u2122" }, { team: "Vantaro?" }, "the team: \u2122 cannot be written in the DOS code page (the simulation shows only its 256 characters): it would be written as ?"],
    [{ ...lap, holder: "Zhou \u5468" }, { holder: "Zhou ?" }, "the holder: \u5468 cannot be written in the DOS code page (the simulation shows only its 256 characters): it would be written as ?"],
    [{ ...lap, holder: "J\u00e4rvinen" }, { holder: "J\x84rvinen" }, null],
    // An empty holder: the decode takes the team for the holder.
    [{ ...lap, holder: "" }, { result: "malformed", step: "no_team", holder: "Own Garage", team: null },
      "the holder is empty: the line would be read with \u201cOwn Garage\u201d as the holder and no team"],
    [{ ...lap, holder: "", team: "" }, { result: "malformed", step: "no_holder", holder: null, team: null }, "the holder is empty"],
    // A name the program cuts is told before writing, not refused.
    [{ ...lap, holder: "H".repeat(30) }, { holder: "H".repeat(24), holder_cut: true }, null],
  ];
  for (const [l, c, want] of cases) assert.strictEqual(addLap.problem(l, decoded(c), K), want, JSON.stringify(l));
});

test("the line goes below the last R= line that loaded lap records, else with an R= line of its own", () => {
  const line = "C=4 Q 1:20.250,A,B";
  const read = { result: "read" };
  const o = (lines, files) => ({ lines, files: files || [] });
  assert.deepStrictEqual(addLap.place("R=a\nS=s\nR=b\n# end\n", o([{ number: 1, kind: "records", file: 0 }, { number: 3, kind: "records", file: 1 }], [read, read]), line, "records", false, K),
    { text: "R=a\nS=s\nR=b\n" + line + "\n# end\n", number: 4, loads: false });
  assert.deepStrictEqual(addLap.place("R=a\nR=gone\n", o([{ number: 1, kind: "records", file: 0 }, { number: 2, kind: "records", file: 1 }], [read, { result: "not_opened" }]), line, "records", false, K),
    { text: "R=a\n" + line + "\nR=gone\n", number: 2, loads: false });
  assert.deepStrictEqual(addLap.place("S=s\n", o([{ number: 1, kind: "season_setups" }]), line, "RECORDS", false, K),
    { text: "S=s\nR=RECORDS\n" + line + "\n", number: 3, loads: true });
  assert.deepStrictEqual(addLap.place("S=s\n\nS=t", o([{ number: 1, kind: "season_setups" }, { number: 2, kind: "end" }]), line, "records", false, K),
    { text: "S=s\nR=records\n" + line + "\n\nS=t", number: 3, loads: true });
  assert.deepStrictEqual(addLap.place("", o([]), line, "records", false, K), { text: "R=records\n" + line, number: 2, loads: true });
  assert.strictEqual(addLap.place("S=s\n", o([]), line, null, false, K), null);
  // Outcomes cut past the kept files: an R= line without its file is not
  // known to have loaded.
  assert.deepStrictEqual(addLap.place("R=a\nR=b\n", o([{ number: 1, kind: "records", file: 0 }, { number: 2, kind: "records" }], [read]), line, "records", false, K),
    { text: "R=a\n" + line + "\nR=b\n", number: 2, loads: false });
  // Lap records merged with -r: at the end, no R= line of its own.
  const option = { from: "-r", result: "read" };
  assert.deepStrictEqual(addLap.place("S=s\n", o([{ number: 1, kind: "season_setups" }], [option]), line, "records", false, K),
    { text: "S=s\n" + line + "\n", number: 2, loads: false });
  assert.deepStrictEqual(addLap.place("S=s\n", o([{ number: 1, kind: "season_setups" }], [{ ...option, result: "not_opened" }]), line, "records", false, K).loads, true);
});

test("what the line will do, told before it is written, from the program's run of the text with it", () => {
  const cheat = (c) => ({ number: 3, kind: "cheat", cheat: { circuit: 4, kind: "Q", time_ms: 80250, old_ms: 84000, time: "1:20.250", old: "1:24.000", result: "lowered",
    holder: "A. Player", team: "Own Garage", holder_cut: false, team_cut: false, ...c } });
  const cases = [
    [lap, cheat({}), []],
    [{ ...lap, time: "1:59.999" }, cheat({ time_ms: 119999, time: "1:59.999", result: "not_faster" }), ["1:59.999 is not faster than Ring 4 Q's 1:24.000: it would change nothing"]],
    [lap, cheat({ result: "no_time_yet", old_ms: null, old: null }), ["Ring 4 Q has no lap time yet: it would change nothing"]],
    [{ ...lap, time: "0:60.000" }, cheat({ time_ms: 60000, time: "1:00.000" }), ["0:60.000 is read as 1:00.000"]],
    [{ ...lap, time: "1:60.000" }, cheat({ time_ms: 120000, time: "2:00.000", result: "not_faster" }),
      ["1:60.000 is read as 2:00.000", "2:00.000 is not faster than Ring 4 Q's 1:24.000: it would change nothing"]],
    [{ ...lap, holder: "H".repeat(30), team: "T".repeat(20) }, cheat({ holder: "H".repeat(24), holder_cut: true, team: "T".repeat(14), team_cut: true }),
      ["the holder is cut to 24 characters: " + "H".repeat(24), "the team is cut to 14 characters: " + "T".repeat(14)]],
    [lap, { number: 3, kind: "passed_over_R" }, ["No lap records (-R) is on: no lap records are read, so a Cheat line cannot change them"]],
    [lap, undefined, []],
  ];
  for (const [l, outcome, want] of cases) assert.deepStrictEqual(addLap.warnings(l, outcome, K), want, JSON.stringify(l));
  // With -R on, a slot has no time because no lap records are read.
  assert.deepStrictEqual(addLap.warnings(lap, cheat({ result: "no_time_yet", old_ms: null, old: null }), K, true),
    ["No lap records (-R) is on: no lap records are read, so a Cheat line cannot change them"]);
  // With -I on, no line of tavrin.ini is read: the run tells nothing of it.
  assert.deepStrictEqual(addLap.warnings(lap, undefined, K, false, true),
    ["Ignore tavrin.ini (-I) is on: tavrin.ini is not read, so the line would change nothing"]);
});

test("with No lap records (-R) on, the line goes last, with no R= line", () => {
  const o = { lines: [{ number: 1, kind: "season_setups" }, { number: 2, kind: "passed_over_R" }], files: [] };
  assert.deepStrictEqual(addLap.place("S=s\nR=records\n", o, "C=4 Q 1:20.250,A,B", "records", true, K),
    { text: "S=s\nR=records\nC=4 Q 1:20.250,A,B\n", number: 3, loads: false });
});

test("the lap records an R= line of its own loads: the default one read, else a picked file of their size", () => {
  const K2 = { sizes: { records: 1442 }, names: { records: "records", data_folder: "c:/f1gp/" }, setups_extension: ".set" };
  const bytes = (n) => new Uint8Array(n);
  const files = new Map([["F1GP/OLD.BAK", bytes(1442)], ["F1GP/RECORDS", bytes(1442)], ["F1GP/notes.txt", bytes(1442)], ["AUTOEXEC.BAT", bytes(9)]]);
  const readDefault = { from: "default", result: "read", written: "c:\\f1gp\\records" };
  const cases = [
    [[readDefault], files, "F1GP", "c:\\f1gp\\records"],
    [[{ ...readDefault, result: "not_opened" }], files, "F1GP", "OLD.BAK"],
    [[{ from: "ini", result: "read", written: "mine" }], files, "F1GP", "OLD.BAK"],
    [[], new Map([["RECORDS", bytes(1442)]]), "F1GP", "c:/RECORDS"],
    [[], new Map([["RECORDS", bytes(1400)], ["x.set", bytes(10)]]), "", null],
    [[], new Map(), "", null],
  ];
  for (const [o, f, folder, want] of cases) assert.strictEqual(addLap.recordsName({ files: o }, f, folder, K2), want, JSON.stringify(o) + folder);
});

test("a tavrin.ini longer than the run tells of: where its reading ends is not known, and the line is not placed", () => {
  const line = "C=4 Q 1:20.250,A,B";
  const told = Array.from({ length: 1000 }, (_, i) => ({ number: i + 1, kind: "comment" }));
  const text = Array.from({ length: 1110 }, (_, i) => (i === 1049 ? "" : "# " + (i + 1))).join("\n");
  // The empty line 1050 ends the reading, past the 1,000 lines told.
  const cut = { lines: told, lines_total: 1050, lines_untold: true, files: [] };
  assert.deepStrictEqual(addLap.place(text, cut, line, "records", false, K), { untold: 1000 });
  assert.strictEqual(addLap.unplacedWords({ untold: 1000 }, line), "Not added: the run tells of the first 1,000 lines of tavrin.ini " +
    "only, and where its reading ends lies past them, so the place of a line added here is not known; add it by hand above the line " +
    "that ends the reading: " + line);
  // Lines counted past those told, with no end among them: not known either.
  assert.deepStrictEqual(addLap.place(text, { ...cut, lines_total: 1110, lines_untold: false }, line, "records", false, K), { untold: 1000 });
  // The end among the lines told: placed before it, whatever follows.
  const ended = { lines: [...told.slice(0, 9), { number: 10, kind: "end" }], lines_total: 1110, lines_untold: true, files: [] };
  assert.deepStrictEqual(addLap.place(text, ended, line, "records", false, K).number, 11);
  assert.strictEqual(addLap.place(text, ended, line, "records", false, K).text.split("\n")[9], "R=records");
  assert.strictEqual(addLap.unplacedWords(null, line), "Not added: pick a lap records file first; a Cheat line only lowers a lap time it holds.");
});

test("the words of a line added, with Ignore tavrin.ini (-I) on too", () => {
  const note = { number: 3, text: "line 3: lowered Ring 4 Q from 1:24.000 to 1:20.250" };
  assert.strictEqual(addLap.addedWords({ number: 3, loads: false }, note, false, K), "Added as line 3. line 3: lowered Ring 4 Q from 1:24.000 to 1:20.250");
  assert.strictEqual(addLap.addedWords({ number: 2, loads: true }, null, false, K), "Added as line 2, with an R= line above it that loads the lap records.");
  assert.strictEqual(addLap.addedWords({ number: 14, loads: false }, null, true, K),
    "Added as line 14. Ignore tavrin.ini (-I) is on: tavrin.ini is not read, so the line changes nothing while it is on.");
});

// A made-up program for Add a lap's trial runs: an R= line loads lap
// records that hold a time for every slot, a Cheat line lowers it when
// records were loaded above it.
function fakeRun(text) {
  const lines = text === "" ? [] : text.split("\n");
  const files = [];
  const out = [];
  let loaded = false;
  lines.forEach((t, i) => {
    if (t.startsWith("R=")) {
      out.push({ number: i + 1, kind: "records", file: files.length });
      files.push({ from: "ini", result: "read", written: t.slice(2) });
      loaded = true;
    } else if (t.startsWith("C=")) {
      out.push({ number: i + 1, kind: "cheat", cheat: { circuit: 4, kind: "Q", time: "1:20.250", old: "1:24.000",
        result: loaded ? "lowered" : "no_time_yet", holder_cut: false, team_cut: false } });
    } else {
      out.push({ number: i + 1, kind: "comment" });
    }
  });
  return { lines: out, lines_total: out.length, lines_untold: false, files };
}

test("Add a lap writes into the text it was tried on, never over what was typed meanwhile", async () => {
  const well = { result: "well_formed", millis_digits: 3, time_text: "1:20.250", holder: "A. Player", team: "Own Garage",
    holder_cut: false, team_cut: false, rest: "" };
  // The player types while each trial run goes on: `typing` holds what
  // the editor holds after each run (undefined: as it was).
  const editor = (start, typing) => {
    const io = { K, checkCheat: () => well, readOnly: false, noRecords: false, noIni: false, records: () => "records" };
    io.value = start;
    io.text = () => io.value;
    io.write = (t) => { io.value = t; };
    io.dryRun = async (t) => {
      const next = typing.shift();
      if (next !== undefined) io.value = next;
      return fakeRun(t);
    };
    return io;
  };
  const line = addLap.lineOf(lap, K.names);
  // An R= line typed during the first run: the lap goes below it, and
  // the typed line stays.
  const typed = editor("# mine", ["R=records\n# mine"]);
  assert.deepStrictEqual(await addLap.tryLap(lap, false, typed), { said: null, placed: { number: 2, loads: false } });
  assert.strictEqual(typed.value, "R=records\n" + line + "\n# mine");
  // A line typed during the run of the text with the lap: tried again on
  // the text as it is then.
  const late = editor("R=records", [undefined, "R=records\nS=season.set"]);
  assert.deepStrictEqual(await addLap.tryLap(lap, false, late), { said: null, placed: { number: 2, loads: false } });
  assert.strictEqual(late.value, "R=records\n" + line + "\nS=season.set");
  // An editor that keeps changing is left as it is, and the player told.
  const busy = editor("", ["# 1", "# 2", "# 3", "# 4", "# 5", "# 6"]);
  assert.deepStrictEqual(worded(await addLap.tryLap(lap, false, busy)),
    { said: "Not added: tavrin.ini changed while the line was tried; add it again once the edit is done." });
  assert.strictEqual(busy.value, "# 3");
  // What the line would do is told before writing, and nothing written.
  const none = editor("# mine", []);
  none.records = () => "records";
  const told = await addLap.tryLap(lap, false, { ...none, dryRun: async (t) => {
    const o = fakeRun(t);
    for (const l of o.lines) if (l.kind === "cheat") l.cheat.result = "not_faster";
    return o;
  } });
  assert.deepStrictEqual(worded(told), { said: "Not added yet: 1:20.250 is not faster than Ring 4 Q's 1:24.000: it would change nothing.", anyway: true });
  assert.strictEqual(none.value, "# mine");
});

test("the line's start, the R= line's and the order of reading are the program's", () => {
  const other = { ...K, names: { cheat_line: "X=" }, data_files: [{ role: "records", line_start: "L=" }] };
  assert.strictEqual(addLap.lineOf(lap, other.names), "X=4 Q 1:20.250,A. Player,Own Garage");
  const o = (files) => ({ lines: [{ number: 1, kind: "season_setups" }], files });
  assert.deepStrictEqual(addLap.place("S=s\n", o([]), "X=4 Q 1:20.250,A,B", "records", false, other),
    { text: "S=s\nL=records\nX=4 Q 1:20.250,A,B\n", number: 3, loads: true });
  assert.strictEqual(addLap.addedWords({ number: 3, loads: true }, null, false, other),
    "Added as line 3, with an L= line above it that loads the lap records.");
  // Lap records of -r read after tavrin.ini's lines would not be there for the line: it gets an R= line of its own.
  const merged = o([{ from: "-r", result: "read" }]);
  assert.strictEqual(addLap.place("S=s\n", merged, "C=x", "records", false, K).loads, false);
  assert.strictEqual(addLap.place("S=s\n", merged, "C=x", "records", false, { ...K, reading_order: ["ini", "-r", "-s", "default"] }).loads, true);
});

test("a tavrin.ini longer than the lines the run keeps: the line goes before the end of the reading the run tells", () => {
  const line = "C=4 Q 1:20.250,A,B";
  const told = Array.from({ length: 1000 }, (_, i) => ({ number: i + 1, kind: "comment" }));
  const text = Array.from({ length: 1110 }, (_, i) => (i === 1049 ? "" : "# " + (i + 1))).join("\n");
  const cut = { lines: told, lines_total: 1050, lines_untold: true, files: [], files_total: 0, reading_end: { line: 1050, last_cheat: null } };
  // No lap records loaded: an R= line above it, both before the empty line 1050.
  const placed = addLap.place(text, cut, line, "records", false, K);
  assert.deepStrictEqual([placed.number, placed.loads], [1051, true]);
  assert.deepStrictEqual(placed.text.split("\n").slice(1048, 1053), ["# 1049", "R=records", line, "", "# 1051"]);
  // An R= line past the kept lines loaded lap records, as its file tells: the line alone.
  const loaded = { ...cut, files: [{ from: "ini", role: "records", line: 1020, result: "read" }], files_total: 1 };
  assert.deepStrictEqual(addLap.place(text, loaded, line, "records", false, K).number, 1050);
  assert.deepStrictEqual(addLap.place(text, { ...loaded, files: [{ ...loaded.files[0], result: "not_opened" }] }, line, "records", false, K).loads, true);
  assert.strictEqual(addLap.place(text, cut, line, null, false, K), null);
  // Read to the text's end: after its last line.
  const all = Array.from({ length: 1110 }, (_, i) => "# " + (i + 1)).join("\n") + "\n";
  assert.deepStrictEqual(addLap.place(all, { ...cut, lines_total: 1110, lines_untold: false, reading_end: { line: null, last_cheat: null } },
    line, "records", false, K).number, 1112);
  // Files past the kept ones: the lap records read are not known.
  assert.deepStrictEqual(addLap.place(text, { ...loaded, files_total: 1001 }, line, "records", false, K), { untold: 1000 });
  // The record of a line past the kept ones: the last Cheat line's, when it is that line.
  const cheat = { number: 1051, kind: "cheat" };
  assert.strictEqual(addLap.lineAt({ ...cut, reading_end: { line: 1052, last_cheat: cheat } }, 1051), cheat);
  assert.strictEqual(addLap.lineAt({ ...cut, reading_end: { line: 1052, last_cheat: cheat } }, 1050), undefined);
  assert.strictEqual(addLap.lineAt(cut, 7), told[6]);
});

// The made-up program of a long tavrin.ini: fakeRun's decisions up to the
// first empty line, which ends the reading, the lines after it not read;
// the first 1,000 lines kept, as the outcomes keep them, and past them
// where the reading ended and the last Cheat line read. result: each Cheat
// line's decision.
function longRun(text, result) {
  const all = text.split("\n");
  const end = all.indexOf("") + 1;
  const o = fakeRun(all.slice(0, end ? end - 1 : all.length).join("\n"));
  const lines = o.lines.map((l) => (l.kind === "cheat" ? { ...l, cheat: { ...l.cheat, result } } : l));
  if (end) lines.push({ number: end, kind: "end" });
  const cheats = lines.filter((l) => l.kind === "cheat");
  return { lines: lines.slice(0, 1000), lines_total: lines.length, lines_untold: end !== 0,
    files: o.files.map((f) => ({ ...f, role: "records" })), files_total: o.files.length,
    reading_end: lines.length > 1000 ? { line: end || null, last_cheat: cheats.length ? cheats[cheats.length - 1] : null } : undefined };
}

test("Add a lap in a long tavrin.ini tells what the line will do from the run's record of it, past the kept lines too", async () => {
  const well = { result: "well_formed", millis_digits: 3, time_text: "1:20.250", holder: "A. Player", team: "Own Garage",
    holder_cut: false, team_cut: false, rest: "" };
  const start = Array.from({ length: 1110 }, (_, i) => (i === 0 ? "R=records" : i === 1049 ? "" : "# " + (i + 1))).join("\n");
  const editor = (result) => {
    const io = { K, checkCheat: () => well, readOnly: false, noRecords: false, noIni: false, records: () => "records", value: start };
    io.text = () => io.value;
    io.write = (t) => { io.value = t; };
    io.dryRun = async (t) => longRun(t, result);
    return io;
  };
  const slow = editor("not_faster");
  assert.deepStrictEqual(worded(await addLap.tryLap(lap, false, slow)),
    { said: "Not added yet: 1:20.250 is not faster than Ring 4 Q's 1:24.000: it would change nothing.", anyway: true });
  assert.strictEqual(slow.value, start);
  const fast = editor("lowered");
  assert.deepStrictEqual(await addLap.tryLap(lap, false, fast), { said: null, placed: { number: 1050, loads: false } });
  assert.deepStrictEqual(fast.value.split("\n").slice(1048, 1051), ["# 1049", addLap.lineOf(lap, K.names), ""]);
  // A run that gives no record of the line: what it would do is not known, and it is not written.
  const blind = editor("lowered");
  blind.dryRun = async (t) => ({ ...longRun(t, "lowered"), reading_end: { line: 1051, last_cheat: null } });
  assert.match((await addLap.tryLap(lap, false, blind)).said(), /^Not added: the run tells of the first 1,000 lines/);
  assert.strictEqual(blind.value, start);
});

test("Add a lap in German: its refusals and warnings in the language's words, the program's names and times as written", async (t) => {
  const words = require("../../web/words.js");
  t.after(() => words.use("en"));
  words.use("de");
  assert.strictEqual(addLap.problem({ ...lap, team: "Team \u20ac" }, decoded({ team: "Team ?" }), K),
    "das Team: \u20ac l\u00e4sst sich in der DOS-Codepage nicht schreiben (die Simulation zeigt nur ihre 256 Zeichen): es w\u00fcrde als ? geschrieben");
  assert.strictEqual(addLap.problem({ ...lap, time: "1:20" }, decoded({ result: "malformed", step: "millis_incomplete", incomplete: "no_point" }), K),
    "die Zeit hat keinen \".\" nach den Sekunden (eine Zeit ist m:ss.mmm)");
  const cheat = { number: 3, kind: "cheat", cheat: { circuit: 4, kind: "Q", time: "2:00.000", old: "1:24.000", result: "not_faster",
    holder: "A. Player", team: "Own Garage", holder_cut: false, team_cut: false } };
  assert.deepStrictEqual(addLap.warnings({ ...lap, time: "1:60.000" }, cheat, K),
    ["1:60.000 wird als 2:00.000 gelesen", "2:00.000 ist nicht schneller als 1:24.000 von Ring 4 Q: die Zeile w\u00fcrde nichts \u00e4ndern"]);
  assert.strictEqual(addLap.addedWords({ number: 1234, loads: true }, null, false, K),
    "Als Zeile 1234 hinzugef\u00fcgt, mit einer R=-Zeile dar\u00fcber, die die Rundenrekorde l\u00e4dt.");
  assert.strictEqual(addLap.unplacedWords({ untold: 1000 }, "C=4 Q 1:20.250,A,B"), "Nicht hinzugef\u00fcgt: der Lauf sagt nur etwas \u00fcber die ersten " +
    "1.000 Zeilen von tavrin.ini, und wo das Lesen endet, liegt dahinter, also ist die Stelle einer hier hinzugef\u00fcgten Zeile nicht bekannt; " +
    "f\u00fcge sie von Hand \u00fcber der Zeile ein, die das Lesen beendet: C=4 Q 1:20.250,A,B");
  // What tryLap said is worded again in the language chosen since.
  words.use("en");
  const told = await addLap.tryLap({ ...lap, time: "1:20.5" }, false, { K, checkCheat: () => decoded({ millis_digits: 1, time_text: "1:20.5" }) });
  assert.strictEqual(told.said(), "Not added: the time is m:ss.mmm, with three digits of milliseconds.");
  words.use("de");
  assert.strictEqual(told.said(), "Nicht hinzugef\u00fcgt: die Zeit ist m:ss.mmm, mit drei Ziffern f\u00fcr die Millisekunden.");
});
