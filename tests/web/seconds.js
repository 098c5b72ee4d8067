// The program's texts of a gap's size in seconds (tavrin_seconds), for the
// sizes the comparison's and the diary's unit tests use; the differential test holds the
// program's export to this table, so the unit tests need no program.
"use strict";

const TABLE = new Map([
  [0, "0.000"], [1, "0.001"], [20, "0.020"], [100, "0.100"], [250, "0.250"], [400, "0.400"], [500, "0.500"], [750, "0.750"],
  [1000, "1.000"], [2000, "2.000"], [75000, "75.000"], [75250, "75.250"], [75500, "75.500"], [170606, "170.606"],
  [171106, "171.106"], [4294967295, "4294967.295"],
]);

function seconds(ms) {
  if (!TABLE.has(ms)) throw new Error("no program text of " + ms + " ms in tests/web/seconds.js");
  return TABLE.get(ms);
}

module.exports = { TABLE, seconds };
