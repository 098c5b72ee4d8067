// What the diary says: a lap's history and its words, the improved laps
// first, the season's sum run by run, and what changed since the last Run.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const diary = require("../../web/diary.js");
const words = require("../../web/diary_words.js");
const { seconds } = require("./seconds.js");
const { CIRCUITS, season, day } = require("./diary_fixture.js");

const P = (ms, text, holder = "A. Player", more) => [ms, text, holder, more];
const runs = (...seasons) => seasons.map(([s, time]) => diary.record(s, time, "f1gp"));

test("a day as the diary says it", () => {
  assert.strictEqual(words.dayText(day(2027, 1, 2)), "2 Jan 2027");
  assert.strictEqual(words.dayText(day(2026, 12, 20)), "20 Dec 2026");
  assert.strictEqual(words.dayText(new Date(1999, 8, 30, 23, 59).getTime()), "30 Sep 1999");
});

test("a day in the page's other languages: its month as the language names it, in its order", (t) => {
  const page = require("../../web/words.js");
  t.after(() => page.use("en"));
  for (const [code, march, may] of [
    ["de", "2. M\u00e4rz 2027", "31. Mai 2027"],
    ["fr", "2 mars 2027", "31 mai 2027"],
    ["nl", "2 mrt 2027", "31 mei 2027"],
  ]) {
    page.use(code);
    assert.deepStrictEqual([words.dayText(day(2027, 3, 2)), words.dayText(day(2027, 5, 31))], [march, may], code);
  }
});

test("a lap's history: its spells, and words that name the last change", () => {
  const history = runs(
    [season({ 0: P(81106, "1:21.106"), 2: P(75000, "1:15.000") }), day(2026, 12, 20)],
    [season({ 0: P(81106, "1:21.106"), 2: P(75000, "1:15.000"), 3: P(90000, "1:30.000") }), day(2026, 12, 28)],
    [season({ 0: P(80606, "1:20.606"), 2: P(75250, "1:15.250", "B. Driver"), 3: P(90000, "1:30.000") }), day(2027, 1, 2)],
  );
  assert.deepStrictEqual(words.spells(history, 0), [
    { ms: 81106, time: "1:21.106", holder: "A. Player", from: day(2026, 12, 20) },
    { ms: 80606, time: "1:20.606", holder: "A. Player", from: day(2027, 1, 2) },
  ]);
  const cases = [
    [0, "1:20.606 on 2 Jan 2027, 0.500 faster than on 20 Dec 2026"],
    [1, "no time yet"],
    [2, "1:15.250 on 2 Jan 2027, 0.250 slower than on 20 Dec 2026"],
    [3, "1:30.000 on 28 Dec 2026, the first time"],
  ];
  for (const [i, said] of cases) assert.strictEqual(words.historyText(history, i, seconds), said, String(i));
  assert.strictEqual(words.historyText(history.slice(0, 1), 0, seconds), "1:21.106 on 20 Dec 2026");
  assert.strictEqual(words.historyText([], 0, seconds), "not run yet");
  const gone = runs([season({ 0: P(80606, "1:20.606") }), day(2026, 12, 20)], [season({}), day(2027, 1, 2)]);
  assert.strictEqual(words.historyText(gone, 0, seconds), "no time on 2 Jan 2027; 1:20.606 on 20 Dec 2026");
});

test("the laps that improved since the run before come first, the rest in season order", () => {
  const two = runs(
    [season({ 0: P(81106, "1:21.106"), 4: P(75000, "1:15.000"), 5: P(90000, "1:30.000") }), day(2026, 12, 20)],
    [season({ 0: P(81106, "1:21.106"), 3: P(70000, "1:10.000"), 4: P(74000, "1:14.000"), 5: P(91000, "1:31.000") }), day(2027, 1, 2)],
  );
  const order = words.order(two);
  assert.deepStrictEqual(order.slice(0, 4), [3, 4, 0, 1]);
  assert.deepStrictEqual([...order].sort((a, b) => a - b), Array.from({ length: 32 }, (_, i) => i));
  assert.deepStrictEqual(words.order(two.slice(0, 1)).slice(0, 3), [0, 1, 2]);
  assert.deepStrictEqual(words.order([]), []);
});

test("the season's sum over the laps that have a time, run by run", () => {
  const two = runs(
    [season({ 0: P(75000, "1:15.000") }), day(2026, 12, 20)],
    [season({ 0: P(74750, "1:14.750"), 7: P(500, "0:00.500") }), day(2027, 1, 2)],
    [season({}), day(2027, 1, 3)],
  );
  const sums = words.sums(two);
  assert.deepStrictEqual(sums, [
    { time: day(2026, 12, 20), laps: 1, ms: 75000 }, { time: day(2027, 1, 2), laps: 2, ms: 75250 },
    { time: day(2027, 1, 3), laps: 0, ms: 0 },
  ]);
  assert.deepStrictEqual(sums.map((s) => words.sumText(s, seconds)),
    ["20 Dec 2026: 75.000 s over 1 lap", "2 Jan 2027: 75.250 s over 2 laps", "3 Jan 2027: 0.000 s over 0 laps"]);
});

test("what changed since the last Run, in words, the improved laps first", () => {
  const before = season({
    0: P(81106, "1:21.106"), 1: P(83669, "1:23.669"), 2: P(75000, "1:15.000"), 4: P(60000, "1:00.000"),
    6: P(70000, "1:10.000"), 8: P(70000, "1:10.000"), 10: P(70000, "1:10.000"),
  });
  const after = season({
    0: P(80606, "1:20.606", "A. Player   "), 1: P(84669, "1:24.669", "K. V\u0081rga"), 3: P(90000, "1:30.000"),
    4: P(60000, "1:00.000", "B. Driver"), 6: P(70000, "1:10.000", "A. Player", { setup: "19,18 19,25,30,35,39,43 A 02R" }),
    8: P(70000, "1:10.000", "A. Player", { team: "Kestrel", date: "1995/03/01" }), 10: P(70000, "1:10.000"),
  });
  const [was, now] = runs([before, day(2026, 12, 20)], [after, day(2027, 1, 2)]);
  assert.deepStrictEqual(words.changes(was, now, CIRCUITS, seconds), [
    { lap: 0, text: "Phoenix Q: new record 1:20.606 by A. Player, 0.500 faster (was 1:21.106)" },
    { lap: 3, text: "Interlagos R: new record 1:30.000 by A. Player (no time before)" },
    { lap: 1, text: "Phoenix R: 1:24.669 by K. V\u00fcrga, 1.000 slower (was 1:23.669)" },
    { lap: 2, text: "Interlagos Q: no time now (was 1:15.000)" },
    { lap: 4, text: "Imola Q: 1:00.000 now by B. Driver (was by A. Player)" },
    { lap: 6, text: "Monaco Q: 1:10.000, its setup changed" },
    { lap: 8, text: "Montreal Q: 1:10.000, its team and date changed" },
  ]);
  assert.deepStrictEqual(words.changes(now, now, CIRCUITS, seconds), []);
  // A lap with no holder's name.
  const nameless = season({ 0: P(80606, "1:20.606", "   ") });
  assert.strictEqual(words.changeText(season({}), nameless, 0, CIRCUITS, seconds), "Phoenix Q: new record 1:20.606 by no name (no time before)");
});

test("the report's lines that hold laps, by the kind that ends the circuit's columns", () => {
  const text = [
    "01 Phoenix        81  Q:  19,18 19,25,30,35,39,43 A 02R  K. Varga",
    "          USA  2.280  R:  19,17 19,25,30,35,39,43 C 02R  P. Nakamura",
    "",
    "Notes: Q:R: (another line)",
    "02 Interlagos     71  Q:",
    "",
  ].join("\n");
  assert.deepStrictEqual(words.lapLines(text, 23), [0, 1, 4]);
  assert.deepStrictEqual(words.lapLines(text, 24), []);
  assert.deepStrictEqual(words.lapLines("", 23), []);
});

test("what the diary shows of a folder: the improved laps first, marked, the sums newest first", () => {
  const history = runs(
    [season({ 0: P(75000, "1:15.000") }), day(2026, 12, 20)],
    [season({ 0: P(75000, "1:15.000"), 3: P(250, "0:00.250") }), day(2027, 1, 2)],
  );
  const d = words.shown(history, CIRCUITS, seconds);
  assert.strictEqual(d.runs, 2);
  assert.deepStrictEqual(d.laps.slice(0, 2), [
    { lap: 3, name: "Interlagos R", words: "0:00.250 on 2 Jan 2027, the first time", times: [null, 250], improved: true },
    { lap: 0, name: "Phoenix Q", words: "1:15.000 on 20 Dec 2026", times: [75000, 75000], improved: false },
  ]);
  assert.strictEqual(d.laps.length, 32);
  assert.deepStrictEqual(d.sums, ["2 Jan 2027: 75.250 s over 2 laps", "20 Dec 2026: 75.000 s over 1 lap"]);
  assert.deepStrictEqual(words.shown([], CIRCUITS, seconds), { runs: 0, laps: [], sums: [] });
});
