// The program as the page's controllers see it: the WebAssembly's start-up
// and its runs, behind one small interface, so that where the program runs
// (the page's own thread, or a Worker) is this module's business alone.
//
// create() starts the program once and returns {
//   ready: a promise, settled once the program has started (rejected with
//     the reason it cannot run here); the calls below wait for it or
//     come after it.
//   run(steps, argv): one run of the program's main on a working directory
//     built by the steps of layout.plan(), with the argument vector argv,
//     every picked file read as it is on disk now; to a promise of {out,
//     err (Uint8Arrays: the bytes written to each stream), status (the
//     exit status), outcomes, season (the JSON texts of web/exports.cpp),
//     runs (how many runs of main it took), changed (the paths of the
//     steps' files the browser could no longer read as they were at the
//     pick, in the steps' order)}.
//   readWhole(file): the whole of a picked file as it is now, to a
//     promise of {bytes} or {bytes: null, changed} (web/run.js).
//   constants(): tavrin_constants(), read once (null before ready).
//   seconds(ms): the program's text of a gap of ms milliseconds in seconds.
//   checkCheatLine(text): the program's decode of one Cheat line's text
//     (after its "C="), tavrin_check_cheat_line's JSON read.
// }
// Each run is a fresh instance of the compiled WebAssembly, so no state
// passes from one run to the next; the constants, seconds and Cheat-line
// decode come from one instance that runs no main.
//
// The runs go on in a Worker (web/worker.js), so that the page answers
// while one goes on, however long; the Worker's script is the module's
// script and the Worker's own scripts, started from a blob: URL. Where
// the Worker cannot start or ends, the runs go on in the page's own
// thread, each run of main between frames.
"use strict";

const cp437 = require("./cp437.js");
const { unpack } = require("./packed.js");
const { newReads, readMore, runTavrin, instanceOf, readWhole, changedIn, cString, firstSeenOf, seenFirst } = require("./run.js");

// The page holds the program gzip-compressed, as packed text in an
// element of its own (web/assemble.cmake), which the browser's
// DecompressionStream expands; the module's script and the Worker's
// scripts come expanded with the page's own, as the texts of the
// text/plain script elements "tavrin-module" and "tavrin-worker".
function expand(id) {
  const bytes = unpack(document.getElementById(id).textContent);
  return new Response(new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip")));
}
const textOf = (id) => Promise.resolve(document.getElementById(id).textContent);

// The number by which the Worker knows a picked file, which it is handed
// only once the program opens it (web/worker.js).
const numbers = new WeakMap();
let files = 0;
function numberOf(blob) {
  if (!numbers.has(blob)) numbers.set(blob, files++);
  return numbers.get(blob);
}

// A Worker that runs the program (web/worker.js), from the script `text`,
// given the compiled WebAssembly. Its run() rejects with `gone` once the
// Worker has failed: it could not start, or it ended.
function startWorker(text, wasm) {
  const worker = new Worker(URL.createObjectURL(new Blob([text], { type: "text/javascript" })));
  const pending = new Map();
  let next = 0;
  let gone = null;
  worker.onmessage = (e) => {
    const { id, files, want, result, seen, error } = e.data;
    const waiting = pending.get(id);
    if (files) {
      const blobs = new Map(waiting.steps.filter((s) => s.bytes instanceof Blob).map((s) => [numberOf(s.bytes), s.bytes]));
      worker.postMessage({ id, files: files.map((n) => [n, blobs.get(n)]) });
      return;
    }
    if (want) {
      // What the run could not read itself, read here as a run in this
      // thread reads it.
      const files = want.map(([i, end]) => [waiting.steps[i].bytes, end]);
      Promise.all(files.map(([blob, end]) => readMore(waiting.reads, blob, end))).then(() => {
        if (pending.get(id) !== waiting) return;
        worker.postMessage({ id, given: want.map(([i]) => [i, waiting.reads.get(waiting.steps[i].bytes)]) });
      });
      return;
    }
    pending.delete(id);
    if (error !== undefined) return waiting.fail(new Error(error));
    // The times the run saw first are the page's too, for the next run.
    waiting.steps.forEach((s, i) => { if (s.bytes instanceof Blob) seenFirst(s.bytes, seen[i]); });
    waiting.done(result);
  };
  worker.onerror = (e) => {
    e.preventDefault();
    gone = { gone: true };
    for (const waiting of pending.values()) waiting.fail(gone);
    pending.clear();
  };
  worker.postMessage({ program: wasm });
  return {
    run: (steps, argv) => new Promise((done, fail) => {
      if (gone) return fail(gone);
      const id = next++;
      pending.set(id, { steps, reads: newReads(), done, fail });
      const sent = steps.map((s) => (s.bytes instanceof Blob ? { ...s, bytes: { later: numberOf(s.bytes), seen: firstSeenOf(s.bytes) } } : s));
      worker.postMessage({ id, steps: sent, argv });
    }),
  };
}

function create() {
  // The program, compiled once when the page loads.
  const compiled = expand("tavrin-program").arrayBuffer().then((b) => WebAssembly.compile(b));
  const moduleText = textOf("tavrin-module");
  // The module's script runs as a script of the page too, which defines
  // its factory, createTavrin, for the runs in the page's thread.
  const factory = moduleText.then((text) => {
    const script = document.createElement("script");
    script.textContent = text;
    document.head.append(script);
    return window.createTavrin;
  });
  const worker = Promise.all([moduleText, textOf("tavrin-worker"), compiled])
    .then(([module, own, wasm]) => startWorker(module + "\n" + own, wasm))
    .catch(() => null);

  let K = null;
  let info = null;
  const ready = Promise.all([factory, compiled]).then(async ([make, wasm]) => {
    info = await instanceOf(make, wasm);
    K = JSON.parse(cString(info, info._tavrin_constants()));
  });

  // In the page's thread: runTavrin yields to the page between its runs
  // of main.
  async function runHere(steps, argv) {
    const reads = newReads();
    const result = await runTavrin(await factory, await compiled, steps, argv, reads);
    const files = new Map(steps.filter((s) => s.write !== undefined).map((s) => [s.write, s.bytes]));
    return { ...result, changed: changedIn(files, reads) };
  }

  async function run(steps, argv) {
    await ready;
    const off = await worker;
    if (off) {
      try {
        return await off.run(steps, argv);
      } catch (e) {
        if (!e || !e.gone) throw e;
      }
    }
    return runHere(steps, argv);
  }

  function checkCheatLine(text) {
    const bytes = cp437.encode(text);
    const at = info._malloc(bytes.length + 1);
    info.HEAPU8.set(bytes, at);
    info.HEAPU8[at + bytes.length] = 0;
    const out = JSON.parse(cString(info, info._tavrin_check_cheat_line(at)));
    info._free(at);
    return out;
  }

  return {
    ready,
    run,
    readWhole,
    constants: () => K,
    seconds: (ms) => cString(info, info._tavrin_seconds(ms)),
    checkCheatLine,
  };
}

module.exports = { create };
