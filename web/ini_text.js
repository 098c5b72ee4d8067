// tavrin.ini in the page's editor: whether it is shown for editing at all,
// and the bytes an edit stands for. (Where the program stops reading it,
// the program's outcomes say.)
"use strict";

const cp437 = require("./cp437.js");

const EDITABLE_MAX = 65536;  // larger files run unchanged and are not put in the editor

// A tavrin.ini goes into the editor when it is small and text: at most
// 64 KiB, and no more than one byte in 16 a control byte other than tab,
// line feed, carriage return and Ctrl-Z.
function isEditable(bytes) {
  if (bytes.length > EDITABLE_MAX) return false;
  let controls = 0;
  for (const b of bytes) {
    if ((b < 0x20 && b !== 0x09 && b !== 0x0a && b !== 0x0d && b !== 0x1a) || b === 0x7f) ++controls;
  }
  return controls * 16 <= bytes.length;
}

// The lines of a file as bytes: each line's bytes without its line feed
// (carriage returns kept where they stand), and whether a line feed ended it.
function splitBytes(bytes) {
  const lines = [];
  let start = 0;
  for (;;) {
    const end = bytes.indexOf(0x0a, start);
    if (end < 0) { lines.push({ body: bytes.subarray(start), ended: false }); return lines; }
    lines.push({ body: bytes.subarray(start, end), ended: true });
    start = end + 1;
  }
}

// The pattern of the starts of the lines that name a file (starts: the
// program's, tavrin_constants' names.file_lines, "N" standing for a digit).
function fileLineStart(starts) {
  return new RegExp("^(" + starts.map((s) => s.replace(/[.*+?^${}()|[\]\\]/g, "\\$&").replace(/N/g, "[0-9]")).join("|") + ")");
}

// A line the player typed or changed. A file's name (after a start that
// names a file, `start`) is written in UTF-8, as the picked files' names
// are kept, so that a name typed as the page lists it finds that file; the
// rest (Cheat lines, comments) is written in the code page, so that a
// holder or team shows in the report as typed.
const utf8 = new TextEncoder();
function encodeLine(text, start) {
  const name = start.exec(text);
  if (!name) return cp437.encode(text);
  const head = cp437.encode(name[1]);
  const tail = utf8.encode(text.slice(name[1].length));
  const out = new Uint8Array(head.length + tail.length);
  out.set(head);
  out.set(tail, head.length);
  return out;
}

// The characters of a typed line that its bytes cannot hold, as
// [{ch, column}] (column from 1, in characters): those written in the code
// page that it lacks, which are written as "?". A file's name is written
// in UTF-8 and holds any. starts: as for encodeEdit.
function unwritable(text, starts) {
  const name = fileLineStart(starts).exec(text);
  const out = [];
  let column = 0;
  for (const ch of text) {
    ++column;
    if (name && column > name[1].length) break;
    if (!cp437.holds(ch)) out.push({ ch, column });
  }
  return out;
}

// The lines of `base` that survive in `texts` unchanged, as pairs
// [base index, text index], by the longest common subsequence of the lines
// between the unchanged head and tail (a bounded table: a huge middle is
// taken as all changed).
function unchangedLines(baseTexts, texts) {
  const pairs = [];
  let head = 0;
  while (head < baseTexts.length && head < texts.length && baseTexts[head] === texts[head]) {
    pairs.push([head, head]);
    ++head;
  }
  let tail = 0;
  while (tail < baseTexts.length - head && tail < texts.length - head &&
         baseTexts[baseTexts.length - 1 - tail] === texts[texts.length - 1 - tail]) ++tail;
  const a = baseTexts.slice(head, baseTexts.length - tail);
  const b = texts.slice(head, texts.length - tail);
  if (a.length * b.length <= 1 << 20) {
    const width = b.length + 1;
    const table = new Uint32Array((a.length + 1) * width);
    for (let i = a.length - 1; i >= 0; --i) {
      for (let j = b.length - 1; j >= 0; --j) {
        table[i * width + j] = a[i] === b[j] ? table[(i + 1) * width + j + 1] + 1
          : Math.max(table[(i + 1) * width + j], table[i * width + j + 1]);
      }
    }
    for (let i = 0, j = 0; i < a.length && j < b.length;) {
      if (a[i] === b[j]) { pairs.push([head + i, head + j]); ++i; ++j; }
      else if (table[(i + 1) * width + j] >= table[i * width + j + 1]) ++i;
      else ++j;
    }
  }
  for (let k = 0; k < tail; ++k) pairs.push([baseTexts.length - tail + k, texts.length - tail + k]);
  return pairs;
}

// The bytes of the edited text. Lines left as they were keep their bytes
// exactly (zero bytes, DEL, carriage returns and all); typed or changed
// lines are encoded as above and end as the file's lines end (CR LF unless
// the file used bare line feeds). starts: how the lines that name a file
// start (the program's names.file_lines).
function encodeEdit(baseBytes, text, starts) {
  const start = fileLineStart(starts);
  const base = splitBytes(baseBytes || new Uint8Array(0));
  const baseTexts = base.map((l) => cp437.decode(l.body));
  const texts = text.split("\n");
  const bare = base.some((l) => l.ended) && base.every((l) => !l.ended || l.body[l.body.length - 1] !== 0x0d);
  const lineEnd = bare ? [0x0a] : [0x0d, 0x0a];
  const kept = new Map(unchangedLines(baseTexts, texts).map(([i, j]) => [j, i]));
  const out = [];
  texts.forEach((line, j) => {
    const ended = j < texts.length - 1;
    if (kept.has(j)) {
      const from = base[kept.get(j)];
      for (const b of from.body) out.push(b);
      if (ended) {
        if (from.ended) out.push(0x0a);
        else for (const b of lineEnd) out.push(b);
      } else if (from.ended && from.body[from.body.length - 1] === 0x0d) {
        out.pop();  // the carriage return of a line end that was taken away
      }
    } else {
      for (const b of encodeLine(line, start)) out.push(b);
      if (ended) for (const b of lineEnd) out.push(b);
    }
  });
  return new Uint8Array(out);
}

// How a line of tavrin.ini that names a file of `role` ("records",
// "season_setups", "circuit_setup") starts, by the program's constants k
// (data_files' line_start).
const lineStart = (k, role) => k.data_files.find((f) => f.role === role).line_start;

module.exports = { lineStart, isEditable, fileLineStart, encodeEdit, unwritable, EDITABLE_MAX };
