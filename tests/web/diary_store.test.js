// The diary's store: runs kept in IndexedDB (a small one in memory here,
// tests/web/fake_indexeddb.js) one transaction per change, so that two
// tabs adding at once lose nothing and double nothing; a full or refused
// store said in words, with the visit's store in its place.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const diary = require("../../web/diary.js");
const diaryStore = require("../../web/diary_store.js");
const fakeIDB = require("./fake_indexeddb.js");
const { season, day } = require("./diary_fixture.js");

const lapAt = (ms) => season({ 0: [ms, String(ms), "A. Player"] });
const run = (ms, time, folder = "f1gp") => diary.record(lapAt(ms), time, folder);
const times = (runs) => runs.map((r) => [r.folder, r.time, r.laps[0].time_ms]);

async function twoTabs(options) {
  const idb = fakeIDB.create(options);
  const one = await diaryStore.open(idb.indexedDB, idb.IDBKeyRange);
  const two = await diaryStore.open(idb.indexedDB, idb.IDBKeyRange);
  return { idb, one, two };
}

test("the database is named for tavrin and the diary's format", () => {
  assert.strictEqual(diaryStore.NAME, "tavrin-diary-" + diary.FORMAT);
});

test("runs are kept by folder and time; one equal to its folder's last adds nothing", async () => {
  const { one, two, idb } = await twoTabs();
  assert.strictEqual(await one.add(run(81106, day(2026, 12, 20))), true);
  assert.strictEqual(await one.add(run(81106, day(2026, 12, 21))), false);
  assert.strictEqual(await one.add(run(80606, day(2027, 1, 2))), true);
  assert.strictEqual(await one.add(run(80606, day(2026, 12, 22), "friend")), true);
  // Another tab, another connection: the same database.
  assert.deepStrictEqual(times(await two.runs("f1gp")), [["f1gp", day(2026, 12, 20), 81106], ["f1gp", day(2027, 1, 2), 80606]]);
  assert.deepStrictEqual(times(await two.runs(null)).map((t) => t[0]), ["f1gp", "f1gp", "friend"]);
  assert.deepStrictEqual([...idb.databases.keys()], [diaryStore.NAME]);
  assert.strictEqual(await two.forget("f1gp"), true);
  assert.deepStrictEqual(times(await one.runs(null)), [["friend", day(2026, 12, 22), 80606]]);
});

test("two tabs adding at once: nothing lost, nothing doubled", async () => {
  const { one, two } = await twoTabs();
  // The same laps from both tabs at once: kept once.
  const same = await Promise.all([one.add(run(81106, day(2027, 1, 2))), two.add(run(81106, day(2027, 1, 2) + 5))]);
  assert.deepStrictEqual(same.sort(), [false, true]);
  // Different laps from both, many at once: every one kept.
  const adds = [];
  for (let i = 0; i < 10; ++i) adds.push((i % 2 ? one : two).add(run(80000 - i, day(2027, 1, 3) + i)));
  assert.deepStrictEqual(await Promise.all(adds), Array(10).fill(true));
  // The same run saved by both: one record.
  const r = run(70000, day(2027, 1, 4));
  await Promise.all([one.add(r), two.add(structuredClone(r)), one.load([r]), two.load([r])]);
  assert.deepStrictEqual(times(await one.runs("f1gp")).map((t) => t[2]),
    [81106, 80000, 79999, 79998, 79997, 79996, 79995, 79994, 79993, 79992, 79991, 70000]);
});

test("a loaded diary merges in: what is kept already is not added again", async () => {
  const { one, two } = await twoTabs();
  await one.add(run(81106, day(2026, 12, 20)));
  const file = [run(81106, day(2026, 12, 20)), run(80606, day(2027, 1, 2)), run(80606, day(2027, 1, 3)), run(1, day(2027, 1, 1), "x")];
  assert.deepStrictEqual(await Promise.all([two.load(file), one.load(file)]).then((n) => n.sort()), [0, 2]);
  assert.deepStrictEqual(times(await one.runs(null)),
    [["f1gp", day(2026, 12, 20), 81106], ["f1gp", day(2027, 1, 2), 80606], ["x", day(2027, 1, 1), 1]]);
});

test("a full store says so and keeps what it had", async () => {
  const { one, idb } = await twoTabs({ quota: 2 });
  await one.add(run(3, day(2027, 1, 1)));
  await one.add(run(2, day(2027, 1, 2)));
  await assert.rejects(one.add(run(1, day(2027, 1, 3))), (e) => e instanceof diaryStore.StoreError && e.message === diaryStore.FULL);
  await assert.rejects(one.load([run(1, day(2027, 1, 3)), run(0, day(2027, 1, 4))]), { message: diaryStore.FULL });
  assert.deepStrictEqual(times(await one.runs("f1gp")).map((t) => t[2]), [3, 2]);
  idb.setQuota(3);
  assert.strictEqual(await one.add(run(1, day(2027, 1, 3))), true);
  assert.match(diaryStore.FULL, /full/);
});

test("a refused store is said, and the visit's store stands in with the same rules", async () => {
  const refusals = [fakeIDB.create({ refuse: "SecurityError" }), fakeIDB.create({ throwOnOpen: "SecurityError" })];
  for (const idb of refusals) {
    await assert.rejects(diaryStore.open(idb.indexedDB, idb.IDBKeyRange), { message: diaryStore.REFUSED });
    const { store, words } = await diaryStore.best(() => idb);
    assert.deepStrictEqual([store.kind, words], ["visit", diaryStore.REFUSED]);
  }
  assert.deepStrictEqual((await diaryStore.best(() => ({}))).words, diaryStore.REFUSED);
  // A browser whose indexedDB getter throws where it refuses storage.
  const throwing = await diaryStore.best(() => { throw Object.assign(new Error("denied"), { name: "SecurityError" }); });
  assert.deepStrictEqual([throwing.store.kind, throwing.words], ["visit", diaryStore.REFUSED]);
  const fine = fakeIDB.create();
  const kept = await diaryStore.best(() => fine);
  assert.deepStrictEqual([kept.store.kind, kept.words], ["kept", null]);

  const visit = diaryStore.memory();
  assert.strictEqual(await visit.add(run(81106, day(2026, 12, 20))), true);
  assert.strictEqual(await visit.add(run(81106, day(2026, 12, 21))), false);
  assert.strictEqual(await visit.add(run(80606, day(2027, 1, 2))), true);
  assert.strictEqual(await visit.load([run(80606, day(2027, 1, 2)), run(5, day(2027, 1, 1), "x")]), 1);
  assert.deepStrictEqual(times(await visit.runs("f1gp")).map((t) => t[2]), [81106, 80606]);
  await visit.forget("f1gp");
  assert.deepStrictEqual(times(await visit.runs(null)), [["x", day(2027, 1, 1), 5]]);
});

test("the folder picked last is kept by its handle for the next visit, where the store keeps one", async () => {
  const idb = fakeIDB.create();
  const opened = diaryStore.best(() => idb);
  const folders = diaryStore.folders(opened);
  assert.strictEqual(await folders.kept(), null);
  assert.strictEqual(await folders.keep({ kind: "directory", name: "f1gp" }), true);
  assert.strictEqual(await folders.keep({ kind: "directory", name: "F1GP" }), true);
  // The next visit: another connection to the same database.
  const next = diaryStore.folders(diaryStore.best(() => idb));
  assert.deepStrictEqual(await next.kept(), { kind: "directory", name: "F1GP" });
  // Nowhere to keep it: nothing kept, nothing said.
  const refused = diaryStore.folders(diaryStore.best(() => fakeIDB.create({ refuse: "SecurityError" })));
  assert.strictEqual(await refused.keep({ kind: "directory", name: "f1gp" }), false);
  assert.strictEqual(await refused.kept(), null);
});
