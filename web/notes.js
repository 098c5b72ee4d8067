// What the page says about a run, in plain words, from the outcomes the
// program hands it (the line kinds, the Cheat-line decisions with their
// lap times, the files tried and read, what a line loaded and what was
// loaded before it, why the run ended) and the constants it exports
// (circuits, sizes, printers, the lap records file's record order). The
// program decides; this module only words what it was told.
"use strict";

const cp437 = require("./cp437.js");
const iniText = require("./ini_text.js");
const picks = require("./picks.js");

const SHOWN = 200;  // notes shown for a tavrin.ini with more lines

// A JSON string of the program's bytes as the page shows it.
const show = (s) => cp437.decodeMessages(Uint8Array.from(s, (c) => c.charCodeAt(0)));
// A count with a comma between thousands. (toLocaleString's first call
// loads the browser's locale data, which the benchmark's row "pick of the
// example season to its report on screen" would pay; doc/choices.md.)
const count = (n) => String(n).replace(/\B(?=(\d{3})+$)/g, ",");
const plural = (n, one, many) => count(n) + " " + (n === 1 ? one : many);

const MALFORMED = {
  no_field: (c, k) => "it holds nothing after " + k.names.cheat_line,
  circuit_incomplete: (c, k) => c.incomplete === "out_of_range" ? "the circuit number is too large"
    : "it does not start with a circuit number (like " + k.names.cheat_line + "8 Q 1:20.250,Holder,Team)",
  kind_incomplete: () => "the kind, Q or R, is missing after the circuit number",
  minutes_incomplete: (c) => c.incomplete === "out_of_range" ? "the minutes are too large"
    : "the time's minutes are missing (a time is m:ss.mmm)",
  seconds_incomplete: (c) => c.incomplete === "no_colon" ? "the time has no \":\" after the minutes (a time is m:ss.mmm)"
    : c.incomplete === "out_of_range" ? "the seconds are too large" : "the time's seconds are missing",
  millis_incomplete: (c) => c.incomplete === "no_point" ? "the time has no \".\" after the seconds (a time is m:ss.mmm)"
    : c.incomplete === "out_of_range" ? "the milliseconds are too large" : "the time's milliseconds are missing",
  circuit_range: (c, k) => "there is no circuit " + c.circuit + " (circuits are 1 to " + k.circuits.length + ")",
  kind_letter: (c) => "the kind is " + show(c.kind) + ": it is Q or R, in capitals",
  no_holder: () => "there is no holder after the time (a comma, then the holder)",
  no_team: () => "there is no team after the holder (a comma, then the team)",
};

// The words for a Cheat line's decision. recordsBefore: lap records were
// loaded before the line.
// noRecords: No lap records (-R) is on.
function cheatNote(c, k, recordsBefore, noRecords = false) {
  if (c.result === "malformed") return ["malformed Cheat line \u2014 " + MALFORMED[c.step](c, k)];
  const slot = c.circuit ? k.circuits[c.circuit - 1].name + " " + c.kind : "";
  const out = [];
  if (c.result === "lowered") out.push("lowered " + slot + " from " + c.old + " to " + c.time);
  if (c.result === "no_time_yet") {
    out.push("changed nothing \u2014 " + slot + " has no lap time yet" + (noRecords ? ": No lap records (-R) is on, so none are read"
      : recordsBefore ? "" : ": lap records are read after tavrin.ini unless an " + iniText.lineStart(k, "records") + " line above loads them"));
  }
  if (c.result === "not_faster") out.push("changed nothing \u2014 " + c.time + " is not faster than " + slot + "'s " + c.old);
  if (c.result === "well_formed") out.push("a correct Cheat line for " + slot + " in " + c.time);
  if (c.millis_digits !== null && c.millis_digits !== 3) {
    out.push(show(c.time_text) + " is " + c.time + " \u2014 the digits after the point are milliseconds");
  }
  if (c.holder_cut) out.push("the holder is cut to " + k.limits.holder + " characters: " + show(c.holder));
  if (c.team_cut) out.push("the team is cut to " + k.limits.team + " characters: " + show(c.team));
  if (c.rest) out.push("the text after the team is left out");
  return out;
}

const LAYOUT = { records: "a lap records file", season_setups: "a setups file", circuit_setup: "a circuit setup file" };

// What became of one data file: not found (and the names tried), found
// under another name, or read with fewer or more bytes than its layout.
function fileNote(f, k) {
  const name = show(f.written);
  const tried = f.tried.map((t) => show(t.path)).join(", ");
  if (f.result !== "read") return name + " could not be read (" + show(f.reason) + "); tried " + tried;
  const found = f.tried.find((t) => t.reason === null);
  let out = "read " + name + (found && found.how !== "as_written" ? ", found as " + show(found.opened_as) : "");
  if (f.longer || f.bytes < f.layout) {
    out += "; " + name + (f.longer ? " holds more than " : " is ") + plural(f.bytes, "byte", "bytes") + "; " +
      LAYOUT[f.role] + " is " + count(f.layout);
    if (f.longer) out += ": the bytes after those are not read";
    else if (f.first_unread) out += ": " + unreadCircuits(f.first_unread, k.record_order) + " not read";
    else if (f.units_read < f.units) out += ": " + (f.units - f.units_read) + " of its " + f.units + " setups were not read";
  }
  const filled = f.slots.filter((s) => s.change === "filled").length;
  const changed = f.slots.length - filled;
  out += f.slots.length === 0 ? "; it changed no slot"
    : "; it " + [filled && "filled " + plural(filled, "slot", "slots"), changed && "changed " + plural(changed, "slot", "slots")]
      .filter(Boolean).join(" and ");
  return out;
}

// The records from `first`, the first not read, to the end of the file's
// record order (`order`, tavrin_constants' record_order), in words with
// their verb: a circuit left in part by its kinds ("circuit 12 R"), the
// circuits left whole as runs ("circuits 13 to 16").
function unreadCircuits(first, order) {
  const at = order.findIndex((r) => r.circuit === first.circuit && r.kind === first.kind);
  const unread = order.slice(at);
  const circuits = [...new Set(unread.map((r) => r.circuit))];
  const whole = circuits.filter((c) => order.every((r) => r.circuit !== c || unread.includes(r)));
  const groups = circuits.filter((c) => !whole.includes(c))
    .map((c) => ({ text: "circuit " + c + " " + unread.filter((r) => r.circuit === c).map((r) => r.kind).join(" and "), many: false }));
  for (let i = 0; i < whole.length;) {
    let j = i;
    while (j + 1 < whole.length && whole[j + 1] === whole[j] + 1) ++j;
    groups.push(i === j ? { text: "circuit " + whole[i], many: false } : { text: "circuits " + whole[i] + " to " + whole[j], many: true });
    i = j + 1;
  }
  return groups.map((g) => g.text).join(" and ") + (groups[groups.length - 1].many ? " were" : " was");
}

const END = {
  empty_line: "is empty, and an empty line ends tavrin.ini",
  zero_byte: "starts with a zero byte (\u2400), which tavrin takes as an empty line",
};

const KIND = {
  comment: () => ["a comment"],
  unknown: () => ["not a tavrin.ini line (lines start with S=, R=, C=, two digits and =, or #)"],
  passed_over_R: () => ["passed over: No lap records (-R) is on"],
  passed_over_S: () => ["passed over: No setups (-S) is on"],
};

// The name a piece of a line goes by: "line 3", or "line 3, piece 2" for
// the second piece of a long line.
const lineName = (l) => "line " + l.number + (l.piece ? ", piece " + (l.piece + 1) : "");

// The words for one line (a list of clauses; empty for a not-read line).
// shown: the editor shows the file.
function lineWords(l, o, k, shown, noRecords) {
  const out = [];
  if (/[\x00-\x08\x0b-\x1f\x7f]/.test(l.text)) out.push("not text: it holds control bytes" + (shown ? ", shown as their DOS glyphs" : ""));
  if (KIND[l.kind]) out.push(...KIND[l.kind]());
  if (l.kind === "end") {
    out.push((l.piece ? "the empty last piece of a line read in pieces of " + k.limits.piece + " characters, which ends tavrin.ini"
      : l.end_reason === "zero_byte" ? "a zero byte (\u2400) first, which tavrin takes as an empty line, the end of tavrin.ini"
        : "an empty line, which ends tavrin.ini") + ": the lines after it are not read");
  }
  if (l.kind === "cheat") out.push(...cheatNote(l.cheat, k, l.records_before !== null, noRecords));
  if (l.kind === "circuit_setup" && l.setup.kinds === "none") out.push(l.setup.nn + " names no circuit's setup: nothing is loaded");
  if (l.file !== undefined) {
    // A line for both kinds loads its file once for each: its note is of
    // the first load, with the slots of all.
    const f = l.kind === "circuit_setup"
      ? { ...o.files[l.file], slots: l.setup.loads.flatMap((i) => o.files[i].slots) } : o.files[l.file];
    out.push((l.kind === "circuit_setup" ? k.circuits[l.setup.circuit - 1].name + " " +
      (l.setup.kinds === "both" ? "Q and R" : l.setup.kinds) + ": " : "") + fileNote(f, k));
  }
  return out;
}

// The notes of a run: {lines: [{number, piece, kind (the line's), text}]
// for the first SHOWN lines,
// total: the lines the program saw, untold: whether lines after them went
// uncounted (the outcomes keep a bounded number), unread: the "Not read"
// note or null,
// files: [text] for the files the command line and the default step
// named}. shown: the editor shows tavrin.ini (by default it does);
// noRecords: No lap records (-R) is on.
function runNotes(o, k, shown = true, noRecords = false) {
  const lines = [];
  for (const l of o.lines) {
    if (l.kind === "not_read" || lines.length === SHOWN) continue;
    const words = lineWords(l, o, k, shown, noRecords);
    if (words.length) lines.push({ number: l.number, piece: l.piece, kind: l.kind, text: lineName(l) + ": " + words.join("; ") });
  }
  const end = o.lines.find((l) => l.kind === "end");
  const after = o.lines.filter((l) => l.kind === "not_read" && l.text !== "");
  // Lines after the end that the outcomes did not keep or count.
  const more = o.lines_untold || o.lines.length < o.lines_total;
  const unread = end && after.length ? {
    text: "Not read: line " + end.number + " " + (end.piece ? "is read in pieces of " + k.limits.piece +
      " characters and its last piece is empty, which ends tavrin.ini" : END[end.end_reason]) + ", so " +
      (after.length === 1 ? "this line after it" : "these " + count(after.length) + " lines after it") +
      (more ? ", and more, are" : after.length === 1 ? " is" : " are") + " ignored:",
    lines: after.slice(0, 3).map((l) => show(l.text)),
    more: after.length > 3,
  } : null;
  const files = o.files.filter((f) => f.from !== "ini").map((f) =>
    (f.from === "default" ? "The lap records file after tavrin.ini: " : f.from + " " + show(f.written) + ": ") + fileNote(f, k));
  return { lines, total: o.lines_total, untold: !!o.lines_untold, unread, files };
}

// The note of line `number` (its first piece) among the notes `n` of
// runNotes, or null.
function noteOf(n, number) {
  return n.lines.find((l) => l.number === number && !l.piece) || null;
}

// The words over the notes of runNotes `n`.
function notesHeading(n) {
  return n.total > n.lines.length && n.lines.length === SHOWN
    ? "What the first " + SHOWN + " of its " + count(n.total) + (n.untold ? " or more" : "") + " lines did:"
    : "What each line did:";
}

// The plain words of a run's end, by why it ended.
function statusWords(o) {
  if (o.ended === "report") return "Report ready.";
  // The lap records file that ended it: one of -r, or the default one.
  const records = o.files.find((f) => f.role === "records" && f.from !== "ini" && f.result !== "read");
  if (o.ended === "no_records" && records) {
    return "No report: the lap records file " + show(records.written) + " could not be read (" + show(records.reason) + ").";
  }
  // Outcomes cut short keep neither every file nor, at worst, the printer.
  if (o.ended === "no_records") return "No report: no lap records file could be read.";
  if (o.ended === "unknown_printer") return o.printer ? "No report: no printer is named " + show(o.printer.name) + "." : "No report: tavrin has no printer of the name given.";
  if (o.ended === "write_error") return "No report: the report could not be written.";
  return "No report: the options are not ones tavrin takes (see the usage below).";
}

// The note above the usage text when -p named no printer.
function printerNote(k, printer) {
  return "No printer is named " + printer + ". The printers: " +
    k.printers.map((p) => show(p.name) + " (" + show(p.description) + ")").join(", ") + ".";
}

// What the page says of a run's end, from its exit status, its outcomes
// `o`, the program's constants and the pick: files (path -> a File or
// bytes); tried: a pick was made. {status, exit, printer: the note on a
// printer no row names, or null, hint: the hint of what to pick after a
// run that ended with status 1 and no usage text, or null}.
function endWords(status, o, k, files, tried) {
  const usage = o.ended === "usage" || o.ended === "unknown_printer";
  const unknown = o.printer !== null && !o.printer.found;
  let hint = null;
  if (status === 1 && !usage) {
    const found = [...files].filter(([p, f]) => picks.isSimulationFile(p, f.size ?? f.length, k)).length;
    hint = picks.pickHint(files.size, found, tried, k);
  }
  return {
    status: statusWords(o),
    exit: "Exit status " + status + (status === 0 ? ": the report was written." : ": no report."),
    printer: unknown ? printerNote(k, show(o.printer.name)) : null,
    hint,
  };
}

// The title of a printed report: the date (YYYY-MM-DD) and the first of
// the picked files' names, sorted.
function printTitle(date, names) {
  return "tavrin, " + date + ", " + pickNames(names);
}

// A pick's names as a title gives them: six at most.
function pickNames(names) {
  return names.length ? names.slice(0, 6).join(", ") + (names.length > 6 ? " and " + (names.length - 6) + " more" : "") : "no files picked";
}

// The words when the program cannot start or run in this browser (why:
// the error it gave).
const cannotRun = (why) => "The program could not run here: " + why;

module.exports = { cannotRun, cheatNote, fileNote, runNotes, noteOf, notesHeading, statusWords, endWords, printerNote, printTitle,
  pickNames, show, count, SHOWN };
