// Add a lap's flow: the form's lap judged by the program's decode of its
// Cheat line, placed in the editor's text by the program's run of it, what
// the line will do said before it is written (by a trial run of the text
// with it), and then the editor's run with it.
"use strict";

const addLap = require("./add_lap.js");
const args = require("./args.js");
const notes = require("./notes.js");
const onDisk = require("./on_disk.js");
const session = require("./session.js");

// deps: {program; started; session, runs: the models; views: {lap,
// editor}; run: the run controller's {run, runProgram, controls,
// showChanged}}.
function create({ program, started, session: s, runs: r, views, run }) {
  const { lap: view, editor } = views;

  // The outcomes of a run of the editor holding `text`, not shown; null when
  // it met files changed since the pick, which are then shown.
  async function trialRun(text) {
    const files = session.filesOfRun({ ...s, edited: true }, text);
    const result = await run.runProgram(args.argvOf(run.controls()), files);
    if (!result.changed.length) return JSON.parse(result.outcomes);
    run.showChanged(result.changed.sort());
    view.say(onDisk.changedWords(result.changed, s.how).lap);
    return null;
  }

  // anyway: the player has been told what the line will do, and adds it.
  async function add(anyway) {
    await started;
    const K = program.constants();
    view.showAnyway(false);
    const lap = view.lap();
    const line = addLap.lineOf(lap);
    const wrong = addLap.problem(lap, program.checkCheatLine(line.slice(2)), K);
    if (wrong) return view.say(addLap.said.wrong(wrong));
    // A tavrin.ini the editor does not show runs as it is: a line typed into
    // the empty editor would take its place.
    if (editor.readOnly()) return view.say(addLap.said.notShown(line));
    session.start(s);
    const o = await trialRun(editor.text());
    if (!o) return;
    const records = addLap.recordsName(o, s.files, s.folder, K);
    const c = run.controls();
    const placed = addLap.place(editor.text(), o, line, records, addLap.readsNoRecords(c));
    if (!placed) return view.say(addLap.said.noRecords);
    // What the line will do, by the program's run of the text with it.
    const tried = anyway ? null : await trialRun(placed.text);
    if (!anyway && !tried) return;
    const told = anyway ? [] : addLap.warnings(lap, tried.lines.find((l) => l.number === placed.number), K, c.R, c.I);
    if (told.length) {
      view.say(addLap.said.notYet(told));
      view.showAnyway(true);
      return;
    }
    editor.setText(placed.text);
    session.edit(s);
    await run.run(false);
    // No note when the run met files changed since the pick.
    const note = r.last && notes.noteOf(notes.runNotes(r.outcomes, K, true, run.controls().R), placed.number);
    view.say(addLap.said.added(placed, note));
  }

  view.bindAdd((anyway) => add(anyway).catch((err) => view.say(addLap.said.failed(err))));
  // A change of the lap takes back the offer to add it anyway.
  view.bindChange(() => view.showAnyway(false));
}

module.exports = { create };
