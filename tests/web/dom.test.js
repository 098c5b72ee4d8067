// The views' shared pieces that need no browser: a long text of lines
// shown in blocks, with a stand-in for the document.
"use strict";

const test = require("node:test");
const assert = require("node:assert");
const { showLines } = require("../../web/dom.js");

// A pre element as showLines uses it: its text, or its blocks.
function pre() {
  return {
    text: null,
    blocks: [],
    set textContent(text) { this.text = text; this.blocks = []; },
    appendChild(block) { this.blocks.push(block); return block; },
  };
}
global.document = { createElement: (name) => ({ name, style: {} }) };

test("up to 1,000 lines are shown as one text", () => {
  for (const text of ["", "a\n", "no line feed", "x\n".repeat(1000), "x\n".repeat(999) + "last"]) {
    const p = pre();
    p.blocks.push("old");
    showLines(p, text);
    assert.deepStrictEqual([p.text, p.blocks], [text, []], JSON.stringify(text.slice(0, 20)));
  }
});

test("past 1,000 lines, blocks of 1,000 lines each but the last, each line whole, sized by its lines and widest line", () => {
  const cases = [
    { lines: 1001, end: "\n" },
    { lines: 2345, end: "\n" },
    { lines: 2000, end: "" },  // the last line without its line feed
  ];
  for (const c of cases) {
    const lines = Array.from({ length: c.lines }, (_, i) => "tavrin: " + "x".repeat(i % 1013 === 1012 ? 150 : i % 37) + "\n");
    lines[lines.length - 1] = lines[lines.length - 1].replace("\n", c.end);
    const text = lines.join("");
    const p = pre();
    showLines(p, text);
    assert.strictEqual(p.text, "");
    assert.strictEqual(p.blocks.map((b) => b.textContent).join(""), text);
    assert.ok(p.blocks.every((b) => b.name === "div"));
    const want = [];
    for (let i = 0; i < c.lines; i += 1000) {
      const part = lines.slice(i, i + 1000);
      want.push("auto " + Math.max(...part.map((l) => l.replace("\n", "").length)) + "ch auto " + part.length + "lh");
    }
    assert.deepStrictEqual(p.blocks.map((b) => b.style.containIntrinsicSize), want);
  }
  // The widest line: 8 + 150 characters, in the second block.
  const p = pre();
  showLines(p, Array.from({ length: 1500 }, (_, i) => (i === 1200 ? "y".repeat(158) : "y") + "\n").join(""));
  assert.deepStrictEqual(p.blocks.map((b) => b.style.containIntrinsicSize), ["auto 1ch auto 1000lh", "auto 158ch auto 500lh"]);
});
