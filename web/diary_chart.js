// The small line of one lap's times over the kept runs: one point per run
// that has a time, evenly spaced by run, higher for a longer time, so a
// faster lap takes the line down; a run with no time breaks the line.
// Pure: the geometry, then the SVG text, which the page's style colours.
"use strict";

const PAD = 3;  // room at each edge for the points' marks

const tenth = (v) => Math.round(v * 10) / 10;

// times: the lap's ms run by run, oldest first (null: no time).
// Returns {width, height, segments: [[{x, y}]], last: {x, y} | null}.
function geometry(times, width, height) {
  const given = times.filter((t) => t !== null);
  const low = Math.min(...given);
  const high = Math.max(...given);
  const step = times.length > 1 ? (width - 2 * PAD) / (times.length - 1) : 0;
  const x = (i) => tenth(times.length > 1 ? PAD + i * step : width / 2);
  const y = (t) => tenth(high === low ? height / 2 : PAD + (high - t) / (high - low) * (height - 2 * PAD));
  const segments = [];
  let open = null;
  let last = null;
  times.forEach((t, i) => {
    if (t === null) {
      open = null;
      return;
    }
    if (!open) segments.push((open = []));
    last = { x: x(i), y: y(t) };
    open.push(last);
  });
  return { width, height, segments, last };
}

const escaped = (s) => s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");

// The SVG element's text, role="img" with `label` (the history's words)
// as its name.
function svg(times, label, width, height) {
  const g = geometry(times, width, height);
  let out = '<svg xmlns="http://www.w3.org/2000/svg" class="lap-line" viewBox="0 0 ' + width + " " + height +
    '" width="' + width + '" height="' + height + '" role="img" aria-label="' + escaped(label) + '">';
  for (const s of g.segments) {
    if (s.length > 1) out += '<polyline points="' + s.map((p) => p.x + "," + p.y).join(" ") + '"/>';
    else if (s[0] !== g.last) out += '<circle cx="' + s[0].x + '" cy="' + s[0].y + '" r="1.5"/>';
  }
  if (g.last) out += '<circle cx="' + g.last.x + '" cy="' + g.last.y + '" r="2"/>';
  return out + "</svg>";
}

module.exports = { geometry, svg, PAD };
