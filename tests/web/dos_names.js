#!/usr/bin/node
// The page's DOS names against the program's: for each picked name and
// name typed in tavrin.ini, the built page's program opens the picked
// file exactly when layout.findWithoutCase matches the two, and among
// names that differ only in case it opens the one findWithoutCase gives.
// So the page's fold (ASCII letters only) cannot drift from the program's.
//
//   node tests/web/dos_names.js BUILD_WEB/tavrin.html
"use strict";

const test = require("node:test");
const assert = require("node:assert");
const path = require("node:path");
const layout = require("../../web/layout.js");
const { runTavrin } = require("../../web/run.js");
const { programOfPage, constantsOf } = require("./differential.js");

const program = programOfPage(path.resolve(process.argv[2]));
// The simulation's folder, the program's.
const DATA = constantsOf(program).then((k) => k.names.data_folder);

// A lap records file whose every holder is `holder`.
function records(holder) {
  const bytes = new Uint8Array(1442);
  for (let slot = 0; slot < 32; ++slot) {
    const at = 2 + Math.floor(slot / 2) * 90 + (slot % 2) * 44;
    bytes.set(Buffer.from(holder), at);
    new DataView(bytes.buffer).setUint32(at + 38, 70000 + slot, true);
  }
  return bytes;
}

// The holder of the lap records the program read for `typed`, given the
// picked names, or null when it read none.
async function holderRead(picked, typed) {
  const files = new Map(picked.map((name, i) => [name, new Blob([records("Holder" + i)])]));
  files.set("tavrin.ini", Buffer.from("R=" + typed + "\n", "utf8"));
  const run = await runTavrin(program.create, program.module, layout.plan(files, await DATA), []);
  const found = /Holder(\d)/.exec(Buffer.from(run.out).toString("latin1"));
  return found ? picked[Number(found[1])] : null;
}

test("the page's fold and the program's open the same file", async () => {
  const cases = [
    // [picked names, the name typed]
    [["RECORDS.BAK"], "records.bak"],
    [["Old/Rec.Bak"], "OLD/REC.BAK"],
    [["R\u00c9GLAGES"], "r\u00e9glages"],    // É is no capital of é to DOS
    [["R\u00c9GLAGES"], "r\u00c9glages"],
    [["\u212aEY"], "key"],                    // the Kelvin sign is no K
    [["KEY"], "\u212aey"],
    [["\u00e9t\u00e9"], "\u00c9T\u00c9"],
    [["Records", "RECORDS", "records2"], "rEcOrDs"],
    [["b\u00e9", "B\u00e9", "B\u00c9"], "b\u00e9"],
  ];
  for (const [picked, typed] of cases) {
    const wanted = picked.includes(typed) ? typed : layout.findWithoutCase(picked, typed);
    assert.strictEqual(await holderRead(picked, typed), wanted, picked.join(", ") + " for " + typed);
  }
});
