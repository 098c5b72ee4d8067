// The language's flow: the one the page starts in (kept in this browser,
// else the first of the browser's it has, else English), and a language
// chosen from the list, shown at once and kept.
"use strict";

const words = require("./words.js");

// view: words_view's; storage(): the browser's localStorage (a look at it
// may throw); wanted: navigator.languages; again(): what the page shows
// besides the markup (the picked files, the run's status and notes, the
// league), shown again in the language now chosen.
function create({ view, storage, wanted, again }) {
  words.use(words.startIn(words.kept(storage), wanted));
  view.showWords();
  // The language's plurals and numbers made ready once the page is shown.
  setTimeout(words.warm, 0);
  view.bindLanguage((code) => {
    words.keep(storage, words.use(code));
    view.showWords();
    again();
  });
  return { spoken: words.spoken };
}

module.exports = { create };
