// The picked files as they are on disk now: the words for a run that met
// files the browser can no longer read as they are (changed or removed
// since the pick, in a browser that gives only the bytes of the pick).
// Pure: page.js shows the words and offers the pick again.
"use strict";

const { t } = require("./words.js");

const NAMED = 5;  // files named in the words; the rest are counted

// "a", "a and b", "a, b and c", "a, b, c, d, e and 3 more".
function names(paths) {
  const shown = paths.slice(0, NAMED);
  const more = paths.length - shown.length;
  if (more) return t("print.more", { names: shown.join(", "), n: more });
  return shown.length < 2 ? shown.join("") : shown.slice(0, -1).join(", ") + t("list.and") + shown[shown.length - 1];
}

// The words for a run that met `paths` (sorted) changed since the pick;
// how: "folder" or "files", the way they were picked; picked: how many
// files the pick holds. A pick takes the place of the whole pick, so the
// words ask for every file of it again, not only the changed ones.
// Returns {status, note, button, lap: Add a lap's words}.
function changedWords(paths, how, picked = paths.length) {
  const n = paths.length;
  const them = t("changed.them", { n });
  const gone = t("changed.gone", { names: names(paths), n });
  const all = picked > n;
  const again = how === "folder" ? t("changed.folder") : all ? t("changed.all", { n: picked }) : them;
  return {
    status: t("changed.status", { gone }),
    lap: t("changed.lap", { gone, again }),
    note: t(how !== "folder" && all ? "changed.noteAll" : "changed.note", { names: names(paths), again, what: all ? names(paths) : them, n }),
    button: t(how === "folder" ? "changed.folderAgain" : "changed.filesAgain"),
  };
}

module.exports = { changedWords };
