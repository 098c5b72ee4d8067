// The program's runs off the page's own thread: the script of a Worker
// that the page starts from a blob: URL (web/program.js), after the
// module's script, which defines its factory, createTavrin. The page posts
// the compiled WebAssembly once ({program}), then each run ({id, steps,
// argv}: layout.plan()'s steps, whose Blobs are the picked files, each
// with the time it was first seen changed, `seen`); the Worker answers
// each, in order, with {id, result} (web/run.js's run, with `changed`)
// and the times it saw first, or {id, error}. It reads the picked files
// itself, at once (FileReaderSync), so that a run of main is mostly the
// only one; what it cannot read it asks the page for between runs of main
// ({id, want: [[step, end]]}), and the page answers with what its reads
// gave ({id, given: [[step, read]]}, web/run.js's reads).
"use strict";

const { newReads, runTavrin, changedIn, firstSeenOf, seenFirst } = require("./run.js");

const readNow = typeof FileReaderSync === "function"
  ? (blob, from, to) => new Uint8Array(new FileReaderSync().readAsArrayBuffer(blob.slice(from, to)))
  : null;

// The page's answers to the runs' asks, by the run's id.
const asked = new Map();

let program = null;
let queue = Promise.resolve();

async function answer({ id, steps, argv }) {
  try {
    for (const step of steps) if (step.bytes instanceof Blob) seenFirst(step.bytes, step.seen);
    const reads = newReads();
    const readLater = (wanted) => new Promise((done) => {
      asked.set(id, (given) => {
        for (const [i, read] of given) reads.set(steps[i].bytes, read);
        done();
      });
      postMessage({ id, want: [...wanted].map(([blob, end]) => [steps.findIndex((s) => s.bytes === blob), end]) });
    });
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
  if (message.given) {
    const done = asked.get(message.id);
    asked.delete(message.id);
    return done(message.given);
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
