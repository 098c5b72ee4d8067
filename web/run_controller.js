// The run's flow: the controls and the editor's text made into a run of
// the program (one at a time, web/runs.js), and what it gave shown: the
// report, its notes, the status, or the files changed since the pick. It
// holds the two pauses before a run (typing in the editor, arrowing
// through the printers) and the report's saves.
"use strict";

const args = require("./args.js");
const cp437 = require("./cp437.js");
const iniMarks = require("./ini_marks.js");
const layout = require("./layout.js");
const notes = require("./notes.js");
const onDisk = require("./on_disk.js");
const reportView = require("./report_view.js");
const runs = require("./runs.js");
const saving = require("./saving.js");
const { summary } = require("./summary.js");
const { t, date } = require("./words.js");

const PRINTER_PAUSE_MS = 600;  // a printer choice applies once arrowing stops
const NOTE_PAUSE_MS = 300;     // an edit runs once typing pauses

// deps: {program: web/program.js's; started: settled once the program has
// started and the page has its names; session, runs: the models; views: {run,
// editor, options}; filesOfRun(): the files of a Run, read again, and the
// editor's text it runs (the pick controller's); shown(kept): after each
// run shown (the comparison and the lap diary follow), kept: it is a
// pick's or a Run's}.
function create({ program, started, session: s, runs: r, views, filesOfRun, shown }) {
  const { run: view, editor, options } = views;
  let noteTimer = 0;
  let printerTimer = 0;
  const K = () => program.constants();

  // The controls as args.argvOf takes them.
  function controls() {
    const { I, R, S, printer } = options.options();
    return { I, R, S, printer, added: s.added };
  }

  function showCommand() {
    options.showCommand(args.commandLine(args.argvOf(controls())));
  }

  // The status, shown and spoken (runs.spoken says it again counted).
  // text: the words, or a function that words them in the page's language
  // of the moment, which showWords() says again.
  let worded = null;
  function showStatus(text, more = "") {
    worded = typeof text === "function" ? text : null;
    const now = worded ? worded() : text;
    view.showStatus(now, runs.spoken(r, now, more));
  }

  // A status that no run said (the files being read, a folder refused),
  // said again in a language chosen since; a run's own is said by the run.
  function showWords() {
    if (worded) showStatus(worded);
  }

  // Each run reads the picked files afresh, as they are on disk now, and
  // names those the browser can no longer read as they are.
  async function runProgram(argv, files) {
    await started;
    return program.run(layout.plan(files, K().names.data_folder), argv);
  }

  // A run that met files changed since the pick shows no report, and says
  // which files, with the pick to make again.
  function showChanged(paths) {
    const words = onDisk.changedWords(paths, s.how, s.files.size);
    runs.shown(r, null);
    view.showChanged(words);
    editor.hideNotes();
    showStatus(words.status);
    shown(runs.kept(r));
  }

  // The notes of a run, shown; returns their summary for the live region.
  // c, ini: the run's own options and tavrin.ini text (filesOfRun's).
  function showNotes(o, c, ini) {
    const n = iniMarks.notesOfRun(o, { ...ini, noRecords: c.R }, K(), [...s.files.keys()]);
    editor.showMark(iniMarks.hasMark(ini.text));
    const said = summary(r.notes, n.lines, n.files);
    runs.notesShown(r, n.lines);
    editor.showNotes(n, notes.notesHeading(n));
    return said;
  }

  function showResult(result, c, ini) {
    if (result.changed.length) return showChanged(result.changed.sort());
    const o = JSON.parse(result.outcomes);
    const { text, codes } = reportView.reportText(result.out, K().printer_code);
    result.text = text;
    view.showReport(text, reportView.circuitWidth(K().columns));
    view.showRuler(reportView.ruler(K().columns, !c.S, !c.R));
    const end = notes.endWords(result.status, o, K(), s.files, s.picks > 0);
    view.showRun({
      // Bytes of a lap records file that are no text may hold ESC too.
      codes: codes !== 0 && c.printer !== null,
      messages: cp437.decodeMessages(result.err),
      exit: end.exit,
      printer: end.printer,
      hint: end.hint,
      report: result.out.length > 0,
      title: notes.printTitle(date(new Date()), [...s.files.keys()].sort()),
    });
    showStatus(end.status, showNotes(o, c, ini));
    runs.shown(r, result, o);
    shown(runs.kept(r));
    if (runs.taken(r)) view.bringIntoView(text !== "");
  }

  // The run of the controls and the editor's text, shown. A call while a
  // run goes on is served by the run after it, and ends when that one does.
  // scroll: its report is brought into view (a pick, Run).
  // kept: a pick's or a Run's, which the lap diary keeps.
  async function run(scroll, kept = false) {
    if (scroll === true) runs.scrollNext(r);
    if (kept) runs.keepNext(r);
    showCommand();
    clearTimeout(noteTimer);
    if (!s.ready) return;
    const prepare = () => {
      const c = controls();
      if (options.options().naming && c.printer === "") {
        showStatus(t("status.typePrinter"));
        return null;
      }
      return async () => {
        view.showBusy(true);
        try {
          await started;
          const { files, ini } = await filesOfRun();
          showResult(await runProgram(args.argvOf(c), files), c, ini);
        } catch (e) {
          showStatus(notes.cannotRun(e));
        }
      };
    };
    const ended = (more) => { if (!more) view.showBusy(false); };
    return runs.request(r, prepare, run, ended);
  }

  // The edit runs once typing pauses: its report, status and notes together.
  function afterTyping() {
    clearTimeout(noteTimer);
    if (s.ready) noteTimer = setTimeout(() => run(false), NOTE_PAUSE_MS);
  }

  // A printer choice applies once arrowing stops.
  function afterArrowing() {
    showCommand();
    clearTimeout(printerTimer);
    printerTimer = setTimeout(run, PRINTER_PAUSE_MS);
  }

  options.bindLeaveOut(() => run());
  options.bindPrinter(afterArrowing);
  options.bindPrinterName(() => run(), showCommand);
  view.bindSaveReport(() => r.last && saving.save("report.txt", new TextEncoder().encode(r.last.text)));
  view.bindSavePrn(() => r.last && saving.save("report.prn", r.last.out));
  view.bindCopy(async () => {
    if (!r.last) return;
    view.showCopied(await saving.copyText(r.last.text) ? t("report.copied") : t("report.notCopied"));
  });
  view.bindPrint();
  return { run, runProgram, controls, showCommand, showStatus, showWords, showChanged, afterTyping };
}

module.exports = { create };
