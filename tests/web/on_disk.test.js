// The words for files changed or gone since the pick, and what a Run does
// with a picked tavrin.ini read again.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const onDisk = require("../../web/on_disk.js");
const session = require("../../web/session.js");
const { summary } = require("../../web/summary.js");

// The program's names, as tavrin_constants gives them.
const NAMES = { ini: "tavrin.ini", file_lines: ["S=", "R=", "NN="] };

test("the files changed since the pick are named, with the pick to make again", () => {
  assert.deepStrictEqual(onDisk.changedWords(["records"], "files"), {
    status: "No report: records has changed or gone since the pick.",
    note: "This browser cannot read records as it is on disk now, so no report is made from the bytes read at the pick. Pick it again to read it as it is now.",
    button: "Pick the files again",
    lap: "Not added: records has changed or gone since the pick; pick it again first.",
  });
  const two = onDisk.changedWords(["records", "season.set"], "folder");
  assert.strictEqual(two.status, "No report: records and season.set have changed or gone since the pick.");
  assert.strictEqual(two.note, "This browser cannot read records and season.set as they are on disk now, so no report is made from the bytes read at the pick. Pick the folder again to read them as they are now.");
  assert.strictEqual(two.button, "Pick the folder again");
  assert.strictEqual(two.lap, "Not added: records and season.set have changed or gone since the pick; pick the folder again first.");
  const many = ["a", "b", "c", "d", "e", "f", "g"];
  assert.strictEqual(onDisk.changedWords(many, "files").status, "No report: a, b, c, d, e and 2 more have changed or gone since the pick.");
  assert.strictEqual(onDisk.changedWords(["a", "b", "c"], "files").status, "No report: a, b and c have changed or gone since the pick.");
});

test("a pick takes the place of every file picked: the words ask for all of them again", () => {
  const some = onDisk.changedWords(["records"], "files", 4);
  assert.strictEqual(some.note, "This browser cannot read records as it is on disk now, so no report is made from the bytes read at the pick. " +
    "Pick all 4 files again (a pick takes the place of every file picked before) to read records as it is now.");
  assert.strictEqual(some.lap, "Not added: records has changed or gone since the pick; pick all 4 files again first.");
  assert.strictEqual(some.button, "Pick the files again");
  assert.strictEqual(onDisk.changedWords(["a", "b"], "files", 3).note, "This browser cannot read a and b as they are on disk now, so no " +
    "report is made from the bytes read at the pick. Pick all 3 files again (a pick takes the place of every file picked before) to read a and b as they are now.");
  // A folder picked again is read whole; every file changed is "them".
  assert.strictEqual(onDisk.changedWords(["records"], "folder", 4).lap, "Not added: records has changed or gone since the pick; pick the folder again first.");
  assert.strictEqual(onDisk.changedWords(["a", "b"], "files", 2).lap, "Not added: a and b have changed or gone since the pick; pick them again first.");
});

test("a tavrin.ini read again: shown as it is now unless edited, the edit kept", () => {
  const b = (s) => Uint8Array.from(Buffer.from(s, "latin1"));
  const s = session.create(NAMES);
  session.pick(s, new Map([["tavrin.ini", b("S=a.set\r\n")]]));
  assert.strictEqual(session.reread(s, b("S=a.set\r\n")), null);
  assert.deepStrictEqual(session.reread(s, b("S=b.set\r\nR=records\r\n")), { editor: { value: "S=b.set\nR=records\n", readOnly: false, note: null } });
  assert.strictEqual(Buffer.from(session.filesOfRun(s, "S=b.set\nR=records\n").get("tavrin.ini")).toString("latin1"), "S=b.set\r\nR=records\r\n");
  // Gone or unreadable: the runs give it as it is, and the program runs
  // without it; the editor, empty, stays usable, its text run in its place.
  const gone = session.reread(s, null);
  assert.deepStrictEqual(gone.editor, { value: "", readOnly: false,
    note: "The picked tavrin.ini cannot be read now, so tavrin runs without it, as its message says. What you type here runs in its place." });
  assert.strictEqual(session.filesOfRun(s, "").get("tavrin.ini"), s.picked.file);
  assert.strictEqual(session.reread(s, null), null);
  s.edited = true;
  assert.strictEqual(Buffer.from(session.filesOfRun(s, "R=records\nC=4 Q 1:20.000,A,B").get("tavrin.ini")).toString("latin1"),
    "R=records\r\nC=4 Q 1:20.000,A,B");
  // An edit stays, and runs; the picked one as it is now waits to be taken.
  const e = session.create(NAMES);
  session.pick(e, new Map([["tavrin.ini", b("S=a.set\r\n")]]));
  e.edited = true;
  assert.strictEqual(session.reread(e, b("S=c.set\r\n")), null);
  assert.strictEqual(Buffer.from(session.filesOfRun(e, "S=mine\n").get("tavrin.ini")).toString("latin1"), "S=mine\r\n");
  assert.strictEqual(session.take(e).value, "S=c.set\n");
});

test("the live region's summary: the count and the first note new or changed", () => {
  // The notes as runNotes gives them, each with its line's kind.
  const a = [{ number: 1, kind: "comment", text: "line 1: a comment" }, { number: 2, kind: "records", text: "line 2: read records; it filled 31 slots" }];
  const cases = [
    [[], [], [], ""],
    // A comment's note is counted, never said, even at a pick's first run.
    [[], a, [], "2 notes; new: line 2: read records; it filled 31 slots."],
    [[], [a[0]], [], "1 note."],
    [[a[1]], [{ ...a[0], text: "line 1: not text: it holds control bytes, shown as their DOS glyphs; a comment" }, a[1]], [], "2 notes."],
    [a, a, [], "2 notes."],
    [a, [a[0], { number: 2, text: "line 2: records could not be read (No such file)" }], ["x"],
      "3 notes; changed: line 2: records could not be read (No such file)."],
    [a, [a[0], { number: 2, text: "line 2: lowered Phoenix Q from 1:21.106 to 1:10.000 and a great many more words here" }], [],
      "2 notes; changed: line 2: lowered Phoenix Q from 1:21.106 to 1:10.000 and a great \u2026"],
  ];
  for (const [before, after, files, want] of cases) assert.strictEqual(summary(before, after, files), want);
});

test("a dropped folder listed again: the files as they are now, the editor too unless edited", () => {
  const b = (s) => Uint8Array.from(Buffer.from(s, "latin1"));
  const s = session.create(NAMES);
  session.pick(s, new Map([["tavrin.ini", b("S=a.set\r\n")], ["a.set", b("x")]]));
  const again = (ini, more) => {
    const files = new Map([["tavrin.ini", b(ini)], ...more]);
    return session.relist(s, files, "", session.pickedIni(files, "", NAMES.ini));
  };
  assert.strictEqual(again("S=a.set\r\n", [["a.set", b("y")]]), null);
  assert.deepStrictEqual([...s.files.keys()], ["tavrin.ini", "a.set"]);
  assert.deepStrictEqual(again("S=b.set\r\n", [["b.set", b("z")]]).editor.value, "S=b.set\n");
  assert.deepStrictEqual([...session.filesOfRun(s, "S=b.set\n").keys()], ["b.set", "tavrin.ini"]);
  s.edited = true;
  assert.strictEqual(again("S=c.set\r\n", []), null);
  assert.strictEqual(Buffer.from(session.filesOfRun(s, "S=mine\n").get("tavrin.ini")).toString("latin1"), "S=mine\r\n");
  assert.strictEqual(session.take(s).value, "S=c.set\n");
});

test("the files changed since the pick in German: the names as picked, the verb by their number", (t) => {
  const words = require("../../web/words.js");
  words.use("de");
  t.after(() => words.use("en"));
  assert.deepStrictEqual(onDisk.changedWords(["records"], "files"), {
    status: "Kein Bericht: records hat sich seit der Wahl ge\u00e4ndert oder ist weg.",
    note: "Dieser Browser kann records nicht so lesen, wie sie jetzt auf der Platte ist, also entsteht kein Bericht aus den bei der Wahl gelesenen Bytes. " +
      "W\u00e4hle sie erneut, um sie so zu lesen, wie sie jetzt ist.",
    button: "Die Dateien erneut w\u00e4hlen",
    lap: "Nicht hinzugef\u00fcgt: records hat sich seit der Wahl ge\u00e4ndert oder ist weg; w\u00e4hle sie zuerst erneut.",
  });
  const many = onDisk.changedWords(["a", "b", "c", "d", "e", "f", "g"], "files", 1500);
  assert.strictEqual(many.status, "Kein Bericht: a, b, c, d, e und 2 weitere haben sich seit der Wahl ge\u00e4ndert oder sind weg.");
  assert.match(many.note, /W\u00e4hle alle 1\.500 Dateien erneut \(eine Wahl ersetzt alle zuvor gew\u00e4hlten Dateien\), um a, b, c, d, e und 2 weitere so zu lesen/);
});
