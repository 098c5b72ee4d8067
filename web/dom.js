// What the views share of the browser's document: an element by its id, a
// list item of a text, a long text of lines shown, whether file inputs pick
// folders, and the files a file input gives.
"use strict";

const { blocksOf } = require("./line_blocks.js");

const $ = (id) => document.getElementById(id);
const item = (text) => Object.assign(document.createElement("li"), { textContent: text });
// A text of lines shown in `pre`: past 1,000 lines, in blocks that the
// browser lays out once in view (page.css's .line-block), sized till then
// by their lines (the benchmark's row "the longest time between the
// page's frames from the pick to its report on screen"; doc/choices.md).
function showLines(pre, text) {
  const blocks = blocksOf(text);
  if (blocks.length <= 1) {
    pre.textContent = text;
    return;
  }
  pre.replaceChildren(...blocks.map((b) => {
    const block = Object.assign(document.createElement("span"), { className: "line-block", textContent: b.text });
    block.style.containIntrinsicSize = "auto calc(" + b.widest + " * 1ch) auto calc(" + b.lines + " * 1lh)";
    return block;
  }));
}

const foldersPickable = () => "webkitdirectory" in document.createElement("input");

// The Files of a file input's pick. The input is emptied, so that picking
// the same files again is a pick.
function takeFiles(input) {
  const files = [...input.files];
  input.value = "";
  return files;
}

module.exports = { $, item, showLines, foldersPickable, takeFiles };
