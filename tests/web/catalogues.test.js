// The catalogues as the page carries them, their keys written once: each
// reads back as the same entries as its source.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const vm = require("node:vm");
const { spawnSync } = require("node:child_process");
const { CATALOGUE, written } = require("../../web/catalogues.js");

const WEB = path.resolve(__dirname, "../../web");

// The entries of catalogue script `script` with the list of keys `list`.
function readBack(list, script) {
  const keys = { exports: {} };
  vm.runInNewContext(list, { module: keys });
  const module = { exports: {} };
  vm.runInNewContext(script, { module, require: (name) => (name === "./words/keys.js" ? keys.exports : undefined) });
  return module.exports;
}

test("every catalogue of the page reads back as its source's entries; English stays as it is", () => {
  const names = fs.readdirSync(path.join(WEB, "words")).map((f) => "words/" + f);
  const catalogues = names.filter((n) => CATALOGUE.test(n));
  assert.deepStrictEqual(names.filter((n) => !CATALOGUE.test(n)), ["words/en.js"]);
  assert.ok(catalogues.length >= 6, catalogues.join());
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tavrin-catalogues-"));
  try {
    // As the build runs it: on the scripts as the page carries them, in place.
    names.forEach((n, i) => fs.copyFileSync(path.join(WEB, n), path.join(dir, i + ".js")));
    const run = spawnSync(process.execPath, [path.join(WEB, "catalogues.js"), dir, ...names], { encoding: "utf8" });
    assert.strictEqual(run.status, 0, run.stderr);
    const list = fs.readFileSync(path.join(dir, "keys.js"), "utf8");
    names.forEach((n, i) => {
      const out = fs.readFileSync(path.join(dir, i + ".js"), "utf8");
      const source = fs.readFileSync(path.join(WEB, n), "utf8");
      if (!CATALOGUE.test(n)) return assert.strictEqual(out, source, n);
      assert.deepStrictEqual(JSON.parse(JSON.stringify(readBack(list, out))), require(path.join(WEB, n)), n);
      assert.ok(out.length < source.length * 0.9, n);
    });
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test("a key one catalogue lacks is absent from it, so the page says it in English", () => {
  const { keys, list, scripts } = written([{ a: "A1", b: { one: "{n} b", other: "{n} bs" } }, { b: { one: "x", other: "y" }, c: "C2" }]);
  assert.deepStrictEqual(keys, ["a", "b", "c"]);
  assert.deepStrictEqual(JSON.parse(JSON.stringify(readBack(list, scripts[0]))), { a: "A1", b: { one: "{n} b", other: "{n} bs" } });
  assert.deepStrictEqual(JSON.parse(JSON.stringify(readBack(list, scripts[1]))), { b: { one: "x", other: "y" }, c: "C2" });
});
