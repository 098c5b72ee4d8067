// The three browser engines the page is tested in, with Debian's own
// browsers (nothing is downloaded): chromium over its DevTools protocol and
// firefox-esr over WebDriver BiDi, both headless, each with a fresh profile,
// driven by puppeteer-core; and WebKitGTK's MiniBrowser through
// WebKitWebDriver under Xvfb (webdriver.js). Also what the tests read back from the page:
// what it saved and what it put on the clipboard, caught where the page
// hands them to the browser.
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");
const { launchWebKit } = require("./webdriver.js");

// Each started in the browser language `language` (a tag, English unless
// told): chromium by its --lang and --accept-lang, firefox by its
// intl.accept_languages, MiniBrowser by the environment's LANGUAGE and
// LC_ALL, which WebKitGTK follows only where the system has that locale
// (doc/choices.md, "The page's languages").
// A player's desktop reads file names as UTF-8; a browser started in the
// C locale (a bare `env -i`, a CI shell) cannot pick a file whose name is
// not ASCII. The browsers get a UTF-8 character type when the caller's
// environment has none.
function utf8Env(env) {
  const ctype = env.LC_ALL || env.LC_CTYPE || env.LANG || "";
  if (/utf-?8/i.test(ctype)) return env;
  const out = { ...env, LC_CTYPE: "C.UTF-8" };
  delete out.LC_ALL;
  return out;
}

const ENGINES = {
  chromium: async (language = "en-US") => {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tavrin-chromium-"));
    const flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--user-data-dir=" + profile, "--lang=" + language, "--accept-lang=" + language];
    // Chromium will not start as root without it.
    if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
    const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args: flags,
      env: { ...utf8Env(process.env), LANGUAGE: language.replace("-", "_") } });
    const close = browser.close.bind(browser);
    browser.close = async () => {
      await close();
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
    };
    return browser;
  },
  firefox: (language = "en-US") => puppeteer.launch({ browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true,
    env: utf8Env(process.env), extraPrefsFirefox: { "intl.accept_languages": language } }),
  webkit: launchWebKit,
};

// Saves and copies, kept in the page instead of reaching the disk.
function catchSaves() {
  window.tavrinTestSaves = [];
  const blobs = new Map();
  const create = URL.createObjectURL.bind(URL);
  URL.createObjectURL = (blob) => {
    const url = create(blob);
    blobs.set(url, blob);
    return url;
  };
  HTMLAnchorElement.prototype.click = function () {
    if (this.download) window.tavrinTestSaves.push({ name: this.download, blob: blobs.get(this.href) });
  };
  window.tavrinTestCopied = null;
  if (navigator.clipboard) navigator.clipboard.writeText = async (text) => { window.tavrinTestCopied = text; };
}

// The runs the page has begun, counted in window.tavrinTestRuns: the page
// marks its report section busy (aria-busy "true") as each run begins, the
// run after a busy one included, and not busy once no run is due. A
// mutation record holds the attribute's value before it; the value a
// record set is the one the next record found, or, for the last, the
// value now.
function countRuns() {
  window.tavrinTestRuns = 0;
  const section = document.getElementById("report-section");
  new MutationObserver((records) => {
    records.forEach((r, i) => {
      const set = i + 1 < records.length ? records[i + 1].oldValue : section.getAttribute("aria-busy");
      if (set === "true") window.tavrinTestRuns += 1;
    });
  }).observe(section, { attributes: true, attributeFilter: ["aria-busy"], attributeOldValue: true });
}

// Whether the page takes a pick: its markup and scripts, which it expands
// as it opens, are there (its pickers are held until the scripts are).
function picksTaken() {
  const picker = document.getElementById("pick-files");
  return picker !== null && !picker.disabled;
}

// Opens the page, once it takes a pick; requests and errors are gathered
// in `seen`; `first`, when given, runs in it before its own scripts.
async function open(browser, url, seen, width, height, first) {
  const page = await browser.newPage();
  if (first) await page.evaluateOnNewDocument(first);
  await page.setViewport({ width: width || 1400, height: height || 900 });
  page.on("request", (r) => seen.requests.push(r.url()));
  page.on("pageerror", (e) => seen.errors.push(String(e.message || e)));
  page.on("console", (m) => { if (m.type() === "error") seen.errors.push(m.text()); });
  await page.goto(url);
  await page.waitForFunction(picksTaken);
  await page.evaluate(catchSaves);
  await page.evaluate(countRuns);
  return page;
}

// The page opened afresh in the same tab, as a player opens it again.
async function reopen(page) {
  await page.goto(page.url());
  await page.waitForFunction(picksTaken);
  await page.evaluate(catchSaves);
  await page.evaluate(countRuns);
}

// The bytes of the last file the page saved under `name`.
async function saved(page, button, name) {
  const bytes = await page.evaluate(async (button, name) => {
    window.tavrinTestSaves = [];
    document.getElementById(button).click();
    const save = window.tavrinTestSaves.find((s) => s.name === name);
    return save ? Array.from(new Uint8Array(await save.blob.arrayBuffer())) : null;
  }, button, name);
  if (bytes === null) throw new Error("nothing saved as " + name);
  return Buffer.from(bytes);
}

// Runs `checks` ({name, fn(page)}, each to a promise of a reason it was
// skipped, or of nothing) one after the other on one page, telling each
// to `report(ok, name, why)` (ok: true, false, or null for skipped).
// start(): a fresh browser and its page opened, to a promise of {browser,
// page}. Where the browser says its page is lost (browser.lost(): WebKit's
// driver ended the session, or the page answers nothing), the checks after
// the one that met it go on in a fresh browser, and the one that met it
// fails; but where the loss was a crash of WebKit's web process, the engine
// ending on its own (doc/choices.md, "WebKit's web process"), that check
// runs once more in the fresh browser, said to be retried, and fails if it
// meets a second loss. The browser is closed at the end.
async function runChecks(start, checks, report) {
  let at = await start();
  const fresh = async () => {
    await at.browser.close().catch(() => {});
    at = null;
    at = await start();
  };
  try {
    for (const check of checks) {
      let retried = null;
      for (;;) {
        try {
          const skipped = await check.fn(at.page);
          if (retried) report(skipped ? null : true, check.name, "retried in a fresh browser after " + retried + (skipped ? "; " + skipped : ""));
          else report(skipped ? null : true, check.name, skipped);
          break;
        } catch (e) {
          const lost = at.browser.lost ? await at.browser.lost() : null;
          if (!lost) {
            report(false, check.name, e.message);
            break;
          }
          await fresh();
          if (lost.crashed && !retried) {
            retried = "the engine's web process crashed: " + e.message;
            continue;
          }
          report(false, check.name, (retried ? "lost again after it was retried: " : "the page was lost: ") + lost.why + "; " + e.message);
          break;
        }
      }
    }
  } finally {
    if (at) await at.browser.close();
  }
}

module.exports = { ENGINES, open, reopen, saved, picksTaken, runChecks };
