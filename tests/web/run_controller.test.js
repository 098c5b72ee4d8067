// The run's flow with views and a program made up here: what a run that
// met files changed since the pick shows, and a printer chosen by a name
// not typed yet, which makes no run.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const runController = require("../../web/run_controller.js");
const session = require("../../web/session.js");
const runs = require("../../web/runs.js");

// A view whose every call is written to `log` as [name, ...arguments];
// `answers` gives what some calls return.
function fakeView(log, answers = {}) {
  return new Proxy({}, { get: (_, name) => (...a) => {
    if (!name.startsWith("bind")) log.push([name, ...a]);
    return typeof answers[name] === "function" ? answers[name](...a) : answers[name];
  } });
}

function page(options, result) {
  const log = [];
  const s = session.create({ data_folder: "c:/f1gp/" });
  const r = runs.create();
  const picked = new Map([["records", new Uint8Array(4)]]);
  session.took(s, session.beginPick(s), picked, "", null, "files");
  const ran = [];
  const program = {
    ready: Promise.resolve(),
    constants: () => ({ names: { data_folder: "c:/f1gp/" } }),
    run: async (steps, argv) => { ran.push(argv); return result; },
  };
  let shown = 0;
  const views = {
    run: fakeView(log),
    editor: fakeView(log, { text: "", readOnly: false }),
    options: fakeView(log, { options: options }),
  };
  const c = runController.create({ program, started: program.ready, session: s, runs: r, views,
    filesOfRun: async () => ({ files: picked, ini: { text: "", shown: true, relisted: false } }), shown: () => { shown += 1; } });
  return { c, log, r, ran, shown: () => shown };
}

const NONE = { I: false, R: false, S: false, printer: null, naming: false };
const calls = (log, name) => log.filter((l) => l[0] === name).map((l) => l.slice(1));

test("a run that met files changed since the pick shows no report, says which, and the comparison follows", async () => {
  const p = page(NONE, { out: new Uint8Array(0), err: new Uint8Array(0), status: 1, outcomes: "{}", season: "null", changed: ["records"] });
  await p.c.run(true);
  assert.deepStrictEqual(p.ran, [[]]);
  assert.deepStrictEqual(calls(p.log, "showBusy"), [[true], [false]]);
  const [[words]] = calls(p.log, "showChanged");
  assert.match(words.status, /^No report: records has changed or gone since the pick/);
  assert.deepStrictEqual(calls(p.log, "hideNotes"), [[]]);
  assert.deepStrictEqual(calls(p.log, "showReport"), []);
  assert.deepStrictEqual(calls(p.log, "showStatus").at(-1), [words.status, words.status]);
  assert.deepStrictEqual([p.r.last, p.r.waiting, p.shown()], [null, true, 1]);
  // The same words again are counted for the live region.
  await p.c.run(false);
  assert.deepStrictEqual(calls(p.log, "showStatus").at(-1), [words.status, words.status + " (2)"]);
});

test("another printer chosen and no name typed yet: no run, and the page asks for the name", async () => {
  const p = page({ ...NONE, printer: "", naming: true }, null);
  await p.c.run(true);
  assert.deepStrictEqual(p.ran, []);
  assert.deepStrictEqual(calls(p.log, "showBusy"), []);
  assert.deepStrictEqual(calls(p.log, "showStatus"), [["Type the printer's name, then press Enter.", "Type the printer's name, then press Enter."]]);
  assert.deepStrictEqual(calls(p.log, "showCommand"), [["tavrin -p ''"]]);
});

test("a status no run said is said again in a language chosen since; a run's own status is left to the run", async (t) => {
  const words = require("../../web/words.js");
  t.after(() => words.use("en"));
  const p = page({ ...NONE, printer: "", naming: true }, null);
  p.c.showStatus(() => words.t("files.reading", { n: 2 }));
  words.use("de");
  p.c.showWords();
  assert.deepStrictEqual(calls(p.log, "showStatus"), [["Reading 2 files\u2026", "Reading 2 files\u2026"],
    ["2 Dateien werden gelesen\u2026", "2 Dateien werden gelesen\u2026"]]);
  await p.c.run(true);
  p.c.showWords();
  assert.deepStrictEqual(calls(p.log, "showStatus").slice(2), [["Tippe den Namen des Druckers, dann dr\u00fccke Enter.", "Tippe den Namen des Druckers, dann dr\u00fccke Enter."]]);
});
