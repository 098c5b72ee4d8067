// The code page: every byte comes back as it was, names in messages read
// as the page lists them.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const cp437 = require("../../web/cp437.js");

test("every byte but the carriage return decodes to its own character and encodes back", () => {
  const all = Uint8Array.from({ length: 256 }, (_, i) => i);
  const text = cp437.decode(all);
  assert.strictEqual([...text].length, 255);
  assert.strictEqual(new Set(text).size, 255);
  assert.deepStrictEqual(cp437.encode(text), all.filter((b) => b !== 0x0d));
});

test("the glyphs DOS shows", () => {
  const cases = [
    [[0x00], "\u2400"], [[0x01], "\u263a"], [[0x09], "\t"], [[0x0a], "\n"], [[0x0d], ""],
    [[0x7f], "\u2302"], [[0x84], "\u00e4"], [[0x82], "\u00e9"], [[0xe1], "\u00df"], [[0xff], "\u00a0"],
  ];
  for (const [bytes, text] of cases) assert.strictEqual(cp437.decode(bytes), text, "bytes " + bytes);
});

test("a character the code page lacks is saved as ?", () => {
  assert.deepStrictEqual([...cp437.encode("\u20ac\u0142x")], [0x3f, 0x3f, 0x78]);
});

test("messages: a valid UTF-8 line as UTF-8, any other line in the code page", () => {
  const bytes = Buffer.concat([
    Buffer.from("mes r\u00e9glages.set: No such file or directory\r\n", "utf8"),
    Buffer.from([0x72, 0x82, 0x67, 0x3a, 0x20, 0x78, 0x0d, 0x0a]),
    Buffer.from("tavrin: malformed Cheat line\r\n"),
  ]);
  assert.strictEqual(cp437.decodeMessages(bytes),
    "mes r\u00e9glages.set: No such file or directory\nr\u00e9g: x\ntavrin: malformed Cheat line\n");
});

test("a name shows every byte as its glyph, tab, line feed and carriage return too", () => {
  const cases = [
    [[0x41, 0x09, 0x42], "A\u25cbB"], [[0x0a], "\u25d9"], [[0x0d], "\u266a"], [[0x00, 0x01, 0x7f, 0x81], "\u2400\u263a\u2302\u00fc"],
  ];
  for (const [bytes, text] of cases) assert.strictEqual(cp437.decodeName(bytes), text, "bytes " + bytes);
  const all = cp437.decodeName(Uint8Array.from({ length: 256 }, (_, i) => i));
  assert.strictEqual(new Set(all).size, 256);
  assert.ok(!/[\u0000-\u001f\u007f]/.test(all));
  // A text of the page's own, on one line.
  assert.strictEqual(cp437.oneLine("F\nake\tx\r\u0000\u007f \u00e9"), "F\u25d9ake\u25cbx\u266a\u2400\u2302 \u00e9");
});

test("messages of many lines: each line read on its own, whatever lines lie around it", () => {
  // Each line as the page reads one: valid UTF-8 with a byte above 0x7F as
  // UTF-8 without its carriage returns, any other by its glyphs.
  const glyphsOf = (line) => [...line].filter((b) => b !== 0x0d).map((b) => cp437.decode([b])).join("");
  const lineByLine = (bytes) => {
    let text = "";
    for (let start = 0; start < bytes.length;) {
      let end = bytes.indexOf(0x0a, start);
      end = end < 0 ? bytes.length : end + 1;
      const line = bytes.subarray(start, end);
      let utf8 = null;
      if (line.some((b) => b >= 0x80)) utf8 = Buffer.from(line).toString("utf8");
      const valid = utf8 !== null && Buffer.from(utf8, "utf8").equals(Buffer.from(line));
      text += valid ? utf8.replace(/\r/g, "") : glyphsOf(line);
      start = end;
    }
    return text;
  };
  const lines = [
    Buffer.from("tavrin: can't find \"gone.rec\"\r\n"),
    Buffer.from("r\u00e9glages.set: No such file\r\n", "utf8"),
    Buffer.from([0x72, 0x82, 0x0d, 0x67, 0x0a]),
    Buffer.from([0x00, 0x01, 0x7f, 0x09, 0x0a]),
    Buffer.from([0x00, 0x1b, 0x41, 0x0a]),
    Buffer.from("\u00e9\r\u00e8\n", "utf8"),
    Buffer.from([0x0a]),
    Buffer.from([0xe2, 0x82, 0x0a]),
  ];
  // Every sequence of up to four of these lines, with and without the last line feed.
  let seed = 7;
  for (let k = 0; k < 400; ++k) {
    const picked = [];
    for (let n = k % 5; n > 0; --n) { seed = (seed * 1103515245 + 12345) >>> 0; picked.push(lines[seed % lines.length]); }
    let bytes = Buffer.concat(picked);
    if (k % 3 === 0 && bytes.length) bytes = bytes.subarray(0, bytes.length - 1);
    assert.strictEqual(cp437.decodeMessages(bytes), lineByLine(bytes), JSON.stringify([...bytes]));
  }
});

test("a text of bytes decodes as its bytes one by one, plain ASCII or not", () => {
  const one = (bytes) => [...bytes].map((b) => cp437.decode([b])).join("");
  const cases = [
    "R=records\r\nS=season.set\r\n", "plain\ttext\nno return", "",
    "\u0000 a NUL", "a DEL \u007f", "\u0001\u0002", "x\u001b[1m", "\u0082t\u00e9",
  ].map((s) => Uint8Array.from(s, (c) => c.charCodeAt(0)));
  for (const bytes of cases) assert.strictEqual(cp437.decode(bytes), one(bytes), JSON.stringify([...bytes]));
});
