// What the comparisons share: a lap as compared, a gap's signed text, and
// the arguments of a rival's run.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const compare = require("../../web/compare.js");
const words = require("../../web/words.js");
const { seconds } = require("./seconds.js");

// A lap as tavrin_season() gives it (made up).
const lap = (ms, time, holder, team = "Own Garage") =>
  ({ circuit: 0, kind: "Q", time_ms: ms, time, speed: "100.0", holder, team, date: "1995/03/12", setup: "" });

test("a lap as compared: its time in ms and as printed, its names from the code page; none for no lap", () => {
  assert.deepStrictEqual(compare.lapOf(lap(83456, "1:23.456", "A. Player")),
    { ms: 83456, time: "1:23.456", holder: "A. Player", team: "Own Garage" });
  // Names are decoded from the DOS code page: 0x81 is u with diaeresis.
  assert.strictEqual(compare.lapOf(lap(150250, "2:30.250", "M\u0081ller")).holder, "M\u00fcller");
  // A line feed, tab or carriage return in a name shows as its glyph.
  assert.strictEqual(compare.lapOf(lap(82956, "1:22.956", "R. Ival\nYou are faster on 16 laps.")).holder,
    "R. Ival\u25d9You are faster on 16 laps.");
  const other = compare.lapOf(lap(90750, "1:30.750", "T\tab\r", "Te\nam"));
  assert.deepStrictEqual([other.holder, other.team], ["T\u25cbab\u266a", "Te\u25d9am"]);
  assert.strictEqual(compare.lapOf(null), null);
  assert.deepStrictEqual([compare.timed(null), compare.timed({ ms: null }), compare.timed({ ms: 0 })], [false, false, true]);
});

test("gaps signed to the millisecond", () => {
  const cases = [
    [-500, "-0.500"], [750, "+0.750"], [0, "0.000"], [75250, "+75.250"], [-1, "-0.001"],
    [-4294967295, "-4294967.295"], [null, ""],
  ];
  for (const [gap, text] of cases) assert.strictEqual(compare.gapText(gap, seconds), text, String(gap));
});

test("a rival's run: no arguments; a lap records file picked alone with -I, and -r under another name", () => {
  const cases = [
    [["records"], ["-I"]], [["RECORDS"], ["-I"]], [["Tavrin.Ini"], []],
    [["anna.rec"], ["-I", "-r", "anna.rec"]], [["R\u00e9cords"], ["-I", "-r", "R\u00e9cords"]],
    [["records", "season.set"], []], [[], []], [["F1GP/RECORDS"], []],
  ];
  const names = { records: "records", ini: "tavrin.ini" };
  for (const [paths, argv] of cases) assert.deepStrictEqual(compare.rivalArgv(paths, names), argv, paths.join());
  // The names are the program's, whatever they are.
  const other = { records: "LAPS.DAT", ini: "own.ini" };
  for (const [paths, argv] of [[["laps.dat"], ["-I"]], [["OWN.INI"], []], [["records"], ["-I", "-r", "records"]]]) {
    assert.deepStrictEqual(compare.rivalArgv(paths, other), argv, paths.join());
  }
});

test("the words for my own pick: none with a report, none while it waits for a re-pick, which the league says itself", () => {
  const cases = [
    [{ season: null, waiting: false }, "Your own pick has no report yet. "],
    [{ season: null, waiting: true }, ""],
    [{ season: { laps: [] }, waiting: false }, ""],
  ];
  for (const [mine, want] of cases) assert.strictEqual(compare.ownPickWords(mine), want, JSON.stringify(mine));
});

test("the words of a pick of mine with no report, in German", (t) => {
  t.after(() => words.use("en"));
  words.use("de");
  assert.strictEqual(compare.ownPickWords({ season: null, waiting: false }), "Deine eigene Wahl hat noch keinen Bericht. ");
  assert.strictEqual(compare.ownPickWords({ season: null, waiting: true }), "");
  assert.strictEqual(compare.waiting(), "dein Bericht wartet darauf, dass du deine Dateien neu wählst");
});
