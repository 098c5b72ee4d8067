// The report as shown and saved as text, and its ruler.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const path = require("node:path");
const view = require("../../web/report_view.js");

test("printer codes and the form feed out, names decoded, line feeds", () => {
  const out = Buffer.concat([Buffer.from("\x1b&l1O\x1b(s15H"), Buffer.from("01 H"), Buffer.from([0x84]),
    Buffer.from("kkinen\r\n\x1b=02\r\n\x1bE\x0c", "latin1")]);
  assert.deepStrictEqual(view.reportText(out), { text: "01 H\u00e4kkinen\n02\n", codes: 4 });
  assert.deepStrictEqual(view.reportText(Buffer.from("a\r\n\x0c")), { text: "a\n", codes: 0 });
});

test("the ruler's columns are where the README's table puts them", () => {
  const readme = fs.readFileSync(path.join(__dirname, "../../README.md"), "utf8");
  const line = readme.split("\n").find((l) => l.startsWith("    01 Phoenix        81  Q:")).slice(4);
  const at = (text) => line.indexOf(text) + 1;
  const full = Object.fromEntries(view.columns(true, true).map((c) => [c.label, c.column]));
  assert.deepStrictEqual(full, {
    Circuit: 1, Laps: 17, Kd: 23, Pair: at("19,18"), "Series of six": at("19,25"), L: at(" A ") + 1,
    Bias: at("02R"), Holder: at("K. Varga"), Team: at("Arrowfield"), Time: at("1:21.106"),
    Speed: at("101.2"), Date: at("1995/02/11"),
  });
  const noSetups = Object.fromEntries(view.columns(false, true).map((c) => [c.label, c.column]));
  assert.strictEqual(noSetups.Holder, 27);
  assert.strictEqual(noSetups.Date, 84);
  assert.deepStrictEqual(view.columns(false, false).map((c) => c.label), ["Circuit", "Laps", "Kd"]);
});
