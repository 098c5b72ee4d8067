// The argument vector of the controls, and its command line.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const args = require("../../web/args.js");

test("controls to argument vector and command line", () => {
  const none = { I: false, R: false, S: false, printer: null, added: [] };
  const cases = [
    [none, [], "tavrin"],
    [{ ...none, I: true, R: true, S: true }, ["-I", "-R", "-S"], "tavrin -I -R -S"],
    [{ ...none, printer: "pcl" }, ["-p", "pcl"], "tavrin -p pcl"],
    [{ ...none, printer: "" }, ["-p", ""], "tavrin -p ''"],
    [{ ...none, added: [{ option: "-r", path: "old/records" }, { option: "-s", path: "it's wet.set" }] },
      ["-r", "old/records", "-s", "it's wet.set"], "tavrin -r old/records -s 'it'\\''s wet.set'"],
  ];
  for (const [controls, argv, line] of cases) {
    assert.deepStrictEqual(args.argvOf(controls), argv);
    assert.strictEqual(args.commandLine(argv), line);
  }
});
