// The league's picture: one bar per circuit and kind for the player
// against the leader, from a middle line to the left by the player's gap
// to the leader, to the right by the player's lead over the next fastest,
// as long as the gap against the largest one. Every label stands on one
// side, in a column of its own, the circuit's left of the bars and the gap
// with who leads right of them, and the picture is drawn at its own size
// in pixels, wider for longer names, so that its text keeps its size
// (FONT) on any screen and in the saved picture. Pure: the geometry, then
// the SVG text, which the page's style colours (dark mode and forced
// colours included).
"use strict";

const compare = require("./compare.js");
const league = require("./league.js");
const cp437 = require("./cp437.js");
const { t } = require("./words.js");

const FONT = 12;      // the text's size in pixels
const CHAR = 7.5;     // the widest a character of the monospace text stands
const ROW = 18;       // the height of a row
const BAR = 12;       // of its bar
const TOP = 26;       // the heads above the rows
const PAD = 6;        // the margin around the picture and between columns
const BARS = 240;     // the bars' room, both sides of the middle

const tenth = (v) => Math.round(v * 10) / 10;
const widthOf = (s) => [...s].length * CHAR;

// The value beside a row's bar: the gap, then who leads.
function valueText(row, names, seconds) {
  if (row.behind === null) return row.laps[0] && row.laps[0].ms !== null ? t("league.noRivalTime") : t("league.noTimeOfYours");
  return compare.gapText(row.behind, seconds) + " " + league.leaderText(row, names);
}

// rows: league.rows() (drawn in their order); names: the players'; seconds:
// the program's text of a gap's size. Returns {width, height, font,
// middle, labelX, valueX, heads, bars: [{y, x, length, side ("mine",
// "theirs", "level" or "none"), label, value}]}: the labels all start at
// labelX, the values all at valueX.
function geometry(rows, names, seconds) {
  const labels = rows.map((r) => cp437.oneLine(compare.rowName(r)));
  const values = rows.map((r) => cp437.oneLine(valueText(r, names, seconds)));
  const heads = [t("league.behindHead"), t("league.leadingHead")];
  const labelX = PAD;
  const middle = tenth(labelX + Math.max(...labels.map(widthOf), 0) + PAD + BARS / 2);
  const valueX = tenth(middle + BARS / 2 + PAD);
  const width = Math.ceil(valueX + Math.max(widthOf(heads[1]), ...values.map(widthOf)) + PAD);
  const room = BARS / 2;
  const largest = Math.max(0, ...rows.map((r) => (r.behind === null ? 0 : Math.abs(r.behind))));
  const bars = rows.map((r, i) => {
    const side = r.behind === null ? "none" : r.behind > 0 ? "mine" : r.behind < 0 ? "theirs" : "level";
    const length = side === "mine" || side === "theirs" ? Math.max(1, tenth(Math.abs(r.behind) / largest * room)) : 0;
    return { y: TOP + i * ROW, x: side === "theirs" ? tenth(middle - length) : middle, length, side, label: labels[i], value: values[i] };
  });
  return { width, height: TOP + rows.length * ROW + PAD, font: FONT, middle, labelX, valueX, heads, bars };
}

const escaped = (s) => s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");

// The SVG element's text, at its own size in pixels, with role="img" and
// `label` as its name; the league's table is its text alternative. Its
// style is its own, so that the picture saved stands alone.
function svg(rows, names, label, seconds) {
  const g = geometry(rows, names, seconds);
  const text = (x, y, anchor, s, cls) =>
    '<text x="' + x + '" y="' + y + '" text-anchor="' + anchor + '"' + (cls ? ' class="' + cls + '"' : "") + ">" + escaped(s) + "</text>";
  let out = '<svg xmlns="http://www.w3.org/2000/svg" class="league-chart" width="' + g.width + '" height="' + g.height +
    '" viewBox="0 0 ' + g.width + " " + g.height + '" font-family="ui-monospace, monospace" font-size="' + g.font +
    '" role="img" aria-label="' + escaped(label) + '">' +
    text(g.middle - PAD, 16, "end", g.heads[0], "head") + text(g.middle + PAD, 16, "start", g.heads[1], "head");
  for (const b of g.bars) {
    const base = b.y + BAR - 2;
    if (b.length) out += '<rect class="bar ' + b.side + '" x="' + b.x + '" y="' + b.y + '" width="' + b.length + '" height="' + BAR + '"/>';
    out += text(g.labelX, base, "start", b.label) + text(g.valueX, base, "start", b.value, "value");
  }
  return out + '<line class="axis" x1="' + g.middle + '" y1="' + (TOP - 4) + '" x2="' + g.middle + '" y2="' + g.height + '"/></svg>';
}

// The colours of the picture saved as a file, which has no page around it.
const PAPER = { background: "#ffffff", text: "#1b1b1b", mine: "#1a4f8b", theirs: "#9c4a0c", axis: "#1b1b1b" };

// The picture painted on a 2D canvas context of the geometry's size, as
// the SVG draws it: "Save the picture" makes its PNG file of it.
function paint(context, g, colours = PAPER) {
  context.fillStyle = colours.background;
  context.fillRect(0, 0, g.width, g.height);
  context.textBaseline = "alphabetic";
  const text = (s, x, y, align, bold) => {
    context.font = (bold ? "bold " : "") + g.font + "px ui-monospace, monospace";
    context.textAlign = align;
    context.fillStyle = colours.text;
    context.fillText(s, x, y);
  };
  text(g.heads[0], g.middle - PAD, 16, "right", true);
  text(g.heads[1], g.middle + PAD, 16, "left", true);
  for (const b of g.bars) {
    if (b.length) {
      context.fillStyle = colours[b.side];
      context.fillRect(b.x, b.y, b.length, BAR);
    }
    text(b.label, g.labelX, b.y + BAR - 2, "left", false);
    text(b.value, g.valueX, b.y + BAR - 2, "left", false);
  }
  context.strokeStyle = colours.axis;
  context.beginPath();
  context.moveTo(g.middle, TOP - 4);
  context.lineTo(g.middle, g.height);
  context.stroke();
}

module.exports = { geometry, svg, paint, valueText, PAPER, FONT, CHAR, ROW, TOP, BARS, BAR };
