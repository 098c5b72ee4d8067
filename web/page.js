// The page around the program: it gathers the picked files and the
// options, runs the program's own main in a fresh WebAssembly instance
// with the argument vector the controls stand for, and shows and saves
// what the program wrote. Nothing is sent anywhere.
"use strict";

(function () {
  // The DOS code page 437, in which the simulation's files hold names:
  // the glyphs of bytes 0x80 to 0xFF, and of the control bytes 0x01 to
  // 0x1F, as DOS shows them.
  const HIGH = "\u00c7\u00fc\u00e9\u00e2\u00e4\u00e0\u00e5\u00e7\u00ea\u00eb\u00e8\u00ef\u00ee\u00ec\u00c4\u00c5\u00c9\u00e6\u00c6\u00f4\u00f6\u00f2\u00fb\u00f9\u00ff\u00d6\u00dc\u00a2\u00a3\u00a5\u20a7\u0192\u00e1\u00ed\u00f3\u00fa\u00f1\u00d1\u00aa\u00ba\u00bf\u2310\u00ac\u00bd\u00bc\u00a1\u00ab\u00bb\u2591\u2592\u2593\u2502\u2524\u2561\u2562\u2556\u2555\u2563\u2551\u2557\u255d\u255c\u255b\u2510\u2514\u2534\u252c\u251c\u2500\u253c\u255e\u255f\u255a\u2554\u2569\u2566\u2560\u2550\u256c\u2567\u2568\u2564\u2565\u2559\u2558\u2552\u2553\u256b\u256a\u2518\u250c\u2588\u2584\u258c\u2590\u2580\u03b1\u00df\u0393\u03c0\u03a3\u03c3\u00b5\u03c4\u03a6\u0398\u03a9\u03b4\u221e\u03c6\u03b5\u2229\u2261\u00b1\u2265\u2264\u2320\u2321\u00f7\u2248\u00b0\u2219\u00b7\u221a\u207f\u00b2\u25a0\u00a0";
  const LOW = "\u263a\u263b\u2665\u2666\u2663\u2660\u2022\u25d8\u25cb\u25d9\u2642\u2640\u266a\u266b\u263c\u25ba\u25c4\u2195\u203c\u00b6\u00a7\u25ac\u21a8\u2191\u2193\u2192\u2190\u221f\u2194\u25b2\u25bc";

  // The program, compiled once when the page loads; each run instantiates
  // it afresh.
  const WASM_HEX = "@WASM_HEX@";
  const compiled = (() => {
    const bytes = new Uint8Array(WASM_HEX.length / 2);
    for (let i = 0; i < bytes.length; ++i) bytes[i] = parseInt(WASM_HEX.substr(2 * i, 2), 16);
    return WebAssembly.compile(bytes);
  })();

  const WORK = "/work";
  const $ = (id) => document.getElementById(id);

  const state = {
    files: new Map(),   // path below the picked folder -> Uint8Array
    iniName: null,      // the picked tavrin.ini's own name, if one was picked
    iniBytes: null,     // its bytes as picked
    iniEdited: false,   // the text area no longer shows them unchanged
    added: [],          // {option: "-r" | "-s", path}
    lastRun: null,      // {argv, out, err, status, printer, pick}
    picks: 0,           // how many times files were picked
    runCount: 0,        // runs finished
    busy: false,        // a run is going on
    pickedAt: 0,        // when the files were picked, for the time to the report
    pickToReportMs: null,
  };
  window.tavrinPage = state;
  // Runs start with the first pick or the Run button; after that every
  // change of an option runs again. One run at a time.
  let ready = false;
  let running = null;

  // Bytes as text: carriage returns dropped, as a DOS screen and the text
  // area both show line ends.
  function decode437(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; ++i) {
      const b = bytes[i];
      if (b >= 0x80) text += HIGH[b - 0x80];
      else if (b === 0x0a || b === 0x09) text += String.fromCharCode(b);
      else if (b === 0x0d) continue;
      else if (b === 0x00) text += " ";
      else if (b < 0x20) text += LOW[b - 1];
      else if (b === 0x7f) text += "\u2302";
      else text += String.fromCharCode(b);
    }
    return text;
  }

  function encode437(text) {
    const bytes = [];
    for (const ch of text) {
      const c = ch.codePointAt(0);
      if (c < 0x80) { bytes.push(c); continue; }
      const high = HIGH.indexOf(ch);
      if (high >= 0) { bytes.push(0x80 + high); continue; }
      const low = LOW.indexOf(ch);
      bytes.push(low >= 0 ? low + 1 : 0x3f);
    }
    return new Uint8Array(bytes);
  }

  // A text file for DOS: CP 437 bytes, CR LF line ends.
  function dosText(text) {
    return encode437(text.replace(/\r?\n/g, "\r\n"));
  }

  // Among names that differ only in case, the first in byte order, as the
  // program matches DOS names.
  function findWithoutCase(names, wanted) {
    const matches = names.filter((n) => n.toLowerCase() === wanted.toLowerCase());
    matches.sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
    return matches.length ? matches[0] : null;
  }

  function topLevel(path) {
    const slash = path.indexOf("/");
    return slash < 0 ? path : path.slice(0, slash);
  }

  // ---- picking files ----

  async function readAll(entries) {
    const files = new Map();
    for (const { path, file } of entries) {
      files.set(path, new Uint8Array(await file.arrayBuffer()));
    }
    return files;
  }

  // A folder pick names its files "folder/sub/name": the folder itself is
  // the working directory, so its own name goes.
  function withoutRoot(path) {
    const slash = path.indexOf("/");
    return slash < 0 ? path : path.slice(slash + 1);
  }

  async function pick(entries) {
    if (!state.pickedAt) state.pickedAt = performance.now();
    ready = true;
    state.files = await readAll(entries);
    state.picks += 1;
    const rootNames = [...state.files.keys()].filter((p) => !p.includes("/"));
    state.iniName = findWithoutCase(rootNames, "tavrin.ini");
    state.iniBytes = state.iniName ? state.files.get(state.iniName) : null;
    state.iniEdited = false;
    $("ini").value = state.iniBytes ? decode437(state.iniBytes) : "";
    state.added = state.added.filter((a) => state.files.has(a.path));
    showFiles();
    await run();
  }

  function fromInput(input, folder) {
    const entries = [...input.files].map((file) => ({
      path: folder && file.webkitRelativePath ? withoutRoot(file.webkitRelativePath) : file.name,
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
    // Without entries (a browser that gives none), the dropped files as they are.
    if (!roots.length) return [...transfer.files].map((file) => ({ path: file.name, file }));
    // One folder dropped: its contents are the working directory.
    if (roots.length === 1 && roots[0].isDirectory) {
      await walk(roots[0], "");
      return out.map((e) => ({ path: withoutRoot(e.path), file: e.file }));
    }
    for (const root of roots) await walk(root, "");
    return out;
  }

  function showFiles() {
    const names = [...state.files.keys()].sort();
    $("file-summary").textContent = names.length
      ? names.length + (names.length === 1 ? " file: " : " files: ") + names.join(", ")
      : "No files picked.";
    const select = $("add-file");
    select.textContent = "";
    for (const name of names) select.add(new Option(name, name));
    showAdded();
  }

  // ---- options ----

  function printerName() {
    const choice = $("printer").value;
    return choice === "other" ? $("printer-name").value : choice;
  }

  function argv() {
    const args = [];
    if ($("opt-I").checked) args.push("-I");
    if ($("opt-R").checked) args.push("-R");
    if ($("opt-S").checked) args.push("-S");
    if ($("printer").value !== "") args.push("-p", printerName());
    for (const a of state.added) args.push(a.option, a.path);
    return args;
  }

  function shellWord(word) {
    return /^[A-Za-z0-9_./:@%+=,-]+$/.test(word) ? word : "'" + word.replace(/'/g, "'\\''") + "'";
  }

  function showCommand() {
    $("command").textContent = ["tavrin", ...argv()].map(shellWord).join(" ");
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

  function mkdirs(FS, path) {
    let at = "";
    for (const part of path.split("/").filter(Boolean)) {
      at += "/" + part;
      try { FS.mkdir(at); } catch (e) { /* there already */ }
    }
  }

  // The picked files as the working directory, and the simulation's folder
  // c:/f1gp/ as the command-line program would see it beside them: the
  // folder itself, or, when it holds an F1GP folder, the drive C above it.
  function layOut(FS) {
    mkdirs(FS, WORK);
    for (const [path, bytes] of state.files) {
      if (path === state.iniName) continue;
      const slash = path.lastIndexOf("/");
      if (slash > 0) mkdirs(FS, WORK + "/" + path.slice(0, slash));
      FS.writeFile(WORK + "/" + path, bytes);
    }
    const iniText = $("ini").value;
    if (state.iniName) {
      FS.writeFile(WORK + "/" + state.iniName, state.iniEdited ? dosText(iniText) : state.iniBytes);
    } else if (iniText !== "") {
      FS.writeFile(WORK + "/tavrin.ini", dosText(iniText));
    }
    const tops = [...new Set([...state.files.keys()].map(topLevel))];
    if (findWithoutCase(tops, "c:") === null) {
      const isFolder = (name) => [...state.files.keys()].some((p) => p.startsWith(name + "/"));
      const f1gp = findWithoutCase(tops.filter(isFolder), "f1gp");
      if (f1gp !== null) {
        FS.symlink(WORK, WORK + "/c:");
      } else {
        FS.mkdir(WORK + "/c:");
        FS.symlink(WORK, WORK + "/c:/f1gp");
      }
    }
    FS.chdir(WORK);
  }

  async function runProgram(args) {
    const out = [];
    const err = [];
    const program = await compiled;
    const module = await createTavrin({
      thisProgram: "tavrin",
      instantiateWasm: (imports, done) => {
        WebAssembly.instantiate(program, imports).then((instance) => done(instance, program));
        return {};
      },
      stdin: () => null,
      stdout: (b) => { if (b !== null) out.push(b & 0xff); },
      stderr: (b) => { if (b !== null) err.push(b & 0xff); },
      print: () => {},
      printErr: () => {},
    });
    layOut(module.FS);
    let status;
    try {
      status = module.callMain(args);
    } catch (e) {
      // exit() in the program ends the instance with its status.
      if (e && typeof e.status === "number") status = e.status;
      else throw e;
    }
    return { argv: args, out: new Uint8Array(out), err: new Uint8Array(err), status };
  }

  // The length of the printer code that starts at bytes[i], an ESC: a
  // parameterized PCL code (ESC, a group byte from "!" to "/", then bytes up
  // to an upper-case letter that ends it) or ESC and one byte.
  function codeLength(bytes, i) {
    let j = i + 1;
    if (j < bytes.length && bytes[j] >= 0x21 && bytes[j] <= 0x2f) {
      for (j += 1; j < bytes.length && !(bytes[j] >= 0x40 && bytes[j] <= 0x5a); ++j) {}
    }
    return Math.min(j + 1, bytes.length) - i;
  }

  // The report as the printer shows it: printer codes and the form feed are
  // not shown (they stay in the bytes that are saved), so the columns line
  // up as on paper.
  function showReport(bytes) {
    const shown = [];
    let codes = 0;
    for (let i = 0; i < bytes.length; ++i) {
      if (bytes[i] === 0x1b) {
        i += codeLength(bytes, i) - 1;
        ++codes;
      } else if (bytes[i] !== 0x0c) {
        shown.push(bytes[i]);
      }
    }
    $("report").textContent = decode437(shown);
    $("codes-note").hidden = codes === 0;
  }

  async function run() {
    showCommand();
    if (!ready) return;
    const args = argv();
    // One run at a time; a change during a run starts another after it.
    if (running) { running.again = true; return; }
    running = { again: false };
    state.busy = true;
    try {
      const pickOfRun = state.picks;
      const result = await runProgram(args);
      result.printer = $("printer").value !== "";
      result.pick = pickOfRun;
      state.lastRun = result;
      showReport(result.out);
      const messages = $("messages");
      messages.hidden = result.err.length === 0;
      messages.textContent = decode437(result.err);
      $("status").textContent = "Exit status " + result.status +
        (result.status === 0 ? ": the report was written." : ": no report.");
      $("save-report").disabled = false;
      $("save-prn").hidden = !result.printer;
      $("save-prn").disabled = !result.printer;
      $("print").disabled = result.out.length === 0;
      if (state.pickedAt) {
        await new Promise((done) => requestAnimationFrame(() => done()));
        state.pickToReportMs = performance.now() - state.pickedAt;
        state.pickedAt = 0;
      }
    } catch (e) {
      $("status").textContent = "The program could not run here: " + e;
    } finally {
      const again = running.again;
      running = null;
      state.runCount += 1;
      state.busy = again;
      if (again) run();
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

  // ---- wiring ----

  $("pick-folder").addEventListener("change", (e) => pick(fromInput(e.target, true)));
  $("pick-files").addEventListener("change", (e) => pick(fromInput(e.target, false)));
  const zone = $("drop-zone");
  zone.addEventListener("dragover", (e) => { e.preventDefault(); zone.classList.add("over"); });
  zone.addEventListener("dragleave", () => zone.classList.remove("over"));
  zone.addEventListener("drop", async (e) => {
    e.preventDefault();
    zone.classList.remove("over");
    state.pickedAt = performance.now();  // reading the folder counts too
    pick(await entriesOfDrop(e.dataTransfer));
  });
  zone.addEventListener("keydown", (e) => {
    if (e.key === "Enter" || e.key === " ") { e.preventDefault(); $("pick-files").click(); }
  });
  for (const id of ["opt-I", "opt-R", "opt-S"]) $(id).addEventListener("change", run);
  $("printer").addEventListener("change", () => {
    const other = $("printer").value === "other";
    $("printer-name").hidden = !other;
    if (other) $("printer-name").focus();
    run();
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
  $("ini").addEventListener("input", () => { state.iniEdited = true; });
  $("ini").addEventListener("keydown", (e) => {
    if (e.key === "Enter" && (e.ctrlKey || e.metaKey)) { e.preventDefault(); run(); }
  });
  $("run").addEventListener("click", () => { ready = true; run(); });
  $("save-ini").addEventListener("click", () => save("tavrin.ini", dosText($("ini").value)));
  $("save-report").addEventListener("click", () => state.lastRun && save("report.txt", state.lastRun.out));
  $("save-prn").addEventListener("click", () => state.lastRun && save("report.prn", state.lastRun.out));
  $("print").addEventListener("click", () => window.print());
  showCommand();
})();
