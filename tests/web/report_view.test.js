// The report as shown and saved as text, and its ruler.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const view = require("../../web/report_view.js");

test("printer codes and the form feed out, names decoded, line feeds", () => {
  const out = Buffer.concat([Buffer.from("\x1b&l1O\x1b(s15H"), Buffer.from("01 H"), Buffer.from([0x84]),
    Buffer.from("kkinen\r\n\x1b=02\r\n\x1bE\x0c", "latin1")]);
  assert.deepStrictEqual(view.reportText(out), { text: "01 H\u00e4kkinen\n02\n", codes: 4 });
  assert.deepStrictEqual(view.reportText(Buffer.from("a\r\n\x0c")), { text: "a\n", codes: 0 });
});

// The program's column table, as tavrin_constants gives it (made up here;
// the differential test checks the program's own against the README).
const TABLE = [
  { key: "number", label: "No", first: 1, last: 2, line: "Q", group: "circuit", first_s: null, help: "n" },
  { key: "country", label: "Country", first: 1, last: 13, line: "R", group: "circuit", first_s: null, help: "c" },
  { key: "kind", label: "Kd", first: 23, last: 23, line: "both", group: "circuit", first_s: null, help: "k" },
  { key: "pair", label: "Pair", first: 27, last: 31, line: "both", group: "setup", first_s: null, help: "p" },
  { key: "holder", label: "Holder", first: 58, last: 81, line: "both", group: "lap", first_s: 27, help: "h" },
];

test("the ruler's columns: the setup's go with -S, the lap's with -R and move left with -S", () => {
  const labels = (s, r) => view.columns(TABLE, s, r).map((c) => c.label + "@" + c.column);
  assert.deepStrictEqual(labels(true, true), ["No@1", "Country@1", "Kd@23", "Pair@27", "Holder@58"]);
  assert.deepStrictEqual(labels(false, true), ["No@1", "Country@1", "Kd@23", "Holder@27"]);
  assert.deepStrictEqual(labels(true, false), ["No@1", "Country@1", "Kd@23", "Pair@27"]);
  assert.deepStrictEqual(view.columns(TABLE, true, true)[4], { column: 58, label: "Holder", title: "h", line: "both" });
  assert.strictEqual(view.circuitWidth(TABLE), 23);
});
