// The pick's flow: the files picked, dropped or listed again laid out by
// the program's names, their tavrin.ini put into the editor, the files
// shown and run; the files of each Run read again as they are on disk
// now; the files added with -r and -s.
"use strict";

const handles = require("./handles.js");
const iniText = require("./ini_text.js");
const layout = require("./layout.js");
const notes = require("./notes.js");
const picks = require("./picks.js");
const session = require("./session.js");
const { t } = require("./words.js");

// deps: {program; started (as for the run controller); session: the
// model; views: {files, editor, run, lap}; run: the run controller's {run,
// showStatus, showCommand}; folders: where the folder picked by its handle
// is kept for the next visit (web/folder_store.js's {keep, kept})}.
// Returns {filesOfRun}.
function create({ program, started, session: s, views, run, folders }) {
  const { files: view, editor } = views;
  const K = () => program.constants();

  // The picked tavrin.ini: read now when it is small enough to edit, else
  // (or when it cannot be read) read by the runs as the program reads it.
  async function pickedIni(files, folder) {
    const name = session.iniNameIn(files, folder, K().names.ini);
    if (name === null) return null;
    const file = files.get(name);
    const bytes = file.size <= iniText.EDITABLE_MAX ? (await program.readWhole(file)).bytes : null;
    return session.iniOf(name, file, bytes);
  }

  // The name of the folder kept from a visit before, offered to open
  // again, or null.
  let kept = null;
  function showAgain(name) {
    kept = name;
    view.showAgain(name);
  }

  function showAdded() {
    view.showAdded(s.added);
    run.showCommand();
  }

  // The files to add with -r and -s: by name, and also by size once known.
  function showChoices() {
    view.showChoices(picks.addChoices(s.files, K(), s.sizes), s.files.size === 0);
    showAdded();
  }

  function showFiles() {
    view.showFiles([...s.files.keys()].sort(), s.folder, layout.dosPath(K().names.data_folder));
    showChoices();
  }

  // entries: [{path, file}]; number: the pick's number (session.beginPick).
  // The files are laid out by name; the runs read what the program reads.
  async function pick(entries, number, how, dropped = null) {
    const reading = () => t("files.reading", { n: entries.length });
    view.showReading(reading());
    run.showStatus(reading);
    const files = new Map(entries.map((e) => [e.path, e.file]));
    // The program's names and folder lay the files out.
    try {
      await started;
    } catch (e) {
      run.showStatus(notes.cannotRun(e));
      return;
    }
    const folder = layout.runFolder(files.keys(), K().names.data_folder);
    const picked = await pickedIni(files, folder);
    const shown = session.took(s, number, files, folder, picked, how, dropped);
    if (!shown) return;  // a later pick wins
    // What Add a lap said was of the files before.
    views.lap.say("");
    views.lap.showAnyway(false);
    if (shown.kept) editor.showKept(shown.kept);
    else editor.showEditor(shown.editor);
    showFiles();
    await run.run(true, true);
    const sizes = await picks.sizesOf(files);
    if (session.sized(s, files, sizes)) showChoices();
  }

  // The dropped folder listed again, its files as they are now, unless a
  // pick begun meanwhile has taken its place.
  async function relist() {
    const number = s.picks;
    const entries = await handles.entriesOf(s.handles).catch(() => []);
    const files = new Map(entries.map((e) => [e.path, e.file]));
    await started;
    const folder = layout.runFolder(files.keys(), K().names.data_folder);
    const shown = session.relist(s, files, folder, await pickedIni(files, folder), number);
    if (shown && shown.stale) return;
    if (shown) editor.showEditor(shown.editor);
    // The options stay: a file of -r or -s gone since is not found, as natively.
    showFiles();
  }

  // The files of a Run, with the picked tavrin.ini read again: the editor
  // shows it as it is now unless it is edited. One the browser cannot read
  // as it is now runs as the picked file, whose reads then say so. Returns
  // {files, ini: {text, shown, relisted}}: the editor's text the run has,
  // whether the editor showed tavrin.ini and whether the files were listed
  // afresh, for the run's own notes.
  async function filesOfRun() {
    const of = () => ({ text: editor.text(), shown: !editor.readOnly(), relisted: s.handles !== null });
    if (s.handles) {
      await relist();
      const ini = of();
      return { files: session.filesOfRun(s, ini.text), ini };
    }
    const ini = of();
    const files = session.filesOfRun(s, ini.text);
    const p = s.picked;
    if (!p || !(p.file instanceof Blob) || p.size > iniText.EDITABLE_MAX || s.edited) return { files, ini };
    const now = await program.readWhole(p.file);
    if (now.changed) return { files: files.set(p.name, p.file), ini };
    const shown = session.reread(s, now.bytes);
    if (!shown) return { files, ini };
    editor.showEditor(shown.editor);
    const again = of();
    return { files: session.filesOfRun(s, again.text), ini: again };
  }

  // A folder by its handle (the folder button's, where the browser lends
  // one, or the one kept from a visit before): listed now and again at
  // each Run, as a dropped folder is, and kept for the next visit.
  async function pickDirectory(handle) {
    const number = session.beginPick(s);
    showAgain(null);
    folders.keep(handle);
    pick(await handles.entriesOf([handle]).catch(() => []), number, "folder", [handle]);
  }
  view.bindDirectory(pickDirectory);
  folders.kept().then((handle) => {
    if (!handle || s.picks > 0) return;
    showAgain(handle.name);
    view.bindAgain(async () => {
      if (await handles.readable(handle)) return pickDirectory(handle);
      showAgain(null);
      run.showStatus(() => t("files.notAgain", { name: handle.name }));
    });
  });
  view.bindPick((list, how) => pick(handles.ofInput(list, how === "folder"), session.beginPick(s), how));
  view.bindDrop(async (transfer) => {
    const number = session.beginPick(s);
    const { entries, handles: got } = await handles.ofDrop(transfer);
    pick(entries, number, "files", got);
  });
  // The same picker again; a pick cancelled leaves the page as it was.
  views.run.bindPickAgain(() => view.openPicker(s.how));
  view.bindAdd((option, path) => {
    session.add(s, option, path);
    showAdded();
    run.run();
  });
  view.bindRemove((at) => {
    session.remove(s, at);
    showAdded();
    run.run();
  });
  // showWords: the picked files, the folder to open again and what the
  // editor says, shown again in a language chosen since.
  function showWords() {
    showFiles();
    view.showAgain(kept);
    editor.showWords(session.words(s));
  }
  return { filesOfRun, showFiles, showWords };
}

module.exports = { create };
