// The page's packed parts read back (web/pack.js writes them): each byte
// of a gzip stream is one character of the page, read as windows-1252,
// "=" and the byte plus 64 for the four the page cannot hold as they are.
// Windows-1252 gives bytes 128 to 159 other characters than their own
// numbers (HIGH, in byte order); every other byte is the character of its
// number.
"use strict";

const HIGH = "\u20ac\x81\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039\u0152\x8d\u017d\x8f" +
  "\x90\u2018\u2019\u201c\u201d\u2022\u2013\u2014\u02dc\u2122\u0161\u203a\u0153\x9d\u017e\u0178";

// The bytes of the page that the browser read as `text`.
function bytesOf(text) {
  const high = new Map([...HIGH].map((c, i) => [c.charCodeAt(0), 128 + i]));
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) {
    const c = text.charCodeAt(i);
    bytes[i] = (c >= 128 && c < 160) || c > 255 ? high.get(c) : c;
  }
  return bytes;
}

// The gzip stream's bytes of the packed bytes `packed`, as a Uint8Array.
function unescape(packed) {
  const bytes = new Uint8Array(packed.length);
  let n = 0;
  for (let i = 0; i < packed.length; ++i) bytes[n++] = packed[i] === 0x3d ? packed[++i] - 64 : packed[i];
  return bytes.subarray(0, n);
}

// The gzip stream's bytes of the packed element's text `text`.
const unpack = (text) => unescape(bytesOf(text));

module.exports = { HIGH, bytesOf, unescape, unpack };
