// What a pick holds: the choice of files to add, and the hint of what to pick.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const picks = require("../../web/picks.js");

test("the simulation's files first among the files to add", () => {
  const files = new Map([["b.cpp", 10], ["RECORDS", 1442], ["old/rec.bak", 1442], ["a.txt", 5], ["Monaco.SET", 322], ["\u00c9T\u00c9.SET", 3], ["R\u00c9CORDS", 1]]
    .map(([p, n]) => [p, new Uint8Array(n)]));
  // The lap records file's size is the program's (tavrin_constants), here made up.
  const k = (records) => ({ sizes: { records }, names: { records: "records" }, setups_extension: ".set" });
  assert.deepStrictEqual(picks.addChoices(files, k(1442)),
    { first: ["Monaco.SET", "RECORDS", "old/rec.bak", "\u00c9T\u00c9.SET"], rest: ["R\u00c9CORDS", "a.txt", "b.cpp"] });
  // The lap records file's default name is the program's too.
  assert.deepStrictEqual(picks.addChoices(new Map([["LAPS", new Uint8Array(1)], ["records", new Uint8Array(1)]]),
    { sizes: { records: 1442 }, names: { records: "laps" }, setups_extension: ".set" }).first, ["LAPS"]);
  assert.deepStrictEqual(picks.addChoices(files, k(5)).first, ["Monaco.SET", "RECORDS", "a.txt", "\u00c9T\u00c9.SET"]);
  // The setups files by how the program's setups names end.
  assert.deepStrictEqual(picks.addChoices(new Map([["A.STP", new Uint8Array(1)], ["b.set", new Uint8Array(1)]]),
    { ...k(1442), setups_extension: ".stp" }).first, ["A.STP"]);
});

// How the program's folder lists its files (tavrin_constants' data_files), here made up.
const FILES = { data_files: [{ role: "records", listed_as: "LAPREC" }, { role: "season_setups", listed_as: "*.STP" }, { role: "circuit_setup", listed_as: "*.STP" }] };

test("the hint says what was picked and what to pick", () => {
  assert.match(picks.pickHint(0, 0, false, FILES), /^Nothing is picked yet\. Pick the simulation's folder/);
  assert.match(picks.pickHint(0, 0, true, FILES), /^The picked folder holds no files\. Pick the simulation's folder/);
  assert.match(picks.pickHint(500, 0, undefined, FILES), /^None of the 500 picked files is a lap records file or a setups file\./);
  assert.match(picks.pickHint(1, 0, undefined, FILES), /^The picked file is not a lap records file or a setups file\. Pick the simulation's folder/);
  assert.match(picks.pickHint(3, 2, undefined, FILES), /^No lap records file was found/);
  assert.match(picks.pickHint(0, 0, false, FILES), /folder that holds its F1GP folder \(taken as drive C\)/);
  // The files by the names the program's folder lists them under.
  assert.match(picks.pickHint(3, 2, undefined, FILES), /its lap records file, LAPREC, and its setups, \*\.STP\), /);
});
