// The page's own scripts are put into it compressed (web/assemble.cmake),
// and expanded by this before anything else runs: DEFLATE data (RFC 1951)
// decoded at once, as the browser's DecompressionStream does only later,
// by canonical Huffman codes read bit by bit (the puff way: small, and
// fast enough for the page's 120 KB, a few milliseconds).
"use strict";

// Lengths 3 to 258 and distances 1 to 32768: each code's base and the
// extra bits that follow it.
const LEXT = [];
const LBASE = [];
const DEXT = [];
const DBASE = [];
for (let i = 0, l = 3, d = 1; i < 30; ++i) {
  LEXT.push(i < 8 || i > 27 ? 0 : (i >> 2) - 1);
  LBASE.push(i === 28 ? 258 : l);
  l += 1 << LEXT[i];
  DEXT.push(i < 4 ? 0 : (i >> 1) - 1);
  DBASE.push(d);
  d += 1 << DEXT[i];
}
const ORDER = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];

// The bytes of the DEFLATE data in `src` from byte `at` on.
function inflate(src, at = 0) {
  let pos = at;
  let bit = 0;
  let out = new Uint8Array(4 * src.length + 1024);
  let length = 0;
  const room = (n) => {
    if (length + n <= out.length) return;
    const more = new Uint8Array(2 * (length + n));
    more.set(out);
    out = more;
  };
  const bits = (n) => {
    let v = 0;
    for (let i = 0; i < n; ++i) {
      if (pos >= src.length) throw new Error("DEFLATE data cut short");
      v |= ((src[pos] >> bit) & 1) << i;
      if (++bit === 8) { bit = 0; ++pos; }
    }
    return v;
  };
  // A code of the lengths given per symbol: how many codes of each
  // length, and the symbols in code order.
  const code = (lengths) => {
    const counts = new Array(16).fill(0);
    const offsets = [0, 0];
    for (const n of lengths) counts[n] += 1;
    for (let n = 1; n < 15; ++n) offsets.push(offsets[n] + counts[n]);
    const symbols = [];
    lengths.forEach((n, s) => { if (n) symbols[offsets[n]++] = s; });
    return { counts, symbols };
  };
  const symbol = (c) => {
    for (let n = 1, value = 0, first = 0, index = 0; n < 16; ++n) {
      value |= bits(1);
      if (value - c.counts[n] < first) return c.symbols[index + value - first];
      index += c.counts[n];
      first = (first + c.counts[n]) << 1;
      value <<= 1;
    }
    throw new Error("DEFLATE code not known");
  };
  for (let last = 0; !last;) {
    last = bits(1);
    const type = bits(2);
    if (type === 0) {
      if (bit) { bit = 0; ++pos; }
      const n = src[pos] | (src[pos + 1] << 8);
      pos += 4;
      if (pos + n > src.length) throw new Error("DEFLATE data cut short");
      room(n);
      out.set(src.subarray(pos, pos + n), length);
      length += n;
      pos += n;
      continue;
    }
    let lengths;
    let literals = 288;
    if (type === 1) {
      lengths = Array.from({ length: 288 }, (_, s) => (s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8)).concat(new Array(30).fill(5));
    } else if (type === 2) {
      literals = bits(5) + 257;
      const count = literals + bits(5) + 1;
      const lines = new Array(19).fill(0);
      for (let i = 0, n = bits(4) + 4; i < n; ++i) lines[ORDER[i]] = bits(3);
      const c = code(lines);
      lengths = [];
      while (lengths.length < count) {
        const s = symbol(c);
        if (s < 16) lengths.push(s);
        else {
          const [value, times] = s === 16 ? [lengths[lengths.length - 1], 3 + bits(2)] : [0, s === 17 ? 3 + bits(3) : 11 + bits(7)];
          for (let i = 0; i < times; ++i) lengths.push(value);
        }
      }
    } else {
      throw new Error("DEFLATE block type 3");
    }
    const lit = code(lengths.slice(0, literals));
    const dist = code(lengths.slice(literals));
    for (;;) {
      let s = symbol(lit);
      if (s < 256) {
        room(1);
        out[length++] = s;
      } else if (s === 256) {
        break;
      } else {
        s -= 257;
        const n = LBASE[s] + bits(LEXT[s]);
        const d = symbol(dist);
        const back = DBASE[d] + bits(DEXT[d]);
        room(n);
        for (let i = 0; i < n; ++i, ++length) out[length] = out[length - back];
      }
    }
  }
  return out.subarray(0, length);
}

module.exports = { inflate };
