#!/usr/bin/node
// The page in the players' languages, opened from file:// in headless
// chromium and firefox-esr and in WebKitGTK's MiniBrowser: started with a
// browser language, the page's own words are in it and <html lang> says
// so (a language the page lacks: English); the report of the example
// season is byte for byte the native program's in every language; the
// language list changes the words at once, the report staying the same;
// axe-core finds no violation in German, nor in French once the page
// packs it; at 390 px the longest language,
// and an entry three times its length, hold without a sideways scroll.
// MiniBrowser reports the system's locale only, so there the list sets
// each language (doc/choices.md).
//
//   node tests/web/languages_test.js BUILD_WEB/tavrin.html BUILD/tavrin [chromium] [firefox] [webkit]
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { ENGINES, open, saved, runChecks } = require("./browser.js");
const { programOfPage, constantsOf, runNative } = require("./differential.js");
const { markupWords } = require("./markup_words.js");
const layout = require("../../web/layout.js");
const args = require("../../web/args.js");
const words = require("../../web/words.js");

const EXAMPLES = path.resolve(__dirname, "../../examples");
const NAMES = ["records", "season.set", "monaco.set", "tavrin.ini"];
// The browser language each is started in: a country's tag, so that the
// page's match by language shows.
const BROWSER = { de: "de-AT", en: "en-GB", es: "es-MX", fr: "fr-CA", it: "it-IT", nl: "nl-BE", "pt-BR": "pt-BR" };
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

words.learn(markupWords().out);
// The words of `key` in `code`.
function said(code, key, params) {
  words.use(code);
  return words.t(key, params);
}

// What the page shows of its own words and the run.
const shown = (page) => page.evaluate(() => ({
  lang: document.documentElement.lang,
  heading: document.getElementById("files-heading").textContent,
  run: document.getElementById("run").textContent,
  label: document.getElementById("report").getAttribute("aria-label"),
  status: document.getElementById("status").textContent,
  // What the style says after the status while a run goes on.
  running: getComputedStyle(document.getElementById("status")).getPropertyValue("--w-content").trim(),
  files: document.getElementById("file-count").textContent,
  busy: document.getElementById("report-section").getAttribute("aria-busy"),
  languages: [...document.querySelectorAll("#language option")].map((o) => o.value),
}));

// Until the page shows `status` with no run going on.
async function until(page, status) {
  let now = null;
  for (let i = 0; i < 400; ++i) {
    now = await shown(page);
    if (now.status === status && now.busy === "false") return now;
    await sleep(25);
  }
  throw new Error("the status is " + JSON.stringify(now && now.status) + ", not " + JSON.stringify(status));
}

function expectWords(now, code, ran) {
  const want = { lang: code, heading: said(code, "files.heading"), run: said(code, "ini.run"), label: said(code, "report.report"),
    running: JSON.stringify(said(code, "status.running")) };
  if (ran) Object.assign(want, { status: said(code, "status.ready"), files: said(code, "files.count", { n: NAMES.length }) });
  else Object.assign(want, { status: said(code, "status.pick") });
  for (const [what, text] of Object.entries(want)) {
    if (now[what] !== text) throw new Error(code + ": " + what + " is " + JSON.stringify(now[what]) + ", not " + JSON.stringify(text));
  }
}

let native = null;
async function sameReport(page) {
  const prn = await saved(page, "save-prn", "report.prn");
  if (!prn.equals(native.out)) throw new Error("report.prn differs from the native program's (" + prn.length + " and " + native.out.length + " bytes)");
}

async function pickExample(page, code) {
  const input = await page.$("#pick-files");
  await input.uploadFile(...NAMES.map((n) => path.join(EXAMPLES, n)));
  return until(page, said(code, "status.ready"));
}

// Chooses `code` from the list: the words are in it at once, then the run
// shown again in it.
async function choose(page, code) {
  await page.select("#language", code);
  const at = await shown(page);
  if (at.lang !== code || at.heading !== said(code, "files.heading")) throw new Error("the list did not change the page to " + code + " at once");
  expectWords(await until(page, said(code, "status.ready")), code, true);
  await sameReport(page);
}

// Until `read()` gives `want`.
async function untilSaid(read, want, what) {
  let now = null;
  for (let i = 0; i < 200; ++i) {
    now = await read();
    if (now === want) return;
    await sleep(25);
  }
  throw new Error(what + " is " + JSON.stringify(now) + ", not " + JSON.stringify(want));
}

// Add a lap's refusal and the editor's mark of a character the DOS code
// page lacks, said in English and then, once the list changes the page to
// `code`, in its words at once; the example picked, the page in English
// first.
async function editingWords(page, code) {
  if ((await shown(page)).lang !== "en") await choose(page, "en");
  const lapSaid = () => page.$eval("#lap-said", (e) => e.textContent);
  const lacking = (c) => said(c, "marks.lackingOne", { chars: said(c, "marks.column", { ch: "\u20ac", column: "3" }) });
  const marked = () => page.$$eval("#note-list li", (l) => l.map((x) => x.textContent).find((t) => t.includes("\u20ac")) || "");
  await page.click("#add-lap");
  await page.type("#lap-time", "1:20.5");
  await page.type("#lap-holder", "A. Player");
  await page.type("#lap-team", "Own Garage");
  await page.click("#lap-add");
  const refusal = (c) => said(c, "lap.notAdded", { why: said(c, "lap.timeDigits") });
  await untilSaid(lapSaid, refusal("en"), "Add a lap's words");
  await page.$eval("#ini", (a) => {
    a.value = a.value.replace(/\n*$/, "\n# \u20ac\n");
    a.dispatchEvent(new Event("input", { bubbles: true }));
  });
  await untilSaid(async () => (await marked()).endsWith(lacking("en")), true, "the mark of \u20ac in English");
  await page.select("#language", code);
  await untilSaid(lapSaid, refusal(code), "Add a lap's words in " + code);
  await untilSaid(async () => (await marked()).endsWith(lacking(code)), true, "the mark of \u20ac in " + code);
  if ((await shown(page)).lang !== code) throw new Error("lang is not " + code);
}

// What the league shows of its own words.
const league = (page) => page.evaluate(() => ({
  status: document.getElementById("rival-status").textContent,
  title: document.getElementById("compare-title").textContent,
  head: [...document.querySelectorAll("#compare-head th")].map((th) => th.textContent),
  totals: [...document.querySelectorAll("#compare-totals p")].map((p) => p.textContent),
  remove: [...document.querySelectorAll("#players button")].map((b) => [b.textContent, b.getAttribute("aria-label")]),
  name: document.getElementById("my-name").value,
  chart: document.querySelector("#gap-chart svg") && document.querySelector("#gap-chart svg").getAttribute("aria-label"),
  print: document.getElementById("print-title").textContent,
}));

// A rival picked in English (the example's lap records file, alone), then
// `code` chosen from the list: the league's words, its title's date and
// the print's are in it at once.
async function leagueIn(page, code) {
  const input = await page.$("#rival-files");
  await input.uploadFile(path.join(EXAMPLES, "records"));
  const joined = said("en", "league.joined", { name: "records", n: 1, most: 8 });
  let now = null;
  for (let i = 0; i < 400 && !(now && now.status.startsWith(joined)); ++i) {
    now = await league(page);
    await sleep(25);
  }
  if (!now.status.startsWith(joined)) throw new Error("the rival's status is " + JSON.stringify(now.status));
  await choose(page, code);
  now = await league(page);
  words.use(code);
  const today = words.date(new Date());
  const me = said(code, "league.you");
  const want = {
    title: said(code, "league.title", { date: today, me, rivals: "records" }),
    head: [said(code, "league.circuit"), said(code, "league.leader"), said(code, "league.yourGap"), said(code, "league.yourHolder"),
      said(code, "league.yourTime"), said(code, "league.holderOf", { name: "records" }), said(code, "league.timeOf", { name: "records" }),
      said(code, "league.gapTo", { name: "records" })],
    remove: [[said(code, "files.remove"), said(code, "league.removeLabel", { name: "records" })]],
    name: me,
    chart: said(code, "league.chartLabel", { standings: now.totals[0] }),
    print: said(code, "print.title", { date: today, names: NAMES.slice().sort().join(", ") }),
  };
  for (const [what, text] of Object.entries(want)) {
    if (JSON.stringify(now[what]) !== JSON.stringify(text)) throw new Error(code + ": the league's " + what + " is " + JSON.stringify(now[what]) + ", not " + JSON.stringify(text));
  }
  const compared = said(code, "league.compared", { n: 1 }) + " " + now.totals[0];
  if (now.status !== compared) throw new Error(code + ": the rival's status is " + JSON.stringify(now.status) + ", not " + JSON.stringify(compared));
  if (!now.totals[0].startsWith(said(code, "league.youLeadFirst", { n: 32 }).split(" ")[0])) throw new Error(code + ": the standings are " + JSON.stringify(now.totals));
}

// The league at 390 px: no sideways scroll of the page, and none of the
// league's words past its right but in the boxes that scroll their own
// (the table, the picture, the setups, the messages).
async function leagueNarrow(page, code) {
  await page.setViewport({ width: 390, height: 844 });
  try {
    const at = await page.evaluate(() => {
      const width = document.documentElement.clientWidth;
      const boxes = "#compare-box, #setups-box, #gap-chart, #rival-messages";
      const past = [...document.querySelectorAll("#compare-section *")].filter((e) => !e.closest(boxes) && e.getClientRects().length &&
        e.getBoundingClientRect().right > width + 0.5).map((e) => e.id || e.tagName);
      return { width, page: document.documentElement.scrollWidth, past };
    });
    if (at.width > 400) return "the browser keeps its window wider than 390 px (" + at.width + ")";
    if (at.page > at.width || at.past.length) throw new Error(code + ": the league at 390 px: " + JSON.stringify(at));
    return null;
  } finally {
    await page.setViewport({ width: 1400, height: 900 });
  }
}

async function audit(page) {
  const source = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
  await page.evaluate(source + "\n;window.axe = axe;");
  const found = await page.evaluate(async () => (await window.axe.run(document)).violations.map((v) => v.id + ": " + v.nodes.length));
  if (found.length) throw new Error("axe-core: " + found.join("; "));
}

// The page wider than 390 px, or an element of it running past its right.
const overflow = (page) => page.evaluate(() => {
  const width = document.documentElement.clientWidth;
  const past = [...document.querySelectorAll("[data-w]")].filter((e) => e.getClientRects().length && e.getBoundingClientRect().right > width + 0.5)
    .map((e) => e.dataset.w);
  return document.documentElement.scrollWidth > width || past.length ? { scroll: document.documentElement.scrollWidth, width, past } : null;
});

async function narrow(page, code) {
  await page.setViewport({ width: 390, height: 844 });
  try {
    const width = await page.evaluate(() => document.documentElement.clientWidth);
    if (width > 400) return "the browser keeps its window wider than 390 px (" + width + ")";
    let over = await overflow(page);
    if (over) throw new Error(code + " at 390 px: " + JSON.stringify(over));
    // Each of the markup's words three times as long.
    await page.evaluate(() => {
      for (const e of document.querySelectorAll("[data-w]")) for (const n of e.childNodes) if (n.nodeType === 3) n.textContent = n.textContent.repeat(3);
    });
    over = await overflow(page);
    if (over) throw new Error("entries three times as long at 390 px: " + JSON.stringify(over));
    return null;
  } finally {
    await page.setViewport({ width: 1400, height: 900 });
  }
}

async function inEngine(engine, url, report) {
  // The page's languages, every one of them in its list, and the longest.
  const offered = words.LANGUAGES.map((l) => l.code);
  const length = (code) => JSON.stringify(code === "en" ? words.ENGLISH : words.LANGUAGES.find((l) => l.code === code).words).length;
  const longest = offered.reduce((a, b) => (length(b) > length(a) ? b : a));
  const check = async (name, fn) => {
    try {
      const skipped = await fn();
      report(skipped ? null : true, engine + ": " + name, skipped);
    } catch (e) {
      report(false, engine + ": " + name, e.message);
    }
  };
  const seen = { requests: [], errors: [] };
  if (engine === "webkit") {
    const start = async () => {
      const browser = await ENGINES.webkit();
      try {
        return { browser, page: await open(browser, url, seen) };
      } catch (e) {
        await browser.close().catch(() => {});
        throw e;
      }
    };
    // The page that has the example picked: a fresh browser's, after its
    // page was lost, picks it again in English.
    let picked = null;
    const checks = [{
      name: "started in English, the list offers every language; the report the program's",
      fn: async (page) => {
        const at = await shown(page);
        if (at.languages.join() !== offered.join()) throw new Error("the list offers " + at.languages.join());
        expectWords(at, "en", false);
        expectWords(await pickExample(page, "en"), "en", true);
        picked = page;
        await sameReport(page);
      },
    }];
    // The checks after the first go on from the example picked.
    const onPicked = (name, fn) => ({
      name,
      fn: async (page) => {
        if (picked !== page) {
          await pickExample(page, "en");
          picked = page;
        }
        await fn(page);
      },
    });
    for (const code of offered.filter((c) => c !== "en").concat("en")) {
      checks.push(onPicked("the list changes the page to " + code + " at once; the report the same", (page) => choose(page, code)));
    }
    checks.push(onPicked("a rival picked, the list changes the league to " + longest + " at once", (page) => leagueIn(page, longest)));
    checks.push(onPicked("Add a lap's words and the editor's marks in German once the list changes the page to it", (page) => editingWords(page, "de")));
    await runChecks(start, checks.map((c) => ({ ...c, name: engine + ": " + c.name })), report);
    return seen;
  }
  for (const [code, tag] of offered.map((c) => [c, BROWSER[c]]).concat([["en", "ja"], ["en", "pl"], ["en", "zh-CN"]])) {
    const browser = await ENGINES[engine](tag);
    try {
      const page = await open(browser, url, seen);
      await check("started in " + tag + ": the page's words in " + code + ", the report the program's", async () => {
        const at = await shown(page);
        if (at.languages.join() !== offered.join()) throw new Error("the list offers " + at.languages.join());
        expectWords(at, code, false);
        expectWords(await pickExample(page, code), code, true);
        await sameReport(page);
      });
      if (tag !== BROWSER[code]) continue;
      const other = code === "en" ? offered.find((c) => c !== "en") : "en";
      await check("started in " + tag + ", the list changes the page to " + other + " at once and back", async () => {
        await choose(page, other);
        await choose(page, code);
      });
      if (code === "en") {
        await check("a rival picked, the list changes the league to " + longest + " at once", () => leagueIn(page, longest));
        if (engine === "chromium") {
          await check("the league in " + longest + " holds at 390 px", () => leagueNarrow(page, longest));
          await check("axe-core finds no violation with the league in " + longest, () => audit(page));
        }
      }
      if (engine === "chromium" && (code === "de" || code === "fr")) await check("axe-core finds no violation in " + code, () => audit(page));
      if (code === "en") await check("Add a lap's words and the editor's marks in German once the list changes the page to it", () => editingWords(page, "de"));
      if (engine === "chromium" && code === longest) await check("at 390 px the longest language, " + code + ", holds", () => narrow(page, code));
    } finally {
      await browser.close();
    }
  }
  return seen;
}

async function main() {
  const page = path.resolve(process.argv[2]);
  const tavrin = path.resolve(process.argv[3]);
  const K = await constantsOf(programOfPage(page));
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "tavrin-languages-"));
  const files = new Map(NAMES.map((n) => [n, fs.readFileSync(path.join(EXAMPLES, n))]));
  native = runNative(tavrin, path.join(work, "native"), layout.plan(files, K.names.data_folder),
    args.argvOf({ I: false, R: false, S: false, printer: null, added: [] }));
  const engines = process.argv.slice(4).length ? process.argv.slice(4) : ["chromium", "firefox", "webkit"];
  let failed = 0;
  const report = (ok, name, why) => {
    console.log((ok === null ? "skipped " : ok ? "ok      " : "FAILED  ") + name + (why ? ": " + why : ""));
    if (ok === false) ++failed;
  };
  try {
    for (const engine of engines) {
      const seen = await inEngine(engine, "file://" + page, report);
      const others = seen.requests.filter((u) => u !== "file://" + page && !u.startsWith("blob:") && !(engine === "firefox" && u.startsWith("data:font/woff2;")));
      report(others.length === 0 && seen.errors.length === 0, engine + ": no request and no error",
        others.length || seen.errors.length ? JSON.stringify(others.concat(seen.errors).slice(0, 5)) : "");
    }
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
  process.exitCode = failed ? 1 : 0;
}

main();
