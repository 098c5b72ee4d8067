// The picture of the gaps: where each bar and label lies, and the SVG.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const chart = require("../../web/gap_chart.js");
const { seconds } = require("./seconds.js");

const row = (circuit, kind, gap) => ({ circuit, name: "C" + circuit, kind, gap });
const ROWS = [row(1, "Q", -500), row(1, "R", 1000), row(2, "Q", 0), row(2, "R", null), row(3, "Q", 250)];

test("bars go left for the rival faster, right for me, as long as the gap against the largest", () => {
  const g = chart.geometry(ROWS, 640, seconds);
  const room = 320 - chart.VALUE;
  assert.strictEqual(g.middle, 320);
  assert.deepStrictEqual(g.bars.map((b) => [b.side, b.x, b.length]),
    [["theirs", 320 - room / 2, room / 2], ["mine", 320, room], ["level", 320, 0], ["none", 320, 0], ["mine", 320, room / 4]]);
  assert.deepStrictEqual(g.bars.map((b) => b.y), ROWS.map((_, i) => chart.TOP + i * chart.ROW));
  assert.strictEqual(g.height, chart.TOP + 5 * chart.ROW + 4);
});

test("labels: the circuit across the middle from its bar, the gap past the bar's end", () => {
  const g = chart.geometry(ROWS, 640, seconds);
  const [left, right, level, none] = g.bars;
  assert.deepStrictEqual([left.label, left.labelX, left.labelAnchor, left.value, left.valueX, left.valueAnchor],
    ["01 C1 Q", 324, "start", "-0.500", left.x - 3, "end"]);
  assert.deepStrictEqual([right.labelX, right.labelAnchor, right.value, right.valueX, right.valueAnchor],
    [316, "end", "+1.000", 320 + right.length + 3, "start"]);
  assert.deepStrictEqual([level.value, none.value, none.valueX], ["0.000", "no gap", 324]);
  // The largest gap's text still has its room inside the picture.
  assert.ok(right.valueX + 7 * 12 <= 640 + 3);
});

test("a gap far below the largest still shows, and a picture with no gap has no bar", () => {
  const g = chart.geometry([row(1, "Q", 1), row(1, "R", -4294967295)], 390, seconds);
  assert.deepStrictEqual(g.bars.map((b) => b.length), [1, 195 - chart.VALUE]);
  assert.ok(g.bars[1].x >= chart.VALUE);
  const empty = chart.geometry([row(1, "Q", null), row(1, "R", null)], 640, seconds);
  assert.deepStrictEqual(empty.bars.map((b) => b.length), [0, 0]);
  assert.ok(!chart.svg([row(1, "Q", null)], "none", 640, seconds).includes("<rect"));
});

test("the SVG: an image named by its label, a rect per bar, its texts escaped", () => {
  const out = chart.svg([row(1, "Q", -500), row(2, "R", null)].map((r) => ({ ...r, name: "A&B <x>" })), 'Gaps: "you" 1', 640, seconds);
  assert.match(out, /^<svg xmlns="http:\/\/www.w3.org\/2000\/svg" class="gap-chart" viewBox="0 0 640 60" role="img" aria-label="Gaps: &quot;you&quot; 1">/);
  assert.strictEqual((out.match(/<rect /g) || []).length, 1);
  assert.match(out, /<rect class="bar theirs" x="[0-9.]+" y="24" width="236" height="11"\/>/);
  assert.ok(out.includes(">01 A&amp;B &lt;x&gt; Q</text>"));
  assert.ok(out.includes(">no gap</text>"));
  assert.ok(out.endsWith("</svg>"));
});
