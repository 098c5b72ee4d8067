// The order of the page's runs: one at a time, calls made during a run
// served by one run after it.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const runs = require("../../web/runs.js");

// A page whose runs end when the test says: start(label) makes a call for
// a run; finish() ends the run going on. `log` tells what happened, in order.
function page() {
  const s = runs.create();
  const log = [];
  const pending = [];
  let skip = false;
  const prepare = () => {
    if (skip) { log.push("none"); return null; }
    return () => new Promise((done) => { log.push("run " + (s.finished + 1)); pending.push(done); });
  };
  const call = () => runs.request(s, prepare, call, (more) => log.push(more ? "ended, more" : "ended"));
  const start = (label) => call().then(() => log.push("served " + label));
  const finish = async () => { pending.shift()(); for (let i = 0; i < 10; ++i) await null; };
  return { s, log, start, finish, skip: (on) => { skip = on; } };
}

test("a call while a run goes on is served by one run after it", async () => {
  const p = page();
  p.start("a");
  p.start("b");
  p.start("c");
  assert.deepStrictEqual(p.log, ["run 1"]);
  assert.strictEqual(p.s.running.again, true);
  await p.finish();
  // b and c share the second run, and end with it, not with the first.
  assert.deepStrictEqual(p.log, ["run 1", "ended, more", "run 2", "served a"]);
  await p.finish();
  assert.deepStrictEqual(p.log, ["run 1", "ended, more", "run 2", "served a", "ended", "served b", "served c"]);
  assert.deepStrictEqual([p.s.running, p.s.finished], [null, 2]);
  p.start("d");
  await p.finish();
  assert.deepStrictEqual(p.log.slice(7), ["run 3", "ended", "served d"]);
});

test("a call with no run to make ends at once, and counts no run", async () => {
  const p = page();
  p.skip(true);
  await p.start("a");
  assert.deepStrictEqual(p.log, ["none", "served a"]);
  assert.deepStrictEqual([p.s.running, p.s.finished], [null, 0]);
});

test("a run that fails still ends, and lets the next one start", async () => {
  const s = runs.create();
  const ended = [];
  await assert.rejects(runs.request(s, () => async () => { throw new Error("no memory"); }, null, (more) => ended.push(more)), /no memory/);
  assert.deepStrictEqual([s.running, s.finished, ended], [null, 1, [false]]);
  let ran = false;
  await runs.request(s, () => async () => { ran = true; }, null, () => {});
  assert.strictEqual(ran, true);
});

test("a run due after one that turns out to be none still ends what was going on", async () => {
  const p = page();
  p.start("a");
  p.start("b");
  // Between the two, the controls come to make no run (a printer name yet to be typed).
  p.skip(true);
  await p.finish();
  assert.deepStrictEqual(p.log.slice(0, 4), ["run 1", "ended, more", "none", "ended"]);
  assert.deepStrictEqual(p.log.slice(4).sort(), ["served a", "served b"]);
  assert.deepStrictEqual([p.s.running, p.s.finished], [null, 1]);
  // A call with nothing going on and nothing due tells nothing.
  await p.start("c");
  assert.deepStrictEqual(p.log.slice(6), ["none", "served c"]);
});

test("the status said again is counted, so that the live region speaks it", () => {
  const s = runs.create();
  const said = [["Report ready.", ""], ["Report ready.", ""], ["Report ready.", "2 notes."], ["Report ready.", "2 notes."], ["Report ready.", ""]]
    .map(([text, more]) => runs.spoken(s, text, more));
  assert.deepStrictEqual(said, ["Report ready.", "Report ready. (2)", "Report ready. 2 notes.", "Report ready. 2 notes. (2)", "Report ready."]);
});

test("a report is brought into view once, by the run shown after a pick or Run", () => {
  const s = runs.create();
  assert.strictEqual(runs.taken(s), false);
  runs.scrollNext(s);
  assert.deepStrictEqual([runs.taken(s), runs.taken(s)], [true, false]);
  runs.shown(s, { text: "r" }, { lines: [] });
  runs.shown(s, null);
  // A run that showed no report keeps the outcomes of the one before.
  assert.deepStrictEqual([s.last, s.outcomes], [null, { lines: [] }]);
});

test("the run shown after a pick or Run is kept in the diary, once, and apart from the scroll", () => {
  const s = runs.create();
  assert.strictEqual(runs.kept(s), false);
  runs.keepNext(s);
  runs.keepNext(s);
  assert.strictEqual(runs.taken(s), false);
  assert.deepStrictEqual([runs.kept(s), runs.kept(s)], [true, false]);
  runs.scrollNext(s);
  assert.deepStrictEqual([runs.kept(s), runs.taken(s)], [false, true]);
});
