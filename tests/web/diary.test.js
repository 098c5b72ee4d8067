// The diary's records: a run as kept, a run equal to the last adding
// nothing, merges without duplicates, and the diary file written, read
// back and refused in words.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const diary = require("../../web/diary.js");
const { LIMITS, season, day } = require("./diary_fixture.js");

const SLOW = season({ 0: [81106, "1:21.106", "A. Player"] });
const FAST = season({ 0: [80606, "1:20.606", "A. Player"] });
const run = (s, time, folder = "f1gp") => diary.record(s, time, folder);

test("a run keeps the 32 laps' members in the export's order, its time and folder, keyed by its content", () => {
  const withMore = { laps: SLOW.laps.map((l) => ({ extra: 1, ...l })) };
  const r = run(withMore, day(2027, 1, 2));
  assert.strictEqual(r.laps.length, 32);
  assert.deepStrictEqual(Object.keys(r.laps[0]), ["circuit", "kind", "time_ms", "time", "speed", "holder", "team", "date", "setup"]);
  assert.deepStrictEqual(r.laps[0], SLOW.laps[0]);
  assert.deepStrictEqual([r.folder, r.time], ["f1gp", day(2027, 1, 2)]);
  // The same content, the same key; another lap, another.
  assert.deepStrictEqual(run(SLOW, day(2027, 1, 2)).key, r.key);
  assert.notDeepStrictEqual(run(FAST, day(2027, 1, 2)).key, r.key);
  assert.match(r.key[2], /^[0-9a-f]{8}$/);
});

test("a run holds its laps' times and text; one read back from the store reads its laps from the text", () => {
  const r = run(FAST, day(2027, 1, 2));
  assert.deepStrictEqual(r.times, [80606, ...Array(31).fill(null)]);
  assert.strictEqual(r.text, JSON.stringify(r.laps));
  const back = structuredClone(diary.stored(r));
  assert.deepStrictEqual(Object.keys(back), ["key", "folder", "time", "times", "text"]);
  assert.deepStrictEqual(diary.withLaps(back).laps, r.laps);
  assert.strictEqual(diary.sameLaps(diary.withLaps(back), r), true);
});

test("a run equal to its folder's last kept adds nothing; another folder's, or a change, does", () => {
  const kept = [run(SLOW, day(2026, 12, 20)), run(FAST, day(2027, 1, 2))];
  const cases = [
    [run(FAST, day(2027, 1, 3)), false],
    [run(SLOW, day(2027, 1, 3)), true],
    [run(FAST, day(2027, 1, 3), "other"), true],
    // Equal to an older run only: the laps went back, which is news.
    [run(season({ 0: [81106, "1:21.106", "A. Player"] }), day(2027, 1, 4)), true],
    // The same time by another holder is another lap.
    [run(season({ 0: [80606, "1:20.606", "B. Player"] }), day(2027, 1, 4)), true],
  ];
  for (const [r, adds] of cases) assert.strictEqual(diary.adds(kept, r), adds, JSON.stringify(r.laps[0]) + r.folder);
  assert.strictEqual(diary.adds([], run(SLOW, 1)), true);
});

test("a merge keeps every run once, in order, whichever side holds it", () => {
  const a = run(SLOW, day(2026, 12, 20));
  const b = run(FAST, day(2027, 1, 2));
  const c = run(SLOW, day(2027, 1, 5), "friend");
  const merged = diary.merge([b, a], [a, c, b, structuredClone(a)]);
  assert.deepStrictEqual(merged.map((r) => [r.folder, r.time]),
    [["f1gp", day(2026, 12, 20)], ["f1gp", day(2027, 1, 2)], ["friend", day(2027, 1, 5)]]);
  // A loaded run equal to the one before it in its folder adds nothing.
  const again = run(FAST, day(2027, 1, 3));
  assert.strictEqual(diary.merge(merged, [again]).length, 3);
  assert.strictEqual(diary.merge([], []).length, 0);
});

test("the diary file read back gives the same runs", () => {
  const runs = [run(FAST, day(2027, 1, 2)), run(SLOW, day(2026, 12, 20)), run(SLOW, day(2027, 1, 1), "Caf\u00e9 & co")];
  const text = diary.fileText(runs);
  const head = JSON.parse(text);
  assert.strictEqual(head.program, "tavrin");
  assert.strictEqual(head.diary, diary.FORMAT);
  assert.deepStrictEqual(Object.keys(head.runs[0]), ["folder", "time", "laps"]);
  const back = diary.read(text, 32, LIMITS);
  assert.strictEqual(back.refusal, undefined);
  assert.deepStrictEqual(back.runs, diary.merge([], runs));
  assert.ok(text.endsWith("}\n"));
});

// A diary file's text with one thing changed by `edit` (of its parsed object).
function fileWith(edit) {
  const file = JSON.parse(diary.fileText([run(SLOW, day(2026, 12, 20)), run(FAST, day(2027, 1, 2))]));
  edit(file);
  return JSON.stringify(file);
}

test("a file that is no diary of this page is refused in words, nothing of it kept", () => {
  const cases = [
    ["{\"program\": \"tavrin\", \"diary\": 1, \"runs\": [", "This file is not a diary: it is not JSON."],
    ["\u00ff\u00fe<html>", "This file is not a diary: it is not JSON."],
    ["", "This file is not a diary: it is not JSON."],
    ["[1, 2]", "This file is not a tavrin diary: it is another program's."],
    ["null", "This file is not a tavrin diary: it is another program's."],
    [fileWith((f) => { f.program = "laps-keeper"; }), "This file is not a tavrin diary: it is another program's."],
    [fileWith((f) => { f.diary = "1"; }), "This file is not a tavrin diary: it is another program's."],
    [fileWith((f) => { f.diary = 0; }), "This file is not a tavrin diary: it is another program's."],
    [fileWith((f) => { f.diary = 2; }), "This diary is of format 2, newer than the 1 this page reads: open it with a newer tavrin page."],
    [fileWith((f) => { delete f.runs; }), "This diary file holds no runs."],
    [fileWith((f) => { f.runs[1] = 7; }), "Run 2 of the file is not a run."],
    [fileWith((f) => { f.runs[1].time = -1; }), "Run 2 of the file has a time out of range."],
    [fileWith((f) => { f.runs[1].time = Date.UTC(1979, 11, 31); }), "Run 2 of the file has a time out of range."],
    [fileWith((f) => { f.runs[1].time = Date.UTC(10000, 0, 1); }), "Run 2 of the file has a time out of range."],
    [fileWith((f) => { f.runs[1].time = 1798000000000.5; }), "Run 2 of the file has a time out of range."],
    [fileWith((f) => { f.runs[0].folder = "<img src=x onerror=alert(1)>"; }), "Run 1 of the file holds markup in its folder's name."],
    [fileWith((f) => { f.runs[0].folder = 3; }), "Run 1 of the file has no folder's name."],
    [fileWith((f) => { f.runs[0].laps.pop(); }), "Run 1 of the file has not the season's 32 laps."],
    [fileWith((f) => { f.runs[0].laps[0].time_ms = 0; }), "Run 1 of the file, circuit 1 Q, has a lap time out of range."],
    [fileWith((f) => { f.runs[0].laps[0].time_ms = 4294967296; }), "Run 1 of the file, circuit 1 Q, has a lap time out of range."],
    [fileWith((f) => { f.runs[0].laps[3].time_ms = "80606"; }), "Run 1 of the file, circuit 2 R, has a lap time out of range."],
    [fileWith((f) => { f.runs[0].laps[0].holder = "<b>A. Player</b>"; }), "Run 1 of the file, circuit 1 Q, holds markup in a holder's name."],
    [fileWith((f) => { f.runs[1].laps[5].team = "&lt;Own&gt;"; }), "Run 2 of the file, circuit 3 R, holds markup in a team's name."],
    [fileWith((f) => { f.runs[0].laps[0].holder = "A".repeat(24); }), "Run 1 of the file, circuit 1 Q, holds a holder's name the program cannot have written."],
    [fileWith((f) => { f.runs[0].laps[0].holder = "\u0100"; }), "Run 1 of the file, circuit 1 Q, holds a holder's name the program cannot have written."],
    [fileWith((f) => { f.runs[0].laps[0].time = "<script>"; }), "Run 1 of the file, circuit 1 Q, holds markup."],
    [fileWith((f) => { f.runs[0].laps[0].setup = null; }), "Run 1 of the file, circuit 1 Q, has no setup as the program writes it."],
    [fileWith((f) => { f.runs[0].laps[1].kind = "Q"; }), "Run 1 of the file, circuit 1 R, is not in the season's order."],
    [fileWith((f) => { f.runs[0].laps[2] = null; }), "Run 1 of the file, circuit 2 Q, holds a lap that is not one."],
  ];
  for (const [text, words] of cases) {
    const r = diary.read(text, 32, LIMITS);
    assert.deepStrictEqual(r, { refusal: words + " Nothing of it is kept." }, text.slice(0, 80));
  }
  // A name that only looks like markup's neighbours is a name.
  const fine = diary.read(fileWith((f) => { f.runs[0].laps[0].holder = "A < B & C"; }), 32, LIMITS);
  assert.strictEqual(fine.runs[0].laps[0].holder, "A < B & C");
});

test("a file larger than a diary may be is refused before it is read", () => {
  assert.strictEqual(diary.sizeRefusal(50 * 1000 * 1000),
    "This diary file is 50 MB, larger than the 40 MB a diary may be. Nothing of it is kept.");
  assert.strictEqual(diary.sizeRefusal(diary.MOST_BYTES), "");
  assert.strictEqual(diary.sizeRefusal(diary.MOST_BYTES + 1),
    "This diary file is 41 MB, larger than the 40 MB a diary may be. Nothing of it is kept.");
  assert.deepStrictEqual(diary.read(" ".repeat(diary.MOST_BYTES + 1), 32, LIMITS).refusal, diary.sizeRefusal(diary.MOST_BYTES + 1));
});
