// The scripts as the page carries them: comments and reading blanks gone,
// every string, template and regular expression as written, a line end
// kept where automatic semicolons need it.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const path = require("node:path");
const { strip } = require("../../web/strip.js");

const WEB = path.resolve(__dirname, "../../web");

test("comments go, what only looks like one stays", () => {
  const cases = [
    // Strings holding // and /*.
    ["const a = \"// not a comment\"; // one\nconst b = '/* nor this */';", "const a=\"// not a comment\";\nconst b='/* nor this */';"],
    // A template whose ${} holds comments, its text holding what looks like them.
    ["const t = `a // b ${ /* c */ x // d\n } e /* f */`;", "const t=`a // b ${x\n} e /* f */`;"],
    ["const u = `${a}${ /* x */ b}`;", "const u=`${a}${b}`;"],
    // Regular expressions holding //, /* and / in a class.
    ["const r = /\\/\\/|\\/\\*/g; // slashes", "const r=/\\/\\/|\\/\\*/g;"],
    ["const s = /[//]/.test(x);", "const s=/[//]/.test(x);"],
    ["if (a) {}\n/foo/.test(s);", "if(a){}\n/foo/.test(s);"],
    // Division beside a comment.
    ["const h = a / 2 / b; // half", "const h=a/2/b;"],
    // A comment before return's value: the line end it held stays.
    ["function f() {\n  return /* why\n */ 1;\n}", "function f(){\nreturn\n1;\n}"],
    ["function g() {\n  return // note\n    x;\n}", "function g(){\nreturn\nx;\n}"],
    ["let i = a // a\n++b", "let i=a\n++b"],
    // A comment on one line goes without leaving a line end.
    ["let /* x */ y = b /* c */ + d;", "let y=b+d;"],
    // The directive, whole-line comments, blank lines and indentation.
    ["\"use strict\";\n\n// what\n  // for\nlet z = 1;\n", "\"use strict\";\nlet z=1;"],
    // Tokens that would run together.
    ["let v = a + +b - -c;", "let v=a+ +b- -c;"],
    ["w = 1 .toString() + a / /re/.source;", "w=1 .toString()+a/ /re/.source;"],
    ["if (a < !--b) return typeof c;", "if(a< !--b)return typeof c;"],
    ["q = a-- > b;", "q=a-- >b;"],
    ["const \u00e9 = \"\u00df\"; // \u00fc", "const \u00e9=\"\u00df\";"],
    // A string that runs over a line end, and Windows line ends.
    ["const l = 'a\\\n  b'; // x", "const l='a\\\n  b';"],
    ["a = 1\r\n// x\r\nb = 2\r\n", "a=1\nb=2"],
  ];
  for (const [source, want] of cases) assert.strictEqual(strip(source), want, JSON.stringify(source));
});

test("the stripped script does what its source does", () => {
  const cases = [
    "function f() {\n  return /* why\n */ 1;\n}\nreturn f();",
    "const t = `a // b ${ /* c */ 2 // d\n } e /* f */`;\nreturn t;",
    "let a = 1, b = 2; // x\nlet i = a // y\n++b\nreturn [i, a, b];",
    "return [1 .toString(), 3 - -1, 4 + +\"2\", /[//]+/.exec(\"a//b\")[0]];",
  ];
  for (const source of cases) {
    assert.deepStrictEqual(new Function(strip(source))(), new Function(source)(), JSON.stringify(source));
  }
});

test("a script that does not parse is refused", () => {
  assert.throws(() => strip("const a = \"open;\n"), SyntaxError);
});

test("every script of the page strips to one with no comment, the same bytes each time", () => {
  const acorn = (() => {
    try {
      return require("acorn");
    } catch {
      return require("/usr/share/nodejs/acorn");
    }
  })();
  const files = fs.readdirSync(WEB).filter((f) => f.endsWith(".js")).map((f) => path.join(WEB, f))
    .concat(fs.readdirSync(path.join(WEB, "words")).map((f) => path.join(WEB, "words", f)));
  assert.ok(files.length > 40);
  let before = 0;
  let after = 0;
  for (const file of files) {
    const source = fs.readFileSync(file, "utf8");
    const out = strip(source);
    assert.strictEqual(strip(source), out, file);
    const comments = [];
    acorn.parse(out, { ecmaVersion: "latest", allowReturnOutsideFunction: true, onComment: comments });
    assert.deepStrictEqual(comments, [], file);
    assert.ok(!/^[ \t]/m.test(out) && !/\n\n/.test(out), file + ": indentation or blank lines left");
    before += source.length;
    after += out.length;
  }
  assert.ok(after < before * 0.8, after + " of " + before);
});
