// The comparison of two seasons: rows, gaps, their signs and words, the
// totals, empty laps and the orders of the table, and compare.txt.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const compare = require("../../web/compare.js");
const { seconds } = require("./seconds.js");

const CIRCUITS = [{ number: 1, name: "Phoenix" }, { number: 2, name: "Interlagos" }, { number: 3, name: "Imola" }];

// A season as tavrin_season() gives it (made up): [ms, time text, holder]
// per lap, null for an empty slot.
function season(laps) {
  return {
    laps: laps.map((l) => (l === null
      ? { circuit: 0, kind: "Q", time_ms: null, time: "-:--.---", speed: "---.-", holder: "", team: "", date: null, setup: "" }
      : { circuit: 0, kind: "Q", time_ms: l[0], time: l[1], speed: "100.0", holder: l[2], team: "Own Garage", date: "1995/03/12", setup: "" })),
  };
}

const MINE = season([[83456, "1:23.456", "A. Player"], [90000, "1:30.000", "A. Player"], [60000, "1:00.000", "A. Player"],
  null, null, [75000, "1:15.000", "A. Player"]]);
const THEIRS = season([[82956, "1:22.956", "R. Ival"], [90750, "1:30.750", "R. Ival"], [60000, "1:00.000", "R. Ival"],
  [70000, "1:10.000", "R. Ival"], null, [150250, "2:30.250", "M\u0081ller"]]);

test("a row per circuit and kind, the gap their time less mine, none unless both have a time", () => {
  const rows = compare.rows(MINE, THEIRS, CIRCUITS);
  assert.deepStrictEqual(rows.map((r) => [r.circuit, r.kind, r.gap]),
    [[1, "Q", -500], [1, "R", 750], [2, "Q", 0], [2, "R", null], [3, "Q", null], [3, "R", 75250]]);
  assert.deepStrictEqual(rows[0].mine, { ms: 83456, time: "1:23.456", holder: "A. Player", team: "Own Garage" });
  // Names are decoded from the DOS code page: 0x81 is u with diaeresis.
  assert.strictEqual(rows[5].theirs.holder, "M\u00fcller");
  // No season on a side: every lap of that side is missing.
  const alone = compare.rows(null, THEIRS, CIRCUITS);
  assert.deepStrictEqual(alone.map((r) => [r.mine, r.gap]), Array(6).fill([null, null]));
});

test("gaps signed to the millisecond, with words", () => {
  const cases = [
    [-500, "-0.500", "R. Ival 0.500 faster"],
    [750, "+0.750", "0.750 ahead"],
    [0, "0.000", "level"],
    [75250, "+75.250", "75.250 ahead"],
    [-1, "-0.001", "R. Ival 0.001 faster"],
    [-4294967295, "-4294967.295", "R. Ival 4294967.295 faster"],
  ];
  for (const [gap, text, said] of cases) {
    const row = { gap, mine: { ms: 1 }, theirs: { ms: 1, holder: "R. Ival  " } };
    assert.strictEqual(compare.gapText(gap, seconds), text, String(gap));
    assert.strictEqual(compare.words(row, seconds), said, String(gap));
  }
  // A rival's lap with no holder's name.
  assert.strictEqual(compare.words({ gap: -20, mine: { ms: 1 }, theirs: { ms: 1, holder: "   " } }, seconds), "The rival 0.020 faster");
});

test("laps without a time are said as such, with an empty gap, not 0", () => {
  const rows = compare.rows(MINE, THEIRS, CIRCUITS);
  assert.deepStrictEqual(rows.slice(3, 5).map((r) => [compare.gapText(r.gap, seconds), compare.words(r, seconds)]),
    [["", "no time of yours"], ["", "no time on either side"]]);
  const theirsMissing = compare.rows(THEIRS, MINE, CIRCUITS)[3];
  assert.strictEqual(compare.words(theirsMissing, seconds), "no time of the rival's");
  assert.deepStrictEqual(compare.cells(rows[4], seconds), ["03 Imola Q", "", "-:--.---", "", "-:--.---", "", "no time on either side"]);
});

test("totals: the laps each is faster, and the gaps summed over the laps both have", () => {
  const t = compare.totals(compare.rows(MINE, THEIRS, CIRCUITS));
  assert.deepStrictEqual(t, { mine: 2, theirs: 1, level: 1, both: 4, sum: 75500 });
  assert.strictEqual(compare.totalsText(t, seconds),
    "You are faster on 2 laps, the rival on 1 lap, level on 1 lap; over the 4 laps both have, the gaps sum to +75.500 s.");
  assert.strictEqual(compare.totalsText(compare.totals(compare.rows(MINE, null, CIRCUITS)), seconds), "No lap has a time on both sides.");
  const rivalAhead = compare.totals(compare.rows(THEIRS, MINE, CIRCUITS).slice(0, 2));
  assert.strictEqual(compare.totalsText(rivalAhead, seconds),
    "You are faster on 1 lap, the rival on 1 lap; over the 2 laps both have, the gaps sum to -0.250 s.");
});

test("sorted by gap either way, laps without a gap last in season order", () => {
  const rows = compare.rows(MINE, THEIRS, CIRCUITS);
  const order = (o) => compare.sorted(rows, o).map(compare.rowName);
  assert.deepStrictEqual(order("season"), rows.map(compare.rowName));
  assert.deepStrictEqual(order("gap"), ["01 Phoenix Q", "02 Interlagos Q", "01 Phoenix R", "03 Imola R", "02 Interlagos R", "03 Imola Q"]);
  assert.deepStrictEqual(order("gap-desc"), ["03 Imola R", "01 Phoenix R", "02 Interlagos Q", "01 Phoenix Q", "02 Interlagos R", "03 Imola Q"]);
  // The rows given are left as they were.
  assert.deepStrictEqual(rows.map((r) => r.gap), [-500, 750, 0, null, null, 75250]);
});

test("compare.txt: the title, the table in columns, the totals", () => {
  const rows = compare.rows(MINE, THEIRS, CIRCUITS).slice(0, 4);
  const heading = compare.title("2026-12-25", ["tavrin.ini", "records"], ["friend/RECORDS"]);
  assert.strictEqual(heading, "tavrin, 2026-12-25: records, tavrin.ini against friend/RECORDS");
  assert.strictEqual(compare.text(rows, heading, seconds), [
    heading,
    "",
    "Circuit          Your holder  Your time  Rival's holder  Rival's time     Gap",
    "01 Phoenix Q     A. Player     1:23.456  R. Ival             1:22.956  -0.500  R. Ival 0.500 faster",
    "01 Phoenix R     A. Player     1:30.000  R. Ival             1:30.750  +0.750  0.750 ahead",
    "02 Interlagos Q  A. Player     1:00.000  R. Ival             1:00.000   0.000  level",
    "02 Interlagos R                -:--.---  R. Ival             1:10.000          no time of yours",
    "",
    "You are faster on 1 lap, the rival on 1 lap, level on 1 lap; over the 3 laps both have, the gaps sum to +0.250 s.",
    "",
  ].join("\n"));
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

test("a report of mine that waits for a re-pick is said so, not taken for laps with no time", () => {
  const rows = compare.rows(null, THEIRS, CIRCUITS, true);
  assert.deepStrictEqual([...new Set(rows.map((r) => compare.words(r, seconds)))], ["your report waits for a re-pick of your files"]);
  assert.deepStrictEqual(rows.map((r) => r.gap), Array(6).fill(null));
  const said = compare.totalsText(compare.totals(rows), seconds, true);
  assert.strictEqual(said, "Nothing is compared: your report waits for a re-pick of your files changed since the pick.");
  assert.strictEqual(compare.statusText(THEIRS, { season: null, waiting: true }, said, "", null), "Compared with the rival's pick. " + said);
  assert.ok(compare.text(rows, "T", seconds).endsWith("\n\n" + said + "\n"));
  // With no pick of mine at all, the laps have no time of mine.
  const none = compare.rows(null, THEIRS, CIRCUITS);
  assert.strictEqual(compare.words(none[0], seconds), "no time of yours");
  assert.strictEqual(compare.statusText(THEIRS, { season: null, waiting: false }, "No lap has a time on both sides.", "", null),
    "Compared with the rival's pick. Your own pick has no report yet. No lap has a time on both sides.");
  // A season of mine is compared as it is: waiting speaks only for none.
  assert.strictEqual(compare.rows(MINE, THEIRS, CIRCUITS, true)[0].waiting, false);
});

test("compare.txt keeps one line a row: a rival's line feed, tab or carriage return shows as its glyph", () => {
  // A holder whose line feed would start a line that passes for the totals.
  const forged = season([[82956, "1:22.956", "R. Ival\nYou are faster on 16 laps."], [90750, "1:30.750", "T\tab\r"]]);
  forged.laps[1].team = "Te\nam";
  const rows = compare.rows(MINE, forged, CIRCUITS).slice(0, 2);
  assert.strictEqual(rows[0].theirs.holder, "R. Ival\u25d9You are faster on 16 laps.");
  assert.deepStrictEqual([rows[1].theirs.holder, rows[1].theirs.team], ["T\u25cbab\u266a", "Te\u25d9am"]);
  const lines = compare.text(rows, "title", seconds).split("\n");
  assert.strictEqual(lines.length, 2 + 3 + 2 + 1);
  assert.strictEqual(lines.filter((l) => l.startsWith("You are faster")).length, 1);
  assert.ok(lines[3].startsWith("01 Phoenix Q  A. Player     1:23.456  R. Ival\u25d9You are faster on 16 laps."), lines[3]);
});
