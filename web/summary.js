// What the live region says after a run besides the status: how many
// notes there are, and the first line whose note is new or changed since
// the run before, so that a screen reader hears what changed rather than
// the whole list, which stays in place to be read by keyboard.
"use strict";

const { t } = require("./words.js");

const WORDS = 12;  // words of the changed note said; the rest is in the list

// before, after: the notes' lines of two runs ([{number, kind, text}]);
// files: the notes of the files named by the options. A comment line's
// note is counted and never said: it tells of no change the run made.
function summary(before, after, files) {
  const total = after.length + files.length;
  if (total === 0) return "";
  const was = new Map(before.map((n) => [n.number, n.text]));
  const changed = after.find((n) => n.kind !== "comment" && was.get(n.number) !== n.text);
  const notes = t("summary.notes", { n: total });
  if (!changed) return t("summary.same", { notes });
  const words = changed.text.split(" ");
  return t(was.has(changed.number) ? "summary.changed" : "summary.new",
    { notes, text: words.length > WORDS ? words.slice(0, WORDS).join(" ") + " \u2026" : changed.text + "." });
}

module.exports = { summary };
