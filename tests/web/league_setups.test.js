// The setups side by side: a setup cut into its values as the report
// prints them, and the values that differ from the player's marked in
// the text itself.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const setups = require("../../web/league_setups.js");

test("a setup's ten values as printed, wider ones and any letter byte included", () => {
  const cases = [
    ["10,12 20,30,40,50,60,70 A 05F", ["10", "12", "20", "30", "40", "50", "60", "70", "A", "05F"]],
    ["00,00 00,00,00,00,00,00 A 00 ", ["00", "00", "00", "00", "00", "00", "00", "00", "A", "00 "]],
    ["-128,127 -1,05,100,00,00,-9 \u0000 128R", ["-128", "127", "-1", "05", "100", "00", "00", "-9", "\u2400", "128R"]],
    // The letter's byte may be a blank, a comma or a line feed.
    ["01,02 03,04,05,06,07,08   09F", ["01", "02", "03", "04", "05", "06", "07", "08", " ", "09F"]],
    ["01,02 03,04,05,06,07,08 , 09F", ["01", "02", "03", "04", "05", "06", "07", "08", ",", "09F"]],
    ["01,02 03,04,05,06,07,08 \n 09F", ["01", "02", "03", "04", "05", "06", "07", "08", "\u25d9", "09F"]],
    ["01,02 03", null], ["", null],
  ];
  for (const [text, values] of cases) assert.deepStrictEqual(setups.values(text), values, JSON.stringify(text));
});

test("each player's setup beside mine: the values that differ marked, mine unmarked", () => {
  const lap = (setup) => ({ setup });
  const side = setups.sideBySide([lap("10,12 20,30,40,50,60,70 A 05F"), lap("10,13 20,30,40,50,60,71 B 05R"),
    lap("10,12 20,30,40,50,60,70 A 05F"), null, lap("odd")]);
  assert.deepStrictEqual(side.map((s) => [s.text, s.differing]), [
    ["10,12 20,30,40,50,60,70 A 05F", 0],
    ["10,13* 20,30,40,50,60,71* B* 05R*", 4],
    ["10,12 20,30,40,50,60,70 A 05F", 0],
    ["", 0],
    ["odd*", 1],
  ]);
  // Each value is a part of its own, its separators are not marked.
  assert.deepStrictEqual(side[1].parts.slice(0, 4), [
    { text: "10", differs: false }, { text: ",", differs: false }, { text: "13", differs: true }, { text: " ", differs: false },
  ]);
  // No setup of mine (no season): every value of theirs differs.
  assert.strictEqual(setups.sideBySide([null, lap("10,12 20,30,40,50,60,70 A 05F")])[1].differing, 10);
});

test("the values are named by the report's own column labels", () => {
  const columns = [{ key: "pair", label: "Pair" }, { key: "series", label: "Series of six" }, { key: "letter", label: "L" }, { key: "bias", label: "Bias" }];
  assert.deepStrictEqual(setups.valueNames(columns), ["Pair 1", "Pair 2", "Series of six 1", "Series of six 2", "Series of six 3",
    "Series of six 4", "Series of six 5", "Series of six 6", "L", "Bias"]);
});
