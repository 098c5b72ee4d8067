// The line of a lap's times: a point per timed run, evenly spaced, longer
// times higher, broken where a run has no time; and its SVG text.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const chart = require("../../web/diary_chart.js");

const P = chart.PAD;

test("points spaced by run, the slowest at the top and the fastest at the bottom", () => {
  const g = chart.geometry([81106, 80606, 80856], 86, 26);
  assert.deepStrictEqual(g.segments, [[{ x: P, y: P }, { x: 43, y: 26 - P }, { x: 86 - P, y: 13 }]]);
  assert.deepStrictEqual(g.last, { x: 86 - P, y: 13 });
  assert.deepStrictEqual([g.width, g.height], [86, 26]);
});

test("a run without a time breaks the line; one time, or all equal, sit in the middle", () => {
  const g = chart.geometry([null, 80000, 81000, null, 80500, null], 106, 26);
  assert.deepStrictEqual(g.segments, [[{ x: 23, y: 26 - P }, { x: 43, y: P }], [{ x: 83, y: 13 }]]);
  assert.deepStrictEqual(g.last, { x: 83, y: 13 });
  assert.deepStrictEqual(chart.geometry([80000], 80, 20).segments, [[{ x: 40, y: 10 }]]);
  assert.deepStrictEqual(chart.geometry([80000, 80000], 80, 20).segments, [[{ x: P, y: 10 }, { x: 80 - P, y: 10 }]]);
  assert.deepStrictEqual(chart.geometry([null, null], 80, 20), { width: 80, height: 20, segments: [], last: null });
});

test("the SVG: a polyline per stretch, a mark on a lone point and on the last, the words as its name", () => {
  const text = chart.svg([80000, 81000, null, 80500, null, 80200, 80100], "1:20.100 on 2 Jan 2027 & <more>", 106, 26);
  assert.strictEqual(text,
    '<svg xmlns="http://www.w3.org/2000/svg" class="lap-line" viewBox="0 0 106 26" width="106" height="26" role="img"' +
    ' aria-label="1:20.100 on 2 Jan 2027 &amp; &lt;more&gt;">' +
    '<polyline points="3,23 19.7,3"/><circle cx="53" cy="13" r="1.5"/><polyline points="86.3,19 103,21"/>' +
    '<circle cx="103" cy="21" r="2"/></svg>');
  assert.strictEqual(chart.svg([null], "no time yet", 40, 20),
    '<svg xmlns="http://www.w3.org/2000/svg" class="lap-line" viewBox="0 0 40 20" width="40" height="20" role="img" aria-label="no time yet"></svg>');
});
