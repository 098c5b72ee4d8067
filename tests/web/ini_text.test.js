// tavrin.ini in the editor: what is editable, and the bytes of an edit.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const ini = require("../../web/ini_text.js");
const cp437 = require("../../web/cp437.js");

const bytes = (s) => Uint8Array.from(Buffer.from(s, "latin1"));
// How the lines that name a file start, as tavrin_constants gives them.
const STARTS = ["S=", "R=", "NN="];

test("editable: small text; not: large or binary", () => {
  assert.strictEqual(ini.isEditable(bytes("S=a\r\nC=1 Q 1:00.000,\x00x,y\r\n")), true);
  assert.strictEqual(ini.isEditable(new Uint8Array(ini.EDITABLE_MAX).fill(0x41)), true);
  assert.strictEqual(ini.isEditable(new Uint8Array(ini.EDITABLE_MAX + 1).fill(0x41)), false);
  assert.strictEqual(ini.isEditable(Uint8Array.from({ length: 64 }, (_, i) => i)), false);
});

test("an edit keeps the bytes of every line the player did not touch", () => {
  const base = bytes("# \x00 nul\r\nS=a\x7f.set\nR=rec\r\n\x01\xff odd\r\nlast");
  const text = cp437.decode(base);
  const cases = [
    [text, base],
    [text.replace("R=rec", "R=records"), bytes("# \x00 nul\r\nS=a\x7f.set\nR=records\r\n\x01\xff odd\r\nlast")],
    [text + "\nC=8 Q 1:10.000,M\u00e9,Me", bytes("# \x00 nul\r\nS=a\x7f.set\nR=rec\r\n\x01\xff odd\r\nlast\r\nC=8 Q 1:10.000,M\x82,Me")],
    [text.replace("S=a\u2302.set\n", ""), bytes("# \x00 nul\r\nR=rec\r\n\x01\xff odd\r\nlast")],
    ["C=1 Q 1:00.000,x,y\n" + text, bytes("C=1 Q 1:00.000,x,y\r\n# \x00 nul\r\nS=a\x7f.set\nR=rec\r\n\x01\xff odd\r\nlast")],
  ];
  for (const [edited, want] of cases) assert.deepStrictEqual(ini.encodeEdit(base, edited, STARTS), want, JSON.stringify(edited));
});

test("typed lines: names in UTF-8, Cheat lines in the code page, line ends as the file's", () => {
  const utf8 = (s) => Uint8Array.from(Buffer.from(s, "utf8"));
  assert.deepStrictEqual(ini.encodeEdit(null, "04=mes r\u00e9glages.set\nC=8 Q 1:10.000,J\u00e4rvinen,\u00c9curie\n", STARTS),
    Uint8Array.from([...utf8("04=mes r\u00e9glages.set\r\n"), ...bytes("C=8 Q 1:10.000,J\x84rvinen,\x90curie\r\n")]));
  assert.deepStrictEqual(ini.encodeEdit(bytes("S=a\nR=b\n"), "S=a\nR=b\nS=\u00e9\n", STARTS), utf8("S=a\nR=b\nS=\u00e9\n"));
  assert.deepStrictEqual(ini.encodeEdit(null, "", STARTS), new Uint8Array(0));
});

test("the starts that name a file are the program's", () => {
  const typed = "S=\u00e9\n07=\u00e9\nR=\u00e9";
  assert.deepStrictEqual(ini.encodeEdit(null, typed, STARTS), Uint8Array.from(Buffer.from("S=\u00e9\r\n07=\u00e9\r\nR=\u00e9", "utf8")));
  // Starts of other lines: those lines keep the code page.
  assert.deepStrictEqual(ini.encodeEdit(null, typed, ["S=", "NNN="]),
    Uint8Array.from([...Buffer.from("S=\u00e9\r\n", "utf8"), ...bytes("07=\x82\r\nR=\x82")]));
  assert.deepStrictEqual(ini.encodeEdit(null, "a.b=\u00e9\naxb=\u00e9", ["a.b="]),
    Uint8Array.from([...Buffer.from("a.b=\u00e9\r\n", "utf8"), ...bytes("axb=\x82")]));
});

test("the characters a typed line cannot hold: those the code page lacks, outside a file's name", () => {
  const cases = [
    ["C=8 Q 1:10.000,\u0141ukasz,Team \u20ac", [{ ch: "\u0141", column: 16 }, { ch: "\u20ac", column: 28 }]],
    ["C=8 Q 1:10.000,Zhou \u5468,Vantaro\u2122", [{ ch: "\u5468", column: 21 }, { ch: "\u2122", column: 30 }]],
    ["# r\u00e9glages \u00e9 \u2229\u2557\u2510", []],
    ["04=\u0141\u00f3d\u017a.set", []],
    ["R=", []],
    ["x04=\u0141", [{ ch: "\u0141", column: 5 }]],
    // A character beyond the basic plane is one character, one column.
    ["# \ud83c\udfc1 flag", [{ ch: "\ud83c\udfc1", column: 3 }]],
  ];
  for (const [line, want] of cases) assert.deepStrictEqual(ini.unwritable(line, STARTS), want, line);
});
