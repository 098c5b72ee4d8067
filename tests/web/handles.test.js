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
