// The page around the program: it gathers the picked files and the
// options, runs the program's own main in a fresh WebAssembly instance
// with the argument vector the controls stand for, and shows and saves
// what the program wrote. Nothing is sent anywhere.
"use strict";

const cp437 = require("./cp437.js");
const iniText = require("./ini_text.js");
const layout = require("./layout.js");
const args = require("./args.js");
const reportView = require("./report_view.js");
const picks = require("./picks.js");
const { newReads, runTavrin } = require("./run.js");

// The program, compiled once when the page loads; each run instantiates
// it afresh, so no state passes from one run to the next.
const compiled = WebAssembly.compile(Uint8Array.from(atob("@WASM_BASE64@"), (c) => c.charCodeAt(0)));
// One run when the page loads, so that a pick's runs are not the first
// of the module's code: the example's pick to report took 40 ms without
// it, 35 ms with it (bench/web_timing.js, three medians of 15 fresh loads
// each).
compiled.then((program) => runTavrin(createTavrin, program, [], ["-I", "-R", "-S"])).catch(() => {});

const PRINTER_PAUSE_MS = 600;  // a printer choice applies once arrowing stops
const $ = (id) => document.getElementById(id);

const state = {
  files: new Map(),  // path below the picked folder -> its File
  reads: newReads(), // what the picked files have given so far
  folder: "",        // where tavrin runs: layout.runFolder of the files
  sizes: new Map(),  // path -> size of the picked files, once asked
  picks: 0,          // picks begun; one that a later pick overtook ends unseen
  picked: null,      // the picked tavrin.ini: {name, bytes, editable, file, size}
  nextPicked: null,  // the one a pick brought while an edit was kept
  base: null,        // the bytes the editor's text was decoded from
  edited: false,     // the player changed the editor's text
  added: [],         // {option: "-r" | "-s", path}
  lastRun: null,     // {out, err, status, text}
  ready: false,      // runs start with the first pick or Run
  running: null,     // {again}: a run is going on, and another is due after it
  runs: 0,           // runs finished
};

// ---- tavrin.ini ----

// The bytes of tavrin.ini for a run, or null for none.
function iniBytes() {
  if (!state.edited) return state.picked ? state.picked.bytes || state.picked.file : null;
  const text = $("ini").value;
  if (!state.picked && text === "") return null;
  return iniText.encodeEdit(state.base, text);
}

function iniName() {
  return state.picked ? state.picked.name : layout.inRunFolder(state.folder, "tavrin.ini");
}

function loadEditor(picked) {
  const area = $("ini");
  state.edited = false;
  state.base = null;
  area.readOnly = false;
  $("ini-large").hidden = true;
  $("ini-kept").hidden = true;
  if (picked && !picked.editable) {
    area.value = "";
    area.readOnly = true;
    const large = picked.size > iniText.EDITABLE_MAX;
    $("ini-large").textContent = "The picked " + picked.name + " (" + picked.size.toLocaleString("en") +
      " bytes) is " + (large ? "too large" : picked.bytes ? "not text" : "not readable") +
      " to edit here: it runs unchanged, and it is not shown.";
    $("ini-large").hidden = false;
  } else if (picked) {
    area.value = cp437.decode(picked.bytes);
    state.base = picked.bytes;
  } else {
    area.value = "";
  }
  showUnread();
}

// The lines after the one where the program stops reading, shown as not
// read, with the reason.
function showUnread() {
  const note = $("ini-unread");
  const bytes = state.picked && !state.picked.editable && !state.edited ? null : iniBytes();
  const stop = bytes ? iniText.readingStops(bytes) : null;
  const lines = $("ini").value.split("\n");
  const after = stop ? lines.slice(stop.line + 1).filter((l) => l !== "") : [];
  if (!stop || after.length === 0) { note.hidden = true; return; }
  const why = {
    empty: "is empty, and an empty line ends tavrin.ini",
    zero: "starts with a zero byte (\u2400), which tavrin takes as an empty line",
    piece: "is read in pieces of 255 characters and its last piece is empty, which ends tavrin.ini",
  }[stop.reason];
  note.textContent = "Not read: line " + (stop.line + 1) + " " + why + ", so " +
    (after.length === 1 ? "this line after it is" : "these " + after.length + " lines after it are") +
    " ignored: ";
  for (const line of after.slice(0, 3)) {
    const code = document.createElement("code");
    code.textContent = line;
    note.append(code, " ");
  }
  if (after.length > 3) note.append("\u2026");
  note.hidden = false;
}

// ---- picking files ----

// The picked tavrin.ini: read now when it is small enough to edit, else
// (or when it cannot be read) read by the runs as the program reads it.
async function pickedIni(name, file) {
  let bytes = null;
  if (file.size <= iniText.EDITABLE_MAX) {
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (e) {
      bytes = null;
    }
  }
  return { name, file, size: file.size, bytes, editable: bytes !== null && iniText.isEditable(bytes) };
}

// entries: [{path, file}]; number: the pick's number from beginPick. The
// files are laid out by name; the runs read what the program reads.
async function pick(entries, number) {
  const reading = "Reading " + entries.length + (entries.length === 1 ? " file\u2026" : " files\u2026");
  $("file-count").textContent = reading;
  $("status").textContent = reading;
  const files = new Map(entries.map((e) => [e.path, e.file]));
  const folder = layout.runFolder(files.keys());
  const name = layout.findWithoutCase(layout.namesIn(files.keys(), folder), layout.inRunFolder(folder, "tavrin.ini"));
  const picked = name === null ? null : await pickedIni(name, files.get(name));
  if (number !== state.picks) return;  // a later pick wins
  state.ready = true;
  state.files = files;
  state.reads = newReads();
  state.folder = folder;
  state.sizes = new Map();
  if (state.edited) {
    // An edit is never dropped by a pick: it stays, and runs, until the
    // player takes the picked tavrin.ini in its place.
    state.picked = picked ? { ...picked, editable: true } : null;
    $("ini-kept-text").textContent = "Your edit of tavrin.ini is kept and used" +
      (picked ? " in place of the picked " + picked.name + "." : "; the picked files hold no tavrin.ini.");
    $("ini-take").textContent = picked ? "Take the picked " + picked.name : "Drop the edit";
    $("ini-kept").hidden = false;
    state.nextPicked = picked;
  } else {
    state.picked = picked;
    loadEditor(picked);
  }
  state.added = state.added.filter((a) => files.has(a.path));
  showFiles();
  await run();
  const sizes = await picks.sizesOf(files);
  if (state.files === files) {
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
  const names = [...state.files.keys()].sort();
  $("file-count").textContent = names.length === 0 ? "No files picked."
    : names.length + (names.length === 1 ? " file picked." : " files picked.");
  $("run-folder").hidden = state.folder === "";
  $("run-folder").textContent = "tavrin runs in the folder " + state.folder +
    " (C:\\F1GP at the DOS prompt), where its tavrin.ini and the names in it are found.";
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
  const { first, rest } = picks.addChoices(state.files, state.sizes);
  const group = (label, paths) => {
    if (!paths.length) return;
    const g = document.createElement("optgroup");
    g.label = label;
    for (const p of paths) g.append(new Option(p, p));
    select.append(g);
  };
  group("Lap records and setups", first);
  group("Other files", rest);
  const none = state.files.size === 0;
  if (none) select.add(new Option("(pick files first)", ""));
  else if (state.files.has(chosen)) select.value = chosen;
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

async function runProgram(argv, files) {
  return runTavrin(createTavrin, await compiled, layout.plan(files), argv, state.reads);
}

// The picked files with tavrin.ini as the run has it.
function filesOfRun() {
  const files = new Map(state.files);
  if (state.picked) files.delete(state.picked.name);
  const ini = iniBytes();
  if (ini) files.set(iniName(), ini);
  return files;
}

function showRuler(c) {
  const ruler = $("ruler");
  ruler.textContent = "";
  const list = $("column-list");
  list.textContent = "";
  let at = 1;
  for (const { column, label, title } of reportView.columns(!c.S, !c.R)) {
    const span = document.createElement("span");
    span.textContent = label;
    span.title = title;
    ruler.append(" ".repeat(Math.max(column - at, 0)), span);
    at = Math.max(column, at) + label.length;
    const item = document.createElement("li");
    item.textContent = label + " (from column " + column + "): " + title + ".";
    list.append(item);
  }
}

function showResult(result, c) {
  const { text, codes } = reportView.reportText(result.out);
  result.text = text;
  state.lastRun = result;
  $("report").textContent = text;
  $("report-box").hidden = text === "";
  $("codes-note").hidden = codes === 0;
  showRuler(c);
  const messages = $("messages");
  messages.hidden = result.err.length === 0;
  messages.textContent = cp437.decodeMessages(result.err);
  $("status").textContent = "Exit status " + result.status +
    (result.status === 0 ? ": the report was written." : ": no report.");
  const usage = messages.textContent.includes("Usage: ");
  const hint = $("pick-hint");
  hint.hidden = !(result.status === 1 && !usage);
  if (!hint.hidden) {
    const found = [...state.files].filter(([p, f]) => picks.isSimulationFile(p, f.size)).length;
    hint.textContent = picks.pickHint(state.files.size, found, state.picks > 0);
  }
  const report = result.out.length > 0;
  for (const id of ["save-report", "copy-report", "save-prn", "print"]) $(id).disabled = !report;
  $("copied").textContent = "";
}

async function run() {
  showCommand();
  showUnread();
  if (!state.ready) return;
  if (state.running) { state.running.again = true; return; }
  const c = controls();
  if ($("printer").value === "other" && c.printer === "") {
    $("status").textContent = "Type the printer's name, then press Enter.";
    return;
  }
  state.running = { again: false };
  $("report-section").setAttribute("aria-busy", "true");
  try {
    showResult(await runProgram(args.argvOf(c), filesOfRun()), c);
  } catch (e) {
    $("status").textContent = "The program could not run here: " + e;
  } finally {
    const again = state.running.again;
    state.running = null;
    state.runs += 1;
    // The runs finished, on the report: what the browser tests wait on.
    $("report-section").dataset.runs = state.runs;
    if (again) run();
    else $("report-section").setAttribute("aria-busy", "false");
  }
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

$("pick-folder").addEventListener("change", (e) => pick(fromInput(e.target, true), beginPick()));
$("pick-files").addEventListener("change", (e) => pick(fromInput(e.target, false), beginPick()));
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
  pick(await entriesOfDrop(e.dataTransfer).catch(() => dropped), number);
});
zone.addEventListener("click", () => $("pick-files").click());
for (const id of ["opt-I", "opt-R", "opt-S"]) $(id).addEventListener("change", run);
let printerTimer = 0;
$("printer").addEventListener("change", () => {
  $("printer-other").hidden = $("printer").value !== "other";
  showCommand();
  clearTimeout(printerTimer);
  printerTimer = setTimeout(run, PRINTER_PAUSE_MS);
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
  state.edited = true;
  showUnread();
});
$("ini").addEventListener("keydown", (e) => {
  if (e.key === "Enter" && (e.ctrlKey || e.metaKey)) { e.preventDefault(); state.ready = true; run(); }
});
$("ini-take").addEventListener("click", () => {
  state.picked = state.nextPicked;
  loadEditor(state.picked);
  $("ini").focus();
  run();
});
$("run").addEventListener("click", () => { state.ready = true; run(); });
$("save-ini").addEventListener("click", () => save("tavrin.ini", iniBytes() || new Uint8Array(0)));
$("save-report").addEventListener("click", () => state.lastRun && save("report.txt", new TextEncoder().encode(state.lastRun.text)));
$("save-prn").addEventListener("click", () => state.lastRun && save("report.prn", state.lastRun.out));
$("copy-report").addEventListener("click", async () => {
  if (!state.lastRun) return;
  $("copied").textContent = await copyText(state.lastRun.text) ? "Copied." : "The browser did not copy: select the report and copy it.";
});
$("print").addEventListener("click", () => window.print());
showCommand();
