// How a run tells a picked file changed since the pick from one that is
// gone: fake Files whose reads fail as each browser's do; and a run whose
// instance the engine refuses.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const { readWhole, newReads, changedIn, runTavrin } = require("../../web/run.js");

// A picked File whose reads give `bytes` until fail(name) makes them fail
// with a DOMException of that name; lastModified as the browser gives it.
function picked(bytes, lastModified = 1000) {
  const file = { size: bytes.length, lastModified, failure: null };
  file.arrayBuffer = async () => {
    if (file.failure) throw new DOMException("the read failed", file.failure);
    return Uint8Array.from(bytes).buffer;
  };
  file.fail = (name, time = file.lastModified) => { file.failure = name; file.lastModified = time; };
  return file;
}

test("a file the browser will not read as it is now is changed since the pick (NotReadableError)", async () => {
  const file = picked([1, 2, 3]);
  assert.deepStrictEqual(await readWhole(file), { bytes: new Uint8Array([1, 2, 3]), changed: false });
  file.fail("NotReadableError");
  assert.deepStrictEqual(await readWhole(file), { bytes: null, changed: true });
  // Even one never read before: the browser says it changed.
  const unread = picked([1]);
  unread.fail("NotReadableError");
  assert.deepStrictEqual(await readWhole(unread), { bytes: null, changed: true });
});

test("NotFoundError is a change when the file's time moved since its first read, else the file is gone", async () => {
  // [its time when read first (null: never read), its time at the failed read, changed]
  const cases = [[1000, 2000, true], [1000, 1000, false], [null, 2000, false]];
  for (const [first, then, want] of cases) {
    const file = picked([7], first ?? 1000);
    if (first !== null) await readWhole(file);
    file.fail("NotFoundError", then);
    assert.deepStrictEqual(await readWhole(file), { bytes: null, changed: want }, JSON.stringify([first, then]));
  }
  // A failure of another kind is no change, whatever the time says.
  const aborted = picked([7]);
  await readWhole(aborted);
  aborted.fail("AbortError", 5000);
  assert.deepStrictEqual(await readWhole(aborted), { bytes: null, changed: false });
});

test("the paths a run found changed are those whose reads say so", () => {
  const a = picked([1]);
  const b = picked([2]);
  const reads = newReads();
  reads.set(a, { bytes: new Uint8Array(0), error: 29, end: null, changed: true });
  reads.set(b, { bytes: new Uint8Array(0), error: 44, end: null, changed: false });
  const files = new Map([["records", a], ["season.set", b], ["tavrin.ini", new Uint8Array([1])], ["unread.set", picked([3])]]);
  assert.deepStrictEqual(changedIn(files, reads), ["records"]);
});

// A module factory as the compiled module's own: its promise settles once
// instantiateWasm has handed it an instance, and never before.
function factory() {
  return (options) => new Promise((started) => {
    options.instantiateWasm({}, (instance) => started({ instance }));
  });
}

// A compiled WebAssembly that imports a function "env.f": with no such
// import, every instantiation of it is refused.
const refused = new WebAssembly.Module(Uint8Array.from([
  0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,
  0x01, 0x04, 0x01, 0x60, 0x00, 0x00,
  0x02, 0x09, 0x01, 0x03, 0x65, 0x6e, 0x76, 0x01, 0x66, 0x00, 0x00,
]));

test("a run whose instance is refused fails with the engine's error instead of waiting for good", { timeout: 20000 }, async () => {
  await assert.rejects(runTavrin(factory(), refused, [], ["-I"]), (e) => e instanceof TypeError || e instanceof WebAssembly.LinkError);
});
