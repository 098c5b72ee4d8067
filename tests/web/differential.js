#!/usr/bin/node
// The page's program against the native one, with no browser: seeded
// generated cases (lap records, setups, tavrin.ini lines and Cheat lines,
// names in several cases and in sub-folders, the printer and the options
// the controls can express) run through the WebAssembly main that the
// built page holds, under node, with the files laid out as the page lays
// them out, and through the native tavrin on the same tree and argument
// vector. Standard output, standard error and exit status must agree byte
// for byte, and so must the outcomes the page receives (web/exports.cpp)
// with those of the native test driver (BUILD/tests/outcomes_driver) on
// the same tree, and the season it hands the page (tavrin_season) with the
// driver's, and with the report the program printed: every lap's holder,
// team, time, speed, date and setup where the report prints them; that
// season saved for a friend (web/shared_season.js) must read back as it was.
// On a difference it prints the seed and the first case
// that differs, and exits 1. First, the program's column table, which
// the page's ruler shows, against the README's example lines; its
// constants against the native driver's; and its printer codes, which the
// page's report leaves out.
//
//   node tests/web/differential.js BUILD_WEB/tavrin.html BUILD/tavrin [CASES [SEED]]
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const vm = require("node:vm");
const zlib = require("node:zlib");
const { spawnSync } = require("node:child_process");
const layout = require("../../web/layout.js");
const { unescape } = require("../../web/packed.js");
const iniText = require("../../web/ini_text.js");
const args = require("../../web/args.js");
const reportView = require("../../web/report_view.js");
const shared = require("../../web/shared_season.js");
const { runTavrin, instanceOf, cString, keptMemories } = require("../../web/run.js");
const { TABLE: secondsTable } = require("./seconds.js");

// ---- the page's program ----

// The module script and the WebAssembly as the page holds them: the
// WebAssembly gzip-compressed as packed text (web/packed.js) in an element
// of its own that the browser does not run, the module's script the third
// of the texts of the page's compressed scripts (web/assemble.cmake).
function programOfPage(page) {
  const html = fs.readFileSync(page);
  const part = (id) => {
    const start = '<script type="application/octet-stream" id="' + id + '">';
    const at = html.indexOf(start);
    if (at < 0 || html.indexOf(start, at + 1) >= 0) throw new Error(page + ": not the page with its program and module script");
    const end = html.indexOf("</script>", at);
    return zlib.gunzipSync(unescape(html.subarray(at + start.length, end)));
  };
  const texts = part("tavrin-scripts").toString("utf8").split("\u0001");
  if (texts.length !== 6) throw new Error(page + ": not the page with its program and module script");
  const parts = [part("tavrin-program"), Buffer.from(texts[3], "utf8")];
  const context = vm.createContext({ WebAssembly, TextDecoder, performance, crypto: globalThis.crypto,
    setTimeout, clearTimeout, console });
  vm.runInContext(parts[1].toString("utf8") + "\n;globalThis.createTavrin = createTavrin;", context);
  return { create: context.createTavrin, module: new WebAssembly.Module(parts[0]) };
}

// The program's constants (tavrin_constants), from an instance that runs
// no main.
async function constantsOf(program) {
  const module = await instanceOf(program.create, program.module);
  return JSON.parse(cString(module, module._tavrin_constants()));
}

// The program's text of a gap's size in seconds (tavrin_seconds), from an
// instance that runs no main.
async function secondsOf(program) {
  const module = await instanceOf(program.create, program.module);
  return (ms) => cString(module, module._tavrin_seconds(ms));
}

// The program's texts against the table the comparison's unit tests take
// for them, and what it says of a size it does not take.
function secondsAgainstTable(seconds) {
  const wrong = [];
  for (const [ms, text] of secondsTable) if (seconds(ms) !== text) wrong.push(ms + ": " + JSON.stringify(seconds(ms)));
  for (const ms of [-1, 0.5, NaN, 2 ** 53]) if (seconds(ms) !== "") wrong.push(ms + ": " + JSON.stringify(seconds(ms)));
  if (seconds(2 ** 53 - 1) !== "9007199254740.991") wrong.push("2^53 - 1: " + seconds(2 ** 53 - 1));
  if (wrong.length) throw new Error("the program's seconds against tests/web/seconds.js: " + wrong.join(", "));
}

// One run as the page makes it: the picked files as Blobs, read as the
// program reads them.
async function runPage(program, steps, argv) {
  const picked = steps.map((s) => (s.bytes ? { ...s, bytes: new Blob([s.bytes]) } : s));
  const r = await runTavrin(program.create, program.module, picked, argv);
  return { out: Buffer.from(r.out), err: Buffer.from(r.err), status: r.status, outcomes: r.outcomes, season: r.season };
}

// ---- the native program ----

// Returns the folder the program runs in.
function layOutOnDisk(dir, steps) {
  fs.mkdirSync(dir);
  let cwd = dir;
  for (const step of steps) {
    if (step.make !== undefined) fs.mkdirSync(path.join(dir, step.make));
    else if (step.write !== undefined) fs.writeFileSync(path.join(dir, step.write), step.bytes);
    else if (step.link !== undefined) fs.symlinkSync(dir, path.join(dir, step.link));
    else cwd = path.join(dir, step.chdir);
  }
  return cwd;
}

// driver, when given: the outcomes driver, run on the same tree.
function runNative(tavrin, dir, steps, argv, driver) {
  const cwd = layOutOnDisk(dir, steps);
  const run = spawnSync(tavrin, argv, { cwd, argv0: "tavrin", env: {} });
  let outcomes;
  let season;
  if (driver !== undefined) {
    const seen = spawnSync(driver, [cwd, "tavrin", ...argv], { env: {} });
    if (seen.status !== 0) throw new Error(driver + ": status " + seen.status + " " + seen.stderr);
    [outcomes, season] = seen.stdout.toString("latin1").replace(/\n$/, "").split("\n");
  }
  fs.rmSync(dir, { recursive: true, force: true });
  return { out: run.stdout, err: run.stderr, status: run.status, outcomes, season };
}

// The outcomes as compared: the attempt at the program's directory is left
// out of the tavrin.ini search on both sides, as that directory is the
// native program's build folder and, in the page, one the module has not.
function comparable(outcomes) {
  const o = JSON.parse(outcomes);
  if (o.ini !== null) o.ini.tried = o.ini.tried.filter((t) => !t.how.startsWith("program_dir"));
  return JSON.stringify(o);
}

// What is wrong with the season (tavrin_season's text) against the
// report `out` that the run printed with `argv`, or null. Each line of the
// report ends with its blocks, built here from the season's texts: the
// setup between blanks, and " holder team time  speed  date", the names
// filled to their columns; they follow the line's "Q: " or "R: " and come
// in the season's order.
function seasonAgainstReport(text, status, out, argv) {
  const season = JSON.parse(text);
  if (status !== 0) return season === null ? null : "a season from a run with no report";
  if (season.laps.length !== 32) return season.laps.length + " laps";
  const setups = !argv.includes("-S");
  const records = !argv.includes("-R");
  const bytes = (s) => Buffer.from(s, "latin1");
  let at = 0;
  for (const [i, lap] of season.laps.entries()) {
    const kind = i % 2 ? "R" : "Q";
    if (lap.circuit !== (i >> 1) + 1 || lap.kind !== kind) return "lap " + i + " is " + lap.circuit + " " + lap.kind;
    const time = /^(\d+):(\d\d)\.(\d\d\d)$/.exec(lap.time);
    const ms = time ? Number(time[1]) * 60000 + Number(time[2]) * 1000 + Number(time[3]) : null;
    if (ms !== lap.time_ms || (ms === null && lap.time !== "-:--.---")) return "lap " + i + ": " + lap.time + " for " + lap.time_ms + " ms";
    const tail = Buffer.concat([
      bytes(kind + ": "),
      setups ? bytes(" " + lap.setup + " ") : Buffer.alloc(0),
      records ? bytes(" " + lap.holder.padEnd(24) + " " + lap.team.padEnd(14) + " " + lap.time + "  " + lap.speed + "  " +
        (lap.date === null ? " <unsaved>" : lap.date)) : Buffer.alloc(0),
      bytes("\r\n")]);
    const found = out.indexOf(tail, at);
    if (found < 0) return "lap " + i + " (" + JSON.stringify(lap) + ") is not in the report after byte " + at;
    at = found + tail.length;
  }
  return null;
}

// ---- the cases ----

function generator(seed) {
  let s = seed >>> 0;
  const next = () => {  // mulberry32
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const int = (n) => Math.floor(next() * n);
  const chance = (p) => next() < p;
  const one = (list) => list[int(list.length)];
  return { int, chance, one };
}

const NAMES = ["A. Player", "K. Varga", "J\x84rvinen", "\x90cole", "M\x81ller GP", "x", "", "Team Tw\x94"];

function recordsBytes(g) {
  const bytes = new Uint8Array(1442);
  for (let c = 0; c < 16; ++c) {
    for (let k = 0; k < 2; ++k) {
      const at = 2 + c * 90 + k * 44;
      if (g.chance(0.2)) continue;  // an empty slot
      const holder = Buffer.from(g.one(NAMES), "latin1");
      const team = Buffer.from(g.one(NAMES), "latin1");
      bytes.set(holder.subarray(0, 24), at);
      bytes.set(team.subarray(0, 14), at + 24);
      const time = g.chance(0.05) ? 0xffffffff - g.int(1000) : 60000 + g.int(60000);
      new DataView(bytes.buffer).setUint32(at + 38, time, true);
      new DataView(bytes.buffer).setUint16(at + 42, g.int(65536), true);
    }
  }
  return g.chance(0.1) ? bytes.subarray(0, g.int(1442)) : bytes;
}

function randomBytes(g, n) {
  return Uint8Array.from({ length: n }, () => g.int(256));
}

// A file for a name: its contents by what the name says it is.
function fileFor(g, name) {
  const lower = name.toLowerCase();
  if (lower.includes("rec")) return recordsBytes(g);
  if (lower.includes("season")) return g.chance(0.9) ? randomBytes(g, 322) : randomBytes(g, g.int(400));
  if (lower.endsWith(".set")) return randomBytes(g, g.chance(0.9) ? 10 : g.int(20));
  return randomBytes(g, g.int(64));
}

const FILE_NAMES = ["records", "RECORDS", "Records", "season.set", "SEASON.SET", "monaco.set", "Monaco.Set",
  "wet.set", "mes r\u00e9glages.set", "sub/records", "sub/dry.set", "SUB/DRY.SET", "old/rec.bak", "notes.txt",
  "F1GP/RECORDS", "F1GP/SEASON.SET", "f1gp/monaco.set", "c:/f1gp/records", "C:/F1GP/SEASON.SET"];
// Names as a player types them in tavrin.ini: the picked ones in other
// cases, missing ones, paths through a file, and paths with the DOS
// prompt's backslashes.
const TYPED = ["records", "RECORDS", "season.set", "Season.Set", "monaco.set", "MONACO.SET", "wet.set",
  "mes r\u00e9glages.set", "MES R\u00c9GLAGES.SET", "sub/records", "Sub/Dry.Set", "missing.set", "c:/f1gp/records",
  "C:/F1GP/season.set", "f1gp/monaco.set", "old/rec.bak", " records", "", "notes.txt/records",
  "Sub\\Dry.Set", "F1GP\\SEASON.SET", "sub\\", "notes.txt\\records"];

function cheatLine(g) {
  if (g.chance(0.15)) return g.one(["C=8 Q 1:20,No,Time", "C=", "C=17 Q 1:00.000,a,b", "C=3 X 1:00.000,a,b", "C=3 R 1:25.000"]);
  const field = () => g.one(["A. Player", "Me", "J\u00e4rvinen", "\u00c9curie", "Own Garage", "x,y", "  "]);
  return "C=" + (1 + g.int(16)) + " " + g.one(["Q", "R"]) + " " + g.int(3) + ":" + String(g.int(60)).padStart(2, "0") +
    "." + g.int(1000) + "," + field() + "," + field();
}

function iniLine(g) {
  switch (g.int(7)) {
    case 0: return "S=" + g.one(TYPED);
    case 1: return "R=" + g.one(TYPED);
    case 2: return String(g.int(60)).padStart(2, "0") + "=" + g.one(TYPED);
    case 3: case 4: return cheatLine(g);
    case 5: return g.one(["# a comment", "#", " S=season.set", "s=season.set", "x"]);
    default: return g.chance(0.3) ? "" : "R=" + g.one(TYPED);
  }
}

function makeCase(g, k) {
  const files = new Map();
  for (let n = g.int(6); n > 0; --n) {
    const name = g.one(FILE_NAMES);
    if (![...files.keys()].some((p) => p.startsWith(name + "/") || name.startsWith(p + "/"))) {
      files.set(name, fileFor(g, name));
    }
  }
  // A path through a regular file: "Not a directory", which the browser's
  // file system would answer "No such file or directory".
  if (g.chance(0.08) && !files.has("notes.txt") && ![...files.keys()].some((p) => p.startsWith("notes.txt/"))) {
    files.set("notes.txt", randomBytes(g, 5));
  }
  const lines = [];
  for (let n = g.int(7); n > 0; --n) lines.push(iniLine(g));
  let typed = null;
  if (g.chance(0.85)) {
    const text = lines.join("\n") + (g.chance(0.7) ? "\n" : "");
    const name = layout.inRunFolder(layout.runFolder(files.keys(), k.names.data_folder), g.one(["tavrin.ini", "tavrin.ini", "TAVRIN.INI", "Tavrin.Ini"]));
    // As picked (code page bytes, CR LF or LF), or as edited in the page.
    const bytes = g.chance(0.5)
      ? iniText.encodeEdit(null, text, k.names.file_lines)
      : Uint8Array.from(Buffer.from(text.replace(/\n/g, g.chance(0.5) ? "\r\n" : "\n"), "latin1"));
    files.set(name, bytes);
    typed = text;
  }
  const picked = [...files.keys()].filter((p) => !p.startsWith("notes.txt/"));
  const added = [];
  for (let n = g.chance(0.3) ? 1 + g.int(3) : 0; n > 0; --n) {
    added.push({ option: g.one(["-r", "-s"]), path: g.chance(0.8) && picked.length ? g.one(picked) : g.one(TYPED) });
  }
  const printer = g.chance(0.6) ? null : g.one(["pcl", "pcl", "laser", "PCL", ""]);
  const argv = args.argvOf({ I: g.chance(0.1), R: g.chance(0.15), S: g.chance(0.15), printer, added });
  return { files, argv, typed };
}

function describe(c) {
  const files = [...c.files].map(([p, b]) => "  " + JSON.stringify(p) + " (" + b.length + " bytes)").join("\n");
  return "files:\n" + files + "\ntavrin.ini as typed: " + JSON.stringify(c.typed) + "\nargv: " + JSON.stringify(c.argv);
}

function show(bytes) {
  return JSON.stringify(Buffer.from(bytes).toString("latin1"));
}

// The program's column table (tavrin_constants), which the page's ruler
// and "What the columns are" show, against the README's "Reading the
// report": each field of its first circuit's two lines lies within its
// column.
const README_FIELDS = {
  number: ["Q", "01"], circuit: ["Q", "Phoenix"], country: ["R", "USA"], laps: ["Q", "81"], length: ["R", "2.280"],
  kind: ["Q", "Q"], pair: ["Q", "19,18"], series: ["Q", "19,25,30,35,39,43"], letter: ["Q", " A "], bias: ["Q", "02R"],
  holder: ["Q", "K. Varga"], team: ["Q", "Arrowfield"], time: ["Q", "1:21.106"], speed: ["Q", "101.2"], date: ["Q", "1995/02/11"],
};
// The program's printer codes, each left out whole of the report the page
// shows, with the text between them kept.
function codesLeftOut(k) {
  const bytes = (s) => Uint8Array.from(s, (c) => c.charCodeAt(0));
  const wrong = [];
  for (const row of k.printer_codes) {
    const [start, between, end] = [row.start || "", row.between || "", row.end || ""];
    const shown = reportView.reportText(bytes(start + "01 A\r\n" + between + "02 B\r\n" + end), k.printer_code);
    if (shown.text !== "01 A\n02 B\n") wrong.push((row.name || "the default row") + ": " + JSON.stringify(shown.text));
  }
  if (wrong.length) throw new Error("printer codes the page shows: " + wrong.join(", "));
}

async function columnsAgainstReadme(program) {
  const module = await instanceOf(program.create, program.module);
  const { columns } = JSON.parse(cString(module, module._tavrin_constants()));
  const readme = fs.readFileSync(path.join(__dirname, "../../README.md"), "utf8").split("\n");
  const q = readme.findIndex((l) => l.startsWith("    01 Phoenix "));
  const lines = { Q: readme[q].slice(4), R: readme[q + 1].slice(4) };
  const wrong = [];
  for (const c of columns) {
    const [line, text] = README_FIELDS[c.key] || ["Q", "(no field named " + c.key + ")"];
    const trim = text.trim();
    const from = lines[line].indexOf(text) + 1 + text.indexOf(trim);
    if (from === 0 || from < c.first || from + trim.length - 1 > c.last) wrong.push(c.key + " " + c.first + "-" + c.last + " (README: " + from + ")");
  }
  if (columns.length !== Object.keys(README_FIELDS).length || wrong.length) throw new Error("the column table against the README: " + wrong.join(", "));
}

// Players' names for the seasons saved for a friend.
const PLAYERS = ["A. Player", "R. Ival", "J\u00f6rg", "\u00c9".repeat(40), "x"];

// What is wrong with the season saved for a friend from the driver's
// season (its text), read back: the same player and every lap's members
// as the driver gave them; null for nothing.
function sharedAgainstSeason(k, text, player) {
  const season = JSON.parse(text);
  if (season === null) return null;
  const back = shared.read(shared.write(player, season), k.circuits, k.limits);
  if (back.error) return "the season saved for a friend is refused: " + back.error;
  if (back.player !== player || JSON.stringify(back.season) !== JSON.stringify(season)) {
    return "the season saved for a friend reads back as another:\n" + JSON.stringify(back) + "\nnot\n" + text;
  }
  return null;
}

// Whether a run that has ended gives its memory back zeroed, and the next
// run takes that one: null, or what is wrong.
async function memoryKept(program, k) {
  const examples = path.join(__dirname, "../../examples");
  const files = new Map(["records", "season.set", "monaco.set", "tavrin.ini"].map((n) => [n, fs.readFileSync(path.join(examples, n))]));
  const steps = layout.plan(files, k.names.data_folder);
  const first = await runPage(program, steps, []);
  const [memory, ...more] = keptMemories();
  if (!memory || more.length) return "a run kept " + (more.length + (memory ? 1 : 0)) + " memories, not one";
  if (new Uint8Array(memory.buffer).some((b) => b !== 0)) return "a run's memory was given back with its bytes";
  const again = await runPage(program, steps, []);
  if (keptMemories().length !== 1 || keptMemories()[0] !== memory) return "the next run did not take the memory kept";
  if (first.status !== 0 || again.status !== 0 || !again.out.equals(first.out) || !again.err.equals(first.err)) {
    return "the run on the memory kept did not give the first run's report";
  }
  return null;
}

async function main() {
  const [page, tavrin] = process.argv.slice(2, 4).map((p) => path.resolve(p));
  const driver = path.join(path.dirname(tavrin), "tests", "outcomes_driver");
  if (!fs.existsSync(driver)) throw new Error(driver + ": not built (the native build's tests)");
  const count = Number(process.argv[4] || process.env.TAVRIN_DIFF_CASES || 3000);
  const seed = Number(process.argv[5] || process.env.TAVRIN_DIFF_SEED || Math.floor(Math.random() * 2 ** 31));
  const program = programOfPage(page);
  await columnsAgainstReadme(program);
  const k = await constantsOf(program);
  const native = spawnSync(driver, ["--constants"], { env: {} }).stdout.toString("latin1").replace(/\n$/, "");
  if (JSON.stringify(k) !== JSON.stringify(JSON.parse(native))) throw new Error("the constants differ from the native driver's");
  codesLeftOut(k);
  secondsAgainstTable(await secondsOf(program));
  const g = generator(seed);
  const root = fs.mkdtempSync(path.join(os.tmpdir(), "tavrin-diff-"));
  // The runs one after another take one memory, each on it zeroed, as the
  // cases below show run against the native program.
  const memoryWrong = await memoryKept(program, k);
  if (memoryWrong) throw new Error(memoryWrong);
  const started = Date.now();
  let reports = 0;
  try {
    for (let i = 0; i < count; ++i) {
      const c = makeCase(g, k);
      const steps = layout.plan(c.files, k.names.data_folder);
      const web = await runPage(program, steps, c.argv);
      const native = runNative(tavrin, path.join(root, String(i)), steps, c.argv, driver);
      if (native.status === 0) ++reports;
      for (const what of ["status", "err", "out"]) {
        const same = what === "status" ? web.status === native.status : Buffer.compare(web[what], native[what]) === 0;
        if (!same) {
          console.log("differential: seed " + seed + ", case " + i + " differs in " + what + "\n" + describe(c));
          console.log("page:   status " + web.status + ", stderr " + show(web.err) + (what === "out" ? ", stdout " + show(web.out) : ""));
          console.log("native: status " + native.status + ", stderr " + show(native.err) + (what === "out" ? ", stdout " + show(native.out) : ""));
          process.exitCode = 1;
          return;
        }
      }
      const wrong = web.season !== native.season ? "the page's season is not the driver's"
        : seasonAgainstReport(web.season, web.status, web.out, c.argv);
      if (wrong) {
        console.log("differential: seed " + seed + ", case " + i + ": " + wrong + "\n" + describe(c));
        console.log("page:   " + web.season + "\nnative: " + native.season);
        process.exitCode = 1;
        return;
      }
      const friend = sharedAgainstSeason(k, native.season, g.one(PLAYERS));
      if (friend) {
        console.log("differential: seed " + seed + ", case " + i + ": " + friend + "\n" + describe(c));
        process.exitCode = 1;
        return;
      }
      const [a, b] = [comparable(web.outcomes), comparable(native.outcomes)];
      if (a !== b) {
        let at = 0;
        while (a[at] === b[at]) ++at;
        console.log("differential: seed " + seed + ", case " + i + " differs in outcomes\n" + describe(c));
        console.log("page:   ..." + a.slice(Math.max(0, at - 80), at + 120));
        console.log("native: ..." + b.slice(Math.max(0, at - 80), at + 120));
        process.exitCode = 1;
        return;
      }
    }
  } finally {
    fs.rmSync(root, { recursive: true, force: true });
  }
  console.log("differential: " + count + " cases alike, " + reports + " with a report (seed " + seed +
    ") in " + ((Date.now() - started) / 1000).toFixed(1) + " s");
}

module.exports = { programOfPage, constantsOf, secondsOf, runNative };
if (require.main === module) main();
