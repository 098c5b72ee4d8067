// The report as the page shows it and saves it as text: the printer's
// control codes and the form feed are left out (report.prn keeps every
// byte), names are decoded from the code page, lines end in a line feed.
// Also the ruler of column names shown above it.
"use strict";

const cp437 = require("./cp437.js");

// The length of the printer code that starts at bytes[i], an ESC: a
// parameterized code (ESC, a group byte from "!" to "/", then bytes up to
// an upper-case letter that ends it) or ESC and one byte.
function codeLength(bytes, i) {
  let j = i + 1;
  if (j < bytes.length && bytes[j] >= 0x21 && bytes[j] <= 0x2f) {
    for (j += 1; j < bytes.length && !(bytes[j] >= 0x40 && bytes[j] <= 0x5a); ++j) {}
  }
  return Math.min(j + 1, bytes.length) - i;
}

// {text, codes}: the text shown, and how many printer codes were left out.
function reportText(bytes) {
  const shown = [];
  let codes = 0;
  for (let i = 0; i < bytes.length; ++i) {
    if (bytes[i] === 0x1b) {
      i += codeLength(bytes, i) - 1;
      ++codes;
    } else if (bytes[i] !== 0x0c) {
      shown.push(bytes[i]);
    }
  }
  return { text: cp437.decode(shown), codes };
}

// The columns of a report line, as the README's "Reading the report" names
// them: [first column (from 1), label, what it holds]. The setup's columns
// go with -S, the lap's with -R.
const SETUP = [
  [27, "Pair", "The setup's pair of values"],
  [33, "Series of six", "The setup's series of six values"],
  [51, "L", "The setup's letter"],
  [53, "Bias", "The setup's bias: a size, then R (negative), F (positive) or a blank (0)"],
];
const LAP = [
  [58, "Holder", "The lap's holder (24 columns)"],
  [83, "Team", "The holder's team (14 columns)"],
  [98, "Time", "The lap time, minutes:seconds.milliseconds"],
  [108, "Speed", "The lap's average speed, the lap length's unit per hour"],
  [115, "Date", "The day the lap was driven (UTC), or <unsaved>"],
];
const CIRCUIT = [
  [1, "Circuit", "The circuit's number and name; below, its country"],
  [17, "Laps", "The race's laps; below, the lap length"],
  [23, "Kd", "The kind: Q (qualifying) above, R (race) below"],
];

// [{column, label, title}] for a report made with or without -S and -R.
function columns(setups, records) {
  const out = CIRCUIT.map(([column, label, title]) => ({ column, label, title }));
  if (setups) for (const [column, label, title] of SETUP) out.push({ column, label, title });
  if (records) {
    const shift = setups ? 0 : 58 - 27;
    for (const [column, label, title] of LAP) out.push({ column: column - shift, label, title });
  }
  return out;
}

module.exports = { reportText, columns };
