// The diary's flows with a view that records what it is shown: each run
// with a report kept and what changed named, a run without one kept not,
// a full or refused store said with the diary kept for the visit, and
// Save, Load and Forget.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const diary = require("../../web/diary.js");
const diaryStore = require("../../web/diary_store.js");
const controller = require("../../web/diary_controller.js");
const fakeIDB = require("./fake_indexeddb.js");
const { seconds } = require("./seconds.js");
const { CIRCUITS, LIMITS, season, day } = require("./diary_fixture.js");

const K = { circuits: CIRCUITS, limits: LIMITS, columns: [{ group: "circuit", last: 23 }, { group: "lap", last: 90 }] };
// A report's text as shown: a line above the laps, then a line per lap.
const TEXT = "a heading\n" + Array.from({ length: 32 }, (_, i) => String(i).padEnd(22) + (i % 2 ? "R:" : "Q:") + "  laps").join("\n") + "\n";

function fakeView() {
  const v = { shown: [], handlers: {} };
  v.showChanges = (since, lines) => v.shown.push(["changes", since, lines]);
  v.showDiary = (folder, d) => v.shown.push(["diary", folder, d]);
  v.showStorage = (words) => v.shown.push(["storage", words]);
  v.showSaid = (words) => v.shown.push(["said", words]);
  v.askForget = (q) => v.shown.push(["ask", q]);
  v.showNone = () => v.shown.push(["none"]);
  for (const b of ["Save", "Load", "Forget", "ForgetSure"]) v["bind" + b] = (h) => { v.handlers[b] = h; };
  v.last = (kind) => v.shown.filter((s) => s[0] === kind).pop();
  return v;
}

function setUp(options = {}) {
  const idb = fakeIDB.create(options);
  const view = fakeView();
  const saves = [];
  const marked = [];
  let clock = day(2026, 12, 20);
  let shown = null;
  const session = { files: new Map(), handles: null };
  const c = controller.create({
    view, report: { markLines: (lines) => marked.push(lines) }, current: () => shown, session,
    opened: diaryStore.best(() => idb), started: Promise.resolve(), constants: () => K, seconds,
    now: () => clock, save: (name, bytes) => saves.push([name, Buffer.from(bytes).toString("utf8")]),
  });
  // A run of the folder `folder` shown; kept: a pick's or a Run's.
  async function ran(r, folder, kept = true) {
    session.handles = [{ kind: "directory", name: folder }];
    shown = r;
    await c.after(r, kept);
    return marked.pop() || [];
  }
  return { c, view, saves, idb, ran, at: (t) => { clock = t; } };
}

const result = (s, status = 0) => (status === 0 ? { status, out: [1], text: TEXT, season: JSON.stringify(s) } : null);
const SLOW = season({ 0: [81106, "1:21.106", "A. Player"], 3: [90000, "1:30.000", "A. Player"] });
const FAST = season({ 0: [80606, "1:20.606", "A. Player"], 3: [90000, "1:30.000", "A. Player"] });

test("each run with a report is kept, and what changed since the last is named and marked", async () => {
  const { view, at, ran } = setUp();
  assert.deepStrictEqual(await ran(result(SLOW), "f1gp"), []);
  assert.deepStrictEqual(view.last("changes"), ["changes", null, []]);
  at(day(2027, 1, 2));
  // Phoenix Q is the report's second line.
  assert.deepStrictEqual(await ran(result(FAST), "f1gp"), [1]);
  assert.deepStrictEqual(view.last("changes"), ["changes", "20 Dec 2026",
    ["Phoenix Q: new record 1:20.606 by A. Player, 0.500 faster (was 1:21.106)"]]);
  const [, folder, d] = view.last("diary");
  assert.strictEqual(folder, "f1gp");
  assert.strictEqual(d.runs, 2);
  assert.deepStrictEqual(d.laps[0], { lap: 0, name: "Phoenix Q", words: "1:20.606 on 2 Jan 2027, 0.500 faster than on 20 Dec 2026",
    times: [81106, 80606], improved: true });
  assert.deepStrictEqual(d.laps[1].name, "Phoenix R");
  // The same laps again: nothing new kept, and said so.
  at(day(2027, 1, 3));
  assert.deepStrictEqual(await ran(result(FAST), "f1gp"), []);
  assert.deepStrictEqual(view.last("changes"), ["changes", "2 Jan 2027", []]);
  assert.strictEqual(view.last("diary")[2].runs, 2);
  // A run without a report keeps nothing and names no change; nor does
  // a run of an edit or an option (not a pick's or a Run's).
  assert.deepStrictEqual(await ran(result(null, 1), "f1gp"), []);
  assert.deepStrictEqual(view.last("changes"), ["changes", null, null]);
  at(day(2027, 1, 4));
  await ran(result(SLOW), "f1gp", false);
  assert.deepStrictEqual(view.last("changes"), ["changes", null, null]);
  assert.strictEqual(view.last("diary")[2].runs, 2);
  // Another folder has a diary of its own.
  await ran(result(SLOW), "friend");
  assert.deepStrictEqual([view.last("diary")[1], view.last("diary")[2].runs], ["friend", 1]);
  assert.strictEqual(view.last("storage"), undefined);
});

test("a full store is said, and the diary goes on for the visit", async () => {
  const { view, at, ran } = setUp({ quota: 1 });
  await ran(result(SLOW), "f1gp");
  at(day(2027, 1, 2));
  assert.deepStrictEqual(await ran(result(FAST), "f1gp"), [1]);
  assert.deepStrictEqual(view.last("storage"), ["storage", diaryStore.FULL]);
  assert.strictEqual(view.last("diary")[2].runs, 2);
});

test("a refused store is said at once; the diary lasts the visit", async () => {
  const { c, view, ran } = setUp({ refuse: "SecurityError" });
  await c.done();
  assert.deepStrictEqual(view.shown[0], ["storage", diaryStore.REFUSED]);
  await ran(result(SLOW), "f1gp");
  assert.strictEqual(view.last("diary")[2].runs, 1);
});

const fileOf = (text) => ({ size: Buffer.byteLength(text), text: async () => text });

test("Save writes every folder's runs; Load merges a file, or says why not", async () => {
  const { view, saves, at, ran } = setUp();
  await ran(result(SLOW), "f1gp");
  at(day(2027, 1, 1));
  await ran(result(FAST), "friend");
  at(day(2027, 1, 2));
  await ran(result(FAST), "f1gp");
  await view.handlers.Save();
  assert.strictEqual(saves.length, 1);
  assert.strictEqual(saves[0][0], "tavrin-diary.json");
  assert.deepStrictEqual(view.last("said"), ["said", "Saved 3 runs as tavrin-diary.json."]);
  const back = diary.read(saves[0][1], 32, LIMITS).runs;
  assert.deepStrictEqual(back.map((r) => [r.folder, r.time]), [["f1gp", day(2026, 12, 20)], ["f1gp", day(2027, 1, 2)], ["friend", day(2027, 1, 1)]]);

  // Into a fresh browser: the same history shows.
  const fresh = setUp();
  await fresh.view.handlers.Load(fileOf(saves[0][1]));
  assert.deepStrictEqual(fresh.view.last("said"), ["said", "The diary file holds 3 runs; 3 runs added."]);
  assert.deepStrictEqual(fresh.view.last("diary")[2], view.shown.filter((s) => s[0] === "diary" && s[1] === "f1gp").pop()[2]);
  await fresh.view.handlers.Load(fileOf(saves[0][1]));
  assert.deepStrictEqual(fresh.view.last("said"), ["said", "The diary file holds 3 runs; every one was kept already."]);
  // Refused files.
  await fresh.view.handlers.Load(fileOf("<html>"));
  assert.deepStrictEqual(fresh.view.last("said"), ["said", "This file is not a diary: it is not JSON. Nothing of it is kept."]);
  await fresh.view.handlers.Load({ size: 50e6, text: async () => { throw new Error("read a file too large"); } });
  assert.match(fresh.view.last("said")[1], /^This diary file is 50 MB/);
});

test("Forget asks first, then forgets the folder's runs only", async () => {
  const { view, at, ran } = setUp();
  await view.handlers.Forget();
  assert.deepStrictEqual(view.last("said"), ["said", "No run of this folder is kept."]);
  await ran(result(SLOW), "elsewhere");
  await ran(result(SLOW), "f1gp");
  at(day(2027, 1, 2));
  await ran(result(FAST), "f1gp");
  await view.handlers.Forget();
  assert.deepStrictEqual(view.last("ask"), ["ask", "Forget the 2 runs of f1gp kept in this browser?"]);
  assert.strictEqual(view.last("diary")[2].runs, 2);
  await view.handlers.ForgetSure();
  assert.deepStrictEqual(view.last("said"), ["said", "The diary of f1gp is forgotten."]);
  assert.strictEqual(view.last("diary")[2].runs, 0);
  await ran(result(SLOW), "elsewhere");
  assert.deepStrictEqual(view.last("changes"), ["changes", "20 Dec 2026", []]);
});

test("a changed lap is marked only while its run's report is shown", async () => {
  const marks = [];
  let clock = day(2026, 12, 20);
  // Another run's report is shown by the time the diary has its answer.
  const late = controller.create({
    view: fakeView(), report: { markLines: (lines) => marks.push(lines) }, current: () => null,
    session: { files: new Map(), handles: null }, opened: Promise.resolve({ store: diaryStore.memory(), words: null }), started: Promise.resolve(),
    constants: () => K, seconds, now: () => clock, save: () => {},
  });
  await late.after(result(SLOW), true);
  clock = day(2027, 1, 2);
  await late.after(result(FAST), true);
  assert.deepStrictEqual(marks, []);
});

test("the folder a run is kept under: the picked or dropped folder's name, or none for files alone", () => {
  const file = (path) => ({ webkitRelativePath: path });
  const cases = [
    [new Map([["records", file("f1gp/records")], ["a/b.set", file("f1gp/a/b.set")]]), null, "f1gp"],
    [new Map([["records", file("")]]), null, ""],
    [new Map([["records", {}]]), null, ""],
    [new Map(), null, ""],
    [new Map([["records", file("")]]), [{ kind: "directory", name: "F1GP" }], "F1GP"],
    [new Map([["records", file("")]]), [{ kind: "file", name: "records" }], ""],
    [new Map([["records", file("")]]), [{ kind: "directory", name: "a" }, { kind: "directory", name: "b" }], ""],
  ];
  for (const [files, handles, name] of cases) assert.strictEqual(diary.pickName(files, handles), name, name);
});

test("the page opened again shows the diary of the folder run last", async () => {
  const idb = fakeIDB.create();
  const open = (view) => controller.create({
    view, report: { markLines: () => {} }, current: () => null, session: { files: new Map(), handles: [{ kind: "directory", name: "f1gp" }] },
    opened: diaryStore.best(() => idb), started: Promise.resolve(), constants: () => K, seconds, now: () => day(2027, 1, 2), save: () => {},
  });
  const before = fakeView();
  const visit = open(before);
  await visit.after(result(SLOW), true);
  const again = fakeView();
  await open(again).done();
  assert.deepStrictEqual(again.last("diary"), before.last("diary"));
  assert.strictEqual(again.last("changes"), undefined);
  // The program not started yet: the diary waits for its constants.
  let start;
  let constants = null;
  const waiting = fakeView();
  const later = controller.create({ view: waiting, report: {}, current: () => null, session: {},
    opened: diaryStore.best(() => idb), started: new Promise((done) => { start = done; }), constants: () => constants,
    seconds, now: () => 0, save: () => {} });
  await new Promise((done) => setTimeout(done, 20));
  assert.deepStrictEqual(waiting.shown, []);
  constants = K;
  start();
  await later.done();
  assert.deepStrictEqual(waiting.last("diary"), before.last("diary"));
  // Nothing kept: nothing shown.
  const empty = fakeView();
  await controller.create({ view: empty, report: {}, current: () => null, session: {},
    opened: diaryStore.best(() => fakeIDB.create()), started: Promise.resolve(), constants: () => K, seconds, now: () => 0, save: () => {} }).done();
  assert.deepStrictEqual(empty.shown, []);
});

test("a tab reads its folder's runs once: a Run reads no more from the store than it adds", async () => {
  const idb = fakeIDB.create();
  const opened = diaryStore.best(() => idb).then(({ store, words }) => {
    const counted = { ...store, reads: 0 };
    counted.runs = (folder) => { counted.reads += 1; return store.runs(folder); };
    return { store: counted, words };
  });
  const view = fakeView();
  let clock = day(2026, 12, 20);
  const c = controller.create({
    view, report: { markLines: () => {} }, current: () => null, session: { files: new Map(), handles: [{ kind: "directory", name: "f1gp" }] },
    opened, started: Promise.resolve(), constants: () => K, seconds, now: () => clock, save: () => {},
  });
  const { store } = await opened;
  for (const s of [SLOW, FAST, SLOW, FAST]) {
    await c.after(result(s), true);
    clock += 86400000;
  }
  // One read as the page opened, one for the folder's first run.
  assert.strictEqual(store.reads, 2);
  assert.strictEqual(view.last("diary")[2].runs, 4);
  assert.strictEqual((await store.runs("f1gp")).length, 4);
});

test("a language chosen shows the diary again in it: its words, days and seconds' text", async () => {
  const words = require("../../web/words.js");
  const { c, view, at, ran } = setUp();
  try {
    await c.refresh();
    assert.deepStrictEqual(view.last("none"), ["none"]);
    await ran(result(SLOW), "f1gp");
    at(day(2027, 1, 2));
    await ran(result(FAST), "f1gp");
    words.use("de");
    await c.refresh();
    const [, folder, d] = view.last("diary");
    assert.strictEqual(folder, "f1gp");
    assert.strictEqual(d.laps[0].words, "1:20.606 am 2. Jan. 2027, 0.500 schneller als am 20. Dez. 2026");
    assert.strictEqual(d.sums[0], "2. Jan. 2027: 170.606 s über 2 Runden");
  } finally {
    words.use("en");
  }
});
