// What the views share of the browser's document: an element by its id, a
// list item of a text, whether file inputs pick folders, and the files a
// file input gives.
"use strict";

const $ = (id) => document.getElementById(id);
const item = (text) => Object.assign(document.createElement("li"), { textContent: text });
const foldersPickable = () => "webkitdirectory" in document.createElement("input");

// The Files of a file input's pick. The input is emptied, so that picking
// the same files again is a pick.
function takeFiles(input) {
  const files = [...input.files];
  input.value = "";
  return files;
}

module.exports = { $, item, foldersPickable, takeFiles };
