// The page's model of a pick, an edit of tavrin.ini and taking the picked
// one back: which tavrin.ini a pick holds, what the editor shows, which
// bytes a run is given, the files added with -r and -s, and which pick is
// the newest. Pure, and the only writer of its state: the views keep the
// DOM, the controllers the flows.
"use strict";

const cp437 = require("./cp437.js");
const iniText = require("./ini_text.js");
const layout = require("./layout.js");
const { t } = require("./words.js");

// The session: files: the picked files (path -> a File, or bytes);
// folder: where the program runs (layout.runFolder); picked: their
// tavrin.ini {name, file, size, bytes, editable} or null (bytes null when
// it was too large to read for the editor, or could not be read); next:
// the one a pick brought while an edit was kept; base: the bytes the
// editor's text was decoded from; edited: the player changed the editor's
// text; names: the program's names (tavrin_constants' names: ini, the
// name tavrin.ini, and file_lines), null until they are known; how: how
// the files were picked, "folder" or "files"; handles: the dropped handles
// a Run lists again, when the browser gave them; sizes: path -> size of
// the picked files, once asked; picks: picks begun (one that a later pick
// overtook ends unseen); added: the files added with -r and -s, in order
// ({option: "-r" | "-s", path}); ready: runs start with the first pick or
// Run; loaded: the tavrin.ini the editor loaded last (whose note it
// shows); kept: the picked one an edit was kept over (null for none), as
// the editor says it, or undefined when it says none.
function create(names = null) {
  return { files: new Map(), folder: "", picked: null, next: null, base: null, edited: false, names,
    how: "files", handles: null, sizes: new Map(), picks: 0, added: [], ready: false, loaded: null, kept: undefined };
}

// The program's names, once it has started.
function named(s, names) {
  s.names = names;
}

// A pick begun: its number, for newest() to tell whether a later one came.
function beginPick(s) {
  s.picks += 1;
  return s.picks;
}

const newest = (s, number) => number === s.picks;

// Runs may start (after the first pick, Run or Add a lap).
function start(s) {
  s.ready = true;
}

// The player changed the editor's text.
function edit(s) {
  s.edited = true;
}

// The picked files' sizes, asked after the pick of `files`: kept when that
// pick is still the one shown. Returns whether they were kept.
function sized(s, files, sizes) {
  if (s.files !== files) return false;
  s.sizes = sizes;
  return true;
}

// A file added with -r or -s, and one taken out again by its place.
function add(s, option, path) {
  s.added.push({ option, path });
}

function remove(s, at) {
  s.added.splice(at, 1);
}

// The pick `number` of `files`, made `how` (with the dropped `handles`, or
// none), becomes the one shown: a pick made later wins. The files added
// with -r and -s that it does not hold go. Returns as pick() does, or null
// when a later pick came.
function took(s, number, files, folder, picked, how, handles = null) {
  if (!newest(s, number)) return null;
  s.ready = true;
  s.how = how;
  s.handles = handles;
  s.sizes = new Map();
  const shown = pick(s, files, folder, picked);
  s.added = s.added.filter((a) => files.has(a.path));
  return shown;
}

// The name of the picked tavrin.ini (`ini`, the name the program looks
// for), or null: in the folder the program runs in, the name as written,
// else the one that matches without case, as the program finds it.
function iniNameIn(files, folder, ini) {
  const names = layout.namesIn(files.keys(), folder);
  const wanted = layout.inRunFolder(folder, ini);
  return names.includes(wanted) ? wanted : layout.findWithoutCase(names, wanted);
}

// The picked tavrin.ini of its name and file, with `bytes` read from it
// (null when it was not read: too large to edit, or it could not be read,
// which is `unreadable`).
function iniOf(name, file, bytes) {
  const size = bytes !== null ? bytes.length : file.size ?? file.length;
  return { name, file, size, bytes, editable: bytes !== null && iniText.isEditable(bytes), unreadable: bytes === null && size <= iniText.EDITABLE_MAX };
}

// The picked tavrin.ini of files held as bytes.
function pickedIni(files, folder, ini) {
  const name = iniNameIn(files, folder, ini);
  return name === null ? null : iniOf(name, files.get(name), files.get(name));
}

// What the editor shows for a picked tavrin.ini (or none): {value,
// readOnly, note}, note being null or why the file is not shown.
// One that cannot be read is not found by the program, which runs without
// it and says so: the editor is empty and usable, its text run in its place.
function editorOf(picked) {
  if (!picked) return { value: "", readOnly: false, note: null };
  if (picked.editable) return { value: cp437.decode(picked.bytes), readOnly: false, note: null };
  if (picked.unreadable) return { value: "", readOnly: false, note: t("editor.unreadable", { name: picked.name }) };
  const large = picked.size > iniText.EDITABLE_MAX;
  return { value: "", readOnly: true, note: t(large ? "editor.tooLarge" : "editor.notText", { name: picked.name, n: picked.size }) };
}

// The words of an edit kept over the picked tavrin.ini `picked` (or none).
function keptWords(picked) {
  return {
    text: picked ? t("editor.keptOver", { name: picked.name }) : t("editor.keptNone"),
    take: picked ? t("editor.take", { name: picked.name }) : t("editor.drop"),
  };
}

// What the editor says now, worded again (in a language chosen since):
// {note: editorOf's, kept: keptWords' or null}.
function words(s) {
  return { note: editorOf(s.loaded).note, kept: s.kept === undefined ? null : keptWords(s.kept) };
}

// Loads `picked` into the editor: the edit, if any, is dropped.
function load(s, picked) {
  s.picked = picked;
  s.edited = false;
  s.base = picked && picked.editable ? picked.bytes : null;
  s.loaded = picked;
  s.kept = undefined;
  return editorOf(picked);
}

// A pick of `files`, the program running in `folder`, `picked` being its
// tavrin.ini (by default read from files held as bytes). An edit is never
// dropped by a pick: it stays, and runs, until the player takes the picked
// tavrin.ini in its place. Returns {editor} when the editor loads the
// picked one, else {kept: {text, take}}.
function pick(s, files, folder = "", picked = pickedIni(files, folder, s.names.ini)) {
  s.files = files;
  s.folder = folder;
  if (!s.edited) return { editor: load(s, picked) };
  s.picked = picked;
  s.next = picked;
  s.kept = picked;
  return { kept: keptWords(picked) };
}

// The player takes the picked tavrin.ini in place of the edit.
function take(s) {
  return load(s, s.next);
}

// The same pick listed again (the handles of a dropped folder): `files`
// as they are now, the program running in `folder`, `picked` their
// tavrin.ini; number: the picks begun when the listing began (beginPick's
// count). Unedited, the editor shows it as it is now: returns {editor}
// when it changed. An edit stays, and the picked one waits to be taken.
// A listing that a pick begun since has overtaken changes nothing, as the
// newest pick wins: returns {stale: true}.
function relist(s, files, folder, picked, number = s.picks) {
  if (!newest(s, number)) return { stale: true };
  s.files = files;
  s.folder = folder;
  const was = s.picked;
  if (s.edited) {
    s.picked = picked;
    s.next = picked;
    return null;
  }
  const same = was && picked && was.name === picked.name && was.bytes && picked.bytes &&
    was.bytes.length === picked.bytes.length && was.bytes.every((b, i) => b === picked.bytes[i]);
  if (!same) return { editor: load(s, picked) };
  s.picked = picked;
  s.base = picked.bytes;
  return null;
}

// The picked tavrin.ini read again at a Run, as `bytes`, now on disk (null:
// it could not be read, and runs read it as the program does). Unedited, the editor shows it as it is now and
// returns {editor}; an edit stays, and the picked one waits to be taken.
// Returns null when nothing changed.
function reread(s, bytes) {
  const p = s.picked;
  if (!p || p.bytes === bytes || (p.bytes && bytes && p.bytes.length === bytes.length && p.bytes.every((b, i) => b === bytes[i]))) return null;
  const now = iniOf(p.name, p.file, bytes);
  if (s.edited) {
    s.picked = now;
    s.next = now;
    return null;
  }
  return { editor: load(s, now) };
}

// The bytes of tavrin.ini for a run with the editor holding `text`, or
// null for none.
function iniBytes(s, text) {
  if (!s.edited) return s.picked ? s.picked.bytes || s.picked.file : null;
  if (!s.picked && text === "") return null;
  return iniText.encodeEdit(s.base, text, s.names.file_lines);
}

function iniName(s) {
  return s.picked ? s.picked.name : layout.inRunFolder(s.folder, s.names.ini);
}

// The picked files with tavrin.ini as the run has it.
function filesOfRun(s, text) {
  const files = new Map(s.files);
  if (s.picked) files.delete(s.picked.name);
  const ini = iniBytes(s, text);
  if (ini) files.set(iniName(s), ini);
  return files;
}

module.exports = { create, named, beginPick, newest, start, edit, sized, add, remove, took, iniNameIn, iniOf, pickedIni, editorOf, words, pick, take, relist, reread, iniBytes, iniName, filesOfRun };
