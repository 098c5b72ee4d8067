// The page's packed parts written: each gzip stream's bytes as they are,
// one byte one character of the page (its encoding windows-1252, in which
// every byte is a character), but for the four a page's text cannot hold
// as they are — NUL (the parser makes it U+FFFD), CR (made a line feed),
// "<" (which could end the element) — and the escape "=" itself, each
// written as "=" and the byte plus 64 ("@", "M", "|", "}").
// web/packed.js reads them back.
//   node pack.js IN.gz OUT   (the packed bytes of IN.gz in OUT, the gzip
//                             header's time zeroed, so that every build
//                             gives the same page)
"use strict";

const ESCAPE = 0x3d;
const ESCAPED = [0x00, 0x0d, 0x3c, ESCAPE];

// The packed bytes of `bytes` (a Uint8Array), as a Buffer.
function pack(bytes) {
  let n = bytes.length;
  for (const b of bytes) if (ESCAPED.includes(b)) ++n;
  const out = Buffer.alloc(n);
  let at = 0;
  for (const b of bytes) {
    if (ESCAPED.includes(b)) {
      out[at++] = ESCAPE;
      out[at++] = b + 64;
    } else {
      out[at++] = b;
    }
  }
  return out;
}

if (require.main === module) {
  const fs = require("node:fs");
  const [input, output] = process.argv.slice(2);
  const gzip = fs.readFileSync(input);
  gzip.fill(0, 4, 8);
  fs.writeFileSync(output, pack(gzip));
}

module.exports = { ESCAPE, ESCAPED, pack };
