// The lap diary's flows: each run that wrote a report kept for the picked
// folder, what changed since the folder's last kept run named and marked,
// the diary of the folder shown, and Save, Load and Forget. Where the
// browser refuses the store, or it fills, the diary goes on in memory for
// the visit, and the page says so.
"use strict";

const diary = require("./diary.js");
const diaryStore = require("./diary_store.js");
const words = require("./diary_words.js");
const reportView = require("./report_view.js");
const { t } = require("./words.js");

const FILE = "tavrin-diary.json";
const runsWord = (n) => t("diary.runs", { n });
const folderWords = (folder) => (folder === "" ? t("diary.alone") : folder);

// deps: {view: diary_view's; report: the run view (its markLines);
// current(): the result whose report is shown; session: the pick's model
// (its files and handles name the folder); opened: a promise of
// diary_store.best()'s {store, words}; started: settled once the program
// has started, so that constants() is tavrin_constants();
// seconds(ms): the program's text of a gap's size (tavrin_seconds); now():
// the time, ms since 1970; save(name, bytes)}. Returns {after, refresh, done}.
function create({ view, report, current, session, opened, started, constants, seconds, now, save }) {
  let folder = null;  // the folder shown, once a run has been kept
  let store = null;
  // The runs of the folder shown, oldest first, as this tab kept and read
  // them: a Run reads no more from the store than it adds (another tab's
  // runs of the folder show once the folder is read again; the
  // benchmark's row "the same pick to the diary's view of its run").
  let cache = null;
  // Each change waits for the one before, so that a Run and a Load in
  // quick succession are kept in the order they were made.
  let queue = opened.then(({ store: s, words: why }) => {
    store = s;
    if (why) view.showStorage(why);
  });
  const then = (step) => (queue = queue.then(step, step));
  const newest = (runs) => runs.reduce((a, b) => (b.time > a.time ? b : a)).folder;

  // The store failed (full, or refused since it opened): the diary goes
  // on in memory, with what the store held.
  async function fellBack(e) {
    if (!(e instanceof diaryStore.StoreError)) throw e;
    const held = await store.runs(null).catch(() => []);
    store = diaryStore.memory();
    await store.load(held);
    view.showStorage(e.message);
  }

  async function stored(step) {
    try {
      return await step();
    } catch (e) {
      await fellBack(e);
      return step();
    }
  }

  // The folder's diary shown: its runs, read from the store unless given.
  async function show(runs = null) {
    if (folder === null) return;
    const all = runs || await stored(() => store.runs(folder));
    view.showDiary(folderWords(folder), words.shown(all, constants().circuits, seconds));
  }

  // After each run shown: result, the program's ({status, out, text,
  // season}; null when it showed no report); kept: a pick's or a Run's,
  // which is kept in the diary, with what changed since the folder's last
  // kept run named and its lines marked in the report (while it is shown).
  function after(result, kept) {
    const season = kept && result && result.out.length > 0 ? JSON.parse(result.season) : null;
    if (season === null) {
      view.showChanges(null, null);
      return then(() => {});
    }
    const name = diary.pickName(session.files, session.handles);
    return then(async () => {
      const run = diary.record(season, now(), name);
      const runs = cache && cache.folder === name ? cache.runs : await stored(() => store.runs(name));
      const before = runs.filter((r) => r.time <= run.time).pop();
      const added = await stored(() => store.add(run));
      const held = added ? diary.ofFolder(runs.concat(run), name) : runs;
      cache = { folder: name, runs: held };
      folder = name;
      const changes = before ? words.changes(before, run, constants().circuits, seconds) : [];
      view.showChanges(before ? words.dayText(before.time) : null, changes.map((c) => c.text));
      if (current() === result) {
        const lines = words.lapLines(result.text, reportView.circuitWidth(constants().columns));
        report.markLines(changes.map((c) => lines[c.lap]).filter((n) => n !== undefined));
      }
      await show(held);
    });
  }

  view.bindSave(() => then(async () => {
    const all = await stored(() => store.runs(null));
    save(FILE, new TextEncoder().encode(diary.fileText(all)));
    view.showSaid(t("diary.saved", { runs: runsWord(all.length), file: FILE }));
  }));

  view.bindLoad((file) => then(async () => {
    const large = diary.sizeRefusal(file.size);
    if (large) return view.showSaid(large);
    const K = constants();
    const read = diary.read(await file.text(), 2 * K.circuits.length, K.limits);
    if (read.refusal) return view.showSaid(read.refusal);
    const added = await stored(() => store.load(read.runs));
    cache = null;
    const runs = runsWord(read.runs.length);
    view.showSaid(added === 0 ? t("diary.loadedNone", { runs }) : t("diary.loaded", { runs, added: runsWord(added) }));
    // With no run made yet, the folder of the file's newest run is shown.
    if (folder === null && read.runs.length) folder = newest(read.runs);
    await show();
  }));

  view.bindForget(() => then(async () => {
    if (folder === null) return view.showSaid(t("diary.noneKept"));
    const n = (await stored(() => store.runs(folder))).length;
    view.askForget(t("diary.ask", { runs: runsWord(n), folder: folderWords(folder) }));
  }));

  view.bindForgetSure(() => then(async () => {
    if (folder === null) return;
    await stored(() => store.forget(folder));
    cache = null;
    view.showSaid(t("diary.forgotten", { folder: folderWords(folder) }));
    view.showChanges(null, null);
    await show();
  }));

  // The page opened: the diary read while the program starts, then the
  // diary of the folder run last shown, until a run.
  let all = [];
  then(async () => { all = await stored(() => store.runs(null)); });
  then(async () => {
    await started;
    if (folder !== null || all.length === 0) return;
    folder = newest(all);
    cache = { folder, runs: diary.ofFolder(all, folder) };
    all = [];
    await show(cache.runs);
  });
  // The diary shown again in the page's language, once it has changed.
  const refresh = () => then(() => (folder === null ? view.showNone() : show(cache && cache.folder === folder ? cache.runs : null)));
  return { after, refresh, done: () => queue };
}

module.exports = { create, FILE };
