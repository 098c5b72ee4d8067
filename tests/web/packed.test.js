// The page's packed parts: the build's writing (web/pack.js, run as the
// build runs it) read back by web/packed.js, byte for byte, from the text
// a browser makes of the page's bytes in windows-1252.
"use strict";

const test = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { spawnSync } = require("node:child_process");
const { pack } = require("../../web/pack.js");
const { HIGH, unpack, unescape } = require("../../web/packed.js");

// The text a browser reads of the page's bytes `bytes` in windows-1252.
const asRead = (bytes) => [...bytes].map((b) => (b >= 128 && b < 160 ? HIGH[b - 128] : String.fromCharCode(b))).join("");
const noise = (n) => Buffer.from(Array.from({ length: n }, (_, i) => (i * 2654435761 + 12345) >>> 24));

test("packed bytes read back as the same bytes, every byte value among them", () => {
  const cases = [
    ["empty", Buffer.alloc(0), 0],
    ["no byte to escape", Buffer.from("gzip"), 4],
    ["the four escaped", Buffer.from([0, 13, 60, 61]), 8],
    ["an escape at the very end", Buffer.from([65, 61]), 3],
    ["every byte, 256 of them", Buffer.from([...Array(256).keys()]), 260],
    ["1,001 bytes of noise", noise(1001), 1001 + [...noise(1001)].filter((b) => [0, 13, 60, 61].includes(b)).length],
  ];
  for (const [name, bytes, length] of cases) {
    const packed = pack(bytes);
    assert.strictEqual(packed.length, length, name);
    assert.deepStrictEqual(Buffer.from(unpack(asRead(packed))), bytes, name);
    assert.deepStrictEqual(Buffer.from(unescape(packed)), bytes, name);
  }
});

test("the packed bytes hold no NUL, CR nor \"<\", which a page's text cannot keep", () => {
  const packed = pack(Buffer.from([...Array(256).keys(), ...noise(4000)]));
  for (const b of [0, 13, 60]) assert.ok(!packed.includes(b), String(b));
});

test("bytes 128 to 159 are read as windows-1252 has them", () => {
  // A few of the characters the encoding gives these bytes, and the five
  // it leaves as their own numbers.
  const known = [[0x80, 0x20ac], [0x81, 0x81], [0x85, 0x2026], [0x8d, 0x8d], [0x8f, 0x8f], [0x90, 0x90], [0x96, 0x2013],
    [0x97, 0x2014], [0x99, 0x2122], [0x9d, 0x9d], [0x9f, 0x178]];
  assert.strictEqual(HIGH.length, 32);
  assert.strictEqual(new Set(HIGH).size, 32);
  for (const [byte, char] of known) {
    assert.strictEqual(HIGH.charCodeAt(byte - 128), char, byte.toString(16));
    assert.deepStrictEqual([...unpack(String.fromCharCode(char))], [byte]);
  }
  // Latin-1's own above them.
  assert.deepStrictEqual([...unpack("\xa0\xe9\xff")], [0xa0, 0xe9, 0xff]);
});

test("the build's packing of a gzip stream zeroes the header's time", () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tavrin-packed-"));
  try {
    const gzip = Buffer.from([0x1f, 0x8b, 8, 0, 0x3c, 0x0d, 0xff, 0, 0, 3, 1, 2, 3]);
    fs.writeFileSync(path.join(dir, "in.gz"), gzip);
    const run = spawnSync(process.execPath, [path.join(__dirname, "../../web/pack.js"), path.join(dir, "in.gz"), path.join(dir, "out")],
      { encoding: "utf8" });
    assert.strictEqual(run.status, 0, run.stderr);
    const want = Buffer.from(gzip);
    want.fill(0, 4, 8);
    assert.deepStrictEqual(Buffer.from(unescape(fs.readFileSync(path.join(dir, "out")))), want);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
