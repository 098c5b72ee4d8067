// The editor's flows: an edit of tavrin.ini (run once typing pauses), Run,
// the byte order mark taken out, the picked tavrin.ini taken in place of
// an edit, and Save tavrin.ini.
"use strict";

const iniMarks = require("./ini_marks.js");
const saving = require("./saving.js");
const session = require("./session.js");

// deps: {program; session: the model; views: {editor}; run: the run
// controller's {run, afterTyping}}.
function create({ program, session: s, views, run }) {
  const { editor } = views;
  editor.bindEdit(() => {
    session.edit(s);
    run.afterTyping();
  });
  editor.bindRun((scroll) => {
    session.start(s);
    run.run(scroll, true);
  });
  editor.bindRemoveMark(() => {
    editor.setText(iniMarks.withoutMark(editor.text()));
    session.edit(s);
    editor.showMark(false);
    editor.focus();
    run.run();
  });
  editor.bindTake(() => {
    editor.showEditor(session.take(s));
    editor.focus();
    run.run();
  });
  editor.bindSave(() => {
    const K = program.constants();
    if (K) saving.save(K.names.ini, session.iniBytes(s, editor.text()) || new Uint8Array(0));
  });
}

module.exports = { create };
