// The report as the page shows it and saves it as text: the printer's
// control codes and the form feed are left out (report.prn keeps every
// byte), names are decoded from the code page, lines end in a line feed.
// Also the ruler of column names shown above it.
"use strict";

const cp437 = require("./cp437.js");
const { t } = require("./words.js");

// The length of the printer code that starts at bytes[i], an ESC, by the
// program's shape of a code (tavrin_constants' printer_code): ESC, a group
// byte, then bytes up to the one that ends it, or ESC and one byte. Bytes of
// a lap records file that are no text may hold such codes too, and are left
// out as the printer would take them.
function codeLength(bytes, i, shape) {
  let j = i + 1;
  if (j < bytes.length && bytes[j] >= shape.group_first && bytes[j] <= shape.group_last) {
    for (j += 1; j < bytes.length && !(bytes[j] >= shape.final_first && bytes[j] <= shape.final_last); ++j) {}
  }
  return Math.min(j + 1, bytes.length) - i;
}

// {text, codes}: the text shown, and how many printer codes were left out
// (the form feed, a code of its own, is left out uncounted). shape:
// tavrin_constants' printer_code.
function reportText(bytes, shape) {
  const shown = [];
  let codes = 0;
  for (let i = 0; i < bytes.length; ++i) {
    if (bytes[i] === shape.escape) {
      i += codeLength(bytes, i, shape) - 1;
      ++codes;
    } else if (bytes[i] !== shape.form_feed) {
      shown.push(bytes[i]);
    }
  }
  return { text: cp437.decode(shown), codes };
}

// [{column, label, title, line}] of the program's column table (from
// tavrin_constants) for a report made with or without -S and -R: the
// setup's columns go with -S, the lap's with -R, and move left with -S.
// line: "Q", "R" or "both", the line of a circuit's two that holds it.
function columns(table, setups, records) {
  return table.filter((c) => (c.group !== "setup" || setups) && (c.group !== "lap" || records))
    .map((c) => ({ column: !setups && c.first_s !== null ? c.first_s : c.first, label: c.label, title: c.help, line: c.line }));
}

// The width of the circuit's columns at the start of each line (number,
// name, country, laps, length and kind).
const circuitWidth = (table) => Math.max(...table.filter((c) => c.group === "circuit").map((c) => c.last));

// The ruler above the report and the list "What the columns are", for a
// report made with or without -S and -R: {head, rest, list}. head: the
// pieces of the ruler over the circuit's columns (which stay in view as the
// report scrolls sideways), blanks filling them to their width; rest: the
// pieces after them. A piece is blanks (a string) or a column's name {label,
// title}, placed over the column where the program writes it, on a
// circuit's Q line. list: a line of words for each column.
function ruler(table, setups, records) {
  const width = circuitWidth(table);
  const head = [];
  const rest = [];
  const list = [];
  let at = 1;
  for (const { column, label, title, line } of columns(table, setups, records)) {
    list.push(t(line === "both" ? "report.columnItem" : "report.columnItemLine", { label, column: String(column), line, title }));
    if (line === "R") continue;
    if (column > width && at <= width) {
      head.push(" ".repeat(width + 1 - at));
      at = width + 1;
    }
    (column <= width ? head : rest).push(" ".repeat(Math.max(column - at, 0)), { label, title });
    at = Math.max(column, at) + label.length;
  }
  if (at <= width) head.push(" ".repeat(width + 1 - at));
  return { head, rest, list };
}

module.exports = { reportText, columns, circuitWidth, ruler };
