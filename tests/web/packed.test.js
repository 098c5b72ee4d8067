// The page's packed parts: the build's writing (web/base85.cmake, run by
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
  fs.writeFileSync(script, 'include("' + path.join(__dirname, "../../web/base85.cmake").replaceAll("\\", "/") + '")\n' +
    'file(READ "${IN}" hex HEX)\nbase85_of_hex("${hex}" out)\nfile(WRITE "${OUT}" "${out}")\n');
  const run = spawnSync("cmake", ["-DIN=" + input, "-DOUT=" + output, "-P", script], { encoding: "utf8" });
  assert.strictEqual(run.status, 0, run.stderr);
  return fs.readFileSync(output, "latin1");
}

test("the build's packed text reads back as the same bytes, whatever the last group's length", () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tavrin-packed-"));
  try {
    const cases = [
      ["empty", Buffer.alloc(0), 0],
      ["one byte", Buffer.from([0]), 2],
      ["two bytes", Buffer.from([255, 254]), 3],
      ["three bytes", Buffer.from([1, 2, 3]), 4],
      ["a whole group of the highest bytes", Buffer.from([255, 255, 255, 255]), 5],
      ["a whole group of zeros", Buffer.alloc(4), 5],
      ["five bytes", Buffer.from([255, 255, 255, 255, 255]), 7],
      ["every byte, 256 of them", Buffer.from([...Array(256).keys()]), 320],
      ["1,001 bytes of noise", Buffer.from(Array.from({ length: 1001 }, (_, i) => (i * 2654435761) >>> 24)), 1252],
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

test("the packed text's characters are 85, none of them twice, and none the start of markup", () => {
  assert.strictEqual(DIGITS.length, 85);
  assert.strictEqual(new Set(DIGITS).size, 85);
  for (const c of "<>&\"' \\`") assert.ok(!DIGITS.includes(c), c);
});

test("a packed group stands for its number in base 85, most significant digit first", () => {
  // 1 = "00001"; 85 = "00010"; 2^32 - 1 = 82, 23, 54, 12, 0 in base 85.
  assert.deepStrictEqual([...unpack("00001")], [0, 0, 0, 1]);
  assert.deepStrictEqual([...unpack("00010")], [0, 0, 0, 85]);
  const top = [82, 23, 54, 12, 0].map((d) => DIGITS[d]).join("");
  assert.deepStrictEqual([...unpack(top)], [255, 255, 255, 255]);
});
