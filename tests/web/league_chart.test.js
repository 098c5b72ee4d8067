// The league's picture: the bars of my gap to the leader, every label on
// one side, and a size in pixels that keeps its text readable whatever
// the names.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const chart = require("../../web/league_chart.js");
const words = require("../../web/words.js");
const { seconds } = require("./seconds.js");

// Rows as league.rows() gives them, the fields the picture reads.
const lap = (ms) => ({ ms, time: "", holder: "", team: "" });
const row = (circuit, kind, behind, leaders, mine = lap(1)) => ({ circuit, name: "C" + circuit, kind, behind, leaders, laps: [mine] });
const ROWS = [row(1, "Q", -500, [1]), row(1, "R", 1000, [0]), row(2, "Q", 0, [0, 1]), row(2, "R", null, [1], null), row(3, "Q", 250, [0])];
const NAMES = ["me", "S. Econd"];

test("bars go left by my gap to the leader, right by my lead, as long as the gap against the largest", () => {
  const g = chart.geometry(ROWS, NAMES, seconds);
  const room = chart.BARS / 2;
  assert.deepStrictEqual(g.bars.map((b) => [b.side, b.x, b.length]), [
    ["theirs", g.middle - room / 2, room / 2], ["mine", g.middle, room], ["level", g.middle, 0], ["none", g.middle, 0],
    ["mine", g.middle, room / 4]]);
  assert.deepStrictEqual(g.bars.map((b) => b.y), ROWS.map((_, i) => chart.TOP + i * chart.ROW));
  assert.deepStrictEqual(g.bars.map((b) => b.value), ["-0.500 S. Econd", "+1.000 you", "0.000 you and S. Econd level", "no time of yours", "+0.250 you"]);
  // A gap far below the largest still shows.
  const tiny = chart.geometry([row(1, "Q", 1, [0]), row(1, "R", -4294967295, [1])], NAMES, seconds);
  assert.deepStrictEqual(tiny.bars.map((b) => b.length), [1, room]);
});

test("every label on one side: the circuits left of the bars, the gaps and who right of them, none over a bar", () => {
  for (const names of [NAMES, ["me", "N".repeat(40)], ["me", "a", "b", "c", "d", "e", "f", "g", "h"]]) {
    const g = chart.geometry(ROWS.map((r) => ({ ...r, leaders: r.leaders.map((p) => (p ? names.length - 1 : 0)) })), names, seconds);
    const longestLabel = Math.max(...g.bars.map((b) => b.label.length));
    const longestValue = Math.max(...g.bars.map((b) => b.value.length));
    // The labels end before the bars begin, the values start after they end.
    assert.ok(g.labelX + longestLabel * chart.CHAR <= g.middle - chart.BARS / 2, names.join());
    assert.ok(g.valueX >= g.middle + chart.BARS / 2, names.join());
    assert.ok(g.valueX + longestValue * chart.CHAR <= g.width, names.join());
    for (const b of g.bars) assert.ok(b.x >= g.middle - chart.BARS / 2 && b.x + b.length <= g.middle + chart.BARS / 2);
  }
});

test("the picture's size is its own in pixels, so its text keeps at least 11 px however long the names", () => {
  const short = chart.svg(ROWS, NAMES, "x", seconds);
  const long = chart.svg(ROWS.map((r) => ({ ...r, leaders: [1], behind: r.behind === null ? null : -1 })),
    ["me", "\u00c9".repeat(40)], "x", seconds);
  for (const out of [short, long]) {
    const [, w, h, vw, vh, font] = out.match(/width="([0-9.]+)" height="([0-9.]+)" viewBox="0 0 ([0-9.]+) ([0-9.]+)" font-family="[^"]+" font-size="([0-9.]+)"/);
    assert.deepStrictEqual([w, h], [vw, vh]);
    assert.ok(Number(font) >= 11);
    assert.ok(!/font-size="(?!12")/.test(out));
  }
  const width = (out) => Number(out.match(/ width="([0-9.]+)"/)[1]);
  assert.ok(width(long) >= width(short) + 15 * chart.CHAR);
});

test("the SVG: an image named by its label, a rect per bar, its texts escaped, names' control bytes as glyphs", () => {
  const rows = [row(1, "Q", -500, [1]), row(2, "R", null, [], null)].map((r) => ({ ...r, name: "A&B <x>" }));
  const out = chart.svg(rows, ["me", "<i>\n"], 'Gaps: "you" 1', seconds);
  assert.match(out, /^<svg xmlns="http:\/\/www.w3.org\/2000\/svg" class="league-chart" /);
  assert.match(out, /role="img" aria-label="Gaps: &quot;you&quot; 1">/);
  assert.strictEqual((out.match(/<rect /g) || []).length, 1);
  assert.ok(out.includes(">01 A&amp;B &lt;x&gt; Q</text>"));
  assert.ok(out.includes(">-0.500 &lt;i&gt;\u25d9</text>"));
  assert.ok(!out.includes("\n"));
  assert.ok(out.endsWith("</svg>"));
});

test("the saved picture is painted as the SVG draws it: its background, each bar, every label and the axis", () => {
  const calls = [];
  const context = new Proxy({}, {
    get: (o, name) => (name in o ? o[name] : (...a) => calls.push([name, ...a])),
    set: (o, name, v) => { calls.push([name, v]); return true; },
  });
  const g = chart.geometry(ROWS, NAMES, seconds);
  chart.paint(context, g);
  const rects = calls.filter((c) => c[0] === "fillRect");
  assert.deepStrictEqual(rects[0], ["fillRect", 0, 0, g.width, g.height]);
  assert.deepStrictEqual(rects.slice(1), g.bars.filter((b) => b.length).map((b) => ["fillRect", b.x, b.y, b.length, chart.BAR]));
  // The bar's colour is set just before it is painted: the player's or the leader's.
  const colours = calls.flatMap((c, i) => (c[0] === "fillRect" ? [calls[i - 1][1]] : []));
  assert.deepStrictEqual(colours, [chart.PAPER.background, chart.PAPER.theirs, chart.PAPER.mine, chart.PAPER.mine]);
  const texts = calls.filter((c) => c[0] === "fillText").map((c) => c.slice(1));
  assert.deepStrictEqual(texts.slice(2), g.bars.flatMap((b) => [[b.label, g.labelX, b.y + chart.BAR - 2], [b.value, g.valueX, b.y + chart.BAR - 2]]));
  assert.ok(calls.filter((c) => c[0] === "font").every((c) => /\b12px\b/.test(c[1])));
  assert.deepStrictEqual(calls.filter((c) => c[0] === "moveTo" || c[0] === "lineTo"),
    [["moveTo", g.middle, chart.TOP - 4], ["lineTo", g.middle, g.height]]);
});

test("the picture's heads and values in German, the gaps as the program writes them", (t) => {
  t.after(() => words.use("en"));
  words.use("de");
  const g = chart.geometry(ROWS, NAMES, seconds);
  assert.deepStrictEqual(g.heads, ["\u2190 hinter dem Führenden", "in Führung \u2192"]);
  assert.deepStrictEqual(g.bars.map((b) => b.value),
    ["-0.500 S. Econd", "+1.000 du", "0.000 du und S. Econd gleichauf", "keine Zeit von dir", "+0.250 du"]);
  assert.strictEqual(chart.valueText(row(1, "Q", null, [0]), NAMES, seconds), "keine Zeit eines Rivalen");
});
