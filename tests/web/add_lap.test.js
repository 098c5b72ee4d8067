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
  // Lap records merged with -r: at the end, no R= line of its own.
  const option = { from: "-r", result: "read" };
  assert.deepStrictEqual(addLap.place("S=s\n", o([{ number: 1, kind: "season_setups" }], [option]), line, "records"),
    { text: "S=s\n" + line + "\n", number: 2, loads: false });
  assert.deepStrictEqual(addLap.place("S=s\n", o([{ number: 1, kind: "season_setups" }], [{ ...option, result: "not_opened" }]), line, "records").loads, true);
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
