// The page's packed parts read back: each is gzip-compressed and written
// as text of 85 characters (web/base85.cmake), four bytes to five of them
// (a base64 text is four to three), none of them "<", so that the text
// stands in an element of the page as it is. A last group of one to three
// bytes is written as two to four characters.
"use strict";

const DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!#$%()*+,-./:;=?@[]^_|~";

// The bytes of the packed text `text`, as a Uint8Array.
function unpack(text) {
  const value = new Uint8Array(128);
  for (let i = 0; i < 85; ++i) value[DIGITS.charCodeAt(i)] = i;
  const whole = Math.floor(text.length / 5);
  const left = text.length % 5;
  const bytes = new Uint8Array(whole * 4 + (left ? left - 1 : 0));
  for (let g = 0; g * 5 < text.length; ++g) {
    let n = 0;
    // A short last group is read as if filled with the highest digit,
    // whose bytes past its own are then left out.
    for (let i = g * 5; i < g * 5 + 5; ++i) n = n * 85 + (i < text.length ? value[text.charCodeAt(i)] : 84);
    for (let k = 0; k < 4 && g * 4 + k < bytes.length; ++k) bytes[g * 4 + k] = Math.floor(n / 2 ** (24 - 8 * k)) & 255;
  }
  return bytes;
}

module.exports = { DIGITS, unpack };
