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
const { t } = require("./words.js");

const SHOWN = 200;  // notes shown for a tavrin.ini with more lines

// A JSON string of the program's bytes as the page shows it.
const show = (s) => cp437.decodeMessages(Uint8Array.from(s, (c) => c.charCodeAt(0)));
// A count with a comma between thousands, for the words that stay as the
// program writes them. (toLocaleString's first call loads the browser's
// locale data, which the benchmark's row "pick of the example season to
// its report on screen" would pay; doc/choices.md.)
const count = (n) => String(n).replace(/\B(?=(\d{3})+$)/g, ",");

const MALFORMED = {
  no_field: (c, k) => t("cheat.noField", { cheat: k.names.cheat_line }),
  circuit_incomplete: (c, k) => t(c.incomplete === "out_of_range" ? "cheat.circuitLarge" : "cheat.circuitStart", { cheat: k.names.cheat_line }),
  kind_incomplete: () => t("cheat.kindMissing"),
  minutes_incomplete: (c) => t(c.incomplete === "out_of_range" ? "cheat.minutesLarge" : "cheat.minutesMissing"),
  seconds_incomplete: (c) => t(c.incomplete === "no_colon" ? "cheat.noColon"
    : c.incomplete === "out_of_range" ? "cheat.secondsLarge" : "cheat.secondsMissing"),
  millis_incomplete: (c) => t(c.incomplete === "no_point" ? "cheat.noPoint"
    : c.incomplete === "out_of_range" ? "cheat.millisLarge" : "cheat.millisMissing"),
  circuit_range: (c, k) => t("cheat.noSuchCircuit", { circuit: String(c.circuit), last: String(k.circuits.length) }),
  kind_letter: (c) => t("cheat.kindLetter", { kind: show(c.kind) }),
  no_holder: () => t("cheat.noHolder"),
  no_team: () => t("cheat.noTeam"),
};

// What is wrong with a malformed Cheat line, by the program's decode `c`.
const malformedWhy = (c, k) => MALFORMED[c.step](c, k);

// The words for a Cheat line's decision. recordsBefore: lap records were
// loaded before the line.
// noRecords: No lap records (-R) is on.
function cheatNote(c, k, recordsBefore, noRecords = false) {
  if (c.result === "malformed") return [t("cheat.malformed", { why: malformedWhy(c, k) })];
  const slot = c.circuit ? k.circuits[c.circuit - 1].name + " " + c.kind : "";
  const { old, time } = c;
  const out = [];
  if (c.result === "lowered") out.push(t("cheat.lowered", { slot, old, time }));
  if (c.result === "no_time_yet") out.push(t(noRecords ? "cheat.noTimeR" : recordsBefore ? "cheat.noTime" : "cheat.noTimeAfter",
    { slot, records: iniText.lineStart(k, "records") }));
  if (c.result === "not_faster") out.push(t("cheat.notFaster", { slot, old, time }));
  if (c.result === "well_formed") out.push(t("cheat.correct", { slot, time }));
  if (c.millis_digits !== null && c.millis_digits !== 3) out.push(t("cheat.millis", { text: show(c.time_text), time }));
  if (c.holder_cut) out.push(t("cheat.holderCut", { n: k.limits.holder, holder: show(c.holder) }));
  if (c.team_cut) out.push(t("cheat.teamCut", { n: k.limits.team, team: show(c.team) }));
  if (c.rest) out.push(t("cheat.rest"));
  return out;
}

const LAYOUT = { records: "file.records", season_setups: "file.seasonSetups", circuit_setup: "file.circuitSetup" };

// What became of one data file: not found (and the names tried), found
// under another name, or read with fewer or more bytes than its layout.
function fileNote(f, k) {
  const name = show(f.written);
  const tried = f.tried.map((t) => show(t.path)).join(", ");
  if (f.result !== "read") return t("file.notRead", { name, reason: show(f.reason), tried });
  const found = f.tried.find((tr) => tr.reason === null);
  const parts = [found && found.how !== "as_written" ? t("file.readAs", { name, as: show(found.opened_as) }) : t("file.read", { name })];
  if (f.longer || f.bytes < f.layout) {
    let size = t(f.longer ? "file.longer" : "file.shorter", { name, n: f.bytes, layout: t(LAYOUT[f.role]), size: f.layout });
    if (f.longer) size += ": " + t("file.afterNotRead");
    else if (f.first_unread) size += ": " + unreadCircuits(f.first_unread, k.record_order);
    else if (f.units_read < f.units) size += ": " + t("file.setupsNotRead", { missing: f.units - f.units_read, units: f.units });
    parts.push(size);
  }
  const filled = f.slots.filter((s) => s.change === "filled").length;
  const changed = f.slots.length - filled;
  const slots = (n) => t("file.slots", { n });
  parts.push(f.slots.length === 0 ? t("file.noSlot") : filled && changed ? t("file.filledChanged", { filled: slots(filled), changed: slots(changed) })
    : filled ? t("file.filled", { slots: slots(filled) }) : t("file.changed", { slots: slots(changed) }));
  return parts.join("; ");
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
    .map((c) => ({ text: t("file.circuitKinds", { circuit: String(c), kinds: unread.filter((r) => r.circuit === c).map((r) => r.kind).join(t("list.and")) }),
      many: false }));
  for (let i = 0; i < whole.length;) {
    let j = i;
    while (j + 1 < whole.length && whole[j + 1] === whole[j] + 1) ++j;
    groups.push(i === j ? { text: t("file.circuit", { circuit: String(whole[i]) }), many: false }
      : { text: t("file.circuits", { first: String(whole[i]), last: String(whole[j]) }), many: true });
    i = j + 1;
  }
  return t("file.circuitsNotRead", { circuits: groups.map((g) => g.text).join(t("list.and")), n: groups[groups.length - 1].many ? 2 : 1 });
}

const END = { empty_line: "unread.emptyLine", zero_byte: "unread.zeroByte" };

const KIND = { comment: "note.comment", unknown: "note.unknown", passed_over_R: "note.passedR", passed_over_S: "note.passedS" };

// The name a piece of a line goes by: "line 3", or "line 3, piece 2" for
// the second piece of a long line.
const lineName = (l, words) => t(l.piece ? "note.piece" : "note.line", { number: String(l.number), piece: String(l.piece + 1), words });

// The words for one line (a list of clauses; empty for a not-read line).
// shown: the editor shows the file.
function lineWords(l, o, k, shown, noRecords) {
  const out = [];
  if (/[\x00-\x08\x0b-\x1f\x7f]/.test(l.text)) out.push(t(shown ? "note.controlShown" : "note.control"));
  if (KIND[l.kind]) out.push(t(KIND[l.kind]));
  if (l.kind === "end") out.push(t(l.piece ? "note.endPiece" : l.end_reason === "zero_byte" ? "note.endZero" : "note.endEmpty", { n: k.limits.piece }));
  if (l.kind === "cheat") out.push(...cheatNote(l.cheat, k, l.records_before !== null, noRecords));
  if (l.kind === "circuit_setup" && l.setup.kinds === "none") out.push(t("note.noCircuit", { nn: l.setup.nn }));
  if (l.file !== undefined) {
    // A line for both kinds loads its file once for each: its note is of
    // the first load, with the slots of all.
    const f = l.kind === "circuit_setup"
      ? { ...o.files[l.file], slots: l.setup.loads.flatMap((i) => o.files[i].slots) } : o.files[l.file];
    out.push(l.kind === "circuit_setup" ? t("note.setup", { circuit: k.circuits[l.setup.circuit - 1].name,
      kinds: l.setup.kinds === "both" ? t("note.bothKinds") : l.setup.kinds, note: fileNote(f, k) }) : fileNote(f, k));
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
    if (words.length) lines.push({ number: l.number, piece: l.piece, kind: l.kind, text: lineName(l, words.join("; ")) });
  }
  const end = o.lines.find((l) => l.kind === "end");
  const after = o.lines.filter((l) => l.kind === "not_read" && l.text !== "");
  // Lines after the end that the outcomes did not keep or count.
  const more = o.lines_untold || o.lines.length < o.lines_total;
  const unread = end && after.length ? {
    text: t((after.length === 1 ? "unread.one" : "unread.many") + (more ? "More" : ""), { number: String(end.number), n: after.length,
      why: t(end.piece ? "unread.piece" : END[end.end_reason], { n: k.limits.piece }) }),
    lines: after.slice(0, 3).map((l) => show(l.text)),
    more: after.length > 3,
  } : null;
  const files = o.files.filter((f) => f.from !== "ini").map((f) =>
    f.from === "default" ? t("files.default", { note: fileNote(f, k) }) : t("files.option", { option: f.from, name: show(f.written), note: fileNote(f, k) }));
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
    ? t(n.untold ? "notes.firstMore" : "notes.first", { shown: SHOWN, n: n.total })
    : t("notes.each");
}

// The plain words of a run's end, by why it ended.
function statusWords(o) {
  if (o.ended === "report") return t("status.ready");
  // The lap records file that ended it: one of -r, or the default one.
  const records = o.files.find((f) => f.role === "records" && f.from !== "ini" && f.result !== "read");
  if (o.ended === "no_records" && records) {
    return t("status.recordsFile", { name: show(records.written), reason: show(records.reason) });
  }
  // Outcomes cut short keep neither every file nor, at worst, the printer.
  if (o.ended === "no_records") return t("status.noRecords");
  if (o.ended === "unknown_printer") return o.printer ? t("status.printerNamed", { name: show(o.printer.name) }) : t("status.noPrinter");
  if (o.ended === "write_error") return t("status.writeError");
  return t("status.usage");
}

// The note above the usage text when -p named no printer.
function printerNote(k, printer) {
  return t("printer.note", { name: printer, printers: k.printers.map((p) => show(p.name) + " (" + show(p.description) + ")").join(", ") });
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
    exit: t(status === 0 ? "exit.written" : "exit.none", { status: String(status) }),
    printer: unknown ? printerNote(k, show(o.printer.name)) : null,
    hint,
  };
}

// The title of a printed report: the date (YYYY-MM-DD) and the first of
// the picked files' names, sorted.
function printTitle(date, names) {
  return t("print.title", { date, names: pickNames(names) });
}

// A pick's names as a title gives them: six at most.
function pickNames(names) {
  if (!names.length) return t("print.none");
  const shown = names.slice(0, 6).join(", ");
  return names.length > 6 ? t("print.more", { names: shown, n: names.length - 6 }) : shown;
}

// The words when the program cannot start or run in this browser (why:
// the error it gave).
const cannotRun = (why) => t("status.cannotRun", { why: String(why) });

module.exports = { malformedWhy, cannotRun, cheatNote, fileNote, runNotes, noteOf, notesHeading, statusWords, endWords, printerNote, printTitle,
  pickNames, show, count, SHOWN };
