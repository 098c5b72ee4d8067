// One run of the program: a fresh instance of the compiled WebAssembly,
// the files laid out in its in-memory file system, the program's own main
// called with the argument vector, and the bytes it wrote to each stream
// with its exit status and the outcomes' JSON text (web/exports.cpp). The
// page and the test against the native program both run it so.
"use strict";

const layout = require("./layout.js");

const WORK = "/work";

// createTavrin: the module's factory; program: the compiled
// WebAssembly.Module; steps: layout.plan() of the files.
async function runTavrin(createTavrin, program, steps, argv) {
  const out = [];
  const err = [];
  const module = await createTavrin({
    thisProgram: "tavrin",
    instantiateWasm: (imports, done) => {
      WebAssembly.instantiate(program, imports).then((instance) => done(instance, program));
      return {};
    },
    stdin: () => null,
    stdout: (b) => { if (b !== null) out.push(b & 0xff); },
    stderr: (b) => { if (b !== null) err.push(b & 0xff); },
    print: () => {},
    printErr: () => {},
  });
  layout.apply(module.FS, WORK, steps);
  let status;
  try {
    status = module.callMain(argv);
  } catch (e) {
    // exit() in the program ends the instance with its status.
    if (e && typeof e.status === "number") status = e.status;
    else throw e;
  }
  const outcomes = cString(module, module._tavrin_outcomes());
  return { out: new Uint8Array(out), err: new Uint8Array(err), status, outcomes };
}

// The zero-ended bytes at ptr in the module's memory, one code unit a byte
// (the program's JSON texts escape every byte from 0x80 on).
function cString(module, ptr) {
  const heap = module.HEAPU8;
  let end = ptr;
  while (heap[end] !== 0) ++end;
  let text = "";
  for (let at = ptr; at < end; at += 8192) {
    text += String.fromCharCode.apply(null, heap.subarray(at, Math.min(end, at + 8192)));
  }
  return text;
}

module.exports = { runTavrin, cString };
