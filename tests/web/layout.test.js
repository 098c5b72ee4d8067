// The picked files laid out as the working directory with drive C beside it.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const layout = require("../../web/layout.js");

const steps = (paths) => layout.plan(new Map(paths.map((p) => [p, new Uint8Array(0)])))
  .map((s) => (s.make !== undefined ? "make " + s.make : s.write !== undefined ? "write " + s.write : "link " + s.link));

test("drive C as the command-line program would find it", () => {
  const cases = [
    [["records"], ["write records", "make c:", "link c:/f1gp"]],
    [["F1GP/RECORDS", "tavrin.ini"], ["make F1GP", "write F1GP/RECORDS", "write tavrin.ini", "link c:"]],
    [["f1gp"], ["write f1gp", "make c:", "link c:/f1gp"]],
    [["C:/f1gp/records"], ["make C:", "make C:/f1gp", "write C:/f1gp/records"]],
    [["a/b/c", "a/d"], ["make a", "make a/b", "write a/b/c", "write a/d", "make c:", "link c:/f1gp"]],
  ];
  for (const [paths, want] of cases) assert.deepStrictEqual(steps(paths), want, paths.join(" "));
});

test("names that differ only in case: the first in byte order", () => {
  assert.strictEqual(layout.findWithoutCase(["tavrin.ini", "TAVRIN.INI", "Tavrin.ini"], "tavrin.ini"), "TAVRIN.INI");
  assert.strictEqual(layout.findWithoutCase(["records"], "tavrin.ini"), null);
});

test("a folder pick loses the folder's own name", () => {
  assert.strictEqual(layout.withoutRoot("game/F1GP/RECORDS"), "F1GP/RECORDS");
  assert.strictEqual(layout.withoutRoot("records"), "records");
});
