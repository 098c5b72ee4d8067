// The page's whole scripts as the page carries them: each local name
// made short (a function's, a variable's, a parameter's), with no
// comment and no blank that only served reading, by Debian's terser;
// nothing else of the code changes: no property, no string and no global
// name, so the script does what its source does; its text holds no
// control character but tab and line end.
//   node web/shorten.js IN.js OUT.js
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

// The shortened text of the script `source` (a Promise).
async function shorten(source) {
  return (await terser.minify(source, OPTIONS)).code.replace(CONTROL, escaped);
}

if (require.main === module) {
  const fs = require("node:fs");
  const [input, output] = process.argv.slice(2);
  shorten(fs.readFileSync(input, "utf8")).then((code) => fs.writeFileSync(output, code), (e) => {
    console.error(input + ": " + e.message);
    process.exit(1);
  });
}

module.exports = { shorten };
