#!/usr/bin/node
// The web page's time from a pick to its report on screen, over several
// fresh loads of the page in headless chromium: from the file input's
// change event to the frame after the first report is shown, both taken
// in the page. The picks: the example season's four files; a folder of
// 2,004 files (the example season and 2,000 others of 10,000 bytes, 20 MB);
// the same folder with a 600 MB file in it, and with a 2.5 GB one (a CD
// image, as a DOS game's folder often holds). And, after the example's
// report, the example's four files picked as a rival's, to the comparison
// on screen ("rival"), and eight rivals' lap records files, the last
// pick's time to the league of eight on screen ("league"); the example's
// pick again in each other language the page holds, chromium started in
// it ("example-de"). The large files are sparse
// files in a temporary folder, removed afterwards. Prints one line per
// pick: its name, then the median in milliseconds ("none" when no report
// came within 20 s); then Run on the example after its lap records file
// changed on disk, in chromium and in firefox (runAfterChange); in
// chromium, the example's pick with a lap diary of 1,000 runs kept in the
// browser: to its report on screen ("example+diary"), and to the frame
// after the diary's view shows the pick's run ("diary-view"). Then the
// page's DOMContentLoaded (to its end, median of RUNS fresh loads) in
// chromium and firefox, as built and as the same page with its own
// scripts as plain text in its script element, with their ratio
// ("domcontentloaded-ENGINE packed plain ratio"). Last, with the native
// tavrin (NATIVE, by default build/tavrin), a pick of a folder whose
// tavrin.ini has 50,000 lines naming files that are not there: the
// pick's time to its report in chromium, the native program's time on
// the same folder (median of 5), their ratio, the longest time between
// two of the page's frames over the whole span from the pick to half a
// second after its report is on screen, and of that span's two parts:
// while the run goes on, and after it, the page's own showing of what it
// gave ("lines-50000 page native ratio longest-gap run showing", the last
// three the most of 3 picks).
//
//   node bench/web_timing.js BUILD_WEB/tavrin.html [RUNS [LARGE_RUNS [NATIVE]]]
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const { spawnSync } = require("node:child_process");
const { unescape } = require("../web/packed.js");
const { ENGINES, open, picksTaken } = require("../tests/web/browser.js");

const EXAMPLE = ["records", "season.set", "monaco.set", "tavrin.ini"].map((n) => path.join(__dirname, "../examples", n));
const WAIT_MS = 20000;
// How long the frames of the 50,000-line pick are watched after its report
// is on screen: what the page does just after it counts too.
const SHOWN_AFTER_MS = 500;

// The folder of 2,004 files, with a sparse file of `large` bytes when
// that is given.
function folder(root, name, large) {
  const dir = path.join(root, name);
  fs.mkdirSync(dir);
  for (const file of EXAMPLE) fs.copyFileSync(file, path.join(dir, path.basename(file)));
  for (let i = 0; i < 2000; ++i) fs.writeFileSync(path.join(dir, "FILE" + String(i).padStart(4, "0") + ".DAT"), Buffer.alloc(10000, i & 0xff));
  if (large) {
    const image = path.join(dir, "CD.IMG");
    fs.writeFileSync(image, "");
    fs.truncateSync(image, large);
  }
  return dir;
}

// Eight rivals' lap records files: the example's, each with other laps.
function rivals(root) {
  const records = fs.readFileSync(EXAMPLE[0]);
  return Array.from({ length: 8 }, (_, i) => {
    const file = path.join(root, "rival" + (i + 1) + ".rec");
    const bytes = Buffer.from(records);
    // The low byte of each lap's time (at 38 in its 44 bytes, two laps a circuit's 90).
    for (let c = 0; c < 16; ++c) for (let k = 0; k < 2; ++k) bytes[2 + c * 90 + k * 44 + 38] ^= i + 1;
    fs.writeFileSync(file, bytes);
    return file;
  });
}

// The time from the pick to the report, in ms (to the diary's view of
// the pick's run for pick.diary); null when none came.
async function once(browser, page, pick) {
  const tab = await open(browser, "file://" + page, { requests: [], errors: [] });
  try {
    await tab.evaluate(() => {
      window.benchPicked = null;
      window.benchShown = null;
      window.benchDiary = null;
      document.addEventListener("change", () => { window.benchPicked = performance.now(); }, true);
      // The diary names what changed since the last Run, then shows the folder's runs.
      let named = false;
      new MutationObserver(() => { named = window.benchPicked !== null; }).observe(document.getElementById("changes-said"), { childList: true });
      new MutationObserver(() => {
        if (named) requestAnimationFrame(() => { if (window.benchDiary === null) window.benchDiary = performance.now(); });
      }).observe(document.getElementById("diary-rows"), { childList: true });
      // The report section is no longer busy once the report is shown.
      const section = document.getElementById("report-section");
      new MutationObserver(() => {
        if (section.getAttribute("aria-busy") !== "false") return;
        requestAnimationFrame(() => { if (window.benchShown === null) window.benchShown = performance.now(); });
      }).observe(section, { attributes: true, attributeFilter: ["aria-busy"] });
    });
    if (pick.folder) await (await tab.$("#pick-folder")).uploadFile(pick.folder);
    else await (await tab.$("#pick-files")).uploadFile(...pick.files);
    try {
      await tab.waitForFunction(() => window.benchShown !== null, { timeout: WAIT_MS });
      if (pick.rival) return await rivalOnce(tab, pick.rival);
      if (pick.league) return await leagueOnce(tab, pick.league);
      if (pick.diary) {
        await tab.waitForFunction(() => window.benchDiary !== null, { timeout: WAIT_MS });
        return await tab.evaluate(() => window.benchDiary - window.benchPicked);
      }
    } catch (e) {
      return null;
    }
    return await tab.evaluate(() => window.benchShown - window.benchPicked);
  } finally {
    await tab.close();
  }
}

// The time from a click on Run to the frame after its run ends, in ms, on
// the example season picked as files, with its lap records file rewritten
// on disk since the pick (as the simulation rewrites it): chromium says
// the file changed and makes no report, firefox reads it as it is now.
async function runAfterChange(browser, page, root, number) {
  const dir = path.join(root, "change" + number);
  fs.mkdirSync(dir);
  for (const file of EXAMPLE) fs.copyFileSync(file, path.join(dir, path.basename(file)));
  const tab = await open(browser, "file://" + page, { requests: [], errors: [] });
  try {
    await tab.evaluate(() => {
      window.benchShown = null;
      const section = document.getElementById("report-section");
      new MutationObserver(() => {
        if (section.getAttribute("aria-busy") !== "false") return;
        requestAnimationFrame(() => { if (window.benchShown === null) window.benchShown = performance.now(); });
      }).observe(section, { attributes: true, attributeFilter: ["aria-busy"] });
    });
    await (await tab.$("#pick-files")).uploadFile(...EXAMPLE.map((f) => path.join(dir, path.basename(f))));
    await tab.waitForFunction(() => window.benchShown !== null, { timeout: WAIT_MS });
    const records = path.join(dir, "records");
    const bytes = fs.readFileSync(records);
    bytes[2] ^= 1;
    fs.writeFileSync(records, bytes);
    const later = new Date(Date.now() + 10000);
    fs.utimesSync(records, later, later);
    const clicked = await tab.evaluate(() => {
      window.benchShown = null;
      const at = performance.now();
      document.getElementById("run").click();
      return at;
    });
    try {
      await tab.waitForFunction(() => window.benchShown !== null, { timeout: WAIT_MS });
    } catch (e) {
      return null;
    }
    return (await tab.evaluate(() => window.benchShown)) - clicked;
  } finally {
    await tab.close();
  }
}

// After the player's own report: the time from the rival's pick to the
// frame after the comparison is shown.
async function rivalOnce(tab, files) {
  await tab.evaluate(() => {
    window.benchShown = null;
    const section = document.getElementById("compare-section");
    new MutationObserver(() => {
      requestAnimationFrame(() => { if (window.benchShown === null) window.benchShown = performance.now(); });
    }).observe(section, { attributes: true, attributeFilter: ["data-shown"] });
  });
  await (await tab.$("#rival-files")).uploadFile(...files);
  await tab.waitForFunction(() => window.benchShown !== null, { timeout: WAIT_MS });
  return await tab.evaluate(() => window.benchShown - window.benchPicked);
}

// The same page with its markup, its style, its "What's new" and its own
// scripts as plain text in their places, in the folder `root`. The page is read as
// windows-1252 (its WebAssembly stays packed as bytes), so the texts'
// other characters go in as escapes: the scripts' as JavaScript's, the
// list's as markup's (the style has none).
function plainPage(page, root) {
  const html = fs.readFileSync(page, "latin1");
  const packed = html.match(/<script type="application\/octet-stream" id="tavrin-scripts">([^<]*)<\/script>\n<script>\n[\s\S]*?\n<\/script>/);
  if (!packed) throw new Error(page + ": no packed scripts");
  const bytes = Buffer.from(packed[1], "latin1");
  const texts = zlib.gunzipSync(unescape(bytes)).toString("utf8").split("\u0001");
  const [markup, style, , moduleScript, workerScript, own] = texts.map((t) =>
    t.replace(/[^\x00-\x7f]/g, (c) => "\\u" + c.charCodeAt(0).toString(16).padStart(4, "0")));
  if (/[^\x00-\x7f]/.test(texts[0] + texts[1])) throw new Error(page + ": a markup or style that is not ASCII");
  const plainText = (t) => {
    if (t.includes("</script")) throw new Error(page + ": a script that cannot stand as it is in the page");
    return t;
  };
  const text = own.replaceAll("</script", "<\\/script");
  const escape = (t) => t.replaceAll("&", "&amp;").replaceAll("<", "&lt;").replaceAll(">", "&gt;")
    .replace(/[^\x00-\x7f]/gu, (c) => "&#x" + c.codePointAt(0).toString(16) + ";");
  const items = texts[2].split("\n").map((line) => "<li>" + escape(line) + "</li>").join("\n");
  const plain = path.join(root, "plain.html");
  const held = '<script type="text/plain" id="tavrin-module">' + plainText(moduleScript) + "</script>\n" +
    '<script type="text/plain" id="tavrin-worker">' + plainText(workerScript) + "</script>\n";
  fs.writeFileSync(plain, Buffer.from(html.replace(packed[0], () => held + "<script>\n" + text + "\n</script>")
    .replace(/<style id="tavrin-style">[^<]*<\/style>/, () => "<style>\n" + style + "\n</style>")
    .replace('<ul id="news-list"></ul>', () => '<ul id="news-list">\n' + items + "\n</ul>")
    .replace("<body>\n", () => "<body>\n" + markup), "latin1"));
  return plain;
}

// The end of DOMContentLoaded's handlers in a fresh load of `page`, in ms.
async function domContentLoaded(browser, page) {
  const tab = await browser.newPage();
  try {
    await tab.goto("file://" + page);
    return await tab.evaluate(() => performance.getEntriesByType("navigation")[0].domContentLoadedEventEnd);
  } finally {
    await tab.close();
  }
}

// A folder whose tavrin.ini names `count` files that are not there, after
// the example season's; laid out as the page lays out a pick, with drive
// C's simulation folder a link to it.
function missingNames(root, count) {
  const dir = path.join(root, "missing" + count);
  fs.mkdirSync(dir);
  for (const file of EXAMPLE) fs.copyFileSync(file, path.join(dir, path.basename(file)));
  const lines = [fs.readFileSync(path.join(dir, "tavrin.ini"), "latin1")];
  for (let i = 0; i < count; ++i) lines.push("R=gone" + i + ".rec\r\n");
  fs.writeFileSync(path.join(dir, "tavrin.ini"), lines.join(""), "latin1");
  return dir;
}

// The native program's wall-clock time on the folder `dir`, in ms.
function nativeTime(native, dir) {
  const work = path.join(dir, "..", "native");
  fs.rmSync(work, { recursive: true, force: true });
  fs.cpSync(dir, work, { recursive: true });
  fs.mkdirSync(path.join(work, "c:"));
  fs.symlinkSync(work, path.join(work, "c:", "f1gp"));
  const at = process.hrtime.bigint();
  const run = spawnSync(native, [], { cwd: work, argv0: "tavrin", env: {}, maxBuffer: 1 << 30 });
  const ms = Number(process.hrtime.bigint() - at) / 1e6;
  fs.rmSync(work, { recursive: true, force: true });
  if (run.status !== 0) throw new Error(native + ": status " + run.status);
  return ms;
}

// The pick of the folder `dir` to its report, in ms; the longest time
// between two frames of the page from the pick to SHOWN_AFTER_MS after
// the report is on screen; the longest of them while its runs go on (to
// the last run's answer); and the longest after it, the page's own
// showing of what the runs gave.
async function pickWithFrames(browser, page, dir) {
  const tab = await browser.newPage();
  try {
    // Before the page's scripts: the time of each answer of its Worker.
    await tab.evaluateOnNewDocument(() => {
      window.benchAnswers = [];
      const Started = window.Worker;
      window.Worker = function (...args) {
        const worker = new Started(...args);
        worker.addEventListener("message", (e) => { if (e.data.result) window.benchAnswers.push(performance.now()); });
        return worker;
      };
    });
    await tab.goto("file://" + page);
    await tab.waitForFunction(picksTaken);
    await tab.evaluate((after) => {
      window.benchPicked = null;
      window.benchShown = null;
      window.benchFramesEnd = null;
      window.benchFrames = [];
      const frame = (now) => {
        if (window.benchPicked !== null) window.benchFrames.push(now);
        if (window.benchShown === null || now < window.benchShown + after) requestAnimationFrame(frame);
        else window.benchFramesEnd = now;
      };
      requestAnimationFrame(frame);
      document.addEventListener("change", () => {
        window.benchPicked = performance.now();
        window.benchAnswers = [];
      }, true);
      const section = document.getElementById("report-section");
      new MutationObserver(() => {
        if (section.getAttribute("aria-busy") !== "false") return;
        requestAnimationFrame(() => { if (window.benchShown === null) window.benchShown = performance.now(); });
      }).observe(section, { attributes: true, attributeFilter: ["aria-busy"] });
    }, SHOWN_AFTER_MS);
    await (await tab.$("#pick-folder")).uploadFile(dir);
    await tab.waitForFunction(() => window.benchFramesEnd !== null, { timeout: 120000 });
    // A time between frames before the last run's answer is the page's
    // time while the runs go on; one after, its showing of what they gave.
    return await tab.evaluate(() => {
      const frames = [window.benchPicked, ...window.benchFrames];
      const last = Math.max(...window.benchAnswers);
      let whole = 0;
      let gap = 0;
      let showing = 0;
      for (let i = 1; i < frames.length; ++i) {
        whole = Math.max(whole, frames[i] - frames[i - 1]);
        if (frames[i - 1] < last) gap = Math.max(gap, Math.min(frames[i], last) - frames[i - 1]);
        if (frames[i] > last) showing = Math.max(showing, frames[i] - Math.max(frames[i - 1], last));
      }
      return [window.benchShown - window.benchPicked, whole, gap, showing, window.benchAnswers.length];
    });
  } finally {
    await tab.close();
  }
}

// After the player's own report: seven rivals picked one by one, then the
// time from the eighth rival's pick to the frame after the league of all
// eight is shown.
async function leagueOnce(tab, rivals) {
  const shown = () => tab.$eval("#compare-section", (s) => Number(s.dataset.shown || 0));
  for (const file of rivals.slice(0, -1)) {
    const before = await shown();
    await (await tab.$("#rival-files")).uploadFile(file);
    await tab.waitForFunction((n) => Number(document.getElementById("compare-section").dataset.shown || 0) > n, { timeout: WAIT_MS }, before);
  }
  return rivalOnce(tab, rivals.slice(-1));
}

// A lap diary of `n` runs of the example picked as its four files, kept
// in the browser's store (which every page opened from disk shares): the
// example's run as the page keeps it, saved, made into `n` runs a day
// apart, each with Phoenix Q's holder of its own so that none equals the
// one before it, and loaded.
async function seedDiary(browser, page, root, n) {
  const tab = await open(browser, "file://" + page, { requests: [], errors: [] });
  try {
    await (await tab.$("#pick-files")).uploadFile(...EXAMPLE);
    await tab.waitForFunction(() => document.getElementById("diary-status").textContent.endsWith("kept."), { timeout: WAIT_MS });
    await tab.evaluate(() => { window.tavrinTestSaves = []; document.getElementById("diary-save").click(); });
    await tab.waitForFunction(() => window.tavrinTestSaves.length > 0, { timeout: WAIT_MS });
    const text = await tab.evaluate(() => window.tavrinTestSaves[0].blob.text());
    const file = JSON.parse(text);
    const run = file.runs.find((r) => r.folder === "");
    file.runs = Array.from({ length: n }, (_, i) => ({
      folder: "", time: run.time - (n - i) * 86400000,
      laps: run.laps.map((l, k) => (k === 0 ? { ...l, holder: "Bench " + String(i).padStart(4, "0") } : l)),
    }));
    const seeded = path.join(root, "diary.json");
    fs.writeFileSync(seeded, JSON.stringify(file));
    await (await tab.$("#diary-load")).uploadFile(seeded);
    await tab.waitForFunction(() => document.getElementById("diary-said").textContent.startsWith("The diary file holds"), { timeout: WAIT_MS });
  } finally {
    await tab.close();
  }
}

function median(times) {
  if (times.includes(null)) return "none";
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)].toFixed(1);
}

async function main() {
  const page = path.resolve(process.argv[2]);
  const count = Number(process.argv[3] || 15);
  const largeCount = Number(process.argv[4] || count);
  const native = path.resolve(process.argv[5] || path.join(__dirname, "../build/tavrin"));
  const root = fs.mkdtempSync(path.join(os.tmpdir(), "tavrin-bench-web-"));
  const picks = [
    { name: "example", files: EXAMPLE, runs: count },
    { name: "rival", files: EXAMPLE, rival: EXAMPLE, runs: count },
    { name: "league", files: EXAMPLE, league: rivals(root), runs: count },
    { name: "folder", folder: folder(root, "folder"), runs: largeCount },
    { name: "folder+600MB", folder: folder(root, "folder600", 600 * 1000 * 1000), runs: largeCount },
    { name: "folder+2.5GB", folder: folder(root, "folder2500", 2500 * 1000 * 1000), runs: largeCount },
  ];
  const browser = await ENGINES.chromium();
  try {
    for (const pick of picks) {
      const times = [];
      for (let i = 0; i < pick.runs; ++i) {
        const ms = await once(browser, page, pick);
        times.push(ms);
        if (ms === null) break;  // one that never reports need not be waited for again
      }
      console.log(pick.name + " " + median(times));
    }
    // The example in the page's other languages (those its build packs).
    const packed = fs.readFileSync(path.join(__dirname, "../web/CMakeLists.txt"), "utf8");
    for (const [code] of packed.matchAll(/(?<=words\/)[A-Za-z-]+(?=\.js)/g)) {
      if (code === "en") continue;
      const speaking = await ENGINES.chromium(code);
      try {
        const times = [];
        for (let i = 0; i < count; ++i) times.push(await once(speaking, page, picks[0]));
        console.log("example-" + code + " " + median(times));
      } finally {
        await speaking.close();
      }
    }
    const times = [];
    for (let i = 0; i < count; ++i) times.push(await runAfterChange(browser, page, root, i));
    console.log("run-after-change " + median(times));
    // Last of chromium's picks: the example with a diary of 1,000 runs kept.
    await seedDiary(browser, page, root, 1000);
    for (const pick of [{ name: "example+diary", files: EXAMPLE }, { name: "diary-view", files: EXAMPLE, diary: true }]) {
      const diaryTimes = [];
      for (let i = 0; i < count; ++i) diaryTimes.push(await once(browser, page, pick));
      console.log(pick.name + " " + median(diaryTimes));
    }
    const plain = plainPage(page, root);
    const loads = async (engine, tabs) => {
      const packed = [];
      const unpacked = [];
      for (let i = 0; i < count; ++i) {
        packed.push(await domContentLoaded(tabs, page));
        unpacked.push(await domContentLoaded(tabs, plain));
      }
      const [a, b] = [median(packed), median(unpacked)];
      console.log("domcontentloaded-" + engine + " " + a + " " + b + " " + (a / b).toFixed(2));
    };
    await loads("chromium", browser);
    const firefox = await ENGINES.firefox();
    try {
      const inFirefox = [];
      for (let i = 0; i < count; ++i) inFirefox.push(await runAfterChange(firefox, page, root, "f" + i));
      console.log("run-after-change-firefox " + median(inFirefox));
      await loads("firefox", firefox);
    } finally {
      await firefox.close();
    }
    if (fs.existsSync(native)) {
      const dir = missingNames(root, 50000);
      const natives = [];
      for (let i = 0; i < 5; ++i) natives.push(nativeTime(native, dir));
      const picks = [];
      let whole = 0;
      let gap = 0;
      let shown = 0;
      for (let i = 0; i < 3; ++i) {
        const [ms, longestWhole, longest, showing] = await pickWithFrames(browser, page, dir);
        picks.push(ms);
        whole = Math.max(whole, longestWhole);
        gap = Math.max(gap, longest);
        shown = Math.max(shown, showing);
      }
      const [a, b] = [median(picks), median(natives)];
      console.log("lines-50000 " + a + " " + b + " " + (a / b).toFixed(2) + " " + whole.toFixed(1) + " " + gap.toFixed(1) + " " + shown.toFixed(1));
    }
  } finally {
    await browser.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
}

main();
