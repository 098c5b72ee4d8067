// The DOS code page 437, in which the simulation's files and tavrin.ini
// hold names, as text and back. Every byte has its own character, so text
// decoded from bytes encodes to the same bytes: 0x00 shows as "␀", the
// control bytes as the glyphs DOS shows for them, 0x7F as "⌂". Tab and
// line feed stay themselves; carriage returns are dropped, as the program
// drops them in tavrin.ini and a screen shows them.
"use strict";

const HIGH = "\u00c7\u00fc\u00e9\u00e2\u00e4\u00e0\u00e5\u00e7\u00ea\u00eb\u00e8\u00ef\u00ee\u00ec\u00c4\u00c5\u00c9\u00e6\u00c6\u00f4\u00f6\u00f2\u00fb\u00f9\u00ff\u00d6\u00dc\u00a2\u00a3\u00a5\u20a7\u0192\u00e1\u00ed\u00f3\u00fa\u00f1\u00d1\u00aa\u00ba\u00bf\u2310\u00ac\u00bd\u00bc\u00a1\u00ab\u00bb\u2591\u2592\u2593\u2502\u2524\u2561\u2562\u2556\u2555\u2563\u2551\u2557\u255d\u255c\u255b\u2510\u2514\u2534\u252c\u251c\u2500\u253c\u255e\u255f\u255a\u2554\u2569\u2566\u2560\u2550\u256c\u2567\u2568\u2564\u2565\u2559\u2558\u2552\u2553\u256b\u256a\u2518\u250c\u2588\u2584\u258c\u2590\u2580\u03b1\u00df\u0393\u03c0\u03a3\u03c3\u00b5\u03c4\u03a6\u0398\u03a9\u03b4\u221e\u03c6\u03b5\u2229\u2261\u00b1\u2265\u2264\u2320\u2321\u00f7\u2248\u00b0\u2219\u00b7\u221a\u207f\u00b2\u25a0\u00a0";
const LOW = "\u2400\u263a\u263b\u2665\u2666\u2663\u2660\u2022\u25d8\u0009\u000a\u2642\u2640\u000d\u266b\u263c\u25ba\u25c4\u2195\u203c\u00b6\u00a7\u25ac\u21a8\u2191\u2193\u2192\u2190\u221f\u2194\u25b2\u25bc";
const DEL = "\u2302";

// The character of each byte, and the byte of each character.
const glyphs = [];
const bytesOf = new Map();
for (let b = 0; b < 256; ++b) {
  const ch = b < 0x20 ? LOW[b] : b === 0x7f ? DEL : b < 0x80 ? String.fromCharCode(b) : HIGH[b - 0x80];
  glyphs.push(ch);
  bytesOf.set(ch, b);
}
// Control characters that reach the text (pasted, say) are their own bytes.
for (let b = 0; b < 0x20; ++b) bytesOf.set(String.fromCharCode(b), b);
bytesOf.set("\u007f", 0x7f);
bytesOf.set("\u0000", 0);

function decode(bytes) {
  let text = "";
  for (let i = 0; i < bytes.length; ++i) {
    if (bytes[i] !== 0x0d) text += glyphs[bytes[i]];
  }
  return text;
}

// A character that the code page has no byte for becomes "?", as a DOS
// editor saves it.
function encode(text) {
  const bytes = [];
  for (const ch of text) {
    const b = bytesOf.get(ch);
    bytes.push(b === undefined ? 0x3f : b);
  }
  return new Uint8Array(bytes);
}

// The program's messages name files as it was given them: from the picked
// names (UTF-8) or from tavrin.ini (the code page). A line that is valid
// UTF-8 with bytes above 0x7F is shown as UTF-8, any other as the code page.
const strictUtf8 = new TextDecoder("utf-8", { fatal: true });
function decodeMessages(bytes) {
  let text = "";
  let start = 0;
  while (start < bytes.length) {
    let end = bytes.indexOf(0x0a, start);
    end = end < 0 ? bytes.length : end + 1;
    const line = bytes.subarray(start, end);
    let shown = null;
    if (line.some((b) => b >= 0x80)) {
      try { shown = strictUtf8.decode(line).replace(/\r/g, ""); } catch (e) { shown = null; }
    }
    text += shown === null ? decode(line) : shown;
    start = end;
  }
  return text;
}

module.exports = { decode, encode, decodeMessages };
