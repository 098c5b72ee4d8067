// The page's whole scripts with short local names: what each does stays,
// its properties, strings and global names as written.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const vm = require("node:vm");
const { spawnSync } = require("node:child_process");

const SHORTEN = path.resolve(__dirname, "../../web/shorten.js");

// The script `source` shortened as the build shortens it.
function shortened(source) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tavrin-shorten-"));
  try {
    fs.writeFileSync(path.join(dir, "in.js"), source);
    const env = { ...process.env, NODE_PATH: process.env.NODE_PATH || "/usr/share/nodejs" };
    const run = spawnSync(process.execPath, [SHORTEN, path.join(dir, "in.js"), path.join(dir, "out.js")], { encoding: "utf8", env });
    assert.strictEqual(run.status, 0, run.stderr);
    return fs.readFileSync(path.join(dir, "out.js"), "utf8");
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

test("a shortened script does what its source does, with shorter local names", () => {
  // Each a whole script: it sets globalThis.out, here its own context's.
  const cases = [
    // Shorthand properties and a module's exports keep their names.
    "(function () { const longName = 1, other = 2; const module = { exports: {} }; module.exports = { longName, other };" +
      " globalThis.out = module.exports; })();",
    // A name shadowed in an inner scope, closures, defaults and destructuring.
    "(function () { const value = 1; function inner(value = 5, { deep, list: [first] } = { deep: 2, list: [3] }) {" +
      " return [value, deep, first]; } const later = () => value; globalThis.out = [inner(), inner(9), later()]; })();",
    // Classes, getters, labels, arguments and typeof of a name never declared.
    "(function () { class Lap { constructor(time) { this.time = time; } get doubled() { return this.time * 2; } }" +
      " let count = 0; outer: for (const a of [1, 2]) { for (const b of [1, 2]) { if (b === 2) continue outer; count += a; } }" +
      " function many() { return arguments.length; } globalThis.out = [new Lap(3).doubled, count, many(1, 2, 3), typeof notDeclared]; })();",
    // Strings, templates and regular expressions as written, comments gone.
    "(function () { const name = 'tavrin'; /* a comment */ globalThis.out = [`${name} // ${'x'}`, /\\/\\/|\\/\\*/.test('a//b'), \"// not one\"]; })();",
    // Control characters in strings, templates and regular expressions stay escaped.
    "(function () { const key = ['a', 1].join('\\u0001') + '\\0' + `\\x1f`; globalThis.out = [key, /\\u0002/.test('\\x02')]; })();",
    // A comment that held the line end a return or ++ needs stays a line end.
    "(function () { function f() {\n  return /* why\n */ 1;\n} function g() {\n  return // note\n    2;\n}" +
      " let a = 1, b = 2; let i = a // y\n++b\n globalThis.out = [f(), g(), i, a, b]; })();",
    // A global name stays that name.
    "var createSomething = (() => { const inside = 4; return () => inside; })(); globalThis.out = createSomething();",
  ];
  for (const source of cases) {
    const short = shortened(source);
    const run = (code) => {
      const context = vm.createContext({});
      vm.runInContext(code, context);
      return JSON.stringify(context.out);
    };
    assert.deepStrictEqual(run(short), run(source), source);
    assert.ok(short.length < source.length, short);
    assert.ok(!short.includes("comment"), short);
    assert.ok(!/[\u0000-\u0008\u000b-\u001f]/.test(short), JSON.stringify(short));
  }
  assert.match(shortened("(function () { const longName = 1; globalThis.out = longName; })();"), /^\(function\(\)\{const (\w)=1;globalThis\.out=\1\}\)\(\);?$/);
  assert.match(shortened("var createTavrin = 1;"), /^var createTavrin=1;?$/);
});

test("a script the page holds as it is comes out as ASCII, what it says the same", () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tavrin-shorten-"));
  try {
    const source = "(function () { const high = '\\u20ac\\x81\\u0178 \u00e9'; globalThis.out = [...high].map((c) => c.charCodeAt(0)); })();";
    fs.writeFileSync(path.join(dir, "in.js"), source);
    const env = { ...process.env, NODE_PATH: process.env.NODE_PATH || "/usr/share/nodejs" };
    const run = spawnSync(process.execPath, [SHORTEN, "--ascii", path.join(dir, "in.js"), path.join(dir, "out.js")], { encoding: "utf8", env });
    assert.strictEqual(run.status, 0, run.stderr);
    const short = fs.readFileSync(path.join(dir, "out.js"), "utf8");
    assert.ok(/^[\x09\x0a\x20-\x7e]*$/.test(short), JSON.stringify(short));
    const out = (code) => {
      const context = vm.createContext({});
      vm.runInContext(code, context);
      return JSON.stringify(context.out);
    };
    assert.strictEqual(out(short), out(source));
    assert.strictEqual(out(short), JSON.stringify([0x20ac, 0x81, 0x178, 0x20, 0xe9]));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test("a script that does not parse is refused, and names its file", () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tavrin-shorten-"));
  try {
    fs.writeFileSync(path.join(dir, "bad.js"), "const a = \"open;\n");
    const env = { ...process.env, NODE_PATH: process.env.NODE_PATH || "/usr/share/nodejs" };
    const run = spawnSync(process.execPath, [SHORTEN, path.join(dir, "bad.js"), path.join(dir, "out.js")], { encoding: "utf8", env });
    assert.notStrictEqual(run.status, 0);
    assert.ok(run.stderr.includes("bad.js"), run.stderr);
    assert.ok(!fs.existsSync(path.join(dir, "out.js")));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
