// The DOS code page 437, in which the simulation's files and tavrin.ini
// hold names, as text and back. Every byte has its own character, so text
// decoded from bytes encodes to the same bytes: 0x00 shows as "␀", the
// control bytes as the glyphs DOS shows for them, 0x7F as "⌂". Tab and
// line feed stay themselves; carriage returns are dropped, as the program
// drops them in tavrin.ini and a screen shows them.
"use strict";

const HIGH = "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0";
const LOW = "␀☺☻♥♦♣♠•◘\u0009\u000a♂♀\u000d♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
const DEL = "⌂";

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
// Messages of printable ASCII alone (a run's thousands) are read at once
// (the benchmark's row "the longest time between the page's frames from
// the pick to its report on screen"; doc/choices.md).
const strictUtf8 = new TextDecoder("utf-8", { fatal: true });
const latin1 = new TextDecoder("latin1");
function decodeMessages(bytes) {
  const ascii = latin1.decode(bytes);
  if (!/[^\t\n\r -~]/.test(ascii)) return ascii.replaceAll("\r", "");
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

// Whether the code page holds the character (a code point's string).
const holds = (ch) => bytesOf.has(ch);

// A name (a lap's holder or team) shows every byte as the glyph DOS shows
// for it, tab, line feed and carriage return too, so that a name keeps to
// its one cell of a table and its one line of a text.
const NAME_LOW = { 0x09: "\u25cb", 0x0a: "\u25d9", 0x0d: "\u266a" };
function decodeName(bytes) {
  let text = "";
  for (let i = 0; i < bytes.length; ++i) text += NAME_LOW[bytes[i]] || glyphs[bytes[i]];
  return text;
}

// A text of the page's own (a player's name) on one line: each control
// character shown as the glyph of its byte.
const oneLine = (text) => text.replace(/[\u0000-\u001f\u007f]/g, (c) => decodeName([c.charCodeAt(0)]));

module.exports = { decode, encode, holds, decodeMessages, decodeName, oneLine };
