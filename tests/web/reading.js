#!/usr/bin/node
// How the page reads the picked files, under node, with the built page's
// program: a picked file is read only as far as the program reads it, in
// slices that the test counts; a folder of 2,000 other files and a 2.5 GB
// one costs no read of them; and a file the browser cannot read (its read
// rejects with the DOMException a browser gives) fails to open with the
// reason it stands for, the run going on to its end. A run that reads the
// files at once (as a Worker does) runs main once, and leaves a file it
// cannot read so to the reads between runs. Each run's streams
// and status are compared with the native tavrin's on the same files (a
// file that is no longer there: the native run without it).
//
//   node tests/web/reading.js BUILD_WEB/tavrin.html BUILD/tavrin
"use strict";

const test = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const layout = require("../../web/layout.js");
const { newReads, runTavrin } = require("../../web/run.js");
const { programOfPage, constantsOf, runNative } = require("./differential.js");

const [PAGE, TAVRIN] = process.argv.slice(2, 4).map((p) => path.resolve(p));
const program = programOfPage(PAGE);
// The simulation's folder, the program's.
const DATA = constantsOf(program).then((k) => k.names.data_folder);
const EXAMPLES = path.resolve(__dirname, "../../examples");
const example = () => new Map(["records", "season.set", "monaco.set", "tavrin.ini"]
  .map((n) => [n, fs.readFileSync(path.join(EXAMPLES, n))]));

// A picked file as the browser gives it, with every slice read noted in
// `slices` as [start, end]; `failure` makes each read reject with that
// DOMException's name. now(start, end): a read at once, as a Worker's
// FileReaderSync gives it, which throws `failureNow` when it is given.
function pickedFile(bytes, slices, failure, size, failureNow) {
  return {
    size: size ?? bytes.length,
    now: (start, end) => {
      slices.push([start, end]);
      if (failureNow) throw new DOMException("The I/O read operation failed.", failureNow);
      return Uint8Array.from(bytes.subarray(start, end));
    },
    slice: (start, end) => ({
      arrayBuffer: async () => {
        slices.push([start, end]);
        if (failure) throw new DOMException("The requested file could not be read", failure);
        return Uint8Array.from(bytes.subarray(start, end)).buffer;
      },
    }),
  };
}

let dirs = 0;
const root = fs.mkdtempSync(path.join(os.tmpdir(), "tavrin-reading-"));
process.on("exit", () => fs.rmSync(root, { recursive: true, force: true }));

// The page's run of `picked` (path -> pickedFile) against the native one
// of `files` (path -> bytes).
async function bothRuns(picked, files, argv, reads, readNow) {
  const page = await runTavrin(program.create, program.module, layout.plan(picked, await DATA), argv, reads, readNow);
  const native = runNative(TAVRIN, path.join(root, String(++dirs)), layout.plan(files, await DATA), argv);
  assert.strictEqual(Buffer.from(page.err).toString("latin1"), native.err.toString("latin1"));
  assert.ok(Buffer.from(page.out).equals(native.out), "standard output differs");
  assert.strictEqual(page.status, native.status);
  return page;
}

test("each file is read as far as the program reads it, once for a pick", async () => {
  const files = example();
  const slices = new Map([...files.keys()].map((n) => [n, []]));
  const picked = new Map([...files].map(([n, b]) => [n, pickedFile(b, slices.get(n))]));
  const others = [];
  for (let i = 0; i < 2000; ++i) picked.set("FILE" + i + ".DAT", pickedFile(Buffer.alloc(10000), others));
  picked.set("CD.IMG", pickedFile(Buffer.alloc(0), others, null, 2.5e9));
  const reads = newReads();
  const first = await bothRuns(picked, files, [], reads);
  assert.ok(first.runs <= 3, first.runs + " runs");
  // The loaders take at most a layout's bytes; tavrin.ini is read in
  // blocks of 16 KiB, which the file ends within.
  assert.deepStrictEqual(Object.fromEntries(slices),
    { records: [[0, 1442]], "season.set": [[0, 322]], "monaco.set": [[0, 10]], "tavrin.ini": [[0, 286]] });
  assert.deepStrictEqual(others, []);
  // Another run of the pick reads nothing again.
  const again = await bothRuns(picked, files, ["-p", "pcl"], reads);
  assert.strictEqual(again.runs, 1);
  assert.strictEqual([...slices.values()].flat().length, 4);
});

test("a long tavrin.ini takes few runs, and no byte past its end", async () => {
  const ini = Buffer.concat([Buffer.from("S=season.set\r\nR=records\r\n"), Buffer.alloc(1 << 20, "# padding line\r\n")]);
  const files = new Map([...example(), ["tavrin.ini", ini]]);
  const slices = [];
  const picked = new Map([...files].map(([n, b]) => [n, pickedFile(b, n === "tavrin.ini" ? slices : [])]));
  const page = await bothRuns(picked, files, [], newReads());
  assert.ok(page.runs <= 10, page.runs + " runs");
  assert.strictEqual(slices[slices.length - 1][1], ini.length);
  for (let i = 1; i < slices.length; ++i) assert.strictEqual(slices[i][0], slices[i - 1][1], "read twice");
});

test("a file the browser cannot read fails to open with the reason", async () => {
  const cases = [
    // [what the browser says, argv, the program's message]
    ["NotReadableError", [], "records: I/O error"],
    ["NotReadableError", ["-r", "records"], "records: I/O error"],
    ["SecurityError", [], "records: Permission denied"],
    ["NotAllowedError", ["-S"], "records: Permission denied"],
  ];
  for (const [failure, argv, message] of cases) {
    const files = example();
    const picked = new Map([...files].map(([n, b]) => [n, pickedFile(b, [], n === "records" ? failure : null)]));
    const page = await runTavrin(program.create, program.module, layout.plan(picked, await DATA), argv, newReads());
    // The run goes on as for a file that cannot be opened: the native
    // run without it, but for the reason.
    files.delete("records");
    const native = runNative(TAVRIN, path.join(root, String(++dirs)), layout.plan(files, await DATA), argv);
    const nativeErr = native.err.toString("latin1").replaceAll("records: No such file or directory", message);
    assert.ok(nativeErr.includes(message), failure + " " + argv);
    assert.strictEqual(Buffer.from(page.err).toString("latin1"), nativeErr, failure + " " + argv);
    assert.ok(Buffer.from(page.out).equals(native.out), failure + " " + argv);
    assert.strictEqual(page.status, native.status, failure + " " + argv);
  }
});

test("a file no longer there is as a file not picked", async () => {
  const files = example();
  const picked = new Map([...files].map(([n, b]) => [n, pickedFile(b, [], n === "season.set" ? "NotFoundError" : null)]));
  files.delete("season.set");
  await bothRuns(picked, files, [], newReads());
});

test("a read that fails after a first one fails the file", async () => {
  const ini = Buffer.concat([Buffer.from("R=records\r\n"), Buffer.alloc(40000, "# padding line\r\n")]);
  const files = new Map([...example(), ["tavrin.ini", ini]]);
  const picked = new Map([...files].map(([n, b]) => [n, pickedFile(b, [])]));
  const reads = newReads();
  await bothRuns(picked, files, [], reads);
  // The same file, changed since the pick: its next slice is refused.
  const changed = pickedFile(ini, [], "NotReadableError");
  picked.set("tavrin.ini", changed);
  reads.set(changed, { bytes: ini.subarray(0, 16384), error: 0 });
  const page = await runTavrin(program.create, program.module, layout.plan(picked, await DATA), [], reads);
  files.delete("tavrin.ini");
  const native = runNative(TAVRIN, path.join(root, String(++dirs)), layout.plan(files, await DATA), []);
  assert.strictEqual(Buffer.from(page.err).toString("latin1"), native.err.toString("latin1"));
  assert.ok(Buffer.from(page.out).equals(native.out));
});

const readNow = (blob, start, end) => blob.now(start, end);

test("a run that reads at once runs main once, and reads each byte once", async () => {
  const ini = Buffer.concat([Buffer.from("S=season.set\r\nR=records\r\n"), Buffer.alloc(1 << 20, "# padding line\r\n")]);
  for (const files of [example(), new Map([...example(), ["tavrin.ini", ini]])]) {
    const slices = new Map([...files.keys()].map((n) => [n, []]));
    const picked = new Map([...files].map(([n, b]) => [n, pickedFile(b, slices.get(n))]));
    const page = await bothRuns(picked, files, [], newReads(), readNow);
    assert.strictEqual(page.runs, 1);
    assert.ok(slices.get("tavrin.ini").length && slices.get("records").length);
    for (const [name, read] of [...slices].filter(([, r]) => r.length)) {
      assert.strictEqual(read[read.length - 1][1], files.get(name).length, name + " read to its end");
      for (let i = 1; i < read.length; ++i) assert.strictEqual(read[i][0], read[i - 1][1], name + " read twice");
    }
  }
});

test("a file the run cannot read at once is read between runs, whose error counts", async () => {
  const cases = [
    // [what the read between runs says, the program's message]
    [null, null],
    ["NotReadableError", "records: I/O error"],
    ["NotFoundError", "records: No such file or directory"],
  ];
  for (const [failure, message] of cases) {
    const files = example();
    const later = [];
    const picked = new Map([...files].map(([n, b]) => [n, n === "records" ? pickedFile(b, later, failure, undefined, "NotReadableError") : pickedFile(b, [])]));
    const page = await runTavrin(program.create, program.module, layout.plan(picked, await DATA), [], newReads(), readNow);
    assert.ok(page.runs > 1, page.runs + " runs");
    if (failure) files.delete("records");
    const native = runNative(TAVRIN, path.join(root, String(++dirs)), layout.plan(files, await DATA), []);
    const nativeErr = native.err.toString("latin1").replaceAll("records: No such file or directory", message);
    assert.strictEqual(Buffer.from(page.err).toString("latin1"), nativeErr, String(failure));
    assert.ok(Buffer.from(page.out).equals(native.out), String(failure));
    assert.strictEqual(page.status, native.status, String(failure));
  }
});

test("a file the run has by name only is handed over when the program opens it, and no other", async () => {
  const files = example();
  for (let i = 0; i < 50; ++i) files.set("FILE" + i + ".DAT", Buffer.alloc(100, i));
  const picked = new Map([...files].map(([n, b]) => [n, pickedFile(b, [])]));
  const steps = layout.plan(new Map([...picked.keys()].map((n) => [n, { later: n }])), await DATA);
  const handed = [];
  const readLater = async (wanted) => {
    for (const later of wanted.keys()) {
      assert.notStrictEqual(later.later, undefined, "a read between runs of a file handed over");
      handed.push(later.later);
      const at = steps.findIndex((s) => s.bytes === later);
      steps[at] = { ...steps[at], bytes: picked.get(later.later) };
    }
  };
  const page = await runTavrin(program.create, program.module, steps, [], newReads(), readNow, readLater);
  const native = runNative(TAVRIN, path.join(root, String(++dirs)), layout.plan(files, await DATA), []);
  assert.strictEqual(Buffer.from(page.err).toString("latin1"), native.err.toString("latin1"));
  assert.ok(Buffer.from(page.out).equals(native.out), "standard output differs");
  assert.strictEqual(page.status, native.status);
  assert.deepStrictEqual(handed.sort(), ["monaco.set", "records", "season.set", "tavrin.ini"]);
});
