// WebKit for the page's tests: WebKitGTK's MiniBrowser driven by Debian's
// WebKitWebDriver (W3C WebDriver, classic, over HTTP on localhost) under
// an Xvfb display of its own, through a small client with node's fetch.
// The page it opens answers the part of puppeteer's Page that the player
// cases use ($eval, $$eval, $, click, select, type, focus, keyboard,
// evaluate, uploadFile), so the same cases run in it. WebDriver tells no
// page errors or requests: the page gathers its errors and the resources
// it loaded, and each script run hands the new ones to the listeners.
// When the page is lost (its web process ended, or it answers nothing),
// lost() says so and how, for the caller to go on in a fresh browser.
"use strict";

const fs = require("node:fs");
const net = require("node:net");
const { spawn } = require("node:child_process");

// Debian puts it in the machine's own library folder.
const MINIBROWSER = fs.readdirSync("/usr/lib").map((d) => "/usr/lib/" + d + "/webkit2gtk-4.1/MiniBrowser")
  .find((p) => fs.existsSync(p));
const ELEMENT = "element-6066-11e4-a52e-4f735466cecf";
const KEYS = { Backspace: "\ue003", Enter: "\ue007", Escape: "\ue00c", ArrowUp: "\ue013", ArrowDown: "\ue015" };
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

function freePort() {
  return new Promise((done, fail) => {
    const server = net.createServer();
    server.on("error", fail);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}

// Xvfb on a display it chooses itself (-displayfd), so that runs side by
// side never meet.
function startXvfb() {
  return new Promise((done, fail) => {
    const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1400x1000x24", "-nolisten", "tcp"],
      { stdio: ["ignore", "ignore", "ignore", "pipe"] });
    let text = "";
    xvfb.on("error", fail);
    xvfb.stdio[3].on("data", (d) => {
      text += d;
      if (text.includes("\n")) done({ process: xvfb, display: ":" + text.trim() });
    });
  });
}

// The longest a script may run in the page, and the longest the driver
// may take to answer any command: a web process that has stopped
// answering holds the driver's answer for good.
const SCRIPT_MS = 60000;
const ANSWER_MS = SCRIPT_MS + 30000;

class Driver {
  constructor(port, answerMs) {
    this.base = "http://127.0.0.1:" + port;
    this.answerMs = answerMs;
    this.hung = null;
  }

  // An error of the driver's keeps its WebDriver error code as `code`.
  async call(method, path, body, ms = this.answerMs) {
    let answer;
    try {
      answer = await fetch(this.base + path, {
        method,
        headers: { "Content-Type": "application/json" },
        body: body === undefined ? undefined : JSON.stringify(body),
        signal: AbortSignal.timeout(ms),
      });
    } catch (e) {
      const lost = new Error("webdriver " + path + ": " + (e.name === "TimeoutError" ? "no answer in " + ms / 1000 + " s" : e.message));
      lost.code = e.name === "TimeoutError" ? "no answer" : "no driver";
      // A page that answered nothing once is not trusted again.
      if (!this.hung && lost.code === "no answer") this.hung = lost.message;
      throw lost;
    }
    const json = await answer.json();
    if (json.value && json.value.error) {
      const e = new Error("webdriver " + path + ": " + json.value.error + ": " + json.value.message);
      e.code = json.value.error;
      throw e;
    }
    return json.value;
  }
}

// What MiniBrowser writes when the web process of its page ends other
// than by its closing: a crash, a kill by a signal.
const CRASHED = "WebProcess CRASHED";

// The last of what the driver and the browser write on stderr.
function tail(stream, keep = 65536) {
  let text = "";
  stream.setEncoding("utf8");
  stream.on("data", (d) => {
    text = (text + d).slice(-keep);
  });
  return () => text;
}

// Whether the session `session` is lost, and how: null while the page
// answers; else {crashed: whether the browser said its web process
// crashed, why: what the driver answered}. `said` is what the browser has
// written.
async function lostSession(driver, session, said) {
  if (driver.hung) return { crashed: false, why: driver.hung };
  try {
    await driver.call("GET", "/session/" + session + "/url", undefined, Math.min(10000, driver.answerMs));
    return null;
  } catch (e) {
    if (e.code !== "invalid session id" && e.code !== "no answer" && e.code !== "no driver") return null;
    const crashed = said().includes(CRASHED);
    return { crashed, why: crashed ? "its web process crashed (" + e.message + ")" : e.message };
  }
}

// What the page gathers for the listeners: its errors and, by resource
// timing, every resource it fetched.
function watchPage() {
  if (window.tavrinTestSeen) return;
  window.tavrinTestSeen = { errors: [], told: 0 };
  window.addEventListener("error", (e) => window.tavrinTestSeen.errors.push(String(e.message)));
  window.addEventListener("unhandledrejection", (e) => window.tavrinTestSeen.errors.push(String(e.reason)));
}

// The script that calls `call` (an expression's source, over `args`) in
// the page and hands back its value, awaited, with the errors and requests
// new since the last script. The source is part of the script, as the
// page's policy allows no eval.
const script = (call) => `const args = arguments[0], done = arguments[arguments.length - 1];
const seen = window.tavrinTestSeen || { errors: [], told: 0 };
const news = () => {
  const requests = performance.getEntriesByType("resource").map((r) => r.name);
  const out = { errors: seen.errors.splice(0), requests: requests.slice(seen.told) };
  seen.told = requests.length;
  return out;
};
Promise.resolve().then(() => ${call})
  .then((value) => done({ value: value === undefined ? null : value, ...news() }),
        (e) => done({ failed: String(e && e.stack || e), ...news() }));`;

class Page {
  constructor(driver, session, url) {
    this.driver = driver;
    this.session = "/session/" + session;
    this.listeners = { request: [], pageerror: [], console: [] };
    this.keyboard = {
      press: async (key) => this.keys(await this.active(), KEYS[key] || key),
      // A line feed is typed as Enter, as puppeteer types it.
      type: async (text) => this.keys(await this.active(), text.replace(/\n/g, KEYS.Enter)),
    };
    this.at = url;
  }

  on(what, fn) {
    this.listeners[what].push(fn);
  }

  url() {
    return this.at;
  }

  async goto(url) {
    this.at = url;
    await this.driver.call("POST", this.session + "/url", { url });
    await this.evaluate(watchPage);
    // The page's markup and scripts are expanded as it opens; its pickers
    // are held until the scripts are there.
    await this.waitForFunction(() => document.getElementById("pick-files") !== null && !document.getElementById("pick-files").disabled);
  }

  async setViewport({ width, height }) {
    await this.driver.call("POST", this.session + "/window/rect", { width, height });
  }

  async run(call, args) {
    const r = await this.driver.call("POST", this.session + "/execute/async", { script: script(call), args: [args] });
    for (const e of r.errors) for (const f of this.listeners.pageerror) f(new Error(e));
    for (const u of r.requests) for (const f of this.listeners.request) f({ url: () => u });
    if (r.failed) throw new Error(r.failed);
    return r.value;
  }

  evaluate(fn, ...args) {
    return this.run(typeof fn === "function" ? "(" + fn + ")(...args)" : "(() => { " + fn + " })()", args);
  }

  $eval(selector, fn, ...args) {
    return this.run("((e) => { if (!e) throw new Error('no ' + args[0]); return (" + fn + ")(e, ...args.slice(1)); })" +
      "(document.querySelector(args[0]))", [selector, ...args]);
  }

  $$eval(selector, fn, ...args) {
    return this.run("(" + fn + ")([...document.querySelectorAll(args[0])], ...args.slice(1))", [selector, ...args]);
  }

  async $(selector) {
    const found = await this.driver.call("POST", this.session + "/elements", { using: "css selector", value: selector });
    if (!found.length) return null;
    const id = found[0][ELEMENT];
    // A file input takes the files' paths, one a line.
    return { uploadFile: (...paths) => this.keys(id, paths.join("\n")) };
  }

  async element(selector) {
    const found = await this.driver.call("POST", this.session + "/element", { using: "css selector", value: selector });
    return found[ELEMENT];
  }

  async active() {
    return (await this.driver.call("GET", this.session + "/element/active"))[ELEMENT];
  }

  keys(id, text) {
    return this.driver.call("POST", this.session + "/element/" + id + "/value", { text });
  }

  async click(selector) {
    try {
      await this.driver.call("POST", this.session + "/element/" + await this.element(selector) + "/click", {});
    } catch (e) {
      e.message = "click " + selector + ": " + e.message;
      throw e;
    }
  }

  async focus(selector) {
    await this.$eval(selector, (e) => e.focus());
  }

  async type(selector, text) {
    await this.focus(selector);
    await this.keyboard.type(text);
  }

  // As puppeteer's: the value set, then input and change.
  async select(selector, value) {
    await this.$eval(selector, (e, v) => {
      e.value = v;
      e.dispatchEvent(new Event("input", { bubbles: true }));
      e.dispatchEvent(new Event("change", { bubbles: true }));
    }, value);
  }

  async waitForFunction(fn, options) {
    const until = Date.now() + ((options && options.timeout) || 30000);
    while (!(await this.evaluate(fn))) {
      if (Date.now() > until) throw new Error("waiting failed: timeout");
      await sleep(25);
    }
  }
}

// A browser of one page: MiniBrowser in automation mode, under its own
// Xvfb, with its own WebKitWebDriver; close() ends all three.
// language: the browser language (a tag), given to MiniBrowser as the
// environment's LANGUAGE; answerMs: the longest the driver may take to
// answer a command before the page is taken as hung.
async function launchWebKit(language = "en-US", { answerMs = ANSWER_MS } = {}) {
  const xvfb = await startXvfb();
  const port = await freePort();
  const driverProcess = spawn("WebKitWebDriver", ["--port=" + port], {
    stdio: ["ignore", "ignore", "pipe"], env: { ...process.env, DISPLAY: xvfb.display, LANGUAGE: language.replace("-", "_"), LC_ALL: language.replace("-", "_") + ".UTF-8" },
  });
  const said = tail(driverProcess.stderr);
  const driver = new Driver(port, answerMs);
  const stop = () => {
    driverProcess.kill();
    xvfb.process.kill();
    process.removeListener("exit", stop);
  };
  process.on("exit", stop);
  let session = null;
  try {
    for (let i = 0; ; ++i) {
      try {
        if ((await driver.call("GET", "/status")).ready) break;
      } catch (e) {
        if (i > 200) throw e;
      }
      await sleep(50);
    }
    session = (await driver.call("POST", "/session", {
      capabilities: { alwaysMatch: { browserName: "MiniBrowser", "webkitgtk:browserOptions": { binary: MINIBROWSER, args: ["--automation"] } } },
    })).sessionId;
    await driver.call("POST", "/session/" + session + "/timeouts", { script: SCRIPT_MS });
  } catch (e) {
    stop();
    throw e;
  }
  let opened = false;
  return {
    newPage: async () => {
      if (opened) throw new Error("one page only in WebKit");
      opened = true;
      return new Page(driver, session, "about:blank");
    },
    lost: () => lostSession(driver, session, said),
    // The driver's process, whose children are the browser's.
    driverPid: driverProcess.pid,
    close: async () => {
      try {
        await driver.call("DELETE", "/session/" + session, undefined, Math.min(10000, driver.answerMs));
      } catch (e) {
        // A lost session cannot be ended: the processes are.
        if (!(await lostSession(driver, session, said))) throw e;
      } finally {
        stop();
      }
    },
  };
}

module.exports = { launchWebKit };
