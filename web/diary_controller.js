// The lap diary's flows: each run that wrote a report kept for the picked
// folder, what changed since the folder's last kept run named and marked,
// the diary of the folder shown, and Save, Load and Forget. Where the
// browser refuses the store, or it fills, the diary goes on in memory for
// the visit, and the page says so.
"use strict";

const diary = require("./diary.js");
const diaryStore = require("./diary_store.js");
const words = require("./diary_words.js");

const FILE = "tavrin-diary.json";
const runsWord = (n) => n + (n === 1 ? " run" : " runs");
const folderWords = (folder) => (folder === "" ? "the files picked alone" : folder);

// deps: {view: diary_view's; opened: a promise of diary_store.best()'s
// {store, words}; constants(): tavrin_constants(); seconds(ms): the
// program's text of a gap's size (tavrin_seconds); now(): the time, ms
// since 1970; save(name, bytes)}. Returns {ran, show, done}.
function create({ view, opened, constants, seconds, now, save }) {
  let folder = null;  // the folder shown, once a run has been kept
  let store = null;
  // Each change waits for the one before, so that a Run and a Load in
  // quick succession are kept in the order they were made.
  let queue = opened.then(({ store: s, words: why }) => {
    store = s;
    if (why) view.showStorage(why);
  });
  const then = (step) => (queue = queue.then(step, step));

  // The store failed (full, or refused since it opened): the diary goes
  // on in memory, with what the store held.
  async function fellBack(e) {
    if (!(e instanceof diaryStore.StoreError)) throw e;
    const held = await store.runs(null).catch(() => []);
    store = diaryStore.memory();
    await store.load(held);
    view.showStorage(e.message);
  }

  async function kept(step) {
    try {
      return await step();
    } catch (e) {
      await fellBack(e);
      return step();
    }
  }

  async function show() {
    if (folder === null) return;
    const runs = await kept(() => store.runs(folder));
    view.showDiary(folderWords(folder), words.shown(runs, constants().circuits, seconds));
  }

  // After a run: result is the program's ({status, out, season}), name the
  // picked folder's. Resolves to the laps that changed since the folder's
  // last kept run (indices in season order), to be marked in the report.
  function ran(result, name) {
    const season = result.status === 0 && result.out.length > 0 ? JSON.parse(result.season) : null;
    if (season === null) {
      view.showChanges(null, null);
      return Promise.resolve([]);
    }
    return then(async () => {
      const run = diary.record(season, now(), name);
      const before = (await kept(() => store.runs(name))).filter((r) => r.time <= run.time).pop();
      await kept(() => store.add(run));
      folder = name;
      const changes = before ? words.changes(before, run, constants().circuits, seconds) : [];
      view.showChanges(before ? words.dayText(before.time) : null, changes.map((c) => c.text));
      await show();
      return changes.map((c) => c.lap);
    });
  }

  view.bindSave(() => then(async () => {
    const all = await kept(() => store.runs(null));
    save(FILE, new TextEncoder().encode(diary.fileText(all)));
    view.showSaid("Saved " + runsWord(all.length) + " as " + FILE + ".");
  }));

  view.bindLoad((file) => then(async () => {
    const large = diary.sizeRefusal(file.size);
    if (large) return view.showSaid(large);
    const K = constants();
    const read = diary.read(await file.text(), 2 * K.circuits.length, K.limits);
    if (read.refusal) return view.showSaid(read.refusal);
    const added = await kept(() => store.load(read.runs));
    view.showSaid("The diary file holds " + runsWord(read.runs.length) + "; " +
      (added === 0 ? "every one was kept already." : runsWord(added) + " added."));
    // With no run made yet, the folder of the file's newest run is shown.
    if (folder === null && read.runs.length) folder = read.runs.reduce((a, b) => (b.time > a.time ? b : a)).folder;
    await show();
  }));

  view.bindForget(() => then(async () => {
    if (folder === null) return view.showSaid("No run of this folder is kept.");
    const n = (await kept(() => store.runs(folder))).length;
    view.askForget("Forget the " + runsWord(n) + " of " + folderWords(folder) + " kept in this browser?");
  }));

  view.bindForgetSure(() => then(async () => {
    if (folder === null) return;
    await kept(() => store.forget(folder));
    view.showSaid("The diary of " + folderWords(folder) + " is forgotten.");
    view.showChanges(null, null);
    await show();
  }));

  return { ran, show: () => then(show), done: () => queue };
}

module.exports = { create, FILE };
