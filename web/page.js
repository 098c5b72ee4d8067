// The page around the program: it makes the program (web/program.js), the
// models of the page's state, the views that own its elements and the
// controllers that hold its flows, and wires them together. The picked
// files are run through the program's own main with the argument vector
// the controls stand for; what it wrote is shown and saved. Nothing is
// sent anywhere.
"use strict";

const programs = require("./program.js");
const session = require("./session.js");
const runs = require("./runs.js");
const league = require("./league.js");
const notes = require("./notes.js");
const filesView = require("./files_view.js");
const optionsView = require("./options_view.js");
const editorView = require("./editor_view.js");
const lapView = require("./lap_view.js");
const runView = require("./run_view.js");
const leagueView = require("./league_view.js");
const wordsView = require("./words_view.js");
const languageController = require("./language_controller.js");
const runController = require("./run_controller.js");
const pickController = require("./pick_controller.js");
const folderStore = require("./folder_store.js");
const editController = require("./edit_controller.js");
const lapController = require("./lap_controller.js");
const leagueController = require("./league_controller.js");
const diaryStore = require("./diary_store.js");
const diaryView = require("./diary_view.js");
const diaryController = require("./diary_controller.js");
const saving = require("./saving.js");
const { t } = require("./words.js");

// The page's words, in the language kept in this browser, else the
// browser's own, else English; a language chosen shows them all again.
languageController.create({ view: wordsView.create(), storage: () => localStorage, wanted: navigator.languages,
  again: () => started.then(() => {
    pick.showWords();
    views.lap.showWords();
    showPrinters();
    diary.refresh();
    comparison.again();
    if (state.session.ready) run.run(false);
    else run.showWords();
  }) });

// The program, started once when the page loads.
const program = programs.create();

// The page's state, all of it, in its models. The controls' own values
// (the options, the printer, the editor's text) are read from the views.
const state = {
  session: session.create(),  // the pick, tavrin.ini and its edit, the files added with -r and -s
  runs: runs.create(),        // the runs going on and due, and what the last one showed
  league: league.create(),    // the rivals beside the player, compared
};

const views = {
  files: filesView.create(),
  options: optionsView.create(),
  editor: editorView.create(),
  lap: lapView.create(),
  run: runView.create(),
  league: leagueView.create(),
  diary: diaryView.create(),
};

// Once the program has started: its names, printers and circuits.
const started = program.ready.then(() => {
  const K = program.constants();
  session.named(state.session, K.names);
  showPrinters();
  views.lap.showCircuits(K.circuits.map((c) => ({ text: c.number + " " + notes.show(c.name), value: c.number })));
});

// The printers the program has, by their names and descriptions.
function showPrinters() {
  const K = program.constants();
  views.options.showPrinters(K.printers.map((p) => ({ text: t("options.printerItem", { name: notes.show(p.name), description: notes.show(p.description) }), value: notes.show(p.name) })));
}

// The lap diary's store in this browser.
const opened = diaryStore.best(() => ({ indexedDB: window.indexedDB, IDBKeyRange: window.IDBKeyRange }));

const models = { program, started, session: state.session, runs: state.runs, views };
const run = runController.create({
  ...models,
  filesOfRun: () => pick.filesOfRun(),
  shown: (kept) => {
    comparison.update();
    diary.after(state.runs.last, kept);
  },
});
// The folder picked by its handle, kept in this browser for the next visit.
const pick = pickController.create({ ...models, run, folders: folderStore.create(() => window) });
editController.create({ ...models, run });
lapController.create({ ...models, run });
// The league: the rivals' files run with reads of their own, and shown
// again after each of the player's own runs.
const comparison = leagueController.create({
  view: views.league,
  model: state.league,
  started,
  run: async (files, argvOf) => {
    await started;
    return run.runProgram(argvOf(program.constants()), files);
  },
  readWhole: (file) => program.readWhole(file),
  constants: () => program.constants(),
  seconds: (ms) => program.seconds(ms),
  mine: () => ({ season: state.runs.last ? JSON.parse(state.runs.last.season) : null, waiting: state.runs.waiting }),
});
// The lap diary: each pick's and Run's report kept in this browser.
const diary = diaryController.create({
  view: views.diary,
  report: views.run,
  current: () => state.runs.last,
  session: state.session,
  opened,
  started,
  constants: () => program.constants(),
  seconds: (ms) => program.seconds(ms),
  now: () => Date.now(),
  save: saving.save,
});
run.showCommand();
