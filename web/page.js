// The page around the program: it gathers the picked files and the
// options, runs the program's own main in a fresh WebAssembly instance
// with the argument vector the controls stand for, and shows and saves
// what the program wrote. Nothing is sent anywhere.
"use strict";

const cp437 = require("./cp437.js");
const session = require("./session.js");
const iniText = require("./ini_text.js");
const layout = require("./layout.js");
const args = require("./args.js");
const reportView = require("./report_view.js");
const picks = require("./picks.js");
const programs = require("./program.js");
const notes = require("./notes.js");
const addLapRules = require("./add_lap.js");
const runs = require("./runs.js");
const onDisk = require("./on_disk.js");
const iniMarks = require("./ini_marks.js");
const handles = require("./handles.js");
const { summary } = require("./summary.js");
const comparePage = require("./compare_page.js");

// The program, started once when the page loads (web/program.js).
const program = programs.create();
const info = program.ready.then(() => {
  const K = program.constants();
  state.K = K;
  state.session.names = K.names;
  const printer = $("printer");
  for (const p of K.printers) printer.add(new Option(notes.show(p.name) + " (" + notes.show(p.description) + ")", notes.show(p.name)), printer.options.length - 1);
  for (const c of K.circuits) $("lap-circuit").add(new Option(c.number + " " + notes.show(c.name), c.number));
});

const PRINTER_PAUSE_MS = 600;  // a printer choice applies once arrowing stops
const NOTE_PAUSE_MS = 300;     // the notes follow an edit once typing pauses
const $ = (id) => document.getElementById(id);

// The page's state, all of it. The controls' own values (the options, the
// printer, the editor's text) are read from the controls.
const state = {
  session: session.create(),  // the picked files and tavrin.ini, and the edit
  how: "files",      // how the files were picked: "folder" or "files"
  handles: null,     // the dropped handles a Run lists again, when the browser gave them
  sizes: new Map(),  // path -> size of the picked files, once asked
  picks: 0,          // picks begun; one that a later pick overtook ends unseen
  added: [],         // {option: "-r" | "-s", path}
  lastRun: null,     // {out, err, status, text}
  ready: false,      // runs start with the first pick or Run
  runs: runs.create(),  // the runs going on and due (web/runs.js)
  outcomes: null,    // the program's outcomes of the last run, or of the edit's notes
  scroll: false,     // the run's report is brought into view (after a pick or Run)
  spoken: { text: "", times: 0 },  // the status last spoken, and how many times in a row
  K: null,           // the program's constants (tavrin_constants), once read
  noteTimer: 0,      // the notes' run, due once typing pauses
  printerTimer: 0,   // the run of a printer choice, due once arrowing stops
  shownNotes: [],    // the line notes shown last, to tell the live region what changed
};

// ---- tavrin.ini ----

function showEditor(editor) {
  const area = $("ini");
  area.value = editor.value;
  area.readOnly = editor.readOnly;
  $("ini-large").textContent = editor.note || "";
  $("ini-large").hidden = editor.note === null;
  $("ini-kept").hidden = true;
}

// ---- picking files ----

// The picked tavrin.ini: read now when it is small enough to edit, else
// (or when it cannot be read) read by the runs as the program reads it.
async function pickedIni(name, file) {
  const bytes = file.size <= iniText.EDITABLE_MAX ? (await program.readWhole(file)).bytes : null;
  return session.iniOf(name, file, bytes);
}

// entries: [{path, file}]; number: the pick's number from beginPick. The
// files are laid out by name; the runs read what the program reads.
async function pick(entries, number, how, dropped = null) {
  const reading = "Reading " + entries.length + (entries.length === 1 ? " file\u2026" : " files\u2026");
  $("file-count").textContent = reading;
  showStatus(reading);
  const files = new Map(entries.map((e) => [e.path, e.file]));
  // The program's names and folder lay the files out.
  try {
    await info;
  } catch (e) {
    showStatus("The program could not run here: " + e);
    return;
  }
  const folder = layout.runFolder(files.keys(), state.K.names.data_folder);
  const name = session.iniNameIn(files, folder, state.K.names.ini);
  const picked = name === null ? null : await pickedIni(name, files.get(name));
  if (number !== state.picks) return;  // a later pick wins
  state.ready = true;
  // What Add a lap said was of the files before.
  $("lap-said").textContent = "";
  $("lap-anyway").hidden = true;
  state.how = how;
  state.handles = dropped;
  state.sizes = new Map();
  const { editor, kept } = session.pick(state.session, files, folder, picked);
  if (kept) {
    $("ini-kept-text").textContent = kept.text;
    $("ini-take").textContent = kept.take;
    $("ini-kept").hidden = false;
  } else {
    showEditor(editor);
  }
  state.added = state.added.filter((a) => files.has(a.path));
  showFiles();
  await run(true);
  const sizes = await picks.sizesOf(files);
  if (state.session.files === files) {
    state.sizes = sizes;
    showChoices();
  }
}

function beginPick() {
  state.picks += 1;
  return state.picks;
}

// The input is emptied, so that picking the same files again is a pick.
function fromInput(input, folder) {
  const entries = [...input.files].map((file) => ({
    path: folder && file.webkitRelativePath ? layout.withoutRoot(file.webkitRelativePath) : file.name,
    file,
  }));
  input.value = "";
  return entries;
}

async function entriesOfDrop(transfer) {
  const out = [];
  const walk = async (entry, prefix) => {
    if (entry.isFile) {
      const file = await new Promise((ok, fail) => entry.file(ok, fail));
      out.push({ path: prefix + entry.name, file });
    } else if (entry.isDirectory) {
      const reader = entry.createReader();
      for (;;) {
        const batch = await new Promise((ok, fail) => reader.readEntries(ok, fail));
        if (!batch.length) break;
        for (const child of batch) await walk(child, prefix + entry.name + "/");
      }
    }
  };
  const roots = [...transfer.items].map((i) => i.webkitGetAsEntry && i.webkitGetAsEntry()).filter(Boolean);
  // A browser that gives no entries gives the dropped files as they are.
  if (!roots.length) return [...transfer.files].map((file) => ({ path: file.name, file }));
  // One folder dropped: its contents are the working directory.
  if (roots.length === 1 && roots[0].isDirectory) {
    await walk(roots[0], "");
    return out.map((e) => ({ path: layout.withoutRoot(e.path), file: e.file }));
  }
  for (const root of roots) await walk(root, "");
  return out;
}

function showFiles() {
  const names = [...state.session.files.keys()].sort();
  $("file-count").textContent = names.length === 0 ? "No files picked."
    : names.length + (names.length === 1 ? " file picked." : " files picked.");
  $("run-folder").hidden = state.session.folder === "";
  $("run-folder").textContent = "tavrin runs in the folder " + state.session.folder +
    " (" + layout.dosPath(state.K.names.data_folder) + " at the DOS prompt), where its tavrin.ini and the names in it are found.";
  const list = $("file-list");
  list.textContent = "";
  for (const name of names) {
    const item = document.createElement("li");
    item.textContent = name;
    list.append(item);
  }
  $("file-details").hidden = names.length === 0;
  showChoices();
}

// The files to add with -r and -s: by name, and also by size once known.
function showChoices() {
  const select = $("add-file");
  const chosen = select.value;
  select.textContent = "";
  const { first, rest } = picks.addChoices(state.session.files, state.K, state.sizes);
  const group = (label, paths) => {
    if (!paths.length) return;
    const g = document.createElement("optgroup");
    g.label = label;
    for (const p of paths) g.append(new Option(p, p));
    select.append(g);
  };
  group("Lap records and setups", first);
  group("Other files", rest);
  const none = state.session.files.size === 0;
  if (none) select.add(new Option("(pick files first)", ""));
  else if (state.session.files.has(chosen)) select.value = chosen;
  for (const id of ["add-file", "add-r", "add-s"]) $(id).disabled = none;
  showAdded();
}

// ---- options ----

function controls() {
  const choice = $("printer").value;
  return {
    I: $("opt-I").checked,
    R: $("opt-R").checked,
    S: $("opt-S").checked,
    printer: choice === "" ? null : choice === "other" ? $("printer-name").value : choice,
    added: state.added,
  };
}

function showCommand() {
  $("command").textContent = args.commandLine(args.argvOf(controls()));
}

function showAdded() {
  const list = $("added");
  list.textContent = "";
  state.added.forEach((a, i) => {
    const item = document.createElement("li");
    item.append(a.option + " " + a.path);
    const remove = document.createElement("button");
    remove.type = "button";
    remove.textContent = "Remove";
    remove.setAttribute("aria-label", "Remove " + a.option + " " + a.path);
    remove.addEventListener("click", () => {
      state.added.splice(i, 1);
      showAdded();
      run();
    });
    item.append(remove);
    list.append(item);
  });
  showCommand();
}

// ---- the run ----

// The status, shown and spoken. A live region speaks only what changes,
// so words said again are counted: "Report ready. (2)" after a second run
// that ends as the first did.
function showStatus(text, more = "") {
  const spoken = state.spoken;
  $("status").textContent = text;
  const all = more ? text + " " + more : text;
  spoken.times = all === spoken.text ? spoken.times + 1 : 1;
  spoken.text = all;
  $("spoken-status").textContent = spoken.times === 1 ? all : all + " (" + spoken.times + ")";
}

// Each run reads the picked files afresh, as they are on disk now, and
// names those the browser can no longer read as they are.
async function runProgram(argv, files) {
  await info;
  return program.run(layout.plan(files, state.K.names.data_folder), argv);
}

// The files of a Run, with the picked tavrin.ini read again: the editor
// shows it as it is now unless it is edited. One the browser cannot read
// as it is now runs as the picked file, whose reads then say so. Returns
// {files, ini: {text, shown, relisted}}: the editor's text the run has,
// whether the editor showed tavrin.ini and whether the files were listed
// afresh, for the run's own notes.
async function filesOfRun() {
  const s = state.session;
  const of = () => ({ text: $("ini").value, shown: !$("ini").readOnly, relisted: state.handles !== null });
  if (state.handles) {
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
  showEditor(shown.editor);
  const again = of();
  return { files: session.filesOfRun(s, again.text), ini: again };
}

// The dropped folder listed again, its files as they are now.
async function relist() {
  const entries = await handles.entriesOf(state.handles).catch(() => []);
  const files = new Map(entries.map((e) => [e.path, e.file]));
  await info;
  const folder = layout.runFolder(files.keys(), state.K.names.data_folder);
  const name = session.iniNameIn(files, folder, state.K.names.ini);
  const picked = name === null ? null : await pickedIni(name, files.get(name));
  const shown = session.relist(state.session, files, folder, picked);
  if (shown) showEditor(shown.editor);
  // The options stay: a file of -r or -s gone since is not found, as natively.
  showFiles();
}

// A run that met files changed since the pick shows no report, and says
// which files, with the pick to make again.
function showChanged(paths) {
  const words = onDisk.changedWords(paths, state.how, state.session.files.size);
  state.lastRun = null;
  $("report-box").hidden = true;
  $("messages").hidden = true;
  $("notes").hidden = true;
  $("pick-hint").hidden = true;
  $("printer-note").hidden = true;
  // Nor anything else the run before said of its report and lines.
  for (const id of ["run-details", "codes-note", "ini-unread"]) $(id).hidden = true;
  $("copied").textContent = "";
  for (const id of ["save-report", "copy-report", "save-prn", "print"]) $(id).disabled = true;
  $("changed-text").textContent = words.note;
  $("pick-again").textContent = words.button;
  $("changed").hidden = false;
  showStatus(words.status);
  comparison.update();
}

// The report's lines, each with its circuit's columns in a span that
// stays in view while the report scrolls sideways.
function showReport(text) {
  const report = $("report");
  report.textContent = "";
  const width = reportView.circuitWidth(state.K.columns);
  for (const line of text.split(/(?<=\n)/)) {
    const head = document.createElement("span");
    head.className = "circuit";
    head.textContent = line.replace(/\n$/, "").slice(0, width);
    report.append(head, line.slice(head.textContent.length));
  }
}

// The ruler holds the names of the columns on a circuit's first line;
// "What the columns are" lists them all.
function showRuler(c) {
  const { head, rest, list } = reportView.ruler(state.K.columns, !c.S, !c.R);
  const piece = (p) => typeof p === "string" ? p : Object.assign(document.createElement("span"), { textContent: p.label, title: p.title });
  const ruler = $("ruler");
  ruler.textContent = "";
  ruler.append(Object.assign(document.createElement("span"), { className: "circuit" }), ...rest.map(piece));
  ruler.firstChild.append(...head.map(piece));
  const items = $("column-list");
  items.textContent = "";
  for (const text of list) items.append(Object.assign(document.createElement("li"), { textContent: text }));
}

// The notes of a run, shown; returns their summary for the live region.
// c, ini: the run's own options and tavrin.ini text (filesOfRun's).
function showNotes(o, c, ini) {
  const n = iniMarks.notesOfRun(o, { ...ini, noRecords: c.R }, state.K, [...state.session.files.keys()]);
  $("ini-mark").hidden = !iniMarks.hasMark(ini.text);
  const said = summary(state.shownNotes, n.lines, n.files);
  state.shownNotes = n.lines;
  const list = $("note-list");
  list.textContent = "";
  for (const note of n.lines) {
    const item = document.createElement("li");
    item.textContent = note.text;
    list.append(item);
  }
  const files = $("file-notes");
  files.textContent = "";
  for (const text of n.files) files.append(Object.assign(document.createElement("li"), { textContent: text }));
  $("notes-count").textContent = notes.notesHeading(n);
  $("notes").hidden = n.lines.length + n.files.length === 0;
  list.hidden = n.lines.length === 0;
  const unread = $("ini-unread");
  unread.hidden = n.unread === null;
  if (n.unread) {
    unread.textContent = n.unread.text + " ";
    for (const line of n.unread.lines) unread.append(Object.assign(document.createElement("code"), { textContent: line }), " ");
    if (n.unread.more) unread.append("\u2026");
  }
  return said;
}

function showResult(result, c, ini) {
  if (result.changed.length) return showChanged(result.changed.sort());
  $("changed").hidden = true;
  const o = JSON.parse(result.outcomes);
  const { text, codes } = reportView.reportText(result.out, state.K.printer_code);
  result.text = text;
  state.lastRun = result;
  showReport(text);
  $("report-box").hidden = text === "";
  // Bytes of a lap records file that are no text may hold ESC too.
  $("codes-note").hidden = codes === 0 || c.printer === null;
  showRuler(c);
  const messages = $("messages");
  messages.hidden = result.err.length === 0;
  messages.textContent = cp437.decodeMessages(result.err);
  const end = notes.endWords(result.status, o, state.K, state.session.files, state.picks > 0);
  $("exit-status").textContent = end.exit;
  $("run-details").hidden = false;
  $("printer-note").hidden = end.printer === null;
  if (end.printer !== null) $("printer-note").textContent = end.printer;
  const hint = $("pick-hint");
  hint.hidden = end.hint === null;
  if (end.hint !== null) hint.textContent = end.hint;
  const report = result.out.length > 0;
  for (const id of ["save-report", "copy-report", "save-prn", "print"]) $(id).disabled = !report;
  $("copied").textContent = "";
  $("print-title").textContent = notes.printTitle(new Date().toISOString().slice(0, 10), [...state.session.files.keys()].sort());
  showStatus(end.status, showNotes(o, c, ini));
  state.outcomes = o;
  comparison.update();
  // On a narrow screen the report, or the first message, may be far above.
  if (state.scroll) {
    state.scroll = false;
    // The first message, with the report below it.
    const target = $("status");
    const top = target.getBoundingClientRect().top;
    const below = text ? $("report-box").getBoundingClientRect().top : top;
    if (top < 0 || below > innerHeight - 40) target.scrollIntoView({ block: "start" });
  }
}

// The outcomes of a run of the editor holding `text`, not shown; null when
// it met files changed since the pick, which are then shown.
async function dryRun(text, c) {
  const files = session.filesOfRun({ ...state.session, edited: true }, text);
  const result = await runProgram(args.argvOf(c), files);
  if (!result.changed.length) return JSON.parse(result.outcomes);
  showChanged(result.changed.sort());
  $("lap-said").textContent = onDisk.changedWords(result.changed, state.how, state.session.files.size).lap;
  return null;
}

// The run of the controls and the editor's text, shown. A call while a
// run goes on is served by the run after it, and ends when that one does.
async function run(scroll) {
  if (scroll === true) state.scroll = true;
  showCommand();
  clearTimeout(state.noteTimer);
  if (!state.ready) return;
  const prepare = () => {
    const c = controls();
    if ($("printer").value === "other" && c.printer === "") {
      showStatus("Type the printer's name, then press Enter.");
      return null;
    }
    return async () => {
      $("report-section").setAttribute("aria-busy", "true");
      try {
        await info;
        const { files, ini } = await filesOfRun();
        showResult(await runProgram(args.argvOf(c), files), c, ini);
      } catch (e) {
        showStatus("The program could not run here: " + e);
      }
    };
  };
  const ended = (more) => { if (!more) $("report-section").setAttribute("aria-busy", "false"); };
  return runs.request(state.runs, prepare, run, ended);
}

// ---- Add a lap ----

// anyway: the player has been told what the line will do, and adds it.
async function addLap(anyway) {
  await info;
  const K = state.K;
  const said = $("lap-said");
  $("lap-anyway").hidden = true;
  const lap = { circuit: $("lap-circuit").value, kind: $("lap-kind").value,
    time: $("lap-time").value.trim(), holder: $("lap-holder").value, team: $("lap-team").value };
  // The trial runs take the options as they are now, all of them.
  const c = controls();
  const told = await addLapRules.tryLap(lap, anyway, {
    K, checkCheat: (text) => program.checkCheatLine(text), text: () => $("ini").value, readOnly: $("ini").readOnly,
    dryRun: (text) => { state.ready = true; return dryRun(text, c); }, records: (o) => addLapRules.recordsName(o, state.session.files, state.session.folder, K),
    noRecords: c.R, noIni: c.I,
    write: (text) => { $("ini").value = text; state.session.edited = true; },
  });
  if (told.said !== null) said.textContent = told.said;
  $("lap-anyway").hidden = !told.anyway;
  if (!told.placed) return;
  await run(false);
  // No note when the run met files changed since the pick.
  const note = state.lastRun && notes.noteOf(notes.runNotes(state.outcomes, K, true, c.R), told.placed.number);
  said.textContent = addLapRules.addedWords(told.placed, note, c.I);
}

function save(name, bytes) {
  const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

// The clipboard API where the browser allows it from a file on disk, else
// the older copy of a selection.
async function copyText(text) {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch (e) {
    const area = document.createElement("textarea");
    area.value = text;
    document.body.append(area);
    area.select();
    const done = document.execCommand("copy");
    area.remove();
    return done;
  }
}

// ---- wiring ----

$("pick-folder").addEventListener("change", (e) => pick(fromInput(e.target, true), beginPick(), "folder"));
$("pick-files").addEventListener("change", (e) => pick(fromInput(e.target, false), beginPick(), "files"));
// The same picker again; a pick cancelled leaves the page as it was.
$("pick-again").addEventListener("click", () => $(state.how === "folder" ? "pick-folder" : "pick-files").click());
if (!("webkitdirectory" in document.createElement("input"))) {
  $("folder-picker").hidden = true;
  $("no-folders").hidden = false;
}
const zone = $("drop-zone");
zone.addEventListener("dragover", (e) => { e.preventDefault(); zone.classList.add("over"); });
zone.addEventListener("dragleave", () => zone.classList.remove("over"));
zone.addEventListener("drop", async (e) => {
  e.preventDefault();
  zone.classList.remove("over");
  const number = beginPick();
  // The dropped files as they are when the browser cannot walk its entries
  // (WebKit's file() fails for a dropped file that lies on no disk).
  const dropped = [...e.dataTransfer.files].map((file) => ({ path: file.name, file }));
  // Chromium's handles, asked for while the drop lasts, let a Run list the
  // files again; the entries are walked where there are none.
  const asked = [...e.dataTransfer.items].map((i) => (i.kind === "file" && i.getAsFileSystemHandle ? i.getAsFileSystemHandle() : null));
  const walked = entriesOfDrop(e.dataTransfer).catch(() => dropped);
  const got = asked.length && !asked.includes(null) ? await Promise.all(asked).catch(() => []) : [];
  if (got.length && got.every(Boolean)) pick(await handles.entriesOf(got), number, "files", got);
  else pick(await walked, number, "files");
});
zone.addEventListener("click", () => $("pick-files").click());
for (const id of ["opt-I", "opt-R", "opt-S"]) $(id).addEventListener("change", run);
$("printer").addEventListener("change", () => {
  $("printer-other").hidden = $("printer").value !== "other";
  showCommand();
  clearTimeout(state.printerTimer);
  state.printerTimer = setTimeout(run, PRINTER_PAUSE_MS);
});
$("printer-name").addEventListener("change", run);
$("printer-name").addEventListener("input", showCommand);
const addFile = (option) => {
  const path = $("add-file").value;
  if (!path) return;
  state.added.push({ option, path });
  showAdded();
  run();
};
$("add-r").addEventListener("click", () => addFile("-r"));
$("add-s").addEventListener("click", () => addFile("-s"));
$("ini").addEventListener("input", () => {
  state.session.edited = true;
  clearTimeout(state.noteTimer);
  // The edit runs once typing pauses: its report, status and notes together.
  if (state.ready) state.noteTimer = setTimeout(() => run(false), NOTE_PAUSE_MS);
});
$("ini").addEventListener("keydown", (e) => {
  if (e.key === "Enter" && (e.ctrlKey || e.metaKey)) { e.preventDefault(); state.ready = true; run(); }
});
$("remove-mark").addEventListener("click", () => {
  const area = $("ini");
  area.value = iniMarks.withoutMark(area.value);
  state.session.edited = true;
  $("ini-mark").hidden = true;
  area.focus();
  run();
});
$("ini-take").addEventListener("click", () => {
  showEditor(session.take(state.session));
  $("ini").focus();
  run();
});
$("run").addEventListener("click", () => { state.ready = true; run(true); });
$("add-lap").addEventListener("click", () => {
  const form = $("lap-form");
  form.hidden = !form.hidden;
  $("add-lap").setAttribute("aria-expanded", String(!form.hidden));
  if (!form.hidden) $("lap-circuit").focus();
});
$("lap-form").addEventListener("submit", (e) => {
  e.preventDefault();
  addLap(false).catch((err) => { $("lap-said").textContent = "Not added: " + err; });
});
$("lap-anyway").addEventListener("click", () => addLap(true).catch((err) => { $("lap-said").textContent = "Not added: " + err; }));
// A change of the lap takes back the offer to add it anyway.
$("lap-form").addEventListener("input", () => { $("lap-anyway").hidden = true; });
$("lap-form").addEventListener("keydown", (e) => {
  if (e.key !== "Escape") return;
  e.preventDefault();
  $("lap-form").hidden = true;
  $("add-lap").setAttribute("aria-expanded", "false");
  $("add-lap").focus();
});
$("save-ini").addEventListener("click", () => state.K && save(state.K.names.ini, session.iniBytes(state.session, $("ini").value) || new Uint8Array(0)));
$("save-report").addEventListener("click", () => state.lastRun && save("report.txt", new TextEncoder().encode(state.lastRun.text)));
$("save-prn").addEventListener("click", () => state.lastRun && save("report.prn", state.lastRun.out));
$("copy-report").addEventListener("click", async () => {
  if (!state.lastRun) return;
  $("copied").textContent = await copyText(state.lastRun.text) ? "Copied." : "The browser did not copy: select the report and copy it.";
});
$("print").addEventListener("click", () => window.print());
// The comparison with another player: their files run in instances and
// with reads of their own, and follow each of the player's own runs.
const comparison = comparePage.wire({
  run: async (files, argvOf) => { await info; return program.run(layout.plan(files, state.K.names.data_folder), argvOf(state.K)); },
  constants: () => state.K,
  seconds: (ms) => program.seconds(ms),
  mine: () => ({ season: state.lastRun ? JSON.parse(state.lastRun.season) : null, names: [...state.session.files.keys()],
    waiting: !$("changed").hidden }),
  entries: fromInput,
  save,
});
showCommand();
