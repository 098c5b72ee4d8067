// The program's runs off the page's own thread: the script of a Worker
// that the page starts from a blob: URL (web/program.js), after the
// module's script, which defines its factory, createTavrin. The page posts
// the compiled WebAssembly once ({program}), then each run ({id, steps,
// argv}: layout.plan()'s steps, each picked file's Blob in place of its
// bytes as {later: number, seen}, a number the page gives the file, with
// the time it was first seen changed); the Worker answers each, in order,
// with {id, result} (web/run.js's run, with `changed`) and the times it
// saw first, or {id, error}.
// A picked file is handed over only when the program opens it or asks its
// size: the run asks the page for it between runs of main ({id, files:
// [number]}, answered with {id, files: [[number, Blob]]}), and keeps it for
// the runs after: Chromium asks its file system about each File it hands
// a Worker the first time, which for a folder of thousands of files the
// program never opens would hold the page (the benchmark's row "pick of a
// folder of 2,004 files"; doc/choices.md).
// It reads the handed files itself, at once (FileReaderSync), so that a
// run of main is mostly the only one; what it cannot read it asks the page
// for between runs of main ({id, want: [[step, end]]}), and the page
// answers with what its reads gave ({id, given: [[step, read]]},
// web/run.js's reads).
"use strict";

const { newReads, runTavrin, changedIn, firstSeenOf, seenFirst } = require("./run.js");

const readNow = typeof FileReaderSync === "function"
  ? (blob, from, to) => new Uint8Array(new FileReaderSync().readAsArrayBuffer(blob.slice(from, to)))
  : null;

// The page's answers to the runs' asks, by the run's id.
const asked = new Map();

let program = null;
let queue = Promise.resolve();

// The picked files handed over, by the page's number for each.
const handed = new Map();

// A run's steps with the files handed over in place of their numbers.
function withFiles(steps) {
  return steps.map((s) => {
    if (!s.bytes || s.bytes.later === undefined || !handed.has(s.bytes.later)) return s;
    const blob = handed.get(s.bytes.later);
    seenFirst(blob, s.bytes.seen);
    return { ...s, bytes: blob };
  });
}

async function answer({ id, steps: sent, argv }) {
  try {
    const steps = withFiles(sent);
    const reads = newReads();
    const ask = (what) => new Promise((done) => {
      asked.set(id, done);
      postMessage({ id, ...what });
    });
    const readLater = async (wanted) => {
      const later = [...wanted.keys()].filter((b) => b.later !== undefined).map((b) => b.later);
      if (later.length) {
        for (const [number, blob] of await ask({ files: later })) handed.set(number, blob);
        steps.splice(0, steps.length, ...withFiles(steps));
        return;
      }
      const given = await ask({ want: [...wanted].map(([blob, end]) => [steps.findIndex((s) => s.bytes === blob), end]) });
      for (const [i, read] of given) reads.set(steps[i].bytes, read);
    };
    const result = await runTavrin(createTavrin, await program, steps, argv, reads, readNow, readLater);
    const files = new Map(steps.filter((s) => s.write !== undefined).map((s) => [s.write, s.bytes]));
    const seen = steps.map((s) => (s.bytes instanceof Blob ? firstSeenOf(s.bytes) : undefined));
    postMessage({ id, result: { ...result, changed: changedIn(files, reads) }, seen }, [result.out.buffer, result.err.buffer]);
  } catch (e) {
    postMessage({ id, error: String((e && e.message) || e) });
  }
}

self.onmessage = (e) => {
  const message = e.data;
  if (message.given || message.files) {
    const done = asked.get(message.id);
    asked.delete(message.id);
    return done(message.given || message.files);
  }
  if (message.program) {
    const given = message.program;
    program = given instanceof WebAssembly.Module ? Promise.resolve(given) : WebAssembly.compile(given);
    // One run first, so that a pick's run is not the first of the
    // module's code (the benchmark's row "pick of the example season to
    // its report on screen"; doc/choices.md).
    queue = queue.then(() => program).then((p) => runTavrin(createTavrin, p, [], ["-I", "-R", "-S"])).catch(() => {});
    return;
  }
  queue = queue.then(() => answer(message));
};
