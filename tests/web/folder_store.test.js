// The folder picked last, kept by its handle for the next visit where the
// browser keeps it (an IndexedDB in memory, tests/web/fake_indexeddb.js),
// and nothing kept, nor any error, where it refuses storage.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const folderStore = require("../../web/folder_store.js");
const fakeIDB = require("./fake_indexeddb.js");

test("the folder picked last is kept for the next visit", async () => {
  const idb = fakeIDB.create();
  const visit = folderStore.create(() => idb);
  assert.strictEqual(await visit.kept(), null);
  assert.strictEqual(await visit.keep({ kind: "directory", name: "f1gp" }), true);
  assert.strictEqual(await visit.keep({ kind: "directory", name: "F1GP" }), true);
  // The next visit: another connection to the same database.
  assert.deepStrictEqual(await folderStore.create(() => idb).kept(), { kind: "directory", name: "F1GP" });
  assert.deepStrictEqual([...idb.databases.keys()], [folderStore.NAME]);
});

test("where the browser keeps nothing, nothing is kept and nothing fails", async () => {
  const refusing = [
    () => fakeIDB.create({ refuse: "SecurityError" }),
    () => fakeIDB.create({ throwOnOpen: "SecurityError" }),
    () => { throw Object.assign(new Error("denied"), { name: "SecurityError" }); },
    () => ({}),
  ];
  for (const browser of refusing) {
    const store = folderStore.create(browser);
    assert.strictEqual(await store.keep({ kind: "directory", name: "f1gp" }), false);
    assert.strictEqual(await store.kept(), null);
  }
  // A store that fills: the folder is not kept, and the one before stays.
  const idb = fakeIDB.create({ quota: 0 });
  const full = folderStore.create(() => idb);
  assert.strictEqual(await full.keep({ kind: "directory", name: "f1gp" }), false);
  assert.strictEqual(await full.kept(), null);
});
