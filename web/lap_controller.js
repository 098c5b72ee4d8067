// Add a lap's flow: the form's lap tried on the editor's text by the
// program's runs of it (add_lap.tryLap: its decode, its place, what it will
// do, said before it is written), and then the editor's run with it.
"use strict";

const addLap = require("./add_lap.js");
const args = require("./args.js");
const notes = require("./notes.js");
const onDisk = require("./on_disk.js");
const session = require("./session.js");
const { t } = require("./words.js");

// deps: {program; started; session, runs: the models; views: {lap,
// editor}; run: the run controller's {run, runProgram, controls,
// showChanged}}.
function create({ program, started, session: s, runs: r, views, run }) {
  const { lap: view, editor } = views;

  // The outcomes of a run of the editor holding `text` with the controls
  // `c`, not shown; null when it met files changed since the pick, which
  // are then shown.
  async function trialRun(text, c) {
    const files = session.filesOfRun({ ...s, edited: true }, text);
    const result = await run.runProgram(args.argvOf(c), files);
    if (!result.changed.length) return JSON.parse(result.outcomes);
    const changed = result.changed.sort();
    run.showChanged(changed);
    const { how, files: { size } } = s;
    view.say(() => onDisk.changedWords(changed, how, size).lap);
    return null;
  }

  // anyway: the player has been told what the line will do, and adds it.
  async function add(anyway) {
    await started;
    const K = program.constants();
    view.showAnyway(false);
    const lap = view.lap();
    // The trial runs take the options as they are now, all of them.
    const c = run.controls();
    const told = await addLap.tryLap(lap, anyway, {
      K, checkCheat: (text) => program.checkCheatLine(text), text: () => editor.text(), readOnly: editor.readOnly(),
      dryRun: (text) => { session.start(s); return trialRun(text, c); },
      records: (o) => addLap.recordsName(o, s.files, s.folder, K),
      noRecords: c.R, noIni: c.I,
      write: (text) => { editor.setText(text); session.edit(s); },
    });
    if (told.said !== null) view.say(told.said);
    view.showAnyway(!!told.anyway);
    if (!told.placed) return;
    await run.run(false);
    // No note when the run met files changed since the pick.
    const o = r.last ? r.outcomes : null;
    view.say(() => addLap.addedWords(told.placed, o && notes.noteOf(notes.runNotes(o, K, true, c.R), told.placed.number), c.I, K));
  }

  view.bindAdd((anyway) => add(anyway).catch((err) => view.say(() => t("lap.failed", { error: String(err) }))));
  // A change of the lap takes back the offer to add it anyway.
  view.bindChange(() => view.showAnyway(false));
}

module.exports = { create };
