// The picture of the gaps: one bar per circuit and kind, from a middle
// line to the left where the rival is faster and to the right where the
// player is, as long as the gap against the largest one, labelled with
// the circuit and the gap. Pure: the geometry, then the SVG text, which
// the page's style colours (dark mode and forced colours included).
"use strict";

const compare = require("./compare.js");

const ROW = 16;      // the height of a row
const BAR = 11;      // of its bar
const TOP = 24;      // the heads above the rows
const VALUE = 84;    // room kept at a bar's end for its gap

const tenth = (v) => Math.round(v * 10) / 10;

// rows: compare.rows() (the chart is drawn in their order); width: of the
// picture; seconds: the program's text of a gap's size (tavrin_seconds). Each bar: {y, x, length, side ("mine", "theirs", "level" or
// "none"), label, value, labelX, labelAnchor, valueX, valueAnchor}.
function geometry(rows, width, seconds) {
  const middle = width / 2;
  const room = middle - VALUE;
  const largest = Math.max(0, ...rows.map((r) => (r.gap === null ? 0 : Math.abs(r.gap))));
  const bars = rows.map((r, i) => {
    const side = r.gap === null ? "none" : r.gap > 0 ? "mine" : r.gap < 0 ? "theirs" : "level";
    const length = side === "mine" || side === "theirs" ? Math.max(1, tenth(Math.abs(r.gap) / largest * room)) : 0;
    const left = side === "theirs";
    const x = left ? tenth(middle - length) : middle;
    // The circuit's name on the other side of the middle; the gap past the bar's end.
    return {
      y: TOP + i * ROW, x, length, side, label: compare.rowName(r),
      value: side === "none" ? "no gap" : compare.gapText(r.gap, seconds),
      labelX: left ? middle + 4 : middle - 4, labelAnchor: left ? "start" : "end",
      valueX: left ? tenth(x - 3) : side === "none" ? middle + 4 : tenth(x + length + 3), valueAnchor: left ? "end" : "start",
    };
  });
  return { width, height: TOP + rows.length * ROW + 4, middle, bars };
}

const escaped = (s) => s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");

// The SVG element's text, with role="img" and `label` as its name; the
// comparison's table is its text alternative.
function svg(rows, label, width, seconds) {
  const g = geometry(rows, width, seconds);
  const text = (x, y, anchor, s, cls) =>
    '<text x="' + x + '" y="' + y + '" text-anchor="' + anchor + '"' + (cls ? ' class="' + cls + '"' : "") + ">" + escaped(s) + "</text>";
  let out = '<svg xmlns="http://www.w3.org/2000/svg" class="gap-chart" viewBox="0 0 ' + g.width + " " + g.height +
    '" role="img" aria-label="' + escaped(label) + '">' +
    text(g.middle - 6, 14, "end", "\u2190 rival faster", "head") + text(g.middle + 6, 14, "start", "you faster \u2192", "head");
  for (const b of g.bars) {
    const base = b.y + BAR - 2;
    if (b.length) out += '<rect class="bar ' + b.side + '" x="' + b.x + '" y="' + b.y + '" width="' + b.length + '" height="' + BAR + '"/>';
    out += text(b.labelX, base, b.labelAnchor, b.label) + text(b.valueX, base, b.valueAnchor, b.value, "value");
  }
  return out + '<line class="axis" x1="' + g.middle + '" y1="' + (TOP - 4) + '" x2="' + g.middle + '" y2="' + g.height + '"/></svg>';
}

module.exports = { geometry, svg, ROW, TOP, VALUE };
