// The pick, edit and take rules: which tavrin.ini a pick holds, what the
// editor shows, and which bytes a run is given.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const session = require("../../web/session.js");

// The program's names, as tavrin_constants gives them.
const NAMES = { ini: "tavrin.ini", file_lines: ["S=", "R=", "NN="] };
const bytes = (s) => Uint8Array.from(Buffer.from(s, "latin1"));
const text = (b) => Buffer.from(b).toString("latin1");

test("a pick shows its tavrin.ini, found without case among the top files", () => {
  const s = session.create(NAMES);
  const { editor } = session.pick(s, new Map([["TAVRIN.INI", bytes("S=a.set\r\n")], ["sub/tavrin.ini", bytes("x")]]));
  assert.deepStrictEqual(editor, { value: "S=a.set\n", readOnly: false, note: null });
  assert.deepStrictEqual([...session.filesOfRun(s, editor.value).keys()], ["sub/tavrin.ini", "TAVRIN.INI"]);
  assert.strictEqual(text(session.filesOfRun(s, editor.value).get("TAVRIN.INI")), "S=a.set\r\n");
  // The name as written before one that differs in case, as the program opens it.
  const both = session.pick(session.create(NAMES), new Map([["TAVRIN.INI", bytes("R=upper\r\n")], ["tavrin.ini", bytes("R=lower\r\n")]]));
  assert.strictEqual(both.editor.value, "R=lower\n");
  const none = session.pick(session.create(NAMES), new Map([["sub/tavrin.ini", bytes("x")]]));
  assert.deepStrictEqual(none.editor, { value: "", readOnly: false, note: null });
});

test("a tavrin.ini too large or not text runs unchanged and is not shown", () => {
  const big = new Uint8Array(70000).fill(0x23);
  const s = session.create(NAMES);
  const { editor } = session.pick(s, new Map([["tavrin.ini", big]]));
  assert.deepStrictEqual(editor, { value: "", readOnly: true,
    note: "The picked tavrin.ini (70,000 bytes) is too large to edit here: it runs unchanged, and it is not shown." });
  assert.strictEqual(session.filesOfRun(s, "").get("tavrin.ini"), big);
  assert.match(session.pick(session.create(NAMES), new Map([["tavrin.ini", new Uint8Array(40)]])).editor.note, /is not text to edit here/);
});

test("an edit is kept over a pick until the picked one is taken", () => {
  const s = session.create(NAMES);
  session.pick(s, new Map([["tavrin.ini", bytes("S=a.set\r\n")]]));
  s.edited = true;
  const edit = "S=a.set\nC=8 Q 1:10.000,Me,Myself";
  const { kept } = session.pick(s, new Map([["tavrin.ini", bytes("R=b\r\n")], ["b", bytes("x")]]));
  assert.deepStrictEqual(kept, { text: "Your edit of tavrin.ini is kept and used in place of the picked tavrin.ini.", take: "Take the picked tavrin.ini" });
  assert.strictEqual(text(session.filesOfRun(s, edit).get("tavrin.ini")), "S=a.set\r\nC=8 Q 1:10.000,Me,Myself");
  const back = session.take(s);
  assert.strictEqual(back.value, "R=b\n");
  assert.strictEqual(text(session.filesOfRun(s, back.value).get("tavrin.ini")), "R=b\r\n");
  // With no tavrin.ini picked, an edit runs as tavrin.ini; an empty one is none.
  const t = session.create(NAMES);
  session.pick(t, new Map([["b", bytes("x")]]));
  t.edited = true;
  assert.strictEqual(text(session.filesOfRun(t, "R=b\n").get("tavrin.ini")), "R=b\r\n");
  assert.strictEqual(session.filesOfRun(t, "").has("tavrin.ini"), false);
  assert.deepStrictEqual(session.pick(t, new Map()).kept, { text: "Your edit of tavrin.ini is kept and used; the picked files hold no tavrin.ini.", take: "Drop the edit" });
  assert.strictEqual(session.take(t).value, "");
  assert.strictEqual(t.edited, false);
});

test("the name looked for is the program's", () => {
  const s = session.create({ ...NAMES, ini: "setup.ini" });
  const { editor } = session.pick(s, new Map([["tavrin.ini", bytes("S=t\r\n")], ["SETUP.INI", bytes("S=s\r\n")]]));
  assert.strictEqual(editor.value, "S=s\n");
  const t = session.create({ ...NAMES, ini: "setup.ini" });
  t.edited = true;
  assert.deepStrictEqual([...session.filesOfRun(t, "R=b").keys()], ["setup.ini"]);
});

test("the newest pick wins: an older one that ends later changes nothing", () => {
  const s = session.create(NAMES);
  const older = session.beginPick(s);
  const newer = session.beginPick(s);
  const theirs = new Map([["tavrin.ini", bytes("S=new.set\r\n")]]);
  assert.deepStrictEqual(session.took(s, newer, theirs, "", session.pickedIni(theirs, "", NAMES.ini), "folder").editor.value, "S=new.set\n");
  const late = new Map([["tavrin.ini", bytes("S=old.set\r\n")]]);
  assert.strictEqual(session.took(s, older, late, "", session.pickedIni(late, "", NAMES.ini), "files"), null);
  assert.deepStrictEqual([s.files, s.how, s.ready], [theirs, "folder", true]);
});

test("the newest pick wins over a dropped folder listed again that ends after it", () => {
  const s = session.create(NAMES);
  const dropped = new Map([["tavrin.ini", bytes("S=old.set\r\n")], ["old.set", bytes("x")]]);
  session.took(s, session.beginPick(s), dropped, "", session.pickedIni(dropped, "", NAMES.ini), "files", [{ kind: "directory" }]);
  // A Run lists the folder again; a pick is made before the listing ends.
  const listing = s.picks;
  const picked = new Map([["tavrin.ini", bytes("S=new.set\r\n")], ["new.set", bytes("y")]]);
  session.took(s, session.beginPick(s), picked, "", session.pickedIni(picked, "", NAMES.ini), "files");
  const again = new Map([...dropped, ["more.set", bytes("z")]]);
  assert.deepStrictEqual(session.relist(s, again, "", session.pickedIni(again, "", NAMES.ini), listing), { stale: true });
  assert.deepStrictEqual([s.files, s.picked.name, s.handles], [picked, "tavrin.ini", null]);
  assert.strictEqual(text(session.filesOfRun(s, "").get("tavrin.ini")), "S=new.set\r\n");
  // A listing begun after the last pick is the pick as it is now.
  assert.strictEqual(session.relist(s, again, "", session.pickedIni(again, "", NAMES.ini), s.picks).editor.value, "S=old.set\n");
  assert.strictEqual(s.files, again);
});

test("a pick keeps the files added with -r and -s that it holds, and forgets the sizes of the pick before", () => {
  const s = session.create(NAMES);
  const first = new Map([["a.set", bytes("x")], ["b.rec", bytes("y")]]);
  session.took(s, session.beginPick(s), first, "", null, "files");
  session.add(s, "-s", "a.set");
  session.add(s, "-r", "b.rec");
  session.add(s, "-s", "a.set");
  session.remove(s, 0);
  assert.deepStrictEqual(s.added, [{ option: "-r", path: "b.rec" }, { option: "-s", path: "a.set" }]);
  assert.strictEqual(session.sized(s, first, new Map([["a.set", 1]])), true);
  const second = new Map([["a.set", bytes("x")]]);
  const handles = [{ kind: "directory" }];
  session.took(s, session.beginPick(s), second, "", null, "files", handles);
  assert.deepStrictEqual([s.added, s.sizes.size, s.handles], [[{ option: "-s", path: "a.set" }], 0, handles]);
  // The sizes of a pick no longer shown are not kept.
  assert.strictEqual(session.sized(s, first, new Map([["a.set", 1]])), false);
  assert.strictEqual(s.sizes.size, 0);
});

test("an edit is told to the session, which then runs the editor's text", () => {
  const s = session.create(NAMES);
  session.pick(s, new Map([["tavrin.ini", bytes("S=a.set\r\n")]]));
  assert.strictEqual(text(session.filesOfRun(s, "S=b.set\n").get("tavrin.ini")), "S=a.set\r\n");
  session.edit(s);
  assert.strictEqual(text(session.filesOfRun(s, "S=b.set\n").get("tavrin.ini")), "S=b.set\r\n");
});

test("what the editor says, in German, and said again in a language chosen since", (t) => {
  const words = require("../../web/words.js");
  t.after(() => words.use("en"));
  const s = session.create(NAMES);
  const large = session.iniOf("F1GP/tavrin.ini", { size: 70000 }, null);
  assert.strictEqual(session.pick(s, new Map([["F1GP/tavrin.ini", large.file]]), "F1GP", large).editor.note,
    "The picked F1GP/tavrin.ini (70,000 bytes) is too large to edit here: it runs unchanged, and it is not shown.");
  assert.deepStrictEqual(session.words(s), { note: "The picked F1GP/tavrin.ini (70,000 bytes) is too large to edit here: it runs unchanged, and it is not shown.", kept: null });
  words.use("de");
  assert.deepStrictEqual(session.words(s), { note: "Die gew\u00e4hlte Datei F1GP/tavrin.ini (70.000 Bytes) ist zu gro\u00df, um sie hier zu bearbeiten: " +
    "sie l\u00e4uft unver\u00e4ndert und wird nicht gezeigt.", kept: null });
  assert.strictEqual(session.editorOf(session.iniOf("tavrin.ini", null, new Uint8Array([1]))).note,
    "Die gew\u00e4hlte Datei tavrin.ini (1 Byte) ist kein Text, den man hier bearbeiten kann: sie l\u00e4uft unver\u00e4ndert und wird nicht gezeigt.");
  // An edit kept over the next pick: its words, and the note of the one loaded before.
  s.edited = true;
  const kept = { text: "Deine \u00c4nderung von tavrin.ini bleibt und wird an Stelle der gew\u00e4hlten Datei tavrin.ini verwendet.",
    take: "Die gew\u00e4hlte Datei tavrin.ini nehmen" };
  assert.deepStrictEqual(session.pick(s, new Map([["tavrin.ini", bytes("R=b\r\n")]])).kept, kept);
  assert.deepStrictEqual(session.words(s).kept, kept);
  words.use("en");
  assert.deepStrictEqual(session.words(s).kept, { text: "Your edit of tavrin.ini is kept and used in place of the picked tavrin.ini.", take: "Take the picked tavrin.ini" });
  // Taken: the kept words are gone, and the editor has no note.
  session.take(s);
  assert.deepStrictEqual(session.words(s), { note: null, kept: null });
});
