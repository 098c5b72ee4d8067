// The page's runs of the program: their order (one run at a time, a call
// made while one goes on served by one run after it), and what the last
// one left on screen: its result, its outcomes, the notes shown and the
// status spoken.
"use strict";

const { t } = require("./words.js");

// running: null, or {again: another run is due after this one, waiting:
// the calls that run serves}; finished: runs ended; last: the result shown
// last ({out, err, status, text, season, ...}), or null when the last run
// showed none; outcomes: the program's outcomes of the last run shown;
// scroll: the next run's report is brought into view (after a pick or
// Run); keep: the next run shown is a pick's or a Run's, which the lap
// diary keeps; notes: the line notes shown last, to tell the live region
// what changed; spoken: the status last spoken, and how many times in a
// row; waiting: the last run met files changed since the pick, and its
// report waits for them to be picked again; due: ended(true) was told and
// no run has started since.
function create() {
  return { running: null, finished: 0, last: null, outcomes: null, scroll: false, keep: false, notes: [], spoken: { text: "", times: 0 },
    waiting: false, due: false };
}

// The run's result `result` (its report's text added) and outcomes `o`
// shown; a result of null: the run met files changed since the pick and
// showed no report.
function shown(s, result, o = s.outcomes) {
  s.last = result;
  s.outcomes = o;
  s.waiting = result === null;
}

function notesShown(s, lines) {
  s.notes = lines;
}

// A flag of the next run shown, said once: whether this one has it.
function once(s, flag) {
  const was = s[flag];
  s[flag] = false;
  return was;
}

// The next run shown brings its report into view; taken() says whether
// this one does, once.
function scrollNext(s) {
  s.scroll = true;
}

const taken = (s) => once(s, "scroll");

// The next run shown is a pick's or a Run's, which the lap diary keeps;
// kept() says whether this one is, once.
function keepNext(s) {
  s.keep = true;
}

const kept = (s) => once(s, "keep");

// The words the live region says for the status `text` (and `more`): a
// live region speaks only what changes, so words said again are counted,
// "Report ready. (2)" after a second run that ends as the first did.
function spoken(s, text, more = "") {
  const all = more ? text + " " + more : text;
  s.spoken.times = all === s.spoken.text ? s.spoken.times + 1 : 1;
  s.spoken.text = all;
  return s.spoken.times === 1 ? all : t("status.again", { status: all, n: s.spoken.times });
}

// A call for a run. prepare() makes it now: it returns the run (a
// function that runs it, to a promise), or null when there is none to make.
// A call while a run goes on is served by the run after it, made by
// again() (the caller's own call, made afresh), and ends when that one
// does. ended(more) is told as each run ends; more: another follows it.
// When the run due after one turns out to be none (prepare() makes none),
// ended(false) is told then, so that no run is taken for going on.
async function request(s, prepare, again, ended) {
  if (s.running) {
    s.running.again = true;
    return new Promise((done) => s.running.waiting.push(done));
  }
  const work = prepare();
  const due = s.due;
  s.due = false;
  if (work === null) {
    if (due) ended(false);
    return;
  }
  s.running = { again: false, waiting: [] };
  try {
    await work();
  } finally {
    const { again: more, waiting } = s.running;
    s.running = null;
    s.finished += 1;
    s.due = more;
    ended(more);
    const served = () => { for (const done of waiting) done(); };
    if (more) again().then(served);
    else served();
  }
}

module.exports = { create, shown, notesShown, scrollNext, taken, keepNext, kept, spoken, request };
