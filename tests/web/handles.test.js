// The files under dropped folder handles, listed again for each Run.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const { entriesOf } = require("../../web/handles.js");

// A folder of handles over a plain object: name -> bytes (a file), an
// object (a folder), or "gone" (a file removed while it is listed).
function handle(name, tree) {
  if (typeof tree !== "object" || tree instanceof Uint8Array) {
    return { kind: "file", name, getFile: async () => {
      if (tree === "gone") throw new DOMException("gone", "NotFoundError");
      return { name, bytes: tree };
    } };
  }
  return { kind: "directory", name, values: async function* () { for (const [n, t] of Object.entries(tree)) yield handle(n, t); } };
}
const paths = (entries) => entries.map((e) => e.path).sort();

test("one folder dropped is the folder the program runs in; others keep their names", async () => {
  const tree = { "tavrin.ini": "S=a", F1GP: { RECORDS: "r", SAVES: { "A.SET": "s" } }, empty: {} };
  assert.deepStrictEqual(paths(await entriesOf([handle("game", tree)])), ["F1GP/RECORDS", "F1GP/SAVES/A.SET", "tavrin.ini"]);
  assert.deepStrictEqual(paths(await entriesOf([handle("game", tree), handle("x.set", "x")])),
    ["game/F1GP/RECORDS", "game/F1GP/SAVES/A.SET", "game/tavrin.ini", "x.set"]);
  assert.deepStrictEqual(paths(await entriesOf([handle("records", "r")])), ["records"]);
});

test("listed again, the folder gives its files as they are now", async () => {
  const tree = { records: "old" };
  const root = handle("game", tree);
  assert.deepStrictEqual((await entriesOf([root])).map((e) => e.file.bytes), ["old"]);
  tree.records = "new";
  tree["wet.set"] = "made since";
  tree["gone.set"] = "gone";
  const now = await entriesOf([root]);
  assert.deepStrictEqual(now.map((e) => [e.path, e.file.bytes]), [["records", "new"], ["wet.set", "made since"]]);
});

test("a file input's files: a folder's go without the folder's own name", () => {
  const files = [{ name: "RECORDS", webkitRelativePath: "game/F1GP/RECORDS" }, { name: "a.set", webkitRelativePath: "" }];
  const { ofInput } = require("../../web/handles.js");
  assert.deepStrictEqual(ofInput(files, true).map((e) => e.path), ["F1GP/RECORDS", "a.set"]);
  assert.deepStrictEqual(ofInput(files, false).map((e) => e.path), ["RECORDS", "a.set"]);
  assert.strictEqual(ofInput(files, true)[0].file, files[0]);
});

// A drop's entries over a plain object, as handle() above: name -> text (a
// file) or an object (a folder), read a batch of two at a time.
function entry(name, tree) {
  if (typeof tree !== "object") return { isFile: true, isDirectory: false, name, file: (ok) => ok({ name, text: tree }) };
  const children = Object.entries(tree).map(([n, t]) => entry(n, t));
  return { isFile: false, isDirectory: true, name, createReader: () => {
    let at = 0;
    return { readEntries: (ok) => { ok(children.slice(at, at + 2)); at += 2; } };
  } };
}
const transfer = (roots, files = []) => ({ items: roots.map((r) => ({ webkitGetAsEntry: () => r })), files });

test("a dropped folder is walked whole, and is itself the folder the program runs in", async () => {
  const { walkDrop, ofDrop } = require("../../web/handles.js");
  const game = entry("game", { "tavrin.ini": "S=a", F1GP: { RECORDS: "r", "A.SET": "a", "B.SET": "b" } });
  assert.deepStrictEqual(paths(await walkDrop(transfer([game]))), ["F1GP/A.SET", "F1GP/B.SET", "F1GP/RECORDS", "tavrin.ini"]);
  assert.deepStrictEqual(paths(await walkDrop(transfer([game, entry("x.set", "x")]))),
    ["game/F1GP/A.SET", "game/F1GP/B.SET", "game/F1GP/RECORDS", "game/tavrin.ini", "x.set"]);
  // No entries: the dropped files as they are.
  assert.deepStrictEqual(paths(await walkDrop({ items: [{}], files: [{ name: "records" }] })), ["records"]);
  // Entries that cannot be walked: the dropped files, with no handles to list again.
  const broken = { isFile: true, name: "records", file: (ok, fail) => fail(new DOMException("no disk", "NotFoundError")) };
  assert.deepStrictEqual(await ofDrop(transfer([broken], [{ name: "records" }])), { entries: [{ path: "records", file: { name: "records" } }], handles: null });
});

test("a drop with handles is listed through them, and keeps them for the Runs", async () => {
  const { ofDrop } = require("../../web/handles.js");
  const root = handle("game", { records: "r", F1GP: { "A.SET": "a" } });
  const items = [{ kind: "file", getAsFileSystemHandle: async () => root, webkitGetAsEntry: () => entry("game", {}) }];
  const got = await ofDrop({ items, files: [] });
  assert.deepStrictEqual([paths(got.entries), got.handles], [["F1GP/A.SET", "records"], [root]]);
});
