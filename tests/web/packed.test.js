// The page's packed parts: the build's writing (web/base91.cmake, run by
// cmake as the build runs it) read back by web/packed.js, byte for byte.
"use strict";

const test = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { spawnSync } = require("node:child_process");
const { DIGITS, unpack } = require("../../web/packed.js");

// The packed text the build writes of `bytes`.
function packed(dir, name, bytes) {
  const input = path.join(dir, name);
  const output = input + ".txt";
  fs.writeFileSync(input, bytes);
  const script = path.join(dir, "pack.cmake");
  fs.writeFileSync(script, 'include("' + path.join(__dirname, "../../web/base91.cmake").replaceAll("\\", "/") + '")\n' +
    'file(READ "${IN}" hex HEX)\nbase91_of_hex("${hex}" out)\nfile(WRITE "${OUT}" "${out}")\n');
  const run = spawnSync("cmake", ["-DIN=" + input, "-DOUT=" + output, "-P", script], { encoding: "utf8" });
  assert.strictEqual(run.status, 0, run.stderr);
  return fs.readFileSync(output, "latin1");
}

test("the build's packed text reads back as the same bytes, whatever its last bits", () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tavrin-packed-"));
  try {
    // Lengths: 13 bits to two characters; the last 1 to 6 bits as one,
    // 7 to 12 as two.
    const noise = (n) => Buffer.from(Array.from({ length: n }, (_, i) => (i * 2654435761 + 12345) >>> 24));
    const cases = [
      ["empty", Buffer.alloc(0), 0],
      ["one byte: 8 bits, two characters", Buffer.from([0xff]), 2],
      ["two bytes: 13 bits and 3 more, three characters", Buffer.from([0xff, 0xfe]), 3],
      ["three bytes: 13 and 11, four characters", Buffer.from([1, 2, 3]), 4],
      ["four bytes: 26 and 6, five characters", Buffer.from([255, 255, 255, 255]), 5],
      ["thirteen bytes: eight whole pairs", noise(13), 16],
      ["thirteen zero bytes", Buffer.alloc(13), 16],
      ["every byte, 256 of them", Buffer.from([...Array(256).keys()]), 316],
      ["1,001 bytes of noise", noise(1001), 1232],
    ];
    for (const [name, bytes, length] of cases) {
      const text = packed(dir, name.replaceAll(/[^a-z0-9]/g, "-"), bytes);
      assert.strictEqual(text.length, length, name);
      assert.ok([...text].every((c) => DIGITS.includes(c)), name);
      assert.deepStrictEqual(Buffer.from(unpack(text)), bytes, name);
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test("the packed text's characters are 91, none of them twice, none a blank nor the start of markup", () => {
  assert.strictEqual(DIGITS.length, 91);
  assert.strictEqual(new Set(DIGITS).size, 91);
  for (const c of "< \t\n") assert.ok(!DIGITS.includes(c), JSON.stringify(c));
});

test("two packed characters stand for 13 bits, the first the number's 91s", () => {
  // "10" is 91: 0000001011011 then 3 bits of zeros, a 16-bit stream of 2 bytes; "~" alone is 6 bits.
  const d = (n) => DIGITS[n];
  assert.deepStrictEqual([...unpack(d(1) + d(0) + d(0))], [0b00000010, 0b11011000]);
  // 8191 (all ones) is 90 * 91 + 1; then one character of 6 bits, 63.
  assert.deepStrictEqual([...unpack(d(90) + d(1) + d(63))], [255, 255]);
  assert.deepStrictEqual([...unpack(d(63))], []);
});
