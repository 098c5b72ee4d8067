// "Add a lap": the line of the form, what is wrong with it by the
// program's decode, and where it goes.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const addLap = require("../../web/add_lap.js");

const K = { limits: { holder: 24, team: 14 }, circuits: Array.from({ length: 16 }, (_, i) => ({ name: "Ring " + (i + 1) })) };
const lap = { circuit: "4", kind: "Q", time: "1:20.250", holder: "A. Player", team: "Own Garage" };
const decoded = (c) => ({ result: "well_formed", step: null, millis_digits: 3, time_text: "1:20.250", holder: "A. Player",
  team: "Own Garage", holder_cut: false, team_cut: false, rest: "", ...c });

test("the Cheat line of the form, judged by the program's decode of it", () => {
  assert.strictEqual(addLap.lineOf(lap), "C=4 Q 1:20.250,A. Player,Own Garage");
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
    // A name the program cuts is told before writing, not refused.
    [{ ...lap, holder: "H".repeat(30) }, { holder: "H".repeat(24), holder_cut: true }, null],
  ];
  for (const [l, c, want] of cases) assert.strictEqual(addLap.problem(l, decoded(c), K), want, JSON.stringify(l));
});

test("the line goes below the last R= line that loaded lap records, else with an R= line of its own", () => {
  const line = "C=4 Q 1:20.250,A,B";
  const read = { result: "read" };
  const o = (lines, files) => ({ lines, files: files || [] });
  assert.deepStrictEqual(addLap.place("R=a\nS=s\nR=b\n# end\n", o([{ number: 1, kind: "records", file: 0 }, { number: 3, kind: "records", file: 1 }], [read, read]), line, "records"),
    { text: "R=a\nS=s\nR=b\n" + line + "\n# end\n", number: 4, loads: false });
  assert.deepStrictEqual(addLap.place("R=a\nR=gone\n", o([{ number: 1, kind: "records", file: 0 }, { number: 2, kind: "records", file: 1 }], [read, { result: "not_opened" }]), line, "records"),
    { text: "R=a\n" + line + "\nR=gone\n", number: 2, loads: false });
  assert.deepStrictEqual(addLap.place("S=s\n", o([{ number: 1, kind: "season_setups" }]), line, "RECORDS"),
    { text: "S=s\nR=RECORDS\n" + line + "\n", number: 3, loads: true });
  assert.deepStrictEqual(addLap.place("S=s\n\nS=t", o([{ number: 1, kind: "season_setups" }, { number: 2, kind: "end" }]), line, "records"),
    { text: "S=s\nR=records\n" + line + "\n\nS=t", number: 3, loads: true });
  assert.deepStrictEqual(addLap.place("", o([]), line, "records"), { text: "R=records\n" + line, number: 2, loads: true });
  assert.strictEqual(addLap.place("S=s\n", o([]), line, null), null);
  // Outcomes cut past the kept files: an R= line without its file is not
  // known to have loaded.
  assert.deepStrictEqual(addLap.place("R=a\nR=b\n", o([{ number: 1, kind: "records", file: 0 }, { number: 2, kind: "records" }], [read]), line, "records"),
    { text: "R=a\n" + line + "\nR=b\n", number: 2, loads: false });
  // Lap records merged with -r: at the end, no R= line of its own.
  const option = { from: "-r", result: "read" };
  assert.deepStrictEqual(addLap.place("S=s\n", o([{ number: 1, kind: "season_setups" }], [option]), line, "records"),
    { text: "S=s\n" + line + "\n", number: 2, loads: false });
  assert.deepStrictEqual(addLap.place("S=s\n", o([{ number: 1, kind: "season_setups" }], [{ ...option, result: "not_opened" }]), line, "records").loads, true);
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
  assert.deepStrictEqual(addLap.place("S=s\nR=records\n", o, "C=4 Q 1:20.250,A,B", "records", true),
    { text: "S=s\nR=records\nC=4 Q 1:20.250,A,B\n", number: 3, loads: false });
});

test("the lap records an R= line of its own loads: the default one read, else a picked file of their size", () => {
  const K2 = { sizes: { records: 1442 }, names: { records: "records", data_folder: "c:/f1gp/" } };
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
