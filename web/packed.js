// The page's packed parts read back: each is gzip-compressed and written
// as text of 91 characters (web/base91.cmake), each 13 bits as two of
// them (a base64 text takes 12 bits to two), none of them "<", so that the
// text stands in an element of the page as it is. The last bits, when
// they are 6 or fewer, are one character, else two; the last byte's bits
// past the end are zeros.
"use strict";

const DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!#$%&()*+,-./:;=>?@[]^_{|}~\"'";

// The bytes of the packed text `text`, as a Uint8Array.
function unpack(text) {
  const value = new Uint8Array(128);
  for (let i = 0; i < DIGITS.length; ++i) value[DIGITS.charCodeAt(i)] = i;
  const bytes = new Uint8Array(((text.length >> 1) * 13 + (text.length & 1) * 6) >> 3);
  let bits = 0;  // the bits read and not yet a byte, `held` of them
  let held = 0;
  let at = 0;
  const take = (v, n) => {
    bits = (bits << n) | v;
    held += n;
    for (; held >= 8 && at < bytes.length; held -= 8) bytes[at++] = (bits >> (held - 8)) & 255;
    bits &= (1 << held) - 1;
  };
  let i = 0;
  for (; i + 1 < text.length; i += 2) take(value[text.charCodeAt(i)] * 91 + value[text.charCodeAt(i + 1)], 13);
  if (i < text.length) take(value[text.charCodeAt(i)], 6);
  return bytes;
}

module.exports = { DIGITS, unpack };
