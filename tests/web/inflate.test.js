// The page's expansion of its own scripts against node's zlib: stored,
// fixed and dynamic blocks, long matches, and data cut short.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const zlib = require("node:zlib");
const fs = require("node:fs");
const path = require("node:path");
const { inflate } = require("../../web/inflate.js");

function random(n, seed) {
  const out = Buffer.alloc(n);
  for (let i = 0; i < n; ++i) {
    seed = (Math.imul(seed, 1103515245) + 12345) >>> 0;
    out[i] = seed >>> 24;
  }
  return out;
}

test("each kind of block, as zlib writes them", () => {
  const page = fs.readFileSync(path.join(__dirname, "../../web/page.js"));
  const cases = [
    ["empty", Buffer.alloc(0), {}],
    ["text, dynamic codes", page, { level: 9 }],
    ["text, fixed codes", page, { strategy: zlib.constants.Z_FIXED }],
    ["stored blocks", random(70000, 7), { level: 0 }],
    ["random bytes", random(5000, 3), { level: 9 }],
    ["one byte repeated: matches at distance 1, of 258", Buffer.alloc(100000, 0x41), { level: 9 }],
    ["matches far back", Buffer.concat([random(20000, 5), random(12000, 9), random(20000, 5)]), { level: 9 }],
  ];
  for (const [name, bytes, options] of cases) {
    assert.deepStrictEqual(Buffer.from(inflate(zlib.deflateRawSync(bytes, options))), bytes, name);
  }
  // From a byte on, past a gzip header.
  assert.deepStrictEqual(Buffer.from(inflate(zlib.gzipSync(page), 10)), page);
});

test("data cut short is refused", () => {
  for (const bytes of [random(3000, 1), fs.readFileSync(path.join(__dirname, "../../web/page.js"))]) {
    const packed = zlib.deflateRawSync(bytes);
    assert.throws(() => inflate(packed.subarray(0, packed.length - 40)), /cut short/);
  }
});
