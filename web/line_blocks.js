// A long text of lines (the program's messages) cut into blocks of lines,
// so that the page lays out only the blocks in view (page.css's
// .line-block): each block's text with its count of lines and its widest
// line's characters, which size it until it is first drawn. The blocks'
// texts, joined, are the text.
"use strict";

const BLOCK_LINES = 1000;

// The blocks of `text`, each of at most `size` lines; a text of no more
// lines than that is one block. A line ends with its "\n", which stays in
// its block; the last line may have none.
function blocksOf(text, size = BLOCK_LINES) {
  const blocks = [];
  let start = 0;
  while (start < text.length) {
    let end = start;
    let lines = 0;
    let widest = 0;
    while (end < text.length && lines < size) {
      let next = text.indexOf("\n", end);
      next = next < 0 ? text.length : next + 1;
      widest = Math.max(widest, next - end - (text[next - 1] === "\n" ? 1 : 0));
      end = next;
      ++lines;
    }
    blocks.push({ text: text.slice(start, end), lines, widest });
    start = end;
  }
  return blocks;
}

module.exports = { BLOCK_LINES, blocksOf };
