// The picked files as they are on disk now: the words for a run that met
// files the browser can no longer read as they are (changed or removed
// since the pick, in a browser that gives only the bytes of the pick).
// Pure: page.js shows the words and offers the pick again.
"use strict";

const NAMED = 5;  // files named in the words; the rest are counted

// "a", "a and b", "a, b and c", "a, b, c, d, e and 3 more".
function names(paths) {
  const shown = paths.slice(0, NAMED);
  const more = paths.length - shown.length;
  if (more) return shown.join(", ") + " and " + more + " more";
  return shown.length < 2 ? shown.join("") : shown.slice(0, -1).join(", ") + " and " + shown[shown.length - 1];
}

// The words for a run that met `paths` (sorted) changed since the pick;
// how: "folder" or "files", the way they were picked; picked: how many
// files the pick holds. A pick takes the place of the whole pick, so the
// words ask for every file of it again, not only the changed ones.
// Returns {status, note, button, lap: Add a lap's words}.
function changedWords(paths, how, picked = paths.length) {
  const one = paths.length === 1;
  const them = one ? "it" : "them";
  const gone = names(paths) + (one ? " has" : " have") + " changed or gone since the pick";
  const all = picked > paths.length;
  const again = how === "folder" ? "the folder" : all ? "all " + picked + " files" : them;
  return {
    status: "No report: " + gone + ".",
    lap: "Not added: " + gone + "; pick " + again + " again first.",
    note: "This browser cannot read " + names(paths) + " as " + (one ? "it is" : "they are") +
      " on disk now, so no report is made from the bytes read at the pick. Pick " + again + " again" +
      (how !== "folder" && all ? " (a pick takes the place of every file picked before)" : "") +
      " to read " + (all ? names(paths) : them) + " as " + (one ? "it is" : "they are") + " now.",
    button: how === "folder" ? "Pick the folder again" : "Pick the files again",
  };
}

module.exports = { changedWords };
