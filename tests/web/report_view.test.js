// The report as shown and saved as text, and its ruler.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const view = require("../../web/report_view.js");

// The shape of a printer code, as tavrin_constants gives it.
const SHAPE = { escape: 0x1b, group_first: 0x21, group_last: 0x2f, final_first: 0x40, final_last: 0x5a, form_feed: 0x0c };

test("printer codes and the form feed out, names decoded, line feeds", () => {
  const out = Buffer.concat([Buffer.from("\x1b&l1O\x1b(s15H"), Buffer.from("01 J"), Buffer.from([0x84]),
    Buffer.from("rvinen\r\n\x1b=02\r\n\x1bE\x0c", "latin1")]);
  assert.deepStrictEqual(view.reportText(out, SHAPE), { text: "01 J\u00e4rvinen\n02\n", codes: 4 });
  assert.deepStrictEqual(view.reportText(Buffer.from("a\r\n\x0c"), SHAPE), { text: "a\n", codes: 0 });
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

test("the ruler: names over their columns, the circuit's part padded to its columns' width", () => {
  const text = (pieces) => pieces.map((p) => (typeof p === "string" ? p : p.label)).join("");
  const cases = [
    // setups, records -> the circuit's part, the rest
    [true, true, "No                    Kd", "  Pair                           Holder"],
    [false, true, "No                    Kd", "  Holder"],
    [true, false, "No                    Kd", "  Pair"],
  ];
  for (const [setups, records, head, rest] of cases) {
    const r = view.ruler(TABLE, setups, records);
    assert.deepStrictEqual([text(r.head), text(r.rest)], [head, rest], setups + " " + records);
  }
  // Names that end short of the circuit's last column: blanks up to it.
  const short = TABLE.map((c) => (c.key === "kind" ? { ...c, first: 20, last: 23 } : c));
  assert.strictEqual(text(view.ruler(short, false, false).head), "No                 Kd  ");
  const r = view.ruler(TABLE, true, true);
  assert.deepStrictEqual(r.rest.filter((p) => typeof p !== "string"), [{ label: "Pair", title: "p" }, { label: "Holder", title: "h" }]);
  // Every column is listed, the R line's too; the ruler shows the Q line's.
  assert.deepStrictEqual(r.list, ["No (from column 1, Q line): n.", "Country (from column 1, R line): c.", "Kd (from column 23): k.",
    "Pair (from column 27): p.", "Holder (from column 58): h."]);
  // In French: the page's words around the program's names of the columns.
  const words = require("../../web/words.js");
  words.use("fr");
  try {
    assert.deepStrictEqual(view.ruler(TABLE, true, true).list.slice(1, 3),
      ["Country (\u00e0 partir de la colonne 1, ligne R) : c.", "Kd (\u00e0 partir de la colonne 23) : k."]);
  } finally {
    words.use("en");
  }
  // A name longer than the room before the next column pushes it on.
  const tight = [{ label: "Number", first: 1, last: 3, line: "Q", group: "circuit", first_s: null, help: "n" },
    { label: "Kind", first: 4, last: 4, line: "both", group: "circuit", first_s: null, help: "k" }];
  assert.deepStrictEqual([text(view.ruler(tight, true, true).head), view.ruler(tight, true, true).rest], ["NumberKind", []]);
});
