"use strict";

const test = require("node:test");
const assert = require("node:assert");
const { blocksOf } = require("../../web/line_blocks.js");

test("the blocks hold the text's lines in order, at most size a block, each line whole", () => {
  const cases = [
    { text: "", size: 2, want: [] },
    { text: "a\n", size: 2, want: [{ text: "a\n", lines: 1, widest: 1 }] },
    { text: "a\nbb\n", size: 2, want: [{ text: "a\nbb\n", lines: 2, widest: 2 }] },
    { text: "a\nbb\nccc\n", size: 2, want: [{ text: "a\nbb\n", lines: 2, widest: 2 }, { text: "ccc\n", lines: 1, widest: 3 }] },
    // The last line without its line feed, and empty lines.
    { text: "\n\nxyz", size: 2, want: [{ text: "\n\n", lines: 2, widest: 0 }, { text: "xyz", lines: 1, widest: 3 }] },
    { text: "abcd\nx\n", size: 1, want: [{ text: "abcd\n", lines: 1, widest: 4 }, { text: "x\n", lines: 1, widest: 1 }] },
  ];
  for (const c of cases) assert.deepStrictEqual(blocksOf(c.text, c.size), c.want, JSON.stringify(c.text));
});

test("a long text's blocks join to it, every block but the last full", () => {
  const lines = Array.from({ length: 2345 }, (_, i) => "tavrin: line " + "x".repeat(i % 37) + "\n");
  const text = lines.join("");
  const blocks = blocksOf(text);
  assert.strictEqual(blocks.map((b) => b.text).join(""), text);
  assert.deepStrictEqual(blocks.map((b) => b.lines), [1000, 1000, 345]);
  assert.strictEqual(blocks[0].widest, "tavrin: line ".length + 36);
});
