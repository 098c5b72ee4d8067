// The order of the page's runs of the program: one run at a time, a call
// made while one goes on served by one run after it.
"use strict";

// running: null, or {again: another run is due after this one, waiting:
// the calls that run serves}; finished: runs ended; due: ended(true) was
// told and no run has started since.
function create() {
  return { running: null, finished: 0, due: false };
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

module.exports = { create, request };
