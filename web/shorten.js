// The page's whole scripts as the page carries them: each local name
// made short (a function's, a variable's, a parameter's), with no
// comment and no blank that only served reading, by Debian's terser;
// nothing else of the code changes: no property, no string and no global
// name, so the script does what its source does; its text holds no
// control character but tab and line end.
//   node web/shorten.js [--ascii] IN.js OUT.js   (--ascii: every other
//   character written as an escape, for a script the page holds as it is)
"use strict";

// Debian's packaged modules lie in /usr/share/nodejs, where node finds
// them through NODE_PATH (terser's own modules too).
const terser = require("terser");

const OPTIONS = { compress: false, mangle: true, ecma: 2020, format: { comments: false } };

// The control characters terser writes as they are in strings, templates
// and regular expressions (never between tokens): written as escapes, so
// that the page's texts may be told apart by one of them (U+0001).
const CONTROL = /[\u0000-\u0008\u000b\u000c\u000e-\u001f]/g;
const escaped = (c) => "\\u" + c.charCodeAt(0).toString(16).padStart(4, "0");

// The shortened text of the script `source` (a Promise); ascii: with no
// character past ASCII, each written as an escape.
async function shorten(source, ascii = false) {
  const options = { ...OPTIONS, format: { ...OPTIONS.format, ascii_only: ascii } };
  return (await terser.minify(source, options)).code.replace(CONTROL, escaped);
}

if (require.main === module) {
  const fs = require("node:fs");
  const ascii = process.argv[2] === "--ascii";
  const [input, output] = process.argv.slice(ascii ? 3 : 2);
  shorten(fs.readFileSync(input, "utf8"), ascii).then((code) => fs.writeFileSync(output, code), (e) => {
    console.error(input + ": " + e.message);
    process.exit(1);
  });
}

module.exports = { shorten };
