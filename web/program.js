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
"use strict";

const cp437 = require("./cp437.js");
const { newReads, runTavrin, instanceOf, readWhole, changedIn, cString } = require("./run.js");

// The page holds the program and the module's script that runs it
// gzip-compressed, as base64 (web/assemble.cmake).
const expand = (base64) => new Response(new Blob([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))])
  .stream().pipeThrough(new DecompressionStream("gzip")));

function create() {
  // The program, compiled once when the page loads.
  const compiled = expand("@WASM_GZIP_BASE64@").arrayBuffer().then((b) => WebAssembly.compile(b));
  // The module's script runs as a script of the page, which defines its
  // factory, createTavrin.
  const factory = expand("@MODULE_GZIP_BASE64@").text().then((text) => {
    const script = document.createElement("script");
    script.textContent = text;
    document.head.append(script);
    return window.createTavrin;
  });
  // One run when the page loads, so that a pick's runs are not the first
  // of the module's code (the benchmark's row "pick of the example season
  // to its report on screen"; doc/choices.md).
  Promise.all([factory, compiled]).then(([make, wasm]) => runTavrin(make, wasm, [], ["-I", "-R", "-S"]))
    .catch(() => {});

  let K = null;
  let info = null;
  const ready = Promise.all([factory, compiled]).then(async ([make, wasm]) => {
    info = await instanceOf(make, wasm);
    K = JSON.parse(cString(info, info._tavrin_constants()));
  });

  async function run(steps, argv) {
    await ready;
    const reads = newReads();
    const result = await runTavrin(await factory, await compiled, steps, argv, reads);
    const files = new Map(steps.filter((s) => s.write !== undefined).map((s) => [s.write, s.bytes]));
    return { ...result, changed: changedIn(files, reads) };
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
