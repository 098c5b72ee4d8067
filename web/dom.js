// What the views share of the browser's document: an element by its id, a
// list item of a text, a long text of lines shown, whether file inputs pick
// folders, and the files a file input gives.
"use strict";

const $ = (id) => document.getElementById(id);
const item = (text) => Object.assign(document.createElement("li"), { textContent: text });
// A text of lines shown in `pre`: past 1,000 lines, in blocks that the
// browser lays out once in view (page.css's "pre > div"), sized till then
// by their lines and widest line (the benchmark's row "the longest time
// between the page's frames from the pick to its report on screen";
// doc/choices.md).
function showLines(pre, text) {
  const lines = text.split(/(?<=\n)/);
  pre.textContent = lines.length > 1000 ? "" : text;
  for (let i = 0; lines.length > 1000 && i < lines.length; i += 1000) {
    const part = lines.slice(i, i + 1000);
    const block = pre.appendChild(document.createElement("div"));
    block.textContent = part.join("");
    block.style.containIntrinsicSize = `auto ${Math.max(...part.map((l) => l.length - l.endsWith("\n")))}ch auto ${part.length}lh`;
  }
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
