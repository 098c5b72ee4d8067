#!/usr/bin/node
// How the page's tests go on when WebKit loses its page: the web process
// of MiniBrowser's page is made to crash (killed by a signal, as a crash
// ends it) or to stop answering (stopped) in the middle of a check, and
// runChecks (browser.js) must fail or retry that check as its loss was,
// and run the checks after it in a fresh browser. The page is the built
// one, opened from file:// as the page's tests open it.
//
//   node tests/web/lost_page.js BUILD_WEB/tavrin.html
"use strict";

const path = require("node:path");
const { spawnSync } = require("node:child_process");
const { open, runChecks } = require("./browser.js");
const { launchWebKit } = require("./webdriver.js");

// A hung page is given up on after this long here, not the minute and a
// half of the page's tests.
const ANSWER_MS = 5000;

// The web processes under the driver's process `pid`.
function webProcesses(pid) {
  const rows = spawnSync("ps", ["-eo", "pid=,ppid=,comm="], { encoding: "utf8" }).stdout.trim().split("\n")
    .map((l) => l.trim().split(/\s+/));
  const under = new Set([String(pid)]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [p, parent] of rows) if (under.has(parent) && !under.has(p)) { under.add(p); grew = true; }
  }
  return rows.filter(([p, , name]) => under.has(p) && name.startsWith("WebKitWebProces")).map(([p]) => Number(p));
}

// Sends `signal` to the web processes of `browser` while a script is in
// the page, as a crash meets a check midway.
async function midway(at, signal) {
  const pids = webProcesses(at.browser.driverPid);
  if (!pids.length) throw new Error("no web process under the driver");
  at.stopped = signal === "SIGSTOP" ? pids : [];
  setTimeout(() => pids.forEach((p) => process.kill(p, signal)), 300);
  return at.page.evaluate(() => new Promise((done) => setTimeout(() => done(document.title), 2000)));
}

async function main() {
  const url = "file://" + path.resolve(process.argv[2]);
  const seen = { requests: [], errors: [] };
  const browsers = [];
  let at = null;
  const start = async () => {
    const browser = await launchWebKit("en-US", { answerMs: ANSWER_MS });
    at = { browser, page: await open(browser, url, seen), stopped: [] };
    browsers.push(at);
    return at;
  };
  const title = async (page) => {
    const t = await page.evaluate(() => document.title);
    if (!t.startsWith("tavrin")) throw new Error("the title is " + t);
  };
  let crashes = 0;
  const checks = [
    { name: "first", fn: title },
    // Crashes once, then passes in the fresh browser.
    { name: "crashes once", fn: async () => (++crashes === 1 ? midway(at, "SIGKILL") : title(at.page)) },
    { name: "after a crash", fn: title },
    { name: "crashes twice", fn: () => midway(at, "SIGKILL") },
    { name: "after two crashes", fn: title },
    { name: "hangs", fn: () => midway(at, "SIGSTOP") },
    { name: "after a hang", fn: title },
    { name: "fails", fn: async () => { throw new Error("a plain failure"); } },
    { name: "after a plain failure", fn: title },
  ];
  const said = [];
  try {
    await runChecks(start, checks, (ok, name, why) => said.push([ok, name, why || ""]));
  } finally {
    for (const b of browsers) for (const p of b.stopped) try { process.kill(p, "SIGKILL"); } catch (e) { /* gone with its browser */ }
  }
  const want = [
    [true, "first", /^$/],
    [true, "crashes once", /^retried in a fresh browser after the engine's web process crashed: webdriver .*: (unknown error: Could not parse script result|invalid session id)/],
    [true, "after a crash", /^$/],
    [false, "crashes twice", /^lost again after it was retried: its web process crashed \(/],
    [true, "after two crashes", /^$/],
    [false, "hangs", /^the page was lost: webdriver .*: no answer in 5 s; /],
    [true, "after a hang", /^$/],
    [false, "fails", /^a plain failure$/],
    [true, "after a plain failure", /^$/],
  ];
  let failed = 0;
  for (let i = 0; i < Math.max(want.length, said.length); ++i) {
    const [ok, name, why] = said[i] || [];
    const w = want[i];
    const good = w && ok === w[0] && name === w[1] && w[2].test(why);
    if (!good) ++failed;
    console.log((good ? "ok      " : "FAILED  ") + "webkit, a lost page: " + (name || "(none)") + " " + JSON.stringify([ok, why]));
  }
  // One browser at the start and one after each loss.
  const fresh = browsers.length === 5;
  if (!fresh) ++failed;
  console.log((fresh ? "ok      " : "FAILED  ") + "webkit, a lost page: " + browsers.length + " browsers started, 5 wanted");
  process.exitCode = failed ? 1 : 0;
}

main();
