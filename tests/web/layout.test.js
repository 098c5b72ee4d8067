// The picked files laid out as the working directory with drive C beside it.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const layout = require("../../web/layout.js");

// The simulation's folder, as tavrin_constants gives it.
const DATA = "c:/f1gp/";
const steps = (paths, data = DATA) => layout.plan(new Map(paths.map((p) => [p, new Uint8Array(0)])), data)
  .map((s) => (s.make !== undefined ? "make " + s.make : s.write !== undefined ? "write " + s.write
    : s.link !== undefined ? "link " + s.link : "chdir " + s.chdir));

test("drive C as the command-line program would find it", () => {
  const cases = [
    [["records"], ["write records", "make c:", "link c:/f1gp"]],
    // Drive C: the program runs in its F1GP folder, where c: links back to it.
    [["F1GP/RECORDS", "tavrin.ini"], ["make F1GP", "write F1GP/RECORDS", "write tavrin.ini", "link F1GP/c:", "chdir F1GP"]],
    [["f1gp/x", "F1GP/y"], ["make f1gp", "write f1gp/x", "make F1GP", "write F1GP/y", "link f1gp/c:", "chdir f1gp"]],
    [["F1gp/c:/f1gp/records"], ["make F1gp", "make F1gp/c:", "make F1gp/c:/f1gp", "write F1gp/c:/f1gp/records", "chdir F1gp"]],
    [["c:/x", "F1GP/y"], ["make c:", "write c:/x", "make F1GP", "write F1GP/y"]],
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

test("DOS names fold ASCII letters only, as the program does", () => {
  assert.strictEqual(layout.foldCase("TAVRIN.INI \u00c9\u212a\u0130"), "tavrin.ini \u00c9\u212a\u0130");
  assert.strictEqual(layout.findWithoutCase(["\u212aEY.SET"], "key.set"), null);  // the Kelvin sign is no K
  assert.strictEqual(layout.findWithoutCase(["R\u00c9GLAGES.SET"], "r\u00e9glages.set"), null);
  assert.strictEqual(layout.findWithoutCase(["R\u00c9GLAGES.SET"], "r\u00c9glages.set"), "R\u00c9GLAGES.SET");
});

test("the folder the program runs in, and the names in it", () => {
  assert.strictEqual(layout.runFolder(["records", "sub/x"], DATA), "");
  assert.strictEqual(layout.runFolder(["F1GP/TAVRIN.INI"], DATA), "F1GP");
  assert.strictEqual(layout.runFolder(["C:/F1GP/x", "F1GP/TAVRIN.INI"], DATA), "");
  assert.deepStrictEqual(layout.namesIn(["F1GP/TAVRIN.INI", "F1GP/SAVES/A.SET", "tavrin.ini"], "F1GP"), ["F1GP/TAVRIN.INI"]);
  assert.deepStrictEqual(layout.namesIn(["F1GP/TAVRIN.INI", "tavrin.ini"], ""), ["tavrin.ini"]);
  assert.strictEqual(layout.inRunFolder("F1GP", "tavrin.ini"), "F1GP/tavrin.ini");
  assert.strictEqual(layout.inRunFolder("", "tavrin.ini"), "tavrin.ini");
});

test("a folder pick loses the folder's own name", () => {
  assert.strictEqual(layout.withoutRoot("game/F1GP/RECORDS"), "F1GP/RECORDS");
  assert.strictEqual(layout.withoutRoot("records"), "records");
});

test("a picked path as the program names it from the folder it runs in", () => {
  const cases = [
    ["", "records", "records"],
    ["", "sub/dry.set", "sub/dry.set"],
    ["F1GP", "F1GP/RECORDS", "RECORDS"],
    ["F1GP", "F1GP/SAVES/A.SET", "SAVES/A.SET"],
    // Outside the F1GP folder: on drive C, the picked folder.
    ["F1GP", "RECORDS", "c:/RECORDS"],
    ["F1GP", "F1GPX/RECORDS", "c:/F1GPX/RECORDS"],
  ];
  for (const [folder, p, want] of cases) assert.strictEqual(layout.fromRunFolder(folder, p, DATA), want, folder + " " + p);
});

test("the simulation's folder is the program's", () => {
  assert.deepStrictEqual(steps(["records"], "d:/gp/"), ["write records", "make d:", "link d:/gp"]);
  assert.deepStrictEqual(steps(["GP/RECORDS", "F1GP/x"], "d:/gp/"), ["make GP", "write GP/RECORDS", "make F1GP", "write F1GP/x", "link GP/d:", "chdir GP"]);
  assert.strictEqual(layout.fromRunFolder("GP", "RECORDS", "d:/gp/"), "d:/RECORDS");
  assert.deepStrictEqual([layout.dosPath(DATA), layout.dosPath("d:/gp/")], ["C:\\F1GP", "D:\\GP"]);
});
