// One run of the program: a fresh instance of the compiled WebAssembly,
// the files laid out in its in-memory file system, the program's own main
// called with the argument vector, and the bytes it wrote to each stream
// with its exit status, the outcomes' and the season's JSON texts
// (web/exports.cpp). The page and the test against the native program
// both run it so.
//
// A picked file (a Blob) is laid out by its name and size alone, and its
// bytes are read only when the program reads them: a read the file system
// cannot serve from the bytes read so far is noted and answered as the
// file's end, and once main returns, the noted bytes are read (File.slice)
// and the program runs again, until a run reads nothing new. The bytes of
// that last run are what a whole read of every file would give, as the
// program's reads depend on nothing else; tavrin.ini's lines decide which
// files it opens, so a pick takes 2 or 3 runs. Every file read whole made
// the pick of a large folder slow, and one of gigabytes could not be read
// at all (the benchmark's rows "pick of a folder of 2,004 files (20 MB)
// to its report" and "the same folder with a 2.5 GB file in it";
// doc/choices.md); the program reads a few kilobytes. A file the browser
// cannot read fails to open, with the reason its error stands for.
//
// The page hands each run fresh reads, so that every run reads the files
// as they are on disk then. A browser that cannot give a file's bytes as
// they are now (chromium refuses a file changed since the pick, WebKit
// says it is not found and gives it the time it changed) has the read
// marked `changed`, for the page to say so rather than report on it.
//
// A run in a Worker (web/worker.js) reads the picked files at once, as
// the program reads them, and leaves to the reads between runs only what
// it cannot read so; node runs it as above, in its own thread.
"use strict";

const WORK = "/work";

// The error numbers of the WebAssembly's C library (WASI's) that a
// browser's failure to read a file stands for.
const EACCES = 2;
const EIO = 29;
const ENOENT = 44;
// Firefox reads a picked file as it is now, and aborts the read of one
// that is gone.
const REASONS = { NotFoundError: ENOENT, AbortError: ENOENT, NotAllowedError: EACCES, SecurityError: EACCES };

// What the picked files have given: Blob -> {bytes, error, end, changed}
// (bytes from the file's start; error, an error number, once a read
// failed; end, the file's end when a read found it shorter than its size
// at the pick; changed, the browser cannot read it as it is now). Kept for
// one run of the program, so that its passes read nothing twice.
function newReads() {
  return new WeakMap();
}

// The time each picked file was last changed when it was first read:
// WebKit gives a file's time as it is now, and a changed or removed one
// another, with a NotFoundError for either. A run in a Worker gets copies
// of the picked files, so the page hands it the times it has seen with
// them and takes back those the run saw first (firstSeenOf, seenFirst).
const firstSeen = new WeakMap();
function changedSince(blob, e) {
  if (e && e.name === "NotReadableError") return true;
  return e && e.name === "NotFoundError" && firstSeen.has(blob) && firstSeen.get(blob) !== blob.lastModified;
}
const firstSeenOf = (blob) => firstSeen.get(blob);
function seenFirst(blob, time) {
  if (!firstSeen.has(blob) && time !== undefined) firstSeen.set(blob, time);
}

// The end of the picked file as far as the run knows it.
const endOf = (blob, had) => (had && typeof had.end === "number" ? had.end : blob.size);

// What a read of `blob` from byte `from` on gave (`more`, its bytes) or
// the error it failed with, kept in `reads` beside what was read before.
function keep(reads, blob, had, from, to, more, e) {
  if (more) {
    seenFirst(blob, blob.lastModified);
    const bytes = new Uint8Array(from + more.length);
    bytes.set(had.bytes);
    bytes.set(more, from);
    // A read that ends early found the file's end: it is shorter now.
    reads.set(blob, { bytes, error: 0, end: more.length < to - from ? bytes.length : had.end, changed: false });
  } else {
    const changed = changedSince(blob, e);
    reads.set(blob, { bytes: had.bytes, error: changed ? EIO : REASONS[e && e.name] || EIO, end: had.end, changed });
  }
}

// Reads `blob` on from what `reads` holds of it to at least `end`: to
// twice that when the program read to the end of what it had, so that a
// long tavrin.ini, read in blocks, takes few runs; to a promise. With
// `readNow`, a reader that gives the bytes of a slice at once (a Worker's
// FileReaderSync), it is read now, and returns whether the reader gave
// them: a reader that fails leaves the read to a read between runs, whose
// error is the one the run goes by (WebKit's Worker can read no picked
// file; Firefox's names a removed one otherwise).
function readMore(reads, blob, end, readNow) {
  const had = reads.get(blob) || { bytes: new Uint8Array(0), error: 0, end: null, changed: false };
  const from = had.bytes.length;
  const to = Math.min(endOf(blob, had), Math.max(end, 2 * from));
  if (readNow) {
    let more;
    try {
      more = readNow(blob, from, to);
    } catch (e) {
      return false;
    }
    keep(reads, blob, had, from, to, more, null);
    return true;
  }
  return blob.slice(from, to).arrayBuffer().then((b) => keep(reads, blob, had, from, to, new Uint8Array(b), null),
    (e) => keep(reads, blob, had, from, to, null, e));
}

// How much of a picked file a run that reads at once reads as it opens
// it, so that a file the browser cannot read fails to open, as it does
// in a run that reads between runs.
const FIRST_READ = 4096;

// The file operations of a picked file: `wanted` gets the end of each read
// that went past the bytes read so far, or with `readNow` they are read at
// once (readMore).
function pickedFileOps(FS, ops, blob, reads, wanted, readNow) {
  return {
    ...ops,
    open: (stream) => {
      if (readNow && !reads.has(blob) && blob.size > 0) readMore(reads, blob, Math.min(blob.size, FIRST_READ), readNow);
      const had = reads.get(blob);
      if (had && had.error) {
        FS.closeStream(stream.fd);
        throw new FS.ErrnoError(had.error);
      }
    },
    read: (stream, buffer, offset, length, position) => {
      let had = reads.get(blob);
      if (readNow && !(had && had.error) && (!had || had.bytes.length < Math.min(endOf(blob, had), position + length))) {
        readMore(reads, blob, position + length, readNow);
        had = reads.get(blob);
      }
      const end = Math.min(endOf(blob, had), position + length);
      if (position >= end) return 0;
      if (!had || had.bytes.length < end) {
        wanted.set(blob, Math.max(wanted.get(blob) || 0, end));
        return 0;
      }
      buffer.set(had.bytes.subarray(position, end), offset);
      return end - position;
    },
  };
}

// The steps of layout.plan() on an Emscripten file system, in the folder
// `root`: bytes are written, Blobs laid out to be read as they are read.
// A file that the run has by name only, whose Blob it is to be handed when
// the program asks for it (a step's bytes {later: ...}; web/worker.js),
// is noted in `wanted` once the program asks its size or opens it, and is
// empty; that run of main then goes on only for LATER_LOOKUPS more path
// lookups (quickLookups), so that it notes the others it opens soon after
// but does not go through a long tavrin.ini for nothing (the benchmark's
// rows "a line naming a file" and "pick of the example season to its
// report on screen"; doc/choices.md).
const LATER = { later: true };
const LATER_LOOKUPS = 1000;
function layOut(FS, root, steps, reads, wanted, readNow, pass) {
  FS.mkdir(root);
  let cwd = root;
  for (const step of steps) {
    const at = root + "/" + (step.make ?? step.write ?? step.link ?? step.chdir);
    if (step.make !== undefined) FS.mkdir(at);
    else if (step.link !== undefined) FS.symlink(root, at);
    else if (step.chdir !== undefined) cwd = at;
    else if (step.bytes instanceof Uint8Array) FS.writeFile(at, step.bytes);
    else if (step.bytes.later !== undefined) {
      const node = FS.create(at, 0o444);
      const later = step.bytes;
      const ask = () => {
        wanted.set(later, 0);
        pass.asked = true;
        return 0;
      };
      Object.defineProperty(node, "usedBytes", { get: ask });
      node.stream_ops = { ...node.stream_ops, open: ask, read: () => 0 };
    } else {
      const node = FS.create(at, 0o444);
      // Its size only when the program asks: chromium asks its file
      // system for a picked file's size (the benchmark's row "pick of a
      // folder of 2,004 files (20 MB) to its report"; doc/choices.md).
      Object.defineProperty(node, "usedBytes", { get: () => step.bytes.size });
      node.stream_ops = pickedFileOps(FS, node.stream_ops, step.bytes, reads, wanted, readNow);
    }
  }
  FS.chdir(cwd);
}

// A fresh instance of the module (createTavrin, its factory) on the
// compiled WebAssembly `program`, with the module options `options`: the
// one start-up of the program that the page, its runs and the tests use.
// An instance the engine refuses fails the start-up with its error: the
// factory's promise alone would wait for good, and with it the run and
// every run the Worker has queued after it.
// The instance's memory is options.wasmMemory, else a new one; either is
// the instance's wasmMemory.
function instanceOf(createTavrin, program, options = {}) {
  return new Promise((started, failed) => {
    let memory = null;
    createTavrin({
      ...options,
      instantiateWasm: (imports, done) => {
        memory = Object.values(imports).flatMap((m) => Object.values(m)).find((v) => v instanceof WebAssembly.Memory);
        WebAssembly.instantiate(program, imports).then((instance) => done(instance, program), failed);
        return {};
      },
    }).then((module) => started(Object.assign(module, { wasmMemory: memory })), failed);
  });
}

// The memories of runs that have ended, zeroed, for the next runs of this
// thread: each run is a fresh instance, on a memory as a new one is, but a
// new memory for each run leaves the engine to collect the old ones, and
// WebKit refuses new ones once many wait (doc/choices.md, "WebKit's
// Worker out of memory"). A run takes one, or a new one when none is
// free, and gives it back when it ends.
const spare = [];
const keptMemories = () => spare.slice();  // for the tests
function giveBack(memory) {
  new Uint8Array(memory.buffer).fill(0);
  spare.push(memory);
}

// A path made only of names: no "." or ".." in it, no empty name, no
// slash at its end.
const PLAIN_PATH = /^(\/(?!\.\.?(\/|$))[^/]+)+$/;

// The file system's path lookups answered from those the run has made:
// the tree is laid out before main, and a path found, or not found, stays
// so while nothing is made, removed or renamed in it. A path not looked up
// yet is looked up from its folder's lookup, which is then known too, so a
// line of tavrin.ini naming a file costs one step of a walk rather than
// the whole path's (the benchmark's row "a line naming a file";
// doc/choices.md). The runtime's own lookup takes the rest: links and
// mount points at the path's end, the lookup of a folder's parent, and
// paths with "." or ".." in them. `looked` is told of each lookup.
function quickLookups(FS, looked) {
  const lookupPath = FS.lookupPath;
  const known = new Map();
  const lookUp = (at, follow) => {
    try {
      const slash = at.lastIndexOf("/");
      if (slash <= 0) return lookupPath(at, { follow });
      const dir = FS.lookupPath(at.slice(0, slash), { follow: true });
      const name = at.slice(slash + 1);
      const node = FS.lookupNode(dir.node, name);
      if (FS.isMountpoint(node) || (follow && FS.isLink(node.mode))) return lookupPath(at, { follow });
      return { path: dir.path === "/" ? "/" + name : dir.path + "/" + name, node };
    } catch (e) {
      if (!(e instanceof FS.ErrnoError)) throw e;
      return { error: e };
    }
  };
  FS.lookupPath = (path, opts = {}) => {
    looked();
    const at = path[0] === "/" ? path : FS.cwd() + "/" + path;
    if (opts.parent || opts.recurse_count || opts.follow_mount === false || !PLAIN_PATH.test(at)) return lookupPath(path, opts);
    const key = (opts.follow ? "F" : "N") + at;
    let found = known.get(key);
    if (found === undefined) {
      found = lookUp(at, Boolean(opts.follow));
      known.set(key, found);
    }
    if (found.error) throw found.error;
    return { path: found.path, node: found.node };
  };
  for (const change of ["mknod", "symlink", "rename", "unlink", "rmdir", "chmod", "mount", "unmount"]) {
    const made = FS[change];
    FS[change] = (...a) => {
      known.clear();
      return made(...a);
    };
  }
}

// The bytes written to a stream, gathered as they come.
function byteSink() {
  let bytes = new Uint8Array(4096);
  let length = 0;
  return {
    put: (b) => {
      if (b === null) return;
      if (length === bytes.length) {
        const more = new Uint8Array(2 * length);
        more.set(bytes);
        bytes = more;
      }
      bytes[length++] = b & 0xff;
    },
    bytes: () => bytes.slice(0, length),
  };
}

async function runOnce(createTavrin, program, steps, argv, reads, wanted, readNow) {
  const out = byteSink();
  const err = byteSink();
  const module = await instanceOf(createTavrin, program, {
    wasmMemory: spare.pop(),
    thisProgram: "tavrin",
    stdin: () => null,
    stdout: out.put,
    stderr: err.put,
    print: () => {},
    printErr: () => {},
  });
  try {
    const pass = { asked: false, lookups: 0 };
    layOut(module.FS, WORK, steps, reads, wanted, readNow, pass);
    quickLookups(module.FS, () => {
      if (pass.asked && ++pass.lookups > LATER_LOOKUPS) throw LATER;
    });
    let status;
    try {
      status = module.callMain(argv);
    } catch (e) {
      // exit() in the program ends the instance with its status.
      if (e === LATER) return null;
      if (e && typeof e.status === "number") status = e.status;
      else throw e;
    }
    const outcomes = cString(module, module._tavrin_outcomes());
    const season = cString(module, module._tavrin_season());
    return { out: out.bytes(), err: err.bytes(), status, outcomes, season };
  } finally {
    giveBack(module.wasmMemory);
  }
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

// createTavrin: the module's factory; program: the compiled
// WebAssembly.Module; steps: layout.plan() of the files; reads: newReads()
// of the run, or none; readNow: a reader of a slice of a file at once
// (readMore), with which the program mostly runs once; readLater: what
// reads the noted bytes between runs, `wanted` (Blob -> end) into `reads`,
// to a promise, when another than readMore does it. Also returns how many
// runs it took.
async function runTavrin(createTavrin, program, steps, argv, reads = newReads(), readNow = null, readLater = null) {
  for (let runs = 1; ; ++runs) {
    const wanted = new Map();
    const result = await runOnce(createTavrin, program, steps, argv, reads, wanted, readNow);
    if (wanted.size === 0) return { ...result, runs };
    if (readLater) await readLater(wanted, reads);
    else await Promise.all([...wanted].map(([blob, end]) => readMore(reads, blob, end)));
  }
}

// The whole of a picked file as it is now: {bytes}, or {bytes: null,
// changed} when it cannot be read (changed: the browser cannot read it as
// it is now).
async function readWhole(blob) {
  try {
    const bytes = new Uint8Array(await blob.arrayBuffer());
    seenFirst(blob, blob.lastModified);
    return { bytes, changed: false };
  } catch (e) {
    return { bytes: null, changed: changedSince(blob, e) };
  }
}

// The paths of `files` (path -> Blob or bytes) whose reads in `reads`
// found them changed since the pick.
function changedIn(files, reads) {
  const out = [];
  for (const [path, file] of files) {
    const had = file instanceof Uint8Array ? undefined : reads.get(file);
    if (had && had.changed) out.push(path);
  }
  return out;
}

module.exports = { newReads, readMore, runTavrin, instanceOf, readWhole, changedIn, cString, firstSeenOf, seenFirst, keptMemories };
