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
const { ENGINES, open, saved } = require("./browser.js");
const { runNative } = require("./differential.js");
const layout = require("../../web/layout.js");
const iniText = require("../../web/ini_text.js");
const args = require("../../web/args.js");
const cp437 = require("../../web/cp437.js");
const reportView = require("../../web/report_view.js");

const ROOT = path.resolve(__dirname, "../..");
const EXAMPLES = path.join(ROOT, "examples");
const VERSION = /project\(tavrin VERSION ([0-9.]+)/.exec(fs.readFileSync(path.join(ROOT, "CMakeLists.txt"), "utf8"))[1];
let TAVRIN = null;
let WORK = null;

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

const runs = (page) => page.$eval("#report-section", (s) => Number(s.dataset.runs || 0));

// Until a run has ended since `before` and none is going on (and the
// files shown are `count` when that is given).
async function waitRun(page, before, what, count) {
  for (let i = 0; i < 400; ++i) {
    const now = await page.$eval("#report-section", (s) => ({
      runs: Number(s.dataset.runs || 0), busy: s.getAttribute("aria-busy"),
      files: document.getElementById("file-count").textContent,
    }));
    const files = count === undefined || now.files === (count === 0 ? "No files picked." : count + (count === 1 ? " file picked." : " files picked."));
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
  const native = runNative(TAVRIN, path.join(WORK, "native" + ++folders), layout.plan(files), argv);
  const command = await page.$eval("#command", (e) => e.textContent);
  if (command !== args.commandLine(argv)) throw new Error("command line " + JSON.stringify(command));
  const status = await page.$eval("#status", (e) => e.textContent);
  if (!status.startsWith("Exit status " + native.status + ":")) throw new Error("status shown: " + status + ", native " + native.status);
  const messages = await page.$eval("#messages", (e) => ({ text: e.textContent, hidden: e.hidden }));
  const want = cp437.decodeMessages(native.err);
  if (messages.text !== want || messages.hidden !== (want === "")) {
    throw new Error("messages " + JSON.stringify(messages.text) + ", native " + JSON.stringify(want));
  }
  if (native.out.length) {
    const prn = await saved(page, "save-prn", "report.prn");
    if (!prn.equals(native.out)) throw new Error("report.prn differs from the native standard output (" + prn.length + " and " + native.out.length + " bytes)");
    const txt = await saved(page, "save-report", "report.txt");
    const text = Buffer.from(reportView.reportText(native.out).text, "utf8");
    if (!txt.equals(text)) throw new Error("report.txt is not the report's text in UTF-8");
  } else {
    const off = await page.$$eval("#save-report, #save-prn, #copy-report, #print", (b) => b.every((x) => x.disabled));
    if (!off) throw new Error("a save is offered with no report");
  }
  return native;
}

// The page's tavrin.ini for an edit typed over `base` (null: none picked).
function withEdit(files, text) {
  const picked = layout.findWithoutCase([...files.keys()].filter((p) => !p.includes("/")), "tavrin.ini");
  const out = new Map(files);
  const bytes = iniText.encodeEdit(picked ? files.get(picked) : null, text);
  if (picked || text !== "") out.set(picked || "tavrin.ini", bytes);
  return out;
}

// ---- the table of player cases ----

const CASES = [
  { name: "the example season", files: exampleFiles(), argv: [] },
  { name: "no lap records", files: exampleFiles(), R: true, argv: ["-R"] },
  { name: "no setups", files: exampleFiles(), S: true, argv: ["-S"] },
  { name: "a pcl printer", files: exampleFiles(), printer: "pcl", argv: ["-p", "pcl"] },
  { name: "added lap records and setups files", folder: true,
    files: new Map([...exampleFiles(), ["old/records", recordsBytes("H\u00e4kkinen", 60000)], ["wet.set", setupsBytes(-3)]]),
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
    ini: "R=records\n04=mes r\u00e9glages.set\nC=4 Q 1:10.000,H\u00e4kkinen,\u00c9curie \u00d6\n", argv: [],
    shows: ["H\u00e4kkinen", "\u00c9curie \u00d6", "K\u00e4fer"], hides: "No such file" },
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
  if (!(await note()).startsWith(want) || !(await note()).includes("C=8 Q 1:10.000,Me,Myself")) throw new Error("before Run: " + JSON.stringify(await note()));
  await clickRun(page);
  if (!(await note()).startsWith(want)) throw new Error("after Run: " + JSON.stringify(await note()));
  await compare(page, withEdit(files, text), []);
  await typeIni(page, text.replace("\n\nC=8", "\nC=8"));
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
  await compare(page, new Map([...other, ["tavrin.ini", iniText.encodeEdit(files.get("tavrin.ini"), text)]]), []);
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
  const back = await saved(page, "save-ini", "tavrin.ini");
  const want = Buffer.concat([ini, Buffer.from("C=8 Q 1:10.000,Me,Myself\r\n")]);
  if (!back.equals(want)) throw new Error("saved tavrin.ini " + JSON.stringify(back.toString("latin1")));
  await clickRun(page);
  await compare(page, new Map([...files, ["tavrin.ini", want]]), []);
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
  if (version !== "tavrin " + VERSION) throw new Error("footer: " + version);
  await fresh.close();
  const files = new Map([["records", recordsBytes("A", 60000)], ["notes.cpp", Buffer.from("x")], ["b.set", setupsBytes(1)]]);
  const before = await runs(page);
  await pickFiles(page, onDisk(files), [...files.keys()]);
  await waitRun(page, before, "the pick", 3);
  await takePicked(page);
  const offered = await page.$$eval("#add-file option", (o) => o.map((x) => x.value));
  if (offered.join() !== "b.set,records,notes.cpp") throw new Error("offered: " + offered);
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
  if (copied !== reportView.reportText(native.out).text) throw new Error("copied " + JSON.stringify(String(copied).slice(0, 80)));
});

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
  const native = runNative(TAVRIN, path.join(WORK, "native" + ++folders), layout.plan(exampleFiles()), ["-r", path.join(dir, "CD.IMG")]);
  const messages = await page.$eval("#messages", (e) => e.textContent);
  if (messages !== cp437.decodeMessages(native.err)) throw new Error("messages " + JSON.stringify(messages));
  const prn = await saved(page, "save-prn", "report.prn");
  if (!prn.equals(native.out)) throw new Error("the report differs from the native one");
  while (await page.$("#added button")) await page.click("#added button");
});

// A picked file removed, or changed, after the pick: the run that opens it
// names it with the reason, ends, and the next pick works.
scenario("a picked file the browser can no longer read is named with the reason", async (page, engine) => {
  await setControls(page, {});
  const files = new Map([...exampleFiles(), ["wet.set", setupsBytes(-3)], ["dry.set", setupsBytes(3)]]);
  const dir = onDisk(files);
  let before = await runs(page);
  await pickFiles(page, dir, [...files.keys()]);
  await waitRun(page, before, "the pick", files.size);
  await takePicked(page);
  fs.rmSync(path.join(dir, "wet.set"));
  // Chromium and WebKit say a removed file is not found, Firefox that it cannot be read.
  const changes = [["wet.set", engine === "firefox" ? "I/O error" : "No such file or directory"]];
  // Chromium refuses a file changed since the pick; Firefox reads it as it is now.
  if (engine === "chromium") {
    fs.writeFileSync(path.join(dir, "dry.set"), setupsBytes(5).subarray(0, 100));
    changes.push(["dry.set", "I/O error"]);
  }
  for (const [name, reason] of changes) {
    await page.select("#add-file", name);
    before = await runs(page);
    await page.click("#add-s");
    await waitRun(page, before, "adding " + name);
  }
  const shown = await page.$eval("#messages", (e) => e.textContent);
  for (const [name, reason] of changes) {
    if (!shown.includes(name + ": " + reason)) throw new Error("messages: " + JSON.stringify(shown));
  }
  // As the native program on the files as they were, without those it cannot read.
  const readable = new Map([...files].filter(([n]) => !changes.some(([c]) => c === n)));
  const native = runNative(TAVRIN, path.join(WORK, "native" + ++folders), layout.plan(readable),
    changes.flatMap(([n]) => ["-s", n]));
  let want = cp437.decodeMessages(native.err);
  for (const [name, reason] of changes) want = want.replace(name + ": No such file or directory", name + ": " + reason);
  if (shown !== want) throw new Error("messages " + JSON.stringify(shown) + ", native " + JSON.stringify(want));
  const status = await page.$eval("#status", (e) => e.textContent);
  if (!status.startsWith("Exit status " + native.status + ":")) throw new Error("status " + status);
  while (await page.$("#added button")) await page.click("#added button");
  const example = exampleFiles();
  before = await runs(page);
  await pickFiles(page, onDisk(example), [...example.keys()]);
  await waitRun(page, before, "the next pick", example.size);
  await compare(page, example, []);
});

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
  await check("after a pick");
  const bad = new Map([["notes.txt", Buffer.from("x")]]);
  before = await runs(page);
  await pickFiles(page, onDisk(bad), [...bad.keys()]);
  await waitRun(page, before, "the wrong pick", 1);
  await check("after an error");
  if (violations.length) throw new Error(violations.join("; "));
}

async function inEngine(engine, url) {
  const seen = { requests: [], errors: [] };
  const browser = await ENGINES[engine]();
  let passed = 0;
  let failed = 0;
  const report = (ok, name, why) => {
    console.log((ok === null ? "skipped " : ok ? "ok      " : "FAILED  ") + engine + ": " + name + (why ? ": " + why : ""));
    if (ok === true) ++passed;
    if (ok === false) ++failed;
  };
  try {
    const page = await open(browser, url, seen);
    const checks = CASES.map((c) => ({ name: c.name, fn: () => runCase(page, engine, c) }))
      .concat(SCENARIOS.map((s) => ({ name: s.name, fn: () => s.fn(page, engine) })));
    if (engine === "chromium") checks.push({ name: "axe-core finds no violation", fn: () => audit(page) });
    // TAVRIN_WEB_ONLY=TEXT runs only the checks whose names hold TEXT.
    const only = process.env.TAVRIN_WEB_ONLY;
    for (const check of checks.filter((c) => !only || c.name.includes(only))) {
      try {
        const skipped = await check.fn();
        report(skipped ? null : true, check.name, skipped);
      } catch (e) {
        report(false, check.name, e.message);
      }
    }
    // Firefox draws list bullets with a font of its own style sheet, which
    // it loads from a data: URL; the page's policy allows no font at all.
    const others = seen.requests.filter((u) => u !== url && !(engine === "firefox" && u.startsWith("data:font/woff2;")));
    report(others.length === 0 && seen.errors.length === 0, "no request and no error",
      others.length || seen.errors.length ? JSON.stringify(others.concat(seen.errors).slice(0, 5)) : "");
  } finally {
    await browser.close();
  }
  return { passed, failed };
}

async function main() {
  const page = path.resolve(process.argv[2]);
  TAVRIN = path.resolve(process.argv[3]);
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
