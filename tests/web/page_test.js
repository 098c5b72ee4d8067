#!/usr/bin/node
// The web page as a player uses it, in headless chromium and firefox-esr
// and in WebKitGTK's MiniBrowser under Xvfb, opened from file://. Every case picks files on the page, sets its
// controls, and compares what the page saved (report.prn, report.txt), its
// messages and its exit status with the native tavrin run on the same
// files and arguments. All cases run one after the other on one page, so a
// run that leaked state into the next would show. The page must make no
// request of any kind; in chromium it must also pass an axe-core audit.
//
//   node tests/web/page_test.js BUILD_WEB/tavrin.html BUILD/tavrin [chromium] [firefox] [webkit]
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { spawnSync } = require("node:child_process");
const puppeteer = require("puppeteer-core");
const { ENGINES, open, reopen, saved, runChecks } = require("./browser.js");
const { programOfPage, constantsOf, secondsOf, runNative } = require("./differential.js");
const layout = require("../../web/layout.js");
const iniText = require("../../web/ini_text.js");
const args = require("../../web/args.js");
const cp437 = require("../../web/cp437.js");
const reportView = require("../../web/report_view.js");
const league = require("../../web/league.js");
const words = require("../../web/words.js");
const shared = require("../../web/shared_season.js");
const leagueSetups = require("../../web/league_setups.js");

const ROOT = path.resolve(__dirname, "../..");
const EXAMPLES = path.join(ROOT, "examples");
// The version the build names: the changelog's newest entry's (cmake/version.cmake).
const VERSION = /^tavrin \(([0-9]+\.[0-9]+\.[0-9]+(?:~dev)?)\)/.exec(fs.readFileSync(path.join(ROOT, "doc/changelog"), "utf8"))[1];
// The commit the page names, as the build takes it: HEAD's first seven hex
// digits when ROOT is a clone's top, else "unknown".
const COMMIT = (() => {
  const git = (...a) => spawnSync("git", ["-C", ROOT, ...a], { encoding: "utf8" });
  const top = git("rev-parse", "--show-toplevel");
  if (top.status !== 0 || fs.realpathSync(top.stdout.trim()) !== fs.realpathSync(ROOT)) return "unknown";
  return git("rev-parse", "HEAD").stdout.slice(0, 7);
})();
let TAVRIN = null;
let WORK = null;
let K = null;  // the program's constants (tavrin_constants)
let SECONDS = null;  // the program's text of a gap's size (tavrin_seconds)

const exampleFiles = () => new Map(["records", "season.set", "monaco.set", "tavrin.ini"]
  .map((n) => [n, fs.readFileSync(path.join(EXAMPLES, n))]));

// A lap records file with one lap in every slot.
function recordsBytes(holder, timeMs) {
  const out = Buffer.alloc(1442);
  for (let c = 0; c < 16; ++c) {
    for (let k = 0; k < 2; ++k) {
      const at = 2 + c * 90 + k * 44;
      cp437.encode(holder).slice(0, 24).forEach((b, i) => { out[at + i] = b; });
      out.write("Team", at + 24, "latin1");
      out.writeUInt32LE(timeMs + 1000 * c + k, at + 38);
      out.writeUInt16LE(6200, at + 42);
    }
  }
  return out;
}
const setupsBytes = (value) => Buffer.concat([Buffer.alloc(2), Buffer.alloc(320, value & 0xff)]);

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
let folders = 0;

// The files on disk, to be picked.
function onDisk(files, name) {
  const dir = path.join(WORK, "pick" + ++folders, name || "picked");
  for (const [p, bytes] of files) {
    fs.mkdirSync(path.dirname(path.join(dir, p)), { recursive: true });
    fs.writeFileSync(path.join(dir, p), bytes);
  }
  return dir;
}

// The runs the page has begun (browser.js counts them).
const runs = (page) => page.evaluate(() => window.tavrinTestRuns);

// Until a run has ended since `before` and none is going on (and the
// files shown are `count` when that is given).
async function waitRun(page, before, what, count) {
  for (let i = 0; i < 400; ++i) {
    const now = await page.$eval("#report-section", (s) => ({
      runs: window.tavrinTestRuns, busy: s.getAttribute("aria-busy"),
      files: document.getElementById("file-count").textContent,
    }));
    // The count with its digit groups, as English writes a number.
    const files = count === undefined || now.files === (count === 0 ? "No files picked."
      : count.toLocaleString("en-US") + (count === 1 ? " file picked." : " files picked."));
    if (now.runs > before && now.busy === "false" && files) return;
    await sleep(25);
  }
  throw new Error("no run after " + what);
}

async function pickFiles(page, dir, names) {
  const input = await page.$("#pick-files");
  await input.uploadFile(...names.map((n) => path.join(dir, n)));
}

async function pickFolder(page, dir) {
  const input = await page.$("#pick-folder");
  await input.uploadFile(dir);
}

async function drop(page, files) {
  await page.evaluate((files) => {
    const transfer = new DataTransfer();
    for (const [name, bytes] of files) transfer.items.add(new File([new Uint8Array(bytes)], name));
    document.getElementById("drop-zone").dispatchEvent(
      new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, [...files].map(([n, b]) => [n, [...b]]));
}

async function typeIni(page, text) {
  await page.click("#ini");
  await page.$eval("#ini", (area) => area.select());
  await page.keyboard.press("Backspace");
  if (text !== "") await page.keyboard.type(text);
}

// A pick keeps an earlier edit of tavrin.ini; a case starts from what it picked.
async function takePicked(page) {
  if (await page.$eval("#ini-kept", (e) => e.hidden)) return;
  const before = await runs(page);
  await page.click("#ini-take");
  await waitRun(page, before, "taking the picked tavrin.ini");
}

async function clickRun(page) {
  const before = await runs(page);
  await page.click("#run");
  await waitRun(page, before, "Run");
}

async function setControls(page, c) {
  for (const [id, on] of [["opt-I", c.I], ["opt-R", c.R], ["opt-S", c.S]]) {
    if (await page.$eval("#" + id, (b) => b.checked) !== Boolean(on)) await page.click("#" + id);
  }
  const printer = c.printer || "";
  if (await page.$eval("#printer", (s) => s.value) !== printer) {
    await page.select("#printer", printer);
    await sleep(700);  // the pause after which a printer choice applies
  }
  if (printer === "other") {
    await page.$eval("#printer-name", (box) => { box.value = ""; });
    await page.type("#printer-name", c.printerName);
    await page.keyboard.press("Enter");
  }
  while (await page.$("#added button")) await page.click("#added button");
  for (let i = 0; i < 100 && await page.$eval("#report-section", (s) => s.getAttribute("aria-busy") === "true"); ++i) await sleep(25);
}

// What the page shows and saves against the native program on `files`
// (as the page lays them out) with `argv`.
async function compare(page, files, argv) {
  const native = runNative(TAVRIN, path.join(WORK, "native" + ++folders), layout.plan(files, K.names.data_folder), argv);
  const command = await page.$eval("#command", (e) => e.textContent);
  if (command !== args.commandLine(argv)) throw new Error("command line " + JSON.stringify(command));
  const status = await page.$eval("#exit-status", (e) => e.textContent);
  if (!status.startsWith("Exit status " + native.status + ":")) throw new Error("status shown: " + status + ", native " + native.status);
  const words = await page.$eval("#status", (e) => e.textContent);
  if (native.status === 0 ? words !== "Report ready." : !words.startsWith("No report: ")) throw new Error("status words: " + words);
  const messages = await page.$eval("#messages", (e) => ({ text: e.textContent, hidden: e.hidden }));
  const want = cp437.decodeMessages(native.err);
  if (messages.text !== want || messages.hidden !== (want === "")) {
    throw new Error("messages " + JSON.stringify(messages.text) + ", native " + JSON.stringify(want));
  }
  if (native.out.length) {
    const prn = await saved(page, "save-prn", "report.prn");
    if (!prn.equals(native.out)) throw new Error("report.prn differs from the native standard output (" + prn.length + " and " + native.out.length + " bytes)");
    const txt = await saved(page, "save-report", "report.txt");
    const text = Buffer.from(reportView.reportText(native.out, K.printer_code).text, "utf8");
    if (!txt.equals(text)) throw new Error("report.txt is not the report's text in UTF-8");
  } else {
    const off = await page.$$eval("#save-report, #save-prn, #copy-report, #print", (b) => b.every((x) => x.disabled));
    if (!off) throw new Error("a save is offered with no report");
  }
  return native;
}

// The page's tavrin.ini for an edit typed over `base` (null: none picked).
function withEdit(files, text) {
  const picked = layout.findWithoutCase([...files.keys()].filter((p) => !p.includes("/")), K.names.ini);
  const out = new Map(files);
  const bytes = iniText.encodeEdit(picked ? files.get(picked) : null, text, K.names.file_lines);
  if (picked || text !== "") out.set(picked || K.names.ini, bytes);
  return out;
}

// ---- the table of player cases ----

const CASES = [
  { name: "the example season", files: exampleFiles(), argv: [] },
  { name: "no lap records", files: exampleFiles(), R: true, argv: ["-R"] },
  { name: "no setups", files: exampleFiles(), S: true, argv: ["-S"] },
  { name: "a pcl printer", files: exampleFiles(), printer: "pcl", argv: ["-p", "pcl"] },
  { name: "added lap records and setups files", folder: true,
    files: new Map([...exampleFiles(), ["old/records", recordsBytes("J\u00e4rvinen", 60000)], ["wet.set", setupsBytes(-3)]]),
    add: [["-r", "old/records"], ["-s", "wet.set"]], argv: ["-r", "old/records", "-s", "wet.set"] },
  { name: "a missing file", files: new Map([["tavrin.ini", Buffer.from("S=missing.set\r\n")]]), argv: [] },
  { name: "a malformed Cheat line", files: exampleFiles(), ini: "S=season.set\nR=records\nC=8 Q 1:20,No,Time\n", argv: [] },
  { name: "a printer name that no printer carries", files: exampleFiles(), printer: "other", printerName: "laser", argv: ["-p", "laser"] },
  { name: "an edited tavrin.ini", files: exampleFiles(),
    ini: "# by hand\nS=season.set\n04=monaco.set\nR=records\nC=3 R 1:25.000,A. Player,Own Garage\n", argv: [] },
  { name: "no tavrin.ini, ignored with -I", files: exampleFiles(), I: true, argv: ["-I"] },
  { name: "files dropped on the page", files: exampleFiles(), drop: true, S: true, argv: ["-S"] },
  { name: "upper-case DOS names on drive C", folder: true,
    files: new Map([["F1GP/RECORDS", recordsBytes("DOS", 70000)], ["F1GP/SEASON.SET", setupsBytes(5)], ["TAVRIN.INI", Buffer.from("S=SEASON.SET\r\n")]]),
    argv: [] },
  { name: "accented names typed as the page lists them",
    files: new Map([["records", recordsBytes("K\u00e4fer", 80000)], ["mes r\u00e9glages.set", Buffer.alloc(10, 7)]]),
    ini: "R=records\n04=mes r\u00e9glages.set\nC=4 Q 1:10.000,J\u00e4rvinen,\u00c9curie \u00d6\n", argv: [],
    shows: ["J\u00e4rvinen", "\u00c9curie \u00d6", "K\u00e4fer"], hides: "No such file" },
  { name: "a path through a file", files: new Map([...exampleFiles(), ["sub", Buffer.from("x")]]),
    ini: "R=sub/rec\nS=season.set\n", argv: [] },
];

async function runCase(page, engine, c) {
  if (engine !== "chromium" && c.folder) return "its WebDriver cannot pick a folder";
  await setControls(page, c);
  const before = await runs(page);
  const dir = onDisk(c.files);
  if (c.drop) await drop(page, c.files);
  else if (c.folder) await pickFolder(page, dir);
  else await pickFiles(page, dir, [...c.files.keys()].sort());
  await waitRun(page, before, "the pick", c.files.size);
  await takePicked(page);
  for (const [option, p] of c.add || []) {
    await page.select("#add-file", p);
    const was = await runs(page);
    await page.click(option === "-r" ? "#add-r" : "#add-s");
    await waitRun(page, was, "adding " + p);
  }
  let files = c.files;
  if (c.ini !== undefined) {
    await typeIni(page, c.ini);
    await clickRun(page);
    files = withEdit(c.files, c.ini);
  }
  await compare(page, files, c.argv);
  const report = await page.$eval("#report", (e) => e.textContent);
  for (const text of c.shows || []) if (!report.includes(text)) throw new Error("the report lacks " + text);
  if (c.hides && (await page.$eval("#messages", (e) => e.textContent)).includes(c.hides)) throw new Error("messages say " + c.hides);
  return null;
}

// ---- the scenarios of a player's mistakes ----

const SCENARIOS = [];
const scenario = (name, fn) => SCENARIOS.push({ name, fn });

scenario("the last of two picks wins over a slower earlier one", async (page, engine) => {
  await setControls(page, {});
  const many = new Map();
  for (let i = 0; i < 500; ++i) many.set("file" + String(i).padStart(3, "0") + ".dat", Buffer.alloc(20000, i & 0xff));
  const manyDir = onDisk(many);
  const examples = onDisk(exampleFiles());
  const before = await runs(page);
  if (engine !== "chromium") await pickFiles(page, manyDir, [...many.keys()]);
  else await pickFolder(page, manyDir);
  // The browser may hand the page a folder's change after a later pick's;
  // the second pick starts once the page has begun on the first, which it
  // reads for far longer than the 4 files.
  await page.waitForFunction(() => /^(Reading 500 files|500 files picked)/.test(document.getElementById("file-count").textContent),
    { timeout: 10000 });
  await pickFiles(page, examples, [...exampleFiles().keys()]);
  await waitRun(page, before, "the picks", 4);
  await sleep(1500);
  await takePicked(page);  // long enough for the first pick to have been read
  const shown = await page.$eval("#file-count", (e) => e.textContent);
  if (shown !== "4 files picked.") throw new Error("after both picks: " + shown);
  await compare(page, exampleFiles(), []);
  // The inputs are emptied for the next pick; their own "No file chosen" is not shown.
  const shownInputs = await page.$$eval("input[type=file]", (inputs) => inputs.filter((i) => i.offsetWidth > 1 && getComputedStyle(i).opacity !== "0").length);
  if (shownInputs) throw new Error(shownInputs + " file inputs show their own text");
});

scenario("lines after an empty line are shown as not read, before and after Run", async (page) => {
  const files = exampleFiles();
  const before = await runs(page);
  await pickFiles(page, onDisk(files), [...files.keys()]);
  await waitRun(page, before, "the pick", 4);
  await takePicked(page);
  const text = cp437.decode(files.get("tavrin.ini")).replace(/\n*$/, "\n") + "\nC=8 Q 1:10.000,Me,Myself";
  await typeIni(page, text);
  const note = async () => page.$eval("#ini-unread", (e) => (e.hidden ? "" : e.textContent));
  const lines = text.split("\n");
  const want = "Not read: line " + (lines.length - 1) + " is empty";
  await page.waitForFunction((want) => document.getElementById("ini-unread").textContent.startsWith(want), { timeout: 5000 }, want).catch(() => {});
  if (!(await note()).startsWith(want) || !(await note()).includes("C=8 Q 1:10.000,Me,Myself")) throw new Error("before Run: " + JSON.stringify(await note()));
  await clickRun(page);
  if (!(await note()).startsWith(want)) throw new Error("after Run: " + JSON.stringify(await note()));
  await compare(page, withEdit(files, text), []);
  await typeIni(page, text.replace("\n\nC=8", "\nC=8"));
  await page.waitForFunction(() => document.getElementById("ini-unread").hidden, { timeout: 5000 }).catch(() => {});
  if ((await note()) !== "") throw new Error("the note stays without the empty line");
});

scenario("picking again keeps an edit of tavrin.ini", async (page) => {
  const files = exampleFiles();
  let before = await runs(page);
  await pickFiles(page, onDisk(files), [...files.keys()]);
  await waitRun(page, before, "the pick", 4);
  await takePicked(page);
  const text = cp437.decode(files.get("tavrin.ini")).replace(/\n*$/, "\n") + "C=8 Q 1:10.000,Me,Myself\n";
  await typeIni(page, text);
  const other = new Map([["records", recordsBytes("Other", 90000)], ["season.set", setupsBytes(9)]]);
  before = await runs(page);
  await pickFiles(page, onDisk(other), [...other.keys()]);
  await waitRun(page, before, "the second pick", 2);
  if (await page.$eval("#ini", (a) => a.value) !== text) throw new Error("the edit is gone");
  if (await page.$eval("#ini-kept", (e) => e.hidden)) throw new Error("no word that the edit is kept");
  await compare(page, new Map([...other, ["tavrin.ini", iniText.encodeEdit(files.get("tavrin.ini"), text, K.names.file_lines)]]), []);
  // A third pick with its own tavrin.ini: the edit stays until the player takes that one.
  before = await runs(page);
  await pickFiles(page, onDisk(files), [...files.keys()]);
  await waitRun(page, before, "the third pick", 4);
  if (await page.$eval("#ini", (a) => a.value) !== text) throw new Error("the edit is gone at the third pick");
  before = await runs(page);
  await page.click("#ini-take");
  await waitRun(page, before, "taking the picked tavrin.ini");
  if (await page.$eval("#ini", (a) => a.value) !== cp437.decode(files.get("tavrin.ini"))) throw new Error("the picked tavrin.ini is not shown");
  await compare(page, files, []);
});

scenario("an edit keeps NUL and DEL bytes it did not touch", async (page) => {
  const ini = Buffer.from("# \x00 zero and \x7f del\r\nS=season.set\r\nR=records\r\n", "latin1");
  const files = new Map([...exampleFiles(), ["tavrin.ini", ini]]);
  const before = await runs(page);
  await pickFiles(page, onDisk(files), [...files.keys()]);
  await waitRun(page, before, "the pick", 4);
  await takePicked(page);
  await page.click("#ini");
  await page.$eval("#ini", (a) => a.setSelectionRange(a.value.length, a.value.length));
  await page.keyboard.type("C=8 Q 1:10.000,Me,Myself\n");
  const first = await page.waitForFunction(() => document.querySelector("#note-list li"), { timeout: 5000 }).then(() => noteTexts(page)).catch(() => []);
  if (first[0] !== "line 1: not text: it holds control bytes, shown as their DOS glyphs; a comment") throw new Error("line 1: " + first[0]);
  const back = await saved(page, "save-ini", "tavrin.ini");
  const want = Buffer.concat([ini, Buffer.from("C=8 Q 1:10.000,Me,Myself\r\n")]);
  if (!back.equals(want)) throw new Error("saved tavrin.ini " + JSON.stringify(back.toString("latin1")));
  await clickRun(page);
  await compare(page, new Map([...files, ["tavrin.ini", want]]), []);
});

// A 10 MB tavrin.ini of 245,000 setups loads and as many Cheat lines: the
// report as the native program's, the notes of the first lines only, no
// error. The outcomes keep a bounded number of records in every engine;
// one of them is tried (chromium).
scenario("a 10 MB tavrin.ini gives its report and a bounded count of notes", async (page, engine) => {
  if (engine !== "chromium") return "the outcomes' bound is the program's, tried in chromium";
  const head = "S=season.set\r\nR=records\r\n";
  const pair = "24=monaco.set\r\nC=4 Q 9:00.000,Nobody,None\r\n";
  const pairs = Math.ceil((10 << 20) / pair.length);
  const big = Buffer.from(head + pair.repeat(pairs));
  const files = new Map([...exampleFiles(), ["tavrin.ini", big]]);
  const before = await runs(page);
  await pickFiles(page, onDisk(files), [...files.keys()]);
  await waitRun(page, before, "the pick", 4);
  await takePicked(page);
  const count = await page.$eval("#notes-count", (e) => e.textContent);
  const shown = await noteTexts(page);
  const lines = (2 + 2 * pairs).toString().replace(/\B(?=(\d{3})+$)/g, ",");
  if (count !== "What the first 200 of its " + lines + " lines did:" || shown.length !== 200 ||
      !shown[2].startsWith("line 3: Monte Carlo Q: read monaco.set")) {
    throw new Error("notes of the 10 MB tavrin.ini: " + count + " " + shown.length + " " + shown[2]);
  }
  await compare(page, files, []);
});

scenario("a large tavrin.ini runs unchanged and stays out of the editor", async (page) => {
  const big = Buffer.concat([Buffer.from("S=season.set\r\nR=records\r\n"), Buffer.alloc(3 << 20, "# padding line\r\n")]);
  const files = new Map([...exampleFiles(), ["tavrin.ini", big]]);
  const before = await runs(page);
  await pickFiles(page, onDisk(files), [...files.keys()]);
  await waitRun(page, before, "the pick", 4);
  await takePicked(page);
  const area = await page.$eval("#ini", (a) => ({ value: a.value, readOnly: a.readOnly }));
  if (area.value !== "" || !area.readOnly) throw new Error("the large tavrin.ini is in the editor");
  const note = await page.$eval("#ini-large", (e) => (e.hidden ? "" : e.textContent));
  if (!note.includes("too large to edit here: it runs unchanged")) throw new Error("no word of it: " + note);
  const count = await page.$eval("#notes-count", (e) => e.textContent);
  const shown = await noteTexts(page);
  if (count !== "What the first 200 of its 196,610 lines did:" || shown.length !== 200 || shown[199] !== "line 200: a comment") {
    throw new Error("notes of the large tavrin.ini: " + count + " " + shown.length + " " + shown[199]);
  }
  await compare(page, files, []);
  // Add a lap leaves it as it is: a line typed into the empty editor would take its place.
  await page.click("#add-lap");
  for (const [id, value] of [["lap-time", "1:00.000"], ["lap-holder", "A"], ["lap-team", "B"]]) {
    await page.$eval("#" + id, (e) => { e.value = ""; });
    await page.type("#" + id, value);
  }
  await page.click("#lap-add");
  let said = "";
  for (let i = 0; i < 100 && !said; ++i) {
    said = await page.$eval("#lap-said", (e) => e.textContent);
    if (!said) await sleep(25);
  }
  if (!said.startsWith("Not added: the picked tavrin.ini is not shown here")) throw new Error("Add a lap said " + said);
  const after = await page.$eval("#ini", (a) => ({ value: a.value, readOnly: a.readOnly }));
  if (after.value !== "" || !after.readOnly) throw new Error("Add a lap changed the editor of a large tavrin.ini");
  for (const id of ["lap-time", "lap-holder", "lap-team", "lap-said"]) {
    await page.$eval("#" + id, (e) => { if ("value" in e) e.value = ""; else e.textContent = ""; });
  }
  await page.click("#add-lap");
  await compare(page, files, []);
});

scenario("the printer choice by keyboard waits for a choice and keeps focus", async (page) => {
  await setControls(page, {});
  await page.$eval("#printer-name", (box) => { box.value = ""; });
  const files = exampleFiles();
  let before = await runs(page);
  await pickFiles(page, onDisk(files), [...files.keys()]);
  await waitRun(page, before, "the pick", 4);
  await takePicked(page);
  before = await runs(page);
  await page.focus("#printer");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("ArrowDown");
  await sleep(1000);
  const at = await page.evaluate(() => ({ value: document.getElementById("printer").value, focus: document.activeElement.id }));
  if (at.value !== "other" || at.focus !== "printer") throw new Error("after arrowing: " + JSON.stringify(at));
  if (await runs(page) !== before) throw new Error((await runs(page)) - before + " runs while arrowing to another name: " + await page.$eval("#command", (e) => e.textContent));
  await page.keyboard.press("ArrowUp");
  await waitRun(page, before, "choosing pcl");
  await sleep(800);
  if (await runs(page) !== before + 1) throw new Error((await runs(page)) - before + " runs for one choice");
  await compare(page, files, ["-p", "pcl"]);
  await page.keyboard.press("ArrowDown");
  await page.type("#printer-name", "laser");
  before = await runs(page);
  await page.keyboard.press("Enter");
  await waitRun(page, before, "a typed printer name");
  await compare(page, files, ["-p", "laser"]);
  await page.select("#printer", "");
  await sleep(700);
});

scenario("a wrong pick says what to pick; the list of a large pick is collapsed", async (page, engine) => {
  const many = new Map();
  for (let i = 0; i < 500; ++i) many.set("unrelated" + String(i).padStart(3, "0") + ".txt", Buffer.from("x" + i));
  const before = await runs(page);
  await pickFiles(page, onDisk(many), [...many.keys()]);
  await waitRun(page, before, "the pick", 500);
  await takePicked(page);
  const hint = await page.$eval("#pick-hint", (e) => (e.hidden ? "" : e.textContent));
  if (!hint.startsWith("None of the 500 picked files is a lap records file or a setups file. Pick the simulation's folder")) throw new Error("hint: " + hint);
  await compare(page, many, []);
  const list = await page.$eval("#file-details", (d) => ({ open: d.open, live: d.closest("[aria-live], [role=status]") !== null }));
  if (list.open || list.live) throw new Error("the file list is open or announced");
  const one = new Map([["notes.txt", Buffer.from("x")]]);
  const was = await runs(page);
  await pickFiles(page, onDisk(one), [...one.keys()]);
  await waitRun(page, was, "one wrong file", 1);
  const said = await page.$eval("#pick-hint", (e) => (e.hidden ? "" : e.textContent));
  if (!said.startsWith("The picked file is not a lap records file or a setups file. Pick the simulation's folder")) throw new Error("hint for one file: " + said);
  if (engine === "chromium") {
    await page.setViewport({ width: 390, height: 844 });
    const height = await page.evaluate(() => document.documentElement.scrollHeight);
    await page.setViewport({ width: 1400, height: 900 });
    if (height > 4000) throw new Error("the page is " + height + " px high at 390 px wide");
    // An empty folder (a pick Firefox's WebDriver cannot make).
    const empty = path.join(WORK, "empty" + ++folders);
    fs.mkdirSync(empty);
    const was = await runs(page);
    await pickFolder(page, empty);
    await waitRun(page, was, "the empty folder", 0);
    const said = await page.$eval("#pick-hint", (e) => (e.hidden ? "" : e.textContent));
    if (!said.startsWith("The picked folder holds no files. Pick the simulation's folder")) throw new Error("hint for an empty folder: " + said);
    await compare(page, new Map(), []);
  }
});

scenario("controls that have nothing to act on are off; the drop zone is a button", async (page, engine) => {
  if (engine === "webkit") return "its WebDriver client here drives one page";
  const fresh = await page.browser().newPage();
  await fresh.goto(page.url());
  const off = await fresh.$$eval("#add-file, #add-r, #add-s, #save-report, #save-prn, #copy-report", (e) => e.map((x) => x.disabled));
  if (off.includes(false)) throw new Error("enabled before a pick: " + off);
  if (await fresh.$eval("#drop-zone", (z) => z.tagName) !== "BUTTON") throw new Error("the drop zone is no button");
  const wrap = await fresh.$eval("#ini", (a) => [a.getAttribute("wrap"), getComputedStyle(a).whiteSpace]);
  if (wrap[0] !== "off" || wrap[1] !== "pre") throw new Error("tavrin.ini lines wrap: " + wrap);
  await fresh.click("#run");
  for (let i = 0; i < 200 && await fresh.$eval("#pick-hint", (e) => e.hidden); ++i) await sleep(25);
  const hint = await fresh.$eval("#pick-hint", (e) => e.textContent);
  if (!hint.startsWith("Nothing is picked yet.")) throw new Error("hint with nothing picked: " + hint);
  const version = await fresh.$eval("#version", (e) => e.textContent);
  if (version !== "tavrin " + VERSION + ", commit " + COMMIT) throw new Error("footer: " + version);
  await fresh.close();
  const files = new Map([["records", recordsBytes("A", 60000)], ["notes.cpp", Buffer.from("x")], ["b.set", setupsBytes(1)]]);
  const before = await runs(page);
  await pickFiles(page, onDisk(files), [...files.keys()]);
  await waitRun(page, before, "the pick", 3);
  await takePicked(page);
  const offered = await page.$$eval("#add-file option", (o) => o.map((x) => x.value));
  if (offered.join() !== "b.set,records,notes.cpp") throw new Error("offered: " + offered);
});

// A long run goes on off the page's thread, which answers meanwhile and
// says beside the status that a run is going.
scenario("while a run goes on the page says so beside the status", async (page) => {
  const files = exampleFiles();
  const lines = [files.get("tavrin.ini").toString("latin1")];
  for (let i = 0; i < 20000; ++i) lines.push("R=gone" + i + ".rec\r\n");
  files.set("tavrin.ini", Buffer.from(lines.join(""), "latin1"));
  const besides = () => page.evaluate(() => [document.getElementById("report-section").getAttribute("aria-busy"),
    getComputedStyle(document.getElementById("status"), "::after").content]);
  const before = await runs(page);
  await pickFiles(page, onDisk(files), [...files.keys()]);
  let going = null;
  for (let i = 0; i < 400 && going === null; ++i) {
    const [busy, said] = await besides();
    if (busy === "true") going = said;
    else await sleep(10);
  }
  await waitRun(page, before, "the pick", 4);
  if (going === null || !going.includes("Running\u2026")) throw new Error("said while a run goes on: " + going);
  const [, after] = await besides();
  if (after !== "none") throw new Error("said once no run goes on: " + after);
});

scenario("where no Worker can start, the runs go on in the page's own thread", async (page, engine) => {
  if (engine === "webkit") return "its WebDriver client here drives one page";
  const seen = { requests: [], errors: [] };
  const tab = await open(page.browser(), page.url(), seen, 1400, 900, () => { window.Worker = undefined; });
  try {
    const files = exampleFiles();
    const before = await runs(tab);
    await pickFiles(tab, onDisk(files), [...files.keys()]);
    await waitRun(tab, before, "the pick", 4);
    await takePicked(tab);
    await compare(tab, files, []);
    await clickRun(tab);
    await compare(tab, files, []);
    if (seen.errors.length) throw new Error("errors: " + seen.errors.join("; "));
  } finally {
    await tab.close();
  }
});

scenario("Copy puts the report's text on the clipboard", async (page) => {
  const files = exampleFiles();
  const before = await runs(page);
  await pickFiles(page, onDisk(files), [...files.keys()]);
  await waitRun(page, before, "the pick", 4);
  await takePicked(page);
  await page.click("#copy-report");
  for (let i = 0; i < 100 && !(await page.$eval("#copied", (e) => e.textContent)); ++i) await sleep(25);
  const copied = await page.evaluate(() => window.tavrinTestCopied);
  const native = await compare(page, files, []);
  if (copied !== reportView.reportText(native.out, K.printer_code).text) throw new Error("copied " + JSON.stringify(String(copied).slice(0, 80)));
});

// At 1400 px the report beside the controls fits its box, with no scroll
// bar: WebKit sets its glyphs on whole pixels, 1,008 px for 124 columns.
scenario("at 1400 px the report fits its box", async (page) => {
  await setControls(page, {});
  await pickAndTake(page, exampleFiles());
  const box = await page.$eval("#report-box", (b) => ({ scroll: b.scrollWidth, client: b.clientWidth, inner: innerWidth }));
  if (box.inner !== 1400 || box.scroll > box.client) throw new Error("the report's box: " + JSON.stringify(box));
});

// ---- the notes of each line and file ----

const noteTexts = (page) => page.$$eval("#note-list li", (items) => items.map((i) => i.textContent));
const fileNotes = (page) => page.$$eval("#file-notes li", (items) => items.map((i) => i.textContent));
// The circuits' names as the page offers them in "Add a lap" (the program's).
const circuitNames = (page) => page.$$eval("#lap-circuit option", (o) => o.map((x) => x.textContent.replace(/^[0-9]+ /, "")));

// Picks `files` written an hour before, as the simulation wrote them, so
// that a file rewritten now differs in its time; returns their folder.
async function pickWritten(page, files) {
  const dir = onDisk(files);
  const hour = new Date(Date.now() - 3600 * 1000);
  for (const name of files.keys()) fs.utimesSync(path.join(dir, name), hour, hour);
  const before = await runs(page);
  await pickFiles(page, dir, [...files.keys()]);
  await waitRun(page, before, "the pick", files.size);
  await takePicked(page);
  return dir;
}

async function pickAndTake(page, files, folder) {
  const before = await runs(page);
  if (folder) await pickFolder(page, onDisk(files));
  else await pickFiles(page, onDisk(files), [...files.keys()]);
  await waitRun(page, before, "the pick", files.size);
  await takePicked(page);
}

scenario("each tavrin.ini line's note says what it did", async (page) => {
  await setControls(page, {});
  const files = new Map([["records", recordsBytes("Old", 81000)], ["season.set", setupsBytes(2)]]);
  await pickAndTake(page, files);
  const names = await circuitNames(page);
  const text = ["C=4 Q 1:20.500,Early,Team", "R=records", "C=17 Q 1:20.500,A,B", "C=4 q 1:20.500,A,B", "C=4 Q 1:20.500,A",
    "C=4 Q 1:20,000,A,B", "C=Monaco", "c=4 Q 1:20.000,A,B", "S =season.set", "C=4 R 1:25.000,Slow,Team",
    "C=4 R 1:20.5,Quick,Team", "C=5 Q 1:10.000," + "H".repeat(30) + ",Team"].join("\n") + "\n";
  await typeIni(page, text);
  await clickRun(page);
  const said = await noteTexts(page);
  const m = names[3];
  const want = [
    "line 1: changed nothing \u2014 " + m + " Q has no lap time yet: lap records are read after tavrin.ini unless an R= line above loads them",
    "line 2: read records; it filled 32 slots",
    "line 3: malformed Cheat line \u2014 there is no circuit 17 (circuits are 1 to 16)",
    "line 4: malformed Cheat line \u2014 the kind is q: it is Q or R, in capitals",
    "line 5: malformed Cheat line \u2014 there is no team after the holder (a comma, then the team)",
    "line 6: malformed Cheat line \u2014 the time has no \".\" after the seconds (a time is m:ss.mmm)",
    "line 7: malformed Cheat line \u2014 it does not start with a circuit number (like C=8 Q 1:20.250,Holder,Team)",
    "line 8: not a tavrin.ini line (lines start with S=, R=, C=, two digits and =, or #)",
    "line 9: not a tavrin.ini line (lines start with S=, R=, C=, two digits and =, or #)",
    "line 10: changed nothing \u2014 1:25.000 is not faster than " + m + " R's 1:24.001",
    "line 11: lowered " + m + " R from 1:24.001 to 1:20.005; 1:20.5 is 1:20.005 \u2014 the digits after the point are milliseconds",
    "line 12: lowered " + names[4] + " Q from 1:25.000 to 1:10.000; the holder is cut to 24 characters: " + "H".repeat(24),
  ];
  if (JSON.stringify(said) !== JSON.stringify(want)) throw new Error("notes: " + JSON.stringify(said));
  // The list is no live region, reachable by keyboard; the status region
  // says the count and what changed, not the list.
  const region = await page.$eval("#notes", (n) => ({ live: n.closest("[aria-live], [role=status]") !== null,
    tab: document.getElementById("note-list").tabIndex, spoken: document.getElementById("spoken-status").textContent }));
  if (region.live || region.tab !== 0 || !region.spoken.startsWith("Report ready. 12 notes") || region.spoken.length > 160) {
    throw new Error("the notes as told: " + JSON.stringify(region));
  }
  await compare(page, withEdit(files, text), []);
});

scenario("a file's note: its size against the layout's, and the names tried", async (page) => {
  await setControls(page, {});
  const files = new Map([["records", recordsBytes("Short", 70000).subarray(0, 1000)], ["season.set", setupsBytes(3).subarray(0, 100)],
    ["tavrin.ini", Buffer.from("S=season.set\r\nR=records\r\n04=gone.set\r\n")]]);
  await pickAndTake(page, files);
  const said = await noteTexts(page);
  const want = [
    "line 1: read season.set; season.set is 100 bytes; a setups file is 322: 22 of its 32 setups were not read; it changed 10 slots",
    "line 2: read records; records is 1,000 bytes; a lap records file is 1,442: circuits 12 to 16 were not read; it filled 22 slots",
  ];
  if (said[0] !== want[0] || said[1] !== want[1]) throw new Error("notes: " + JSON.stringify(said));
  if (!/^line 3: .* Q and R: gone\.set could not be read \(No such file or directory\); tried gone\.set, c:\/f1gp\/gone\.set; no picked file is named gone\.set: a file saved since the pick is not in it until the files are picked again$/.test(said[2])) throw new Error("line 3: " + said[2]);
  await compare(page, files, []);
  // 1,442 bytes that are no lap records hold ESC bytes: no word of printer codes with no printer chosen.
  const noise = Buffer.alloc(1442, 0x1b);
  await pickAndTake(page, new Map([["records", noise]]));
  if (!(await page.$eval("#codes-note", (e) => e.hidden))) throw new Error("the printer codes note with no printer chosen");
  const defaults = await fileNotes(page);
  if (!defaults[0] || !defaults[0].startsWith("The lap records file after tavrin.ini: read records")) throw new Error("file notes: " + JSON.stringify(defaults));
  await compare(page, new Map([["records", noise]]), []);
});

scenario("Add a lap writes one correct Cheat line, with an R= line when none loads lap records", async (page) => {
  await setControls(page, {});
  const files = new Map([["records", recordsBytes("Old", 81000)], ["season.set", setupsBytes(4)]]);
  await pickAndTake(page, files);
  await typeIni(page, "S=season.set\n");
  await clickRun(page);
  await page.click("#add-lap");
  if (await page.$eval("#lap-form", (f) => f.hidden)) throw new Error("no form");
  const labels = await page.$$eval("#lap-form label", (l) => l.map((x) => x.textContent));
  if (labels.join() !== "Circuit,Kind,Time,Holder,Team") throw new Error("labels: " + labels);
  if ((await page.$$eval("#lap-circuit option", (o) => o.length)) !== 16) throw new Error("not 16 circuits");
  await page.select("#lap-circuit", "4");
  await page.select("#lap-kind", "R");
  await page.type("#lap-time", "1:20.5");
  await page.type("#lap-holder", "A. Player");
  await page.type("#lap-team", "Own Garage");
  await page.click("#lap-add");
  const refused = await page.$eval("#lap-said", (e) => e.textContent);
  if (refused !== "Not added: the time is m:ss.mmm, with three digits of milliseconds.") throw new Error("said: " + refused);
  await page.$eval("#lap-time", (e) => { e.value = ""; });
  await page.type("#lap-time", "1:20.250");
  const before = await runs(page);
  await page.click("#lap-add");
  await waitRun(page, before, "Add");
  for (let i = 0; i < 100 && !(await page.$eval("#lap-said", (e) => e.textContent.startsWith("Added"))); ++i) await sleep(25);
  const text = await page.$eval("#ini", (a) => a.value);
  if (text !== "S=season.set\nR=records\nC=4 R 1:20.250,A. Player,Own Garage\n") throw new Error("editor: " + JSON.stringify(text));
  const said = await page.$eval("#lap-said", (e) => e.textContent);
  if (!said.startsWith("Added as line 3, with an R= line above it that loads the lap records. line 3: lowered ")) throw new Error("said: " + said);
  await compare(page, withEdit(files, text), []);
  // With an R= line that loads: below the last one, and no second R= line.
  await page.$eval("#lap-time", (e) => { e.value = ""; });
  await page.type("#lap-time", "1:19.000");
  const again = await runs(page);
  await page.click("#lap-add");
  await waitRun(page, again, "Add again");
  const next = await page.$eval("#ini", (a) => a.value);
  if (next !== "S=season.set\nR=records\nC=4 R 1:19.000,A. Player,Own Garage\nC=4 R 1:20.250,A. Player,Own Garage\n") throw new Error("editor: " + JSON.stringify(next));
  await page.click("#add-lap");
});

// A live region speaks only a change: a run that ends as the one before
// it is still told, and the words shown stay the program's.
scenario("a run that ends as the one before it is spoken again", async (page) => {
  await setControls(page, {});
  await pickAndTake(page, exampleFiles());
  const role = await page.$eval("#spoken-status", (e) => e.getAttribute("role"));
  if (role !== "status") throw new Error("the spoken status has role " + role);
  const said = [await page.$eval("#spoken-status", (e) => e.textContent)];
  for (let i = 0; i < 2; ++i) {
    await clickRun(page);
    said.push(await page.$eval("#spoken-status", (e) => e.textContent));
  }
  const shown = await page.$eval("#status", (e) => e.textContent);
  if (shown !== "Report ready." || new Set(said).size !== 3 || !said.every((t) => t.startsWith("Report ready.")))
    throw new Error("spoken " + JSON.stringify(said) + ", shown " + shown);
});

scenario("a printer name that no printer carries is named, with the printers, above the usage", async (page) => {
  const files = exampleFiles();
  await pickAndTake(page, files);
  await setControls(page, { printer: "other", printerName: "lasrejet" });
  const note = await page.$eval("#printer-note", (e) => (e.hidden ? "" : e.textContent));
  if (!/^No printer is named lasrejet\. The printers: pcl \(.+\)\.$/.test(note)) throw new Error("note: " + note);
  const status = await page.$eval("#status", (e) => e.textContent);
  if (status !== "No report: no printer is named lasrejet.") throw new Error("status: " + status);
  const order = await page.evaluate(() => document.getElementById("printer-note").compareDocumentPosition(document.getElementById("messages")));
  // DOCUMENT_POSITION_FOLLOWING: the messages come after the note.
  if (!(order & 4)) throw new Error("the note is not above the usage");
  await compare(page, files, ["-p", "lasrejet"]);
  await setControls(page, {});
});

// The page as printed: a title line and the column header above the report, nothing else.
async function printout(page) {
  await page.emulateMediaType("print");
  const print = await page.evaluate(() => {
    const shown = (id) => getComputedStyle(document.getElementById(id)).display !== "none";
    return { title: shown("print-title") ? document.getElementById("print-title").textContent : "", ruler: shown("ruler"), files: shown("files") };
  });
  await page.emulateMediaType(null);
  if (print.title !== "tavrin, " + today() + ", monaco.set, records, season.set, tavrin.ini" || !print.ruler || print.files) throw new Error("printout: " + JSON.stringify(print));
}

// The report's focus ring, taken by keyboard, lies inside its box.
async function focusRing(page) {
  await page.focus("#run-details summary");
  await page.keyboard.press("Tab");
  const ring = await page.evaluate(() => {
    if (document.activeElement.id !== "report") return { inside: false, style: "focus on " + document.activeElement.id };
    const r = document.getElementById("report");
    const box = document.getElementById("report-box").getBoundingClientRect();
    const s = getComputedStyle(r);
    const out = parseFloat(s.outlineOffset) + parseFloat(s.outlineWidth);
    const b = r.getBoundingClientRect();
    return { inside: b.left - out >= box.left - 0.5 && b.top - out >= box.top - 0.5, style: s.outlineStyle };
  });
  if (!ring.inside || ring.style === "none") throw new Error("the focus ring: " + JSON.stringify(ring));
}

scenario("the printout has a title and the column header; the focus ring shows whole; Copied. by Copy", async (page, engine) => {
  await setControls(page, {});
  await pickAndTake(page, exampleFiles());
  // Firefox's WebDriver cannot take the page as printed.
  if (engine === "chromium") await printout(page);
  // By keyboard, as the ring shows only then: from the control before it.
  // WebKit's Tab, as Safari's by default, goes to form controls alone, so
  // the ring is seen in the other engines.
  if (engine !== "webkit") await focusRing(page);
  await page.click("#copy-report");
  const next = await page.$eval("#copy-report", (b) => b.nextElementSibling && b.nextElementSibling.id);
  if (next !== "copied") throw new Error("Copied. is not by Copy");
});

// Tab goes through the page's sections in the order they are laid out,
// top to bottom and, side by side, left to right, on a wide screen and a
// narrow one. (WebKit's Tab, as Safari's by default, goes to form
// controls alone.)
scenario("Tab follows the layout at every width", async (page, engine) => {
  if (engine === "webkit") return "its Tab goes to form controls alone";
  await setControls(page, {});
  await pickAndTake(page, exampleFiles());
  const order = async () => page.evaluate(() => {
    scrollTo(0, 0);
    const sections = [...document.querySelectorAll("body > main > section, body > section")].filter((e) => e.offsetHeight > 0);
    const at = (e) => { const r = e.getBoundingClientRect(); return { id: e.id, top: Math.round(r.top + scrollY), left: r.left }; };
    return sections.map(at).sort((a, b) => (Math.abs(a.top - b.top) > 2 ? a.top - b.top : a.left - b.left)).map((e) => e.id);
  });
  const tabbed = async () => {
    // From the top of the page: a start that Tab leaves and never comes to.
    await page.evaluate(() => {
      const start = Object.assign(document.createElement("span"), { id: "tab-start", tabIndex: -1 });
      document.body.prepend(start);
      start.focus();
      scrollTo(0, 0);
    });
    const seen = [];
    for (let i = 0; i < 300; ++i) {
      await page.keyboard.press("Tab");
      const id = await page.evaluate(() => {
        const s = document.activeElement.closest("body > main > section, body > section");
        return document.activeElement === document.body ? null : s ? s.id : "";
      });
      if (id === null || (seen.length && id === seen[0] && seen[seen.length - 1] !== id)) break;
      if (id !== "" && seen[seen.length - 1] !== id) seen.push(id);
    }
    await page.evaluate(() => document.getElementById("tab-start").remove());
    return seen;
  };
  for (const [width, height] of [[1400, 900], [390, 844]]) {
    await page.setViewport({ width, height });
    try {
      const laid = await order();
      const went = await tabbed();
      if (JSON.stringify(went) !== JSON.stringify(laid)) throw new Error("at " + width + " px Tab goes " + went.join(", ") + "; laid out " + laid.join(", "));
    } finally {
      await page.setViewport({ width: 1400, height: 900 });
    }
  }
});

// A phone: a page of its own at 390 x 844 (chromium only).
async function phone(page) {
  const seen = { requests: [], errors: [] };
  const tab = await open(page.browser(), page.url(), seen, 390, 844);
  const inView = async (id) => {
    const top = await tab.$eval("#" + id, (e) => e.getBoundingClientRect().top);
    if (top < -1 || top > 844 - 40) throw new Error("#" + id + " is at " + top + " px");
    return true;
  };
  try {
    const files = exampleFiles();
    let before = await runs(tab);
    await pickFiles(tab, onDisk(files), [...files.keys()]);
    await waitRun(tab, before, "the pick", 4);
    if (!(await inView("report-box"))) throw new Error("the report is not in view after the pick");
    if (!(await inView("run"))) throw new Error("Run is not in view after the pick");
    await tab.$eval("#run", (b) => b.scrollIntoView());
    before = await runs(tab);
    await tab.click("#run");
    await waitRun(tab, before, "Run");
    // The first message and the report below it.
    if (!(await inView("status")) || !(await inView("report-box"))) throw new Error("the status and the report are not in view after Run");
    const sticky = await tab.evaluate(() => {
      const box = document.getElementById("report-box");
      box.scrollLeft = 400;
      const head = document.querySelector("#report .circuit").getBoundingClientRect();
      return { moved: box.scrollLeft, at: head.left - box.getBoundingClientRect().left };
    });
    if (sticky.moved < 300 || Math.abs(sticky.at - 1) > 9) throw new Error("the circuit column scrolls away: " + JSON.stringify(sticky));
    // Its edge is drawn, so that a glyph half under it is seen cut, not read as another.
    const edge = await tab.$eval("#report .circuit", (e) => getComputedStyle(e).boxShadow);
    if (!/px/.test(edge)) throw new Error("the circuit column has no edge: " + edge);
    await tab.click("#copy-report");
    for (let i = 0; i < 100 && !(await tab.$eval("#copied", (e) => e.textContent)); ++i) await sleep(25);
    const native = runNative(TAVRIN, path.join(WORK, "native" + ++folders), layout.plan(files, K.names.data_folder), []);
    const want = reportView.reportText(native.out, K.printer_code).text;
    if (await tab.evaluate(() => window.tavrinTestCopied) !== want) throw new Error("the copied text is not the report");
    if (!(await saved(tab, "save-report", "report.txt")).equals(Buffer.from(want))) throw new Error("report.txt is not the report");
    // No report: the first message comes into view.
    const bad = new Map([["notes.txt", Buffer.from("x")]]);
    await tab.$eval("#run", (b) => b.scrollIntoView());
    before = await runs(tab);
    await pickFiles(tab, onDisk(bad), [...bad.keys()]);
    await waitRun(tab, before, "the wrong pick", 1);
    if (!(await inView("status"))) throw new Error("the status is not in view after a wrong pick");
    if (seen.errors.length) throw new Error(seen.errors.join("; "));
  } finally {
    await tab.close();
  }
}

scenario("a picked drive C runs in its F1GP folder, and says so", async (page, engine) => {
  if (engine !== "chromium") return "its WebDriver cannot pick a folder";
  await setControls(page, {});
  const files = new Map([["F1GP/TAVRIN.INI", Buffer.from("S=SAVES/SEASON.SET\r\nR=RECORDS\r\n")],
    ["F1GP/RECORDS", recordsBytes("In F1GP", 70000)], ["F1GP/SAVES/SEASON.SET", setupsBytes(4)],
    ["RECORDS", recordsBytes("At the root", 60000)], ["AUTOEXEC.BAT", Buffer.from("@echo off\r\n")]]);
  const before = await runs(page);
  await pickFolder(page, onDisk(files));
  await waitRun(page, before, "the pick", files.size);
  await takePicked(page);
  const said = await page.$eval("#run-folder", (e) => (e.hidden ? "" : e.textContent));
  if (!said.startsWith("tavrin runs in the folder F1GP (C:\\F1GP at the DOS prompt)")) throw new Error("run folder: " + said);
  if (await page.$eval("#ini", (a) => a.value) !== "S=SAVES/SEASON.SET\nR=RECORDS\n") throw new Error("F1GP\\TAVRIN.INI is not in the editor");
  await compare(page, files, []);
  if (!(await page.$eval("#report", (e) => e.textContent)).includes("In F1GP")) throw new Error("the report is not of F1GP\\RECORDS");
  // A folder that is not a drive C says nothing of it.
  const example = exampleFiles();
  const was = await runs(page);
  await pickFolder(page, onDisk(example));
  await waitRun(page, was, "the example", example.size);
  if (!(await page.$eval("#run-folder", (e) => e.hidden))) throw new Error("a run folder shown for the example");
});

// The large file only on disk, sparse: the native run reads it as the page
// does, no further than the lap records file's layout.
scenario("a pick with a 2.5 GB file reports, and reads it as lap records with -r", async (page) => {
  await setControls(page, {});
  const dir = onDisk(exampleFiles());
  fs.writeFileSync(path.join(dir, "CD.IMG"), "");
  fs.truncateSync(path.join(dir, "CD.IMG"), 2500 * 1000 * 1000);
  await page.evaluate(() => {
    window.tavrinTestStatus = [];
    const status = document.getElementById("status");
    new MutationObserver(() => window.tavrinTestStatus.push(status.textContent)).observe(status, { childList: true });
  });
  let before = await runs(page);
  await pickFiles(page, dir, [...exampleFiles().keys(), "CD.IMG"]);
  await waitRun(page, before, "the pick", 5);
  await takePicked(page);
  // The report column says what the page does until the report is there.
  const said = await page.evaluate(() => window.tavrinTestStatus);
  if (said[0] !== "Reading 5 files\u2026" || said.length < 2) throw new Error("the report column said " + JSON.stringify(said));
  await compare(page, exampleFiles(), []);
  await page.select("#add-file", "CD.IMG");
  before = await runs(page);
  await page.click("#add-r");
  await waitRun(page, before, "adding CD.IMG");
  const native = runNative(TAVRIN, path.join(WORK, "native" + ++folders), layout.plan(exampleFiles(), K.names.data_folder), ["-r", path.join(dir, "CD.IMG")]);
  const messages = await page.$eval("#messages", (e) => e.textContent);
  if (messages !== cp437.decodeMessages(native.err)) throw new Error("messages " + JSON.stringify(messages));
  const prn = await saved(page, "save-prn", "report.prn");
  if (!prn.equals(native.out)) throw new Error("the report differs from the native one");
  while (await page.$("#added button")) await page.click("#added button");
});

// The player's loop: the simulation rewrites its lap records file and
// tavrin.ini, a setups file goes, and the player presses Run. Firefox reads
// the files as they are now; chromium and WebKit cannot, and say which
// files changed or went, with no report, until they are picked again.
scenario("Run reads the picked files as they are on disk now", async (page, engine) => {
  await setControls(page, {});
  const files = new Map([...exampleFiles(), ["wet.set", setupsBytes(-3)]]);
  const dir = onDisk(files);
  // Written an hour before the pick, as the simulation wrote them.
  const hour = new Date(Date.now() - 3600 * 1000);
  for (const name of files.keys()) fs.utimesSync(path.join(dir, name), hour, hour);
  let before = await runs(page);
  await pickFiles(page, dir, [...files.keys()]);
  await waitRun(page, before, "the pick", files.size);
  await takePicked(page);
  await page.select("#add-file", "wet.set");
  before = await runs(page);
  await page.click("#add-s");
  await waitRun(page, before, "adding wet.set");
  await compare(page, files, ["-s", "wet.set"]);
  const now = new Map(files);
  now.set("records", recordsBytes("Set just now", 60000));
  now.set("tavrin.ini", Buffer.from("S=season.set\r\nR=records\r\n"));
  now.delete("wet.set");
  for (const name of ["records", "tavrin.ini"]) fs.writeFileSync(path.join(dir, name), now.get(name));
  fs.rmSync(path.join(dir, "wet.set"));
  await clickRun(page);
  if (engine === "firefox") {
    // As the native program on the files as they are: wet.set is gone.
    await compare(page, now, ["-s", "wet.set"]);
    if (await page.$eval("#ini", (a) => a.value) !== "S=season.set\nR=records\n") throw new Error("the editor shows the old tavrin.ini");
    if (!(await page.$eval("#report", (e) => e.textContent)).includes("Set just now")) throw new Error("the report is not of the records as they are now");
  } else {
    // Chromium says a removed file is not found; WebKit cannot tell it from a changed one.
    const named = engine === "chromium" ? "records and tavrin.ini have" : "records, tavrin.ini and wet.set have";
    const shown = await page.evaluate(() => ({
      status: document.getElementById("status").textContent, changed: document.getElementById("changed").hidden,
      note: document.getElementById("changed-text").textContent, button: document.getElementById("pick-again").textContent,
      report: document.getElementById("report-box").hidden,
      saves: ["save-report", "save-prn", "copy-report", "print"].every((id) => document.getElementById(id).disabled),
    }));
    if (shown.status !== "No report: " + named + " changed or gone since the pick." || shown.changed || !shown.report || !shown.saves ||
        shown.button !== "Pick the files again" || !shown.note.startsWith("This browser cannot read records")) {
      throw new Error("after Run: " + JSON.stringify(shown));
    }
    const names = [...now.keys()].sort();
    before = await runs(page);
    if (engine === "chromium") {
      // A pick cancelled leaves the words; the one button picks again.
      let chooser = page.waitForFileChooser();
      await page.click("#pick-again");
      await (await chooser).cancel();
      await sleep(300);
      if (await runs(page) !== before || await page.$eval("#changed", (e) => e.hidden)) throw new Error("a cancelled pick changed the page");
      chooser = page.waitForFileChooser();
      await page.click("#pick-again");
      await (await chooser).accept(names.map((n) => path.join(dir, n)));
    } else {
      await pickFiles(page, dir, names);
    }
    await waitRun(page, before, "the pick again", now.size);
    await takePicked(page);
    if (!(await page.$eval("#changed", (e) => e.hidden))) throw new Error("the words stay after the pick again");
    // wet.set, no longer picked, is no longer added.
    await compare(page, now, []);
  }
  while (await page.$("#added button")) await page.click("#added button");
});

// The lap records rewritten and a setups file removed since the pick,
// tavrin.ini as it was: the first Run names every file it cannot read as
// it is now, not one at this Run and the other at a later one. (WebKit
// gives a file's time in whole seconds: one rewritten within the second
// it was picked in reads as it is now, and is no file changed.)
scenario("the first Run after two files changed names both", async (page, engine) => {
  await setControls(page, {});
  const files = new Map([["records", recordsBytes("Old", 81000)], ["season.set", setupsBytes(4)], ["wet.set", setupsBytes(-3)],
    ["tavrin.ini", Buffer.from("S=season.set\r\nS=wet.set\r\n")]]);
  const dir = await pickWritten(page, files);
  await compare(page, files, []);
  fs.writeFileSync(path.join(dir, "records"), recordsBytes("New", 60000));
  fs.rmSync(path.join(dir, "wet.set"));
  await clickRun(page);
  const status = await page.$eval("#status", (e) => e.textContent);
  if (engine === "firefox") {
    const now = new Map(files);
    now.set("records", recordsBytes("New", 60000));
    now.delete("wet.set");
    await compare(page, now, []);
  } else {
    // Chromium says a removed file is not found; WebKit cannot tell it from a changed one.
    const named = engine === "chromium" ? "records has" : "records and wet.set have";
    if (status !== "No report: " + named + " changed or gone since the pick.") throw new Error("the first Run: " + status);
  }
});

// tavrin.ini removed from disk after the pick: the program runs without
// it and says so, and the editor, empty, stays usable: what is typed there
// runs in its place.
scenario("a tavrin.ini removed since the pick", async (page, engine) => {
  await setControls(page, {});
  const files = new Map([["records", recordsBytes("Old", 81000)], ["season.set", setupsBytes(4)], ["tavrin.ini", Buffer.from("S=season.set\r\n")]]);
  const dir = await pickWritten(page, files);
  fs.rmSync(path.join(dir, "tavrin.ini"));
  await clickRun(page);
  const gone = new Map(files);
  gone.delete("tavrin.ini");
  if (engine === "webkit") {
    // WebKit cannot tell a removed file from a changed one.
    const status = await page.$eval("#status", (e) => e.textContent);
    if (status !== "No report: tavrin.ini has changed or gone since the pick.") throw new Error("status " + status);
    return;
  }
  await compare(page, gone, []);
  const editor = await page.evaluate(() => ({ value: document.getElementById("ini").value, readOnly: document.getElementById("ini").readOnly,
    note: document.getElementById("ini-large").hidden ? null : document.getElementById("ini-large").textContent }));
  const note = "The picked tavrin.ini cannot be read now, so tavrin runs without it, as its message says. What you type here runs in its place.";
  if (editor.value !== "" || editor.readOnly || editor.note !== note) throw new Error("the editor: " + JSON.stringify(editor));
  await typeIni(page, "S=season.set\n");
  await clickRun(page);
  await compare(page, withEdit(gone, "S=season.set\n"), []);
});

// A run called for while one goes on, that turns out to be none (the
// printer "another name" chosen, its name yet to be typed): once the run
// going on ends, no run is said to be going.
scenario("another printer name chosen during a run leaves no run said to be going", async (page) => {
  await setControls(page, {});
  await pickAndTake(page, exampleFiles());
  const before = await runs(page);
  await page.evaluate(() => {
    document.getElementById("printer-name").value = "";
    document.getElementById("run").click();
    const printer = document.getElementById("printer");
    printer.value = "other";
    printer.dispatchEvent(new Event("change"));
    document.getElementById("run").click();
  });
  const wanted = "Type the printer's name, then press Enter.";
  let shown = null;
  for (let i = 0; i < 200; ++i) {
    shown = await page.evaluate(() => ({ status: document.getElementById("status").textContent,
      busy: document.getElementById("report-section").getAttribute("aria-busy"), runs: window.tavrinTestRuns }));
    if (shown.runs > before && shown.status === wanted) break;
    await sleep(25);
  }
  // Past the pause after which the printer choice applies, too.
  await sleep(800);
  const busy = await page.$eval("#report-section", (s) => s.getAttribute("aria-busy"));
  if (shown.status !== wanted || busy !== "false") throw new Error("after the run: " + JSON.stringify({ ...shown, busy }));
  await setControls(page, {});
});

// What Add a lap said is of the files it was said of: a new pick takes
// it away, with the offer to add the line anyway.
scenario("a new pick takes back what Add a lap said", async (page) => {
  await setControls(page, {});
  const files = new Map([["records", recordsBytes("Old", 81000)], ["tavrin.ini", Buffer.from("R=records\r\n")]]);
  await pickAndTake(page, files);
  if (await page.$eval("#lap-form", (f) => f.hidden)) await page.click("#add-lap");
  await fillLap(page, { circuit: "4", kind: "Q", time: "1:59.999", holder: "A", team: "B" });
  await page.click("#lap-add");
  if (!(await lapSaid(page, "Not added yet")).startsWith("Not added yet") || await page.$eval("#lap-anyway", (b) => b.hidden)) throw new Error("no word before writing");
  await pickAndTake(page, exampleFiles());
  const left = await page.evaluate(() => ({ said: document.getElementById("lap-said").textContent, anyway: !document.getElementById("lap-anyway").hidden }));
  if (left.said !== "" || left.anyway) throw new Error("after the new pick: " + JSON.stringify(left));
  await page.click("#add-lap");
});

// The notes shown are of the run they come from: No lap records (-R)
// ticked while a run goes on is not taken for that run's.
scenario("the notes of a run are of its own options", async (page) => {
  await setControls(page, {});
  const files = new Map([["records", recordsBytes("Old", 81000)], ["tavrin.ini", Buffer.from("C=4 Q 1:20.000,A,B\r\nR=records\r\n")]]);
  await pickAndTake(page, files);
  const before = await runs(page);
  await page.evaluate(() => {
    window.tavrinTestNotes = [];
    new MutationObserver(() => window.tavrinTestNotes.push(document.getElementById("note-list").textContent))
      .observe(document.getElementById("note-list"), { childList: true });
    document.getElementById("run").click();
    document.getElementById("opt-R").click();
  });
  for (let i = 0; i < 400 && (await runs(page) < before + 2 || await page.$eval("#report-section", (s) => s.getAttribute("aria-busy")) !== "false"); ++i) await sleep(25);
  const shown = await page.evaluate(() => window.tavrinTestNotes);
  // Read records with -R words on a Cheat line: of no run made.
  const mixed = shown.filter((t) => t.includes("No lap records (-R) is on, so none are read") && t.includes("read records"));
  if (mixed.length || !shown.length) throw new Error("notes shown: " + JSON.stringify(shown));
  await compare(page, files, ["-R"]);
  await setControls(page, {});
});

const LACKS = " cannot be written in the DOS code page (the simulation shows only its 256 characters): it would be written as ?";

// Waits until #lap-said says something that starts with one of `starts`.
async function lapSaid(page, ...starts) {
  for (let i = 0; i < 200; ++i) {
    const said = await page.$eval("#lap-said", (e) => e.textContent);
    if (starts.some((w) => said.startsWith(w))) return said;
    await sleep(25);
  }
  return page.$eval("#lap-said", (e) => e.textContent);
}

async function fillLap(page, lap) {
  await page.select("#lap-circuit", lap.circuit);
  await page.select("#lap-kind", lap.kind);
  for (const id of ["time", "holder", "team"]) {
    await page.$eval("#lap-" + id, (e) => { e.value = ""; });
    await page.type("#lap-" + id, lap[id]);
  }
  await page.$eval("#lap-said", (e) => { e.textContent = ""; });
}

// Notepad's UTF-8 tavrin.ini: its mark named on line 1 and removed by one
// button; a line naming a file in a folder picked without it; characters
// the code page lacks named where they are, the lines not touched kept.
scenario("a byte order mark, a file picked without its folder, characters the DOS code page lacks", async (page) => {
  await setControls(page, {});
  const ini = Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from("S=SEASON.SET\r\n04=SAVES\\MONACO.SET\r\nR=RECORDS\r\n")]);
  const files = new Map([["TAVRIN.INI", ini], ["SEASON.SET", setupsBytes(6)], ["MONACO.SET", Buffer.alloc(10, 9)], ["RECORDS", recordsBytes("Mark", 70000)]]);
  await pickAndTake(page, files);
  await compare(page, files, []);
  let said = await noteTexts(page);
  if (said[0] !== "line 1: not a tavrin.ini line (lines start with S=, R=, C=, two digits and =, or #); the file starts with a byte order mark (EF BB BF), " +
      "which Notepad writes; tavrin reads it as part of line 1, so line 1 is not an S= line") throw new Error("line 1: " + said[0]);
  if (!said[1].endsWith("; MONACO.SET is picked, but not in a folder SAVES: pick the folder that holds SAVES (or the simulation's folder)")) throw new Error("line 2: " + said[1]);
  if (await page.$eval("#ini-mark", (e) => e.hidden)) throw new Error("no Remove the mark");
  let before = await runs(page);
  await page.click("#remove-mark");
  await waitRun(page, before, "Remove the mark");
  const text = await page.$eval("#ini", (a) => a.value);
  if (text !== "S=SEASON.SET\n04=SAVES\\MONACO.SET\nR=RECORDS\n" || !(await page.$eval("#ini-mark", (e) => e.hidden))) throw new Error("after Remove the mark: " + JSON.stringify(text));
  if (!(await saved(page, "save-ini", "tavrin.ini")).equals(ini.subarray(3))) throw new Error("the saved tavrin.ini is not the file without its mark");
  await compare(page, withEdit(files, text), []);
  // An edit runs once typing pauses: its report, its notes, no Run pressed.
  before = await runs(page);
  await page.click("#ini");
  await page.$eval("#ini", (a) => a.setSelectionRange(a.value.length, a.value.length));
  await page.keyboard.type("C=8 Q 1:10.000,\u0141ukasz,Team \u20ac\n");
  await waitRun(page, before, "the edit");
  const typed = await page.$eval("#ini", (a) => a.value);
  said = await noteTexts(page);
  if (!said[3] || !said[3].startsWith("line 4: lowered ") || !said[3].endsWith("; \u0141 (column 16) and \u20ac (column 28) cannot be written in the DOS code page " +
      "(the simulation shows only its 256 characters): each would be written as ?")) throw new Error("line 4: " + said[3]);
  const back = await saved(page, "save-ini", "tavrin.ini");
  if (!back.equals(Buffer.concat([ini.subarray(3), Buffer.from("C=8 Q 1:10.000,?ukasz,Team ?\r\n")]))) throw new Error("saved " + JSON.stringify(back.toString("latin1")));
  await compare(page, withEdit(files, typed), []);
  if (!(await page.$eval("#report", (e) => e.textContent)).includes("?ukasz")) throw new Error("the report is not of the edit");
  // Add a lap names such a character, where it is.
  if (await page.$eval("#lap-form", (f) => f.hidden)) await page.click("#add-lap");
  for (const [field, value, ch] of [["holder", "Zhou \u5468", "\u5468"], ["team", "Vantaro\u2122", "\u2122"]]) {
    await fillLap(page, { circuit: "3", kind: "R", time: "1:00.000", holder: "A", team: "B", [field]: value });
    await page.click("#lap-add");
    const refused = await lapSaid(page, "Not added");
    if (refused !== "Not added: the " + field + ": " + ch + LACKS + ".") throw new Error("Add a lap said " + refused);
  }
  if (await page.$eval("#ini", (a) => a.value) !== typed) throw new Error("a refused lap changed the editor");
  await page.click("#add-lap");
});

// Add a lap tells, before it writes, what the program will do with the
// line, and writes it when the player adds it anyway; Escape closes it.
scenario("Add a lap says what its line will do before writing it", async (page) => {
  await setControls(page, {});
  const files = new Map([["records", recordsBytes("Old", 81000)], ["season.set", setupsBytes(4)]]);
  await pickAndTake(page, files);
  await typeIni(page, "S=season.set\nR=records\n");
  await clickRun(page);
  const m = (await circuitNames(page))[3];
  const start = await page.$eval("#ini", (a) => a.value);
  if (await page.$eval("#lap-form", (f) => f.hidden)) await page.click("#add-lap");
  const cases = [
    [{ time: "1:59.999" }, "1:59.999 is not faster than " + m + " Q's 1:24.000: it would change nothing"],
    [{ time: "0:60.000" }, "0:60.000 is read as 1:00.000"],
    [{ holder: "H".repeat(30) }, "the holder is cut to 24 characters: " + "H".repeat(24)],
  ];
  for (const [change, words] of cases) {
    await fillLap(page, { circuit: "4", kind: "Q", time: "1:10.000", holder: "A. Player", team: "Own Garage", ...change });
    await page.click("#lap-add");
    const told = await lapSaid(page, "Not added yet", "Added");
    if (told !== "Not added yet: " + words + ".") throw new Error("said " + told);
    if (await page.$eval("#lap-anyway", (b) => b.hidden)) throw new Error("no Add anyway");
    if (await page.$eval("#ini", (a) => a.value) !== start) throw new Error("written before the player added it anyway");
  }
  // The last one, added anyway: the program cuts the holder, as it said.
  const before = await runs(page);
  await page.click("#lap-anyway");
  await waitRun(page, before, "Add anyway");
  const added = await lapSaid(page, "Added");
  if (!added.startsWith("Added as line 3. line 3: lowered " + m + " Q from 1:24.000 to 1:10.000; the holder is cut to 24 characters")) throw new Error("said " + added);
  const text = await page.$eval("#ini", (a) => a.value);
  await compare(page, withEdit(files, text), []);
  // A change of the lap takes the offer back.
  await fillLap(page, { circuit: "4", kind: "Q", time: "1:59.999", holder: "A", team: "B" });
  await page.click("#lap-add");
  await lapSaid(page, "Not added yet");
  await page.type("#lap-team", "C");
  if (!(await page.$eval("#lap-anyway", (b) => b.hidden))) throw new Error("Add anyway offered for a lap since changed");
  // With -R on, nothing says an R= line loads lap records.
  await setControls(page, { R: true });
  await typeIni(page, "S=season.set\n");
  await clickRun(page);
  await fillLap(page, { circuit: "4", kind: "Q", time: "1:10.000", holder: "A", team: "B" });
  await page.click("#lap-add");
  const off = await lapSaid(page, "Not added yet", "Added");
  if (off !== "Not added yet: No lap records (-R) is on: no lap records are read, so a Cheat line cannot change them.") throw new Error("with -R: " + off);
  const was = await runs(page);
  await page.click("#lap-anyway");
  await waitRun(page, was, "Add anyway with -R");
  const told = await lapSaid(page, "Added");
  if (told !== "Added as line 2. line 2: changed nothing \u2014 " + m + " Q has no lap time yet: No lap records (-R) is on, so none are read") throw new Error("with -R, added: " + told);
  if (await page.$eval("#ini", (a) => a.value) !== "S=season.set\nC=4 Q 1:10.000,A,B\n") throw new Error("with -R, the editor: " + await page.$eval("#ini", (a) => a.value));
  await setControls(page, {});
  // Escape closes the form, and focus goes back to its button.
  await page.focus("#lap-time");
  await page.keyboard.press("Escape");
  const closed = await page.evaluate(() => ({ hidden: document.getElementById("lap-form").hidden, focus: document.activeElement.id,
    expanded: document.getElementById("add-lap").getAttribute("aria-expanded") }));
  if (!closed.hidden || closed.focus !== "add-lap" || closed.expanded !== "false") throw new Error("Escape: " + JSON.stringify(closed));
});

// Add a lap judges its line by the files as they are on disk now: where
// the browser cannot read a file changed since the pick, it writes nothing
// and says so, with the pick to make again.
scenario("Add a lap after the lap records changed on disk", async (page, engine) => {
  await setControls(page, { printer: "pcl" });
  const files = new Map([["records", recordsBytes("Old", 81000)], ["season.set", setupsBytes(4)],
    ["tavrin.ini", Buffer.from("S=season.set\r\nR=records\r\n\r\nC=4 Q 1:00.000,Not,Read\r\n")]]);
  const dir = await pickWritten(page, files);
  const m = (await circuitNames(page))[3];
  const start = await page.$eval("#ini", (a) => a.value);
  const said = ["run-details", "codes-note", "ini-unread"];
  const hidden = () => page.evaluate((ids) => ids.filter((id) => document.getElementById(id).hidden), said);
  if ((await hidden()).length) throw new Error("not shown after the pick: " + await hidden());
  fs.writeFileSync(path.join(dir, "records"), recordsBytes("New", 60000));
  if (await page.$eval("#lap-form", (f) => f.hidden)) await page.click("#add-lap");
  await fillLap(page, { circuit: "4", kind: "Q", time: "1:10.000", holder: "A", team: "B" });
  await page.click("#lap-add");
  const told = await lapSaid(page, "Not added", "Added");
  // Firefox reads the records as they are now: the lap is slower than theirs.
  const want = engine === "firefox" ? "Not added yet: 1:10.000 is not faster than " + m + " Q's 1:03.000: it would change nothing."
    : "Not added: records has changed or gone since the pick; pick all 3 files again first.";
  if (told !== want) throw new Error("said " + told);
  if (await page.$eval("#ini", (a) => a.value) !== start) throw new Error("the editor changed");
  if (engine !== "firefox") {
    if (await page.$eval("#changed", (e) => e.hidden)) throw new Error("no pick again offered");
    // Nothing of the run before stays to speak of a report no longer shown.
    const left = await hidden();
    if (left.length !== said.length) throw new Error("still shown with no report: " + said.filter((id) => !left.includes(id)));
  }
  await page.click("#add-lap");
  await setControls(page, {});
});

// With Ignore tavrin.ini (-I) on, no line of it is read: Add a lap says so
// before writing, and puts no R= line that would claim to load lap records.
scenario("Add a lap with Ignore tavrin.ini (-I) on", async (page) => {
  await setControls(page, {});
  const files = new Map([["records", recordsBytes("Old", 81000)], ["season.set", setupsBytes(4)], ["tavrin.ini", Buffer.from("S=season.set\r\n")]]);
  await pickAndTake(page, files);
  await setControls(page, { I: true });
  if (await page.$eval("#lap-form", (f) => f.hidden)) await page.click("#add-lap");
  await fillLap(page, { circuit: "4", kind: "Q", time: "1:10.000", holder: "A", team: "B" });
  await page.click("#lap-add");
  const told = await lapSaid(page, "Not added", "Added");
  if (told !== "Not added yet: Ignore tavrin.ini (-I) is on: tavrin.ini is not read, so the line would change nothing.") throw new Error("said " + told);
  const before = await runs(page);
  await page.click("#lap-anyway");
  await waitRun(page, before, "Add anyway with -I");
  const added = await lapSaid(page, "Added");
  if (added !== "Added as line 2. Ignore tavrin.ini (-I) is on: tavrin.ini is not read, so the line changes nothing while it is on.") throw new Error("added: " + added);
  const text = await page.$eval("#ini", (a) => a.value);
  if (text !== "S=season.set\nC=4 Q 1:10.000,A,B\n") throw new Error("the editor: " + JSON.stringify(text));
  await compare(page, withEdit(files, text), ["-I"]);
  await page.click("#add-lap");
  await setControls(page, {});
});

// A tavrin.ini longer than the lines the run keeps, its reading ended by
// an empty line past them: Add a lap puts its line right before that
// line, where it is read, and says what it did before writing it.
scenario("Add a lap in a long tavrin.ini puts its line before the empty line that ends the reading", async (page) => {
  await setControls(page, {});
  const lines = Array.from({ length: 1110 }, (_, i) => (i === 0 ? "R=records" : i === 1049 ? "" : "# line " + (i + 1)));
  const files = new Map([["records", recordsBytes("Old", 81000)], ["tavrin.ini", Buffer.from(lines.join("\r\n") + "\r\n")]]);
  await pickAndTake(page, files);
  if (await page.$eval("#lap-form", (f) => f.hidden)) await page.click("#add-lap");
  await fillLap(page, { circuit: "4", kind: "Q", time: "1:30.000", holder: "A", team: "B" });
  await page.click("#lap-add");
  const slow = await lapSaid(page, "Not added", "Added");
  if (!/^Not added yet: 1:30\.000 is not faster than .* Q's 1:24\.000: it would change nothing\.$/.test(slow)) throw new Error("said " + slow);
  await fillLap(page, { circuit: "4", kind: "Q", time: "1:10.000", holder: "A", team: "B" });
  const before = await runs(page);
  await page.click("#lap-add");
  await waitRun(page, before, "Add a lap");
  const added = await lapSaid(page, "Added", "Not added");
  if (added !== "Added as line 1050.") throw new Error("added: " + added);
  const text = await page.$eval("#ini", (a) => a.value);
  const want = [...lines.slice(0, 1049), "C=4 Q 1:10.000,A,B", ...lines.slice(1049)].join("\n") + "\n";
  if (text !== want) throw new Error("the editor's lines 1049 to 1051: " + JSON.stringify(text.split("\n").slice(1048, 1051)));
  await compare(page, withEdit(files, text), []);
  await page.click("#add-lap");
});

// A tavrin.ini that is not text runs unchanged, and its notes say so
// without claiming the editor shows it.
scenario("a tavrin.ini that is not text: its notes do not say it is shown", async (page) => {
  await setControls(page, {});
  const ini = Buffer.concat([Buffer.from("R=records\r\n"), Buffer.from(Array.from({ length: 60 }, (_, i) => i % 8 + 1)), Buffer.from("\r\n")]);
  const files = new Map([["tavrin.ini", ini], ["records", recordsBytes("Bin", 70000)]]);
  await pickAndTake(page, files);
  const large = await page.$eval("#ini-large", (e) => e.textContent);
  if (!large.endsWith("is not text to edit here: it runs unchanged, and it is not shown.")) throw new Error("editor note: " + large);
  const said = await noteTexts(page);
  if (said[1] !== "line 2: not text: it holds control bytes; not a tavrin.ini line (lines start with S=, R=, C=, two digits and =, or #)") throw new Error("line 2: " + said[1]);
  await compare(page, files, []);
});

// A run of thousands of messages (a tavrin.ini naming files that are not
// there): the page shows every one, and its messages take the room and
// the width that the same text takes in one piece, a line far below the
// view the widest.
scenario("thousands of messages are all shown, as one text takes its room", async (page, engine) => {
  await setControls(page, {});
  const lines = [fs.readFileSync(path.join(EXAMPLES, "tavrin.ini"))];
  for (let i = 0; i < 2500; ++i) lines.push(Buffer.from("R=" + (i === 2400 ? "a-far-longer-name-than-the-rest-of-them-" + "x".repeat(200) : "gone" + i) + ".rec\r\n"));
  const files = new Map([...exampleFiles(), ["tavrin.ini", Buffer.concat(lines)]]);
  await pickAndTake(page, files);
  await compare(page, files, []);
  const room = await page.evaluate(() => {
    const shown = document.getElementById("messages");
    const whole = document.createElement("pre");
    whole.textContent = shown.textContent;
    shown.after(whole);
    const at = (e) => ({ height: e.scrollHeight, width: e.scrollWidth });
    const got = { pieces: shown.childNodes.length, shown: at(shown), whole: at(whole), box: shown.clientWidth, end: parseFloat(getComputedStyle(shown).paddingInlineEnd) };
    whole.remove();
    return got;
  });
  if (room.pieces < 2 || room.whole.width <= room.box) throw new Error("the messages in one piece, or none wider than their box: " + JSON.stringify(room));
  // A width to the pixel: the widest line's characters against its text
  // laid out. WebKit leaves the box's padding at the end out of the width
  // of what overflows it as a block of lines.
  const width = room.whole.width - (engine === "webkit" ? room.end : 0);
  if (room.shown.height !== room.whole.height || Math.abs(room.shown.width - width) > 1) throw new Error("the messages take " + JSON.stringify(room));
});

// A folder dropped from disk, as the system's file manager drops it
// (chromium's DevTools protocol): the page gets its handles.
async function dropFromDisk(page, dir) {
  const cdp = await page.createCDPSession();
  await page.$eval("#drop-zone", (z) => z.scrollIntoView({ block: "center" }));
  const box = await page.$eval("#drop-zone", (z) => { const r = z.getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; });
  const data = { items: [], files: [dir], dragOperationsMask: 1 };
  for (const type of ["dragEnter", "dragOver", "drop"]) await cdp.send("Input.dispatchDragEvent", { type, ...box, data });
  await cdp.detach();
}

// Chromium gives a dropped folder's handles: each Run lists the folder
// again, so a setups file the player saved since the drop is found, and
// a rewritten lap records file is read as it is now.
scenario("a dropped folder is listed again at each Run, a file made since the drop found", async (page, engine) => {
  if (engine !== "chromium") return "its WebDriver drops no folder from disk";
  await setControls(page, {});
  const files = exampleFiles();
  const dir = onDisk(files);
  let before = await runs(page);
  await dropFromDisk(page, dir);
  await waitRun(page, before, "the drop", files.size);
  await takePicked(page);
  await compare(page, files, []);
  const now = new Map(files);
  now.set("records", recordsBytes("Saved since", 60000));
  now.set("wet.set", setupsBytes(-2));
  now.set("tavrin.ini", Buffer.from("S=wet.set\r\nR=records\r\n"));
  now.delete("monaco.set");
  for (const name of ["records", "wet.set", "tavrin.ini"]) fs.writeFileSync(path.join(dir, name), now.get(name));
  fs.rmSync(path.join(dir, "monaco.set"));
  await clickRun(page);
  if (await page.$eval("#file-count", (e) => e.textContent) !== "4 files picked.") throw new Error("the files are not listed again");
  if (await page.$eval("#ini", (a) => a.value) !== "S=wet.set\nR=records\n") throw new Error("the editor shows the old tavrin.ini");
  await compare(page, now, []);
  if (!(await page.$eval("#report", (e) => e.textContent)).includes("Saved since")) throw new Error("the report is not of the records as they are now");
  // A file added with -s and removed since is not found, as natively; the option stays.
  await page.select("#add-file", "wet.set");
  before = await runs(page);
  await page.click("#add-s");
  await waitRun(page, before, "adding wet.set");
  now.delete("wet.set");
  fs.rmSync(path.join(dir, "wet.set"));
  await clickRun(page);
  await compare(page, now, ["-s", "wet.set"]);
  while (await page.$("#added button")) await page.click("#added button");
});

// ---- the lap diary ----

// The example's files on disk in a folder `name`, written an hour before
// the pick, as the simulation wrote them.
function exampleOnDisk(name) {
  const dir = onDisk(exampleFiles(), name);
  const hour = new Date(Date.now() - 3600 * 1000);
  for (const file of exampleFiles().keys()) fs.utimesSync(path.join(dir, file), hour, hour);
  return dir;
}

// The example's Phoenix Q lap in the lap records file in `dir` made
// `faster` ms faster, as the simulation writes it.
function fasterPhoenix(dir, faster) {
  const file = path.join(dir, "records");
  const bytes = fs.readFileSync(file);
  bytes.writeUInt32LE(bytes.readUInt32LE(2 + 38) - faster, 2 + 38);
  fs.writeFileSync(file, bytes);
}

// The folder `dir` picked so that each Run reads it as it is now: in
// chromium by the folder button, whose picker (showDirectoryPicker) the
// test answers with the handle of the folder dropped from disk, caught
// before the page sees the drop; elsewhere its files, which firefox reads
// as they are now at each Run (webkit is picked again after a change).
async function pickToRunAgain(page, engine, dir, names) {
  if (engine !== "chromium") return pickFiles(page, dir, names);
  await page.evaluate(() => {
    window.addEventListener("drop", (e) => {
      e.preventDefault();
      e.stopImmediatePropagation();
      const handle = e.dataTransfer.items[0].getAsFileSystemHandle();
      window.showDirectoryPicker = () => handle;
      window.tavrinTestDropped = true;
    }, { capture: true, once: true });
  });
  await dropFromDisk(page, dir);
  for (let i = 0; i < 100 && !(await page.evaluate(() => window.tavrinTestDropped)); ++i) await sleep(25);
  await page.evaluate(() => { window.tavrinTestDropped = false; });
  await page.click("label[for=pick-folder]");
}

// What get() gives once ok(it) holds, or at the end of two and a half seconds.
async function until(get, ok) {
  let got = await get();
  for (let i = 0; i < 100 && !ok(got); ++i) {
    await sleep(25);
    got = await get();
  }
  return got;
}

// Ctrl+Enter pressed where the focus is.
async function ctrlEnter(page, engine) {
  if (engine === "webkit") return page.keyboard.type("\ue009\ue007\ue000");  // WebDriver's Control, Enter, keys up
  await page.keyboard.down("Control");
  await page.keyboard.press("Enter");
  await page.keyboard.up("Control");
}

const diaryRows = (page) => page.$$eval("#diary-rows tr", (rows) => rows.map((r) => [...r.children].map((c) => c.textContent || c.firstChild.getAttribute("aria-label"))));
const LATER = /^1:20\.606 on \d{1,2} [A-Z][a-z]{2} \d{4}, 0\.500 faster than on \d{1,2} [A-Z][a-z]{2} \d{4}$/;

scenario("a faster lap written on disk between two Runs is named, marked in the view only, and kept in the diary", async (page, engine) => {
  await setControls(page, {});
  const files = exampleFiles();
  const dir = exampleOnDisk("diary" + folders);
  let before = await runs(page);
  await pickToRunAgain(page, engine, dir, [...files.keys()]);
  await waitRun(page, before, "the pick", files.size);
  await takePicked(page);
  const top = await page.$eval("#run", (b) => b.getBoundingClientRect().top);
  if (top < 0 || top > 900 - 40) throw new Error("Run is at " + top + " px after the pick");
  await compare(page, files, []);
  fasterPhoenix(dir, 500);
  const now = new Map(files);
  now.set("records", fs.readFileSync(path.join(dir, "records")));
  // Ctrl+Enter, away from the editor, is Run.
  before = await runs(page);
  await page.focus("#diary-save");
  await ctrlEnter(page, engine);
  await waitRun(page, before, "Ctrl+Enter");
  if (engine === "webkit") {
    if (await page.$eval("#changed", (e) => e.hidden)) throw new Error("webkit read the rewritten file");
    before = await runs(page);
    await pickFiles(page, dir, [...files.keys()]);
    await waitRun(page, before, "the pick again", files.size);
    await takePicked(page);
  }
  await compare(page, now, []);
  // Read in one step: $$eval finds the elements first and reads them in a
  // second, between which a Run's words may take their places.
  const said = () => page.evaluate(() => [...document.querySelectorAll("#changes-said, #change-list li")].map((x) => x.textContent));
  const lines = await until(said, (l) => l.length === 2 && l[1].startsWith("Phoenix Q: new record 1:20.606"));
  if (!/^Since the last Run \(\d{1,2} [A-Z][a-z]{2} \d{4}\):$/.test(lines[0]) ||
    JSON.stringify(lines.slice(1)) !== JSON.stringify(["Phoenix Q: new record 1:20.606 by K. Varga, 0.500 faster (was 1:21.106)"])) {
    throw new Error("changes said: " + JSON.stringify(lines));
  }
  const marks = await page.$$eval("#report mark.changed", (m) => m.map((x) => x.textContent));
  if (marks.length !== 1 || !marks[0].startsWith("01 Phoenix ") || !marks[0].includes("1:20.606")) throw new Error("marked: " + JSON.stringify(marks));
  // The saves and Copy are the program's bytes, unmarked (compare checked the saves).
  await page.click("#copy-report");
  for (let i = 0; i < 100 && !(await page.$eval("#copied", (e) => e.textContent)); ++i) await sleep(25);
  const copied = await page.evaluate(() => window.tavrinTestCopied);
  if (copied !== null && copied !== reportView.reportText(runNative(TAVRIN, path.join(WORK, "native" + ++folders), layout.plan(now, K.names.data_folder), []).out, K.printer_code).text) {
    throw new Error("the copied text is not the report");
  }
  const rows = await until(() => diaryRows(page), (r) => r.length && LATER.test(r[0][2]));
  if (rows[0][0] !== "Phoenix Q" || !LATER.test(rows[0][2]) || rows[0][1] !== "Phoenix Q: " + rows[0][2]) throw new Error("the diary's first row: " + JSON.stringify(rows[0]));
  if (rows.length !== 32) throw new Error(rows.length + " rows in the diary");
  const points = await page.$eval("#diary-rows tr polyline", (p) => p.getAttribute("points").split(" ").map((xy) => xy.split(",").map(Number)));
  const [first, last] = [points[points.length - 2], points[points.length - 1]];
  // Files picked alone share one diary with the other cases' picks, whose
  // laps may stretch the line's scale so far that half a second is not
  // seen: there the line only must not go up.
  if (!(last[1] > first[1] || (engine !== "chromium" && last[1] === first[1]))) {
    throw new Error("the faster lap does not take the line down: " + JSON.stringify(points));
  }
  // The same again adds nothing.
  const status = await page.$eval("#diary-status", (e) => e.textContent);
  if (engine !== "webkit") await clickRun(page);
  else {
    before = await runs(page);
    await pickFiles(page, dir, [...files.keys()]);
    await waitRun(page, before, "the pick again", files.size);
  }
  const same = await until(said, (l) => l[0].startsWith("Nothing changed"));
  if (!same[0].startsWith("Nothing changed since the last Run (") || same.length !== 1) throw new Error("after the same Run: " + JSON.stringify(same));
  if (await page.$eval("#diary-status", (e) => e.textContent) !== status) throw new Error("the same run was kept again");
  if (await page.$$eval("#report mark", (m) => m.length) !== 0) throw new Error("lines marked with nothing changed");
});

// A browser of `engine` on a profile of its own, kept when it closes.
function keptProfile(engine, profile) {
  if (engine === "firefox") return puppeteer.launch({ browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true, userDataDir: profile });
  const flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--user-data-dir=" + profile];
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  return puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args: flags });
}

scenario("the diary survives closing the browser, and a saved diary loaded into a fresh profile shows the same history", async (page, engine) => {
  const files = exampleFiles();
  const dir = exampleOnDisk("kept" + folders);
  let before = await runs(page);
  await pickFiles(page, dir, [...files.keys()]);
  await waitRun(page, before, "the pick", files.size);
  await takePicked(page);
  fasterPhoenix(dir, 250);
  before = await runs(page);
  await pickFiles(page, dir, [...files.keys()]);
  await waitRun(page, before, "the pick again", files.size);
  const rows = await until(() => diaryRows(page), (r) => r.length && r[0][2].includes("0.250 faster"));
  const sums = await page.$eval("#diary-sum-list", (l) => l.textContent);
  if (!/^1:20\.856 on .*, 0\.250 faster than on /.test(rows[0][2])) throw new Error("the diary's first row: " + JSON.stringify(rows[0]));
  const file = path.join(WORK, "diary" + ++folders + ".json");
  // The diary is read from its store before it is saved: the save comes a moment after the click.
  await page.evaluate(() => { window.tavrinTestSaves = []; document.getElementById("diary-save").click(); });
  for (let i = 0; i < 100 && !(await page.evaluate(() => window.tavrinTestSaves.length)); ++i) await sleep(25);
  const bytes = await page.evaluate(async () => Array.from(new Uint8Array(await window.tavrinTestSaves.find((s) => s.name === "tavrin-diary.json").blob.arrayBuffer())));
  fs.writeFileSync(file, Buffer.from(bytes));
  const shows = async (tab, what, want = { rows, sums }) => {
    for (let i = 0; i < 100 && JSON.stringify(await diaryRows(tab)) !== JSON.stringify(want.rows); ++i) await sleep(25);
    if (JSON.stringify(await diaryRows(tab)) !== JSON.stringify(want.rows)) throw new Error(what + ": " + JSON.stringify((await diaryRows(tab)).slice(0, 2)));
    if (await tab.$eval("#diary-sum-list", (l) => l.textContent) !== want.sums) throw new Error(what + ": the sums differ");
  };
  let kept = null;
  // Loaded into a fresh profile.
  const fresh = await ENGINES[engine]();
  try {
    const seen = { requests: [], errors: [] };
    const tab = await open(fresh, page.url(), seen);
    if (await tab.$eval("#diary-laps", (d) => !d.hidden)) throw new Error("a fresh profile has a diary");
    await (await tab.$("#diary-load")).uploadFile(file);
    for (let i = 0; i < 100 && !(await tab.$eval("#diary-said", (e) => e.textContent)); ++i) await sleep(25);
    const loaded = await tab.$eval("#diary-said", (e) => e.textContent);
    if (!/^The diary file holds \d+ runs; \d+ runs added\.$/.test(loaded)) throw new Error("loaded: " + loaded);
    await shows(tab, "the loaded diary");
    // A file of markup is refused in words, and nothing of it shown.
    const bad = path.join(WORK, "bad" + ++folders + ".json");
    fs.writeFileSync(bad, "<script>alert(1)</script>");
    await (await tab.$("#diary-load")).uploadFile(bad);
    for (let i = 0; i < 100 && (await tab.$eval("#diary-said", (e) => e.textContent)) === loaded; ++i) await sleep(25);
    if (await tab.$eval("#diary-said", (e) => e.textContent) !== "This file is not a diary: it is not JSON. Nothing of it is kept.") throw new Error("the markup file is not refused");
    await shows(tab, "after a refused file");
    if (seen.errors.length) throw new Error(seen.errors.join("; "));
  } finally {
    await fresh.close();
  }
  if (engine === "webkit") return null;
  // A kept profile: the diary is there after the browser closed; in
  // chromium the folder picked by its handle is offered again, and runs.
  const profile = fs.mkdtempSync(path.join(WORK, "profile-"));
  for (const visit of [1, 2]) {
    const browser = await keptProfile(engine, profile);
    try {
      const seen = { requests: [], errors: [] };
      const tab = await open(browser, page.url(), seen);
      if (visit === 1) {
        await (await tab.$("#diary-load")).uploadFile(file);
        for (let i = 0; i < 100 && !(await tab.$eval("#diary-said", (e) => e.textContent)); ++i) await sleep(25);
        await shows(tab, "the loaded diary");
        if (engine === "chromium") {
          before = await runs(tab);
          await pickToRunAgain(tab, engine, dir, [...files.keys()]);
          await waitRun(tab, before, "the folder's pick", files.size);
          await takePicked(tab);
          await compare(tab, new Map([...files, ["records", fs.readFileSync(path.join(dir, "records"))]]), []);
        }
        kept = { rows: await diaryRows(tab), sums: await tab.$eval("#diary-sum-list", (l) => l.textContent) };
      } else {
        await shows(tab, "after the browser closed", kept);
        if (engine === "chromium") {
          const again = await tab.$eval("#folder-again", (b) => (b.hidden ? "" : b.textContent));
          if (again !== "Open " + path.basename(dir) + " again") throw new Error("offered: " + JSON.stringify(again));
          await refuseFolderAgain(tab, dir);
        }
      }
      if (seen.errors.length) throw new Error(seen.errors.join("; "));
    } finally {
      await browser.close();
    }
  }
  return null;
});

// "Open <folder> again" clicked and the browser's question to let the page
// read the folder `dir` again answered no, which a headless browser cannot
// answer yes to itself, as a player may: the page says what to do.
async function refuseFolderAgain(tab, dir) {
  await tab.evaluate(() => {
    FileSystemHandle.prototype.requestPermission = async () => "denied";
  });
  await tab.click("#folder-again");
  for (let i = 0; i < 100 && !(await tab.$eval("#folder-again", (b) => b.hidden)); ++i) await sleep(25);
  const said = await tab.$eval("#status", (s) => s.textContent);
  if (said !== "The browser did not let the page read " + path.basename(dir) + " again: pick the folder.") throw new Error("refused: " + said);
}

scenario("the folder picked by the button is offered again once the browser has closed", async (page, engine) => {
  if (engine !== "chromium") return "the folder button takes a folder's handle in chromium only";
  const files = exampleFiles();
  const dir = exampleOnDisk("again" + folders);
  const profile = fs.mkdtempSync(path.join(WORK, "profile-"));
  for (const visit of [1, 2]) {
    const browser = await keptProfile(engine, profile);
    try {
      const seen = { requests: [], errors: [] };
      const tab = await open(browser, page.url(), seen);
      if (visit === 1) {
        if (!(await tab.$eval("#folder-again", (b) => b.hidden))) throw new Error("a folder is offered before any was picked");
        const before = await runs(tab);
        await pickToRunAgain(tab, engine, dir, []);
        await waitRun(tab, before, "the folder's pick", files.size);
        await compare(tab, files, []);
      } else {
        const again = () => tab.$eval("#folder-again", (b) => (b.hidden ? "" : b.textContent));
        for (let i = 0; i < 100 && await again() === ""; ++i) await sleep(25);
        if (await again() !== "Open " + path.basename(dir) + " again") throw new Error("offered: " + JSON.stringify(await again()));
        await refuseFolderAgain(tab, dir);
      }
      if (seen.errors.length) throw new Error(seen.errors.join("; "));
    } finally {
      await browser.close();
    }
  }
});

// A pick made while a Run lists a dropped folder of many files again:
// the newest pick wins, whenever the listing ends.
scenario("a pick made while a dropped folder is listed again wins", async (page, engine) => {
  if (engine !== "chromium") return "its WebDriver drops no folder from disk";
  await setControls(page, {});
  const files = new Map(exampleFiles());
  for (let i = 0; i < 10000; ++i) files.set("lap" + String(i).padStart(5, "0") + ".txt", Buffer.from("x"));
  const dir = onDisk(files);
  let before = await runs(page);
  await dropFromDisk(page, dir);
  await waitRun(page, before, "the drop", files.size);
  await takePicked(page);
  const mine = new Map([["records", recordsBytes("Newest", 60000)], ["season.set", setupsBytes(5)]]);
  const other = onDisk(mine);
  before = await runs(page);
  await page.$eval("#run", (b) => b.click());
  await pickFiles(page, other, [...mine.keys()]);
  await waitRun(page, before, "the pick", mine.size);
  // Until the listing, and any run it leaves due, has ended.
  for (let i = 0; i < 3; ++i) {
    await sleep(500);
    await waitRun(page, 0, "the runs");
  }
  if (await page.$eval("#file-count", (e) => e.textContent) !== "2 files picked.") throw new Error("the files: " + await page.$eval("#file-count", (e) => e.textContent));
  await takePicked(page);
  await compare(page, mine, []);
  if (!(await page.$eval("#report", (e) => e.textContent)).includes("Newest")) throw new Error("the report is not of the newest pick");
});

// ---- the league of friends ----

// A rival's lap records: every third circuit faster than any of the
// example's laps, the next slower, the next with no lap at all.
function rivalRecords(name = "R. Ival", base = 60000, shift = 0) {
  const out = Buffer.alloc(1442);
  for (let c = 0; c < 16; ++c) {
    if ((c + shift) % 3 === 2) continue;
    for (let k = 0; k < 2; ++k) {
      const at = 2 + c * 90 + k * 44;
      cp437.encode(k ? "R. \u00d6lsen" : name).forEach((b, i) => { out[at + i] = b; });
      out.write("Lakeside", at + 24, "latin1");
      out.writeUInt32LE(((c + shift) % 3 ? 200000 : base) + 250 * c + k, at + 38);
      out.writeUInt16LE(6200 + c, at + 42);
    }
  }
  return out;
}

const shownComparisons = (page) => page.$eval("#compare-section", (s) => Number(s.dataset.shown || 0));
const rivalStatus = (page) => page.$eval("#rival-status", (s) => s.textContent);
const playerNames = (page) => page.$$eval("#players input", (inputs) => inputs.map((i) => i.value));

// Picks a rival's files (a folder in chromium when `folder`, named `name`),
// until the page has shown the league again or said why not.
async function pickRival(page, files, folder, name) {
  const before = [await shownComparisons(page), await rivalStatus(page)];
  const dir = onDisk(files, name);
  await page.$eval("#rival-status", (s) => { s.textContent = ""; });
  if (folder) await (await page.$("#rival-folder")).uploadFile(dir);
  else await (await page.$("#rival-files")).uploadFile(...[...files.keys()].map((n) => path.join(dir, n)));
  const done = async () => await shownComparisons(page) !== before[0] ||
    (await rivalStatus(page) !== "" && !(await rivalStatus(page)).startsWith("Reading "));
  for (let i = 0; i < 400 && !await done(); ++i) await sleep(25);
  if (!await done()) throw new Error("nothing shown after the rival's pick");
  return rivalStatus(page);
}

// Every rival removed, one at a time.
async function emptyLeague(page) {
  while ((await playerNames(page)).length) await page.click("#players button");
}

// The native program's season and messages on `files` with `argv`.
function nativeSeason(files, argv) {
  const driver = path.join(path.dirname(TAVRIN), "tests", "outcomes_driver");
  const r = runNative(TAVRIN, path.join(WORK, "native" + ++folders), layout.plan(files, K.names.data_folder), argv, driver);
  return { season: JSON.parse(r.season), err: cp437.decodeMessages(r.err) };
}

const tableCells = (page, rows) => page.$$eval(rows, (list) => list.map((r) => [...r.cells].map((c) => c.textContent)));
// The page's date of today, as it writes it in English.
const today = () => words.date(new Date());

// What the league shows against the native seasons of every player
// (seasons: the player's first), in the order given.
async function checkLeague(page, seasons, order) {
  const names = ["You", ...await playerNames(page)];
  if (names.length !== seasons.length) throw new Error("players " + JSON.stringify(names));
  const players = seasons.map((season, i) => ({ name: names[i], season }));
  const rows = league.rows(players, K.circuits);
  const standings = league.standingsText(league.standings(rows, names.length), names, SECONDS);
  const shown = await page.evaluate(() => ({
    totals: [...document.querySelectorAll("#compare-totals p")].map((p) => p.textContent),
    hidden: document.getElementById("comparison").hidden, title: document.getElementById("compare-title").textContent,
    label: document.querySelector("#gap-chart svg").getAttribute("aria-label"), role: document.querySelector("#gap-chart svg").getAttribute("role"),
    bars: [...document.querySelectorAll("#gap-chart rect")].map((r) => r.getAttribute("class")),
    sorts: [...document.querySelectorAll("#compare-head th")].map((th) => th.getAttribute("aria-sort")),
    heads: [...document.querySelectorAll("#compare-head th")].map((th) => th.textContent),
  }));
  if (shown.hidden || JSON.stringify(shown.totals) !== JSON.stringify(standings)) throw new Error("standings: " + JSON.stringify(shown));
  if (shown.title !== league.title(today(), names)) throw new Error("title: " + shown.title);
  if (shown.role !== "img" || !shown.label.endsWith(standings[0])) throw new Error("the picture's name: " + shown.label);
  const sides = rows.filter((r) => r.behind).map((r) => "bar " + (r.behind > 0 ? "mine" : "theirs"));
  if (JSON.stringify(shown.bars) !== JSON.stringify(sides)) throw new Error("bars " + JSON.stringify(shown.bars));
  const heads = league.heads(names, order);
  if (JSON.stringify(shown.heads) !== JSON.stringify(heads.map((h) => h.text)) ||
    JSON.stringify(shown.sorts) !== JSON.stringify(heads.map((h) => h.sort))) throw new Error("heads " + JSON.stringify(shown));
  const list = league.sorted(rows, order);
  const want = list.map((r) => league.cells(r, names, SECONDS).map(cp437.oneLine));
  if (JSON.stringify(await tableCells(page, "#compare-rows tr")) !== JSON.stringify(want)) {
    throw new Error("the table, " + JSON.stringify(order) + ": " + JSON.stringify(await tableCells(page, "#compare-rows tr")));
  }
  // The setups: each player's as printed, the values that differ from mine marked.
  const setupsWant = list.map((r) => [league.rowNameOf(r), ...r.laps.map((l, p) => {
    if (!l) return "";
    return p === 0 ? cp437.decodeName(Buffer.from(l.setup, "latin1")) : leagueSetups.sideBySide([r.laps[0], l])[1].text;
  })]);
  const key = "Each lap's setups as the report prints them (" + leagueSetups.valueNames(K.columns).join(", ") + "); * after a value: it differs from yours.";
  if (await page.$eval("#setups-caption", (p) => p.textContent) !== key) throw new Error("the setups' key: " + await page.$eval("#setups-caption", (p) => p.textContent));
  if (JSON.stringify(await tableCells(page, "#setups-rows tr")) !== JSON.stringify(setupsWant)) {
    throw new Error("the setups: " + JSON.stringify((await tableCells(page, "#setups-rows tr")).slice(0, 3)));
  }
  const txt = await saved(page, "save-compare", "compare.txt");
  if (!txt.equals(Buffer.from(league.text(list, names, league.title(today(), names), SECONDS), "utf8"))) throw new Error("compare.txt: " + txt.toString());
  return { rows, names };
}

// The bytes of the file saved under `name` once `button` is pressed, for
// a save that waits on the browser.
async function savedLater(page, button, name) {
  await page.evaluate(() => { window.tavrinTestSaves = []; });
  await page.click("#" + button);
  for (let i = 0; i < 400; ++i) {
    const bytes = await page.evaluate(async (n) => {
      const save = window.tavrinTestSaves.find((x) => x.name === n);
      return save ? Array.from(new Uint8Array(await save.blob.arrayBuffer())) : null;
    }, name);
    if (bytes) return Buffer.from(bytes);
    await sleep(25);
  }
  throw new Error("nothing saved as " + name);
}

// Two friends' folders (one with its own tavrin.ini and a Cheat line, one
// with other setups) and a lone lap records file.
const friendFolder = () => new Map([["RECORDS", rivalRecords()], ["TAVRIN.INI", Buffer.from("R=records\r\nC=8 Q 0:59.000,R. Ival,Lakeside\r\n")]]);
const otherFolder = () => new Map([["records", rivalRecords("S. Econd", 59000)], ["season.set", setupsBytes(7)], ["tavrin.ini", Buffer.from("S=season.set\r\n")]]);

scenario("three rivals at once, two folders and a lone file: each lap's leader and gaps, standings, setups marked, sorting, compare.txt", async (page, engine) => {
  await setControls(page, {});
  await pickAndTake(page, exampleFiles());
  await emptyLeague(page);
  const first = friendFolder();
  const second = otherFolder();
  const alone = new Map([["friend.rec", rivalRecords("T. Hird", 61000, 1)]]);
  await pickRival(page, first, engine === "chromium", "R. Ival");
  await pickRival(page, second, engine === "chromium", "S. Econd");
  const said = await pickRival(page, alone);
  const seasons = [nativeSeason(exampleFiles(), []), nativeSeason(first, []), nativeSeason(second, []), nativeSeason(alone, ["-I", "-r", "friend.rec"])];
  if (seasons[1].season.laps[14].time !== "0:59.000") throw new Error("the rival's Cheat line did not apply");
  const { rows, names } = await checkLeague(page, seasons.map((s) => s.season), { by: "season" });
  if (!said.startsWith(names[3] + " joined the league (3 of 8 rivals). ")) throw new Error("status: " + said);
  // Picked alone on purpose: no word of a tavrin.ini not found.
  if (await page.$eval("#rival-messages", (m) => m.textContent) !== "") throw new Error("a lone file's messages");
  // Each rival leads somewhere, and so do I.
  const s = league.standings(rows, 4);
  if (s.led.some((n) => n === 0)) throw new Error("not every player leads a lap: " + JSON.stringify(s));
  // The setups' marks: none in mine; the first folder and the lone file
  // (zeros, no setups file) alike; the second folder's 7s marked but where
  // my value is 7 too.
  const marks = await page.$$eval("#setups-rows tr", (list) => list.map((r) => [...r.cells].map((c) => c.querySelectorAll("mark").length)));
  if (marks.some((m) => m[1] !== 0 || m[2] !== m[4] || m[3] === 0) || !marks.some((m) => m[3] < 10) || !marks.some((m) => m[2] > 0)) {
    throw new Error("marks " + JSON.stringify(marks));
  }
  // Sorting by any player's column or gap, and back.
  let order = { by: "season" };
  for (const press of [{ by: "time", player: 2 }, { by: "time", player: 2 }, { by: "gap", player: 3 }, { by: "behind" }, { by: "season" }]) {
    const before = await shownComparisons(page);
    await page.evaluate((o) => [...document.querySelectorAll("#compare-head button")].find((b) => b.dataset.order === o).click(), JSON.stringify(press));
    if (await shownComparisons(page) === before) throw new Error("no sort");
    order = league.nextOrder(order, press);
    await checkLeague(page, seasons.map((x) => x.season), order);
  }
  // Renamed and removed: the league follows.
  await page.$eval("#players input", (i) => {
    i.value = "Ri";
    i.dispatchEvent(new Event("change", { bubbles: true }));
  });
  if ((await playerNames(page))[0] !== "Ri") throw new Error("not renamed");
  await page.click("#players li:nth-child(2) button");
  await checkLeague(page, [seasons[0], seasons[1], seasons[3]].map((x) => x.season), { by: "season" });
  // The player's next run keeps the league, of the season shown now.
  await setControls(page, { I: true });
  await checkLeague(page, [nativeSeason(exampleFiles(), ["-I"]), seasons[1], seasons[3]].map((x) => x.season), { by: "season" });
  await setControls(page, {});
  await emptyLeague(page);
});

scenario("the same pick twice is said and not added, nine rivals are said, a pick with no lap records is said", async (page) => {
  await setControls(page, {});
  await pickAndTake(page, exampleFiles());
  await emptyLeague(page);
  const files = new Map([["friend.rec", rivalRecords()]]);
  const dir = onDisk(files);
  for (let n = 0; n < 2; ++n) {
    const before = await shownComparisons(page);
    await (await page.$("#rival-files")).uploadFile(path.join(dir, "friend.rec"));
    for (let i = 0; i < 400 && (await shownComparisons(page) === before && !(await rivalStatus(page)).startsWith("That pick")); ++i) await sleep(25);
  }
  if (await rivalStatus(page) !== "That pick is in the league already, as friend; it is not added twice." ||
    (await playerNames(page)).length !== 1) throw new Error("twice: " + await rivalStatus(page));
  const none = new Map([["tavrin.ini", Buffer.from("R=missing.rec\r\n")]]);
  const theirs = nativeSeason(none, []);
  const said = await pickRival(page, none);
  if (theirs.season !== null || said !== "No lap records in tavrin's pick: " + theirs.err.split("\n")[0] ||
    await page.$eval("#rival-messages", (m) => m.textContent) !== theirs.err || (await playerNames(page)).length !== 1) throw new Error("no lap records: " + said);
  for (let n = 2; n <= 8; ++n) await pickRival(page, new Map([["f" + n + ".rec", rivalRecords("P" + n, 60000 + n)]]));
  if ((await playerNames(page)).length !== 8) throw new Error("eight: " + await playerNames(page));
  const ninth = await pickRival(page, new Map([["f9.rec", rivalRecords("P9")]]));
  if (ninth !== "The league holds 8 rivals; remove one to add f9." || (await playerNames(page)).length !== 8) throw new Error("nine: " + ninth);
  await emptyLeague(page);
});

// With the league shown, a run of mine that met files changed since the
// pick has no report until they are picked again: the league says so.
scenario("the league while my report waits for a re-pick", async (page, engine) => {
  if (engine === "firefox") return "Firefox reads a picked file as it is now";
  await setControls(page, {});
  const dir = await pickWritten(page, exampleFiles());
  await emptyLeague(page);
  const alone = new Map([["friend.rec", rivalRecords()]]);
  await pickRival(page, alone);
  fs.writeFileSync(path.join(dir, "records"), recordsBytes("New", 60000));
  const shown = await shownComparisons(page);
  await clickRun(page);
  for (let i = 0; i < 200 && await shownComparisons(page) === shown; ++i) await sleep(25);
  const waiting = "your report waits for a re-pick of your files";
  const said = "Nothing is compared: " + waiting + " changed since the pick.";
  const status = await page.$eval("#rival-status", (e) => e.textContent);
  if (status !== "Compared with 1 rival. " + said) throw new Error("status " + status);
  const totals = await page.$$eval("#compare-totals p", (list) => list.map((p) => p.textContent));
  if (JSON.stringify(totals) !== JSON.stringify([said])) throw new Error("standings " + JSON.stringify(totals));
  const gaps = [...new Set((await tableCells(page, "#compare-rows tr")).map((r) => r[2]))];
  if (JSON.stringify(gaps) !== JSON.stringify([waiting])) throw new Error("the rows say " + JSON.stringify(gaps));
  await pickAndTake(page, exampleFiles());
  await checkLeague(page, [nativeSeason(exampleFiles(), []).season, nativeSeason(alone, ["-I", "-r", "friend.rec"]).season], { by: "season" });
  await emptyLeague(page);
});

scenario("a season saved for a friend, picked in a fresh page, gives the rows of the friend's folder; one edited is refused", async (page, engine) => {
  await setControls(page, {});
  // The friend's page: their folder as their own pick, saved for me.
  await pickAndTake(page, friendFolder());
  await page.$eval("#my-name", (i) => {
    i.value = "R. Ival";
    i.dispatchEvent(new Event("change", { bubbles: true }));
  });
  const file = await saved(page, "save-season", "season for a friend.txt");
  const native = nativeSeason(friendFolder(), []);
  if (!file.equals(Buffer.from(shared.write("R. Ival", native.season)))) throw new Error("the saved season: " + file.toString().slice(0, 200));
  // A fresh page: my own pick, and the saved season as a rival.
  await reopen(page);
  await pickAndTake(page, exampleFiles());
  await pickRival(page, new Map([["season for a friend.txt", file]]));
  if (JSON.stringify(await playerNames(page)) !== '["R. Ival"]') throw new Error("named " + await playerNames(page));
  await checkLeague(page, [nativeSeason(exampleFiles(), []).season, native.season], { by: "season" });
  const fromFile = await tableCells(page, "#compare-rows tr");
  // The friend's folder itself as a second rival gives the same rows.
  await pickRival(page, friendFolder(), engine === "chromium", "R. Ival");
  const both = await tableCells(page, "#compare-rows tr");
  if (JSON.stringify(both.map((r) => r.slice(5, 8))) !== JSON.stringify(both.map((r) => r.slice(8, 11))) ||
    JSON.stringify(fromFile.map((r) => r.slice(3, 8))) !== JSON.stringify(both.map((r) => r.slice(3, 8)))) throw new Error("not the folder's rows");
  // Edited by hand: refused in words, the league as it was.
  const edited = Buffer.from(file.toString("latin1").replace("0:59.000", "0:58.000"), "latin1");
  const said = await pickRival(page, new Map([["edited.txt", edited]]));
  if (said !== "Not a season saved by tavrin: it was changed after it was saved (its check does not match it)." ||
    (await playerNames(page)).length !== 2) throw new Error("edited: " + said);
  if (JSON.stringify(await tableCells(page, "#compare-rows tr")) !== JSON.stringify(both)) throw new Error("the league changed");
  await emptyLeague(page);
});

scenario("the picture saved as a PNG file of the picture's own size", async (page) => {
  await setControls(page, {});
  await pickAndTake(page, exampleFiles());
  await emptyLeague(page);
  await pickRival(page, friendFolder());
  const png = await savedLater(page, "save-picture", "league.png");
  const size = await page.$eval("#gap-chart svg", (svg) => [Number(svg.getAttribute("width")), Number(svg.getAttribute("height"))]);
  if (!png.subarray(0, 8).equals(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])) || png.toString("latin1", 12, 16) !== "IHDR" ||
    png.readUInt32BE(16) !== size[0] || png.readUInt32BE(20) !== size[1]) throw new Error("not the picture's PNG: " + png.subarray(0, 24).toString("hex"));
  await emptyLeague(page);
});

scenario("at 390 px the league shows who leads and the gap first, and its picture's text keeps its size; axe-core finds no violation", async (page) => {
  await setControls(page, {});
  await pickAndTake(page, exampleFiles());
  await emptyLeague(page);
  await pickRival(page, new Map([["friend.rec", rivalRecords("A Holder Of 24 Letters.")]]));
  await pickRival(page, otherFolder(), false, "S. Econd");
  await page.setViewport({ width: 390, height: 844 });
  let skipped = null;
  try {
    const at = await page.evaluate(() => {
      const width = document.documentElement.clientWidth;
      const cells = [...document.querySelector("#compare-rows tr").cells].slice(0, 3).map((c) => c.getBoundingClientRect().right);
      const text = document.querySelector("#gap-chart svg text");
      return { width, cells, font: getComputedStyle(text).fontSize, high: text.getBoundingClientRect().height, page: document.documentElement.scrollWidth };
    });
    if (at.width > 400) skipped = "the browser keeps its window wider than 390 px (" + at.width + "): axe-core alone";
    else if (at.cells.some((r) => r > at.width) || at.page > at.width || parseFloat(at.font) < 11 || at.high < 11) throw new Error("at 390 px: " + JSON.stringify(at));
  } finally {
    await page.setViewport({ width: 1400, height: 900 });
  }
  const source = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
  await page.evaluate(source + "\n;window.axe = axe;");
  const found = await page.evaluate(async () => (await window.axe.run(document.getElementById("compare-section"))).violations.map((v) => v.id + ": " + v.nodes.length));
  if (found.length) throw new Error("axe-core: " + found.join("; "));
  await emptyLeague(page);
  return skipped;
});

// The league as printed: its title, standings, table, picture and setups,
// and not the report.
async function comparisonPrintout(page) {
  await setControls(page, {});
  await pickAndTake(page, exampleFiles());
  await emptyLeague(page);
  await pickRival(page, new Map([["friend.rec", rivalRecords()]]));
  await pickRival(page, otherFolder(), true, "S. Econd");
  await page.evaluate(() => { window.print = () => {}; });
  await page.click("#print-compare");
  await page.emulateMediaType("print");
  const print = await page.evaluate(() => {
    const shown = (id) => document.getElementById(id).getClientRects().length > 0;
    return { title: document.getElementById("compare-title").textContent,
      shown: ["compare-title", "compare-totals", "compare-box", "gap-chart", "setups-caption", "setups-box"].filter(shown),
      hidden: ["report-section", "files", "sort-hint", "save-compare", "players"].filter((id) => !shown(id)) };
  });
  await page.emulateMediaType(null);
  await page.evaluate(() => window.dispatchEvent(new Event("afterprint")));
  if (print.title !== "tavrin, " + today() + ": You against friend and S. Econd" ||
    print.shown.length !== 6 || print.hidden.length !== 5) throw new Error("printout: " + JSON.stringify(print));
  if (await page.evaluate(() => document.body.classList.contains("compare-print"))) throw new Error("still printing the comparison");
  await emptyLeague(page);
}

// The league on a phone: who leads and the gap are in view first, the
// table scrolls sideways with its circuit column in view, and the
// picture keeps its text's size and scrolls.
async function comparisonOnPhone(page) {
  const seen = { requests: [], errors: [] };
  const tab = await open(page.browser(), page.url(), seen, 390, 844);
  try {
    await pickAndTake(tab, exampleFiles());
    await pickRival(tab, new Map([["friend.rec", rivalRecords("A Holder Of 24 Letters.")]]));
    await pickRival(tab, otherFolder(), true, "S. Econd with a long name");
    const at = await tab.evaluate(() => {
      const box = document.getElementById("compare-box");
      const cells = [...document.querySelector("#compare-rows tr").cells].slice(0, 3).map((c) => c.getBoundingClientRect().right);
      box.scrollLeft = 300;
      const head = document.querySelector("#compare-rows th").getBoundingClientRect();
      const svg = document.querySelector("#gap-chart svg");
      const text = svg.querySelector("text").getBoundingClientRect().height;
      return { cells, moved: box.scrollLeft, head: head.left - box.getBoundingClientRect().left, text, font: getComputedStyle(svg.querySelector("text")).fontSize,
        page: document.documentElement.scrollWidth };
    });
    if (at.cells.some((r) => r > 390) || at.moved < 200 || Math.abs(at.head) > 2 || at.page > 390 || parseFloat(at.font) < 11 || at.text < 11) {
      throw new Error("on a phone: " + JSON.stringify(at));
    }
    if (seen.errors.length) throw new Error(seen.errors.join("; "));
  } finally {
    await tab.close();
  }
}

// axe-core's audit after a pick and after an error.
async function audit(page) {
  const source = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
  const violations = [];
  const check = async (when) => {
    await page.evaluate(source);
    const found = await page.evaluate(async () => (await axe.run(document)).violations.map((v) => v.id + ": " + v.nodes.length));
    for (const v of found) violations.push(when + ": " + v);
  };
  const files = exampleFiles();
  let before = await runs(page);
  await pickFiles(page, onDisk(files), [...files.keys()]);
  await waitRun(page, before, "the pick", 4);
  await takePicked(page);
  await page.$eval("#file-details", (d) => { d.open = true; });
  await page.$eval("#columns", (d) => { d.open = true; });
  await typeIni(page, "C=17 Q 1:20.000,A,B\nR=records\nC=4 Q 1:20.5,A,B\n\nS=x\n");
  await clickRun(page);
  if (await page.$eval("#notes", (n) => n.hidden) || await page.$eval("#ini-unread", (n) => n.hidden)) throw new Error("no notes shown");
  if (await page.$eval("#lap-form", (f) => f.hidden)) await page.click("#add-lap");
  await check("after a pick, with notes");
  await pickRival(page, new Map([["friend.rec", rivalRecords()]]));
  await pickRival(page, otherFolder(), true, "S. Econd");
  await check("with the league shown");
  await emptyLeague(page);
  const bad = new Map([["notes.txt", Buffer.from("x")]]);
  before = await runs(page);
  await pickFiles(page, onDisk(bad), [...bad.keys()]);
  await waitRun(page, before, "the wrong pick", 1);
  await takePicked(page);
  const hint = await page.$eval("#pick-hint", (e) => e.textContent);
  if (!hint.startsWith("The picked file is not a lap records file or a setups file. Pick the simulation's folder")) throw new Error("hint: " + hint);
  await check("after an error");
  // The marks' notes and Remove the mark; Add a lap's word and Add anyway.
  const marked = new Map([["tavrin.ini", Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from("S=season.set\r\n04=SAVES\\monaco.set\r\nR=records\r\n# \u00e9\r\n")])],
    ["season.set", setupsBytes(1)], ["monaco.set", Buffer.alloc(10, 2)], ["records", recordsBytes("Old", 81000)]]);
  const dir = onDisk(marked);
  const hour = new Date(Date.now() - 3600 * 1000);
  for (const name of marked.keys()) fs.utimesSync(path.join(dir, name), hour, hour);
  before = await runs(page);
  await pickFiles(page, dir, [...marked.keys()]);
  await waitRun(page, before, "the marked pick", marked.size);
  await takePicked(page);
  await page.click("#ini");
  await page.$eval("#ini", (a) => a.setSelectionRange(a.value.length, a.value.length));
  before = await runs(page);
  await page.keyboard.type("C=4 Q 1:59.999,\u0141ukasz,B\n");
  await waitRun(page, before, "the edit");
  if (await page.$eval("#ini-mark", (e) => e.hidden)) throw new Error("no Remove the mark");
  if (await page.$eval("#lap-form", (f) => f.hidden)) await page.click("#add-lap");
  await fillLap(page, { circuit: "4", kind: "Q", time: "1:59.999", holder: "A", team: "B" });
  await page.click("#lap-add");
  if (!(await lapSaid(page, "Not added yet")).startsWith("Not added yet") || await page.$eval("#lap-anyway", (b) => b.hidden)) throw new Error("no Add anyway");
  await check("with the marks' notes and Add anyway");
  // Files changed since the pick: the words and the button to pick again.
  const again = onDisk(exampleFiles());
  for (const name of exampleFiles().keys()) fs.utimesSync(path.join(again, name), hour, hour);
  before = await runs(page);
  await pickFiles(page, again, [...exampleFiles().keys()]);
  await waitRun(page, before, "the example", 4);
  await takePicked(page);
  fs.writeFileSync(path.join(again, "records"), recordsBytes("New", 60000));
  await clickRun(page);
  if (await page.$eval("#changed", (e) => e.hidden)) throw new Error("no words of a changed file");
  await check("with a file changed since the pick");
  // A phone's width, where the program's usage text overflows its box.
  await pickAndTake(page, exampleFiles());
  await page.setViewport({ width: 390, height: 844 });
  try {
    await setControls(page, { printer: "other", printerName: "laser" });
    for (let i = 0; i < 200 && await page.$eval("#messages", (m) => m.hidden); ++i) await sleep(25);
    if (!(await page.$eval("#messages", (m) => m.scrollWidth > m.clientWidth))) throw new Error("the messages do not overflow at 390 px");
    await check("at 390 px after an unknown printer");
  } finally {
    await page.setViewport({ width: 1400, height: 900 });
    await setControls(page, {});
  }
  if (violations.length) throw new Error(violations.join("; "));
}

async function inEngine(engine, url) {
  const seen = { requests: [], errors: [] };
  let passed = 0;
  let failed = 0;
  const report = (ok, name, why) => {
    console.log((ok === null ? "skipped " : ok ? "ok      " : "FAILED  ") + engine + ": " + name + (why ? ": " + why : ""));
    if (ok === true) ++passed;
    if (ok === false) ++failed;
  };
  const checks = CASES.map((c) => ({ name: c.name, fn: (page) => runCase(page, engine, c) }))
    .concat(SCENARIOS.map((s) => ({ name: s.name, fn: (page) => s.fn(page, engine) })));
  if (engine === "chromium") {
    checks.push({ name: "on a phone the report comes into view and its circuits stay in view", fn: phone });
    checks.push({ name: "the league prints on its own, with its title naming the players", fn: comparisonPrintout });
    checks.push({ name: "on a phone the league shows who leads and the gap first, scrolls with its circuits in view, its picture's text readable", fn: comparisonOnPhone });
    checks.push({ name: "axe-core finds no violation", fn: audit });
  }
  // TAVRIN_WEB_ONLY=TEXT runs only the checks whose names hold TEXT.
  const only = process.env.TAVRIN_WEB_ONLY;
  const start = async () => {
    const browser = await ENGINES[engine]();
    try {
      return { browser, page: await open(browser, url, seen) };
    } catch (e) {
      await browser.close().catch(() => {});
      throw e;
    }
  };
  await runChecks(start, checks.filter((c) => !only || c.name.includes(only)), report);
  // Firefox draws list bullets with a font of its own style sheet, which
  // it loads from a data: URL; the page's policy allows no font at all.
  // The Worker's script is a blob: URL of the page's own, made from the
  // bytes it holds: no request leaves the page.
  const others = seen.requests.filter((u) => u !== url && !u.startsWith("blob:") && !(engine === "firefox" && u.startsWith("data:font/woff2;")));
  report(others.length === 0 && seen.errors.length === 0, "no request and no error",
    others.length || seen.errors.length ? JSON.stringify(others.concat(seen.errors).slice(0, 5)) : "");
  return { passed, failed };
}

async function main() {
  const page = path.resolve(process.argv[2]);
  TAVRIN = path.resolve(process.argv[3]);
  K = await constantsOf(programOfPage(page));
  SECONDS = await secondsOf(programOfPage(page));
  const engines = process.argv.slice(4).length ? process.argv.slice(4) : ["chromium", "firefox", "webkit"];
  WORK = fs.mkdtempSync(path.join(os.tmpdir(), "tavrin-web-"));
  let failed = 0;
  try {
    for (const engine of engines) {
      const result = await inEngine(engine, "file://" + page);
      console.log("web, " + engine + ": " + result.passed + " passed, " + result.failed + " failed");
      failed += result.failed;
    }
  } finally {
    fs.rmSync(WORK, { recursive: true, force: true });
  }
  process.exitCode = failed ? 1 : 0;
}

main();
