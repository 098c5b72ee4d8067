// A long text of lines (a run's messages) cut into blocks of lines, each
// with its count of lines and its widest line's characters; joined, the
// blocks' texts are the text.
"use strict";

// A block of at most `size` lines, each line whole with its "\n".
function blocksOf(text, size = 1000) {
  const blocks = [];
  for (let start = 0; start < text.length;) {
    let end = start;
    let lines = 0;
    let widest = 0;
    for (; end < text.length && lines < size; ++lines) {
      let next = text.indexOf("\n", end);
      next = next < 0 ? text.length : next + 1;
      widest = Math.max(widest, next - end - (text[next - 1] === "\n"));
      end = next;
    }
    blocks.push({ text: text.slice(start, end), lines, widest });
    start = end;
  }
  return blocks;
}

module.exports = { blocksOf };
