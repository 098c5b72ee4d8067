// What a pick holds, for the player: the files tavrin reads listed first
// among the ones to add with -r and -s, and a plain hint when a run found
// no lap records to report.
"use strict";

function baseName(path) {
  // DOS names fold the letters A to Z only, as the program folds them.
  return path.slice(path.lastIndexOf("/") + 1).replace(/[A-Z]/g, (c) => String.fromCharCode(c.charCodeAt(0) + 32));
}

// A file the program reads: the lap records file by name or by the size
// of its layout (sizes: the program's, from tavrin_constants), or a setups
// file by its ".set" ending.
function isSimulationFile(path, size, sizes) {
  const name = baseName(path);
  return name === "records" || name.endsWith(".set") || (sizes !== null && size === sizes.records);
}

// The picked paths in the order the -r and -s choice offers them: the
// simulation's files first, then the rest, each group sorted.
function addChoices(files, sizes) {
  const paths = [...files.keys()].sort();
  const first = paths.filter((p) => isSimulationFile(p, files.get(p).length, sizes));
  const rest = paths.filter((p) => !isSimulationFile(p, files.get(p).length, sizes));
  return { first, rest };
}

// The hint after a run that ended with status 1 while lap records were
// wanted. picked: how many files were picked; found: how many of them the
// program reads; tried: whether a pick was made at all.
function pickHint(picked, found, tried) {
  const what = "Pick the simulation's folder (the one that holds its lap records file, " +
    "RECORDS, and its setups, *.SET), a folder that holds its F1GP folder (taken as drive C), " +
    "or those files themselves. Or leave the lap records out: No lap records (-R).";
  if (picked === 0) return (tried ? "The picked folder holds no files. " : "Nothing is picked yet. ") + what;
  if (found === 0) {
    return (picked === 1 ? "The picked file is not" : "None of the " + picked + " picked files is") +
      " a lap records file or a setups file. " + what;
  }
  return "No lap records file was found under the name tavrin looks for. " + what;
}

module.exports = { isSimulationFile, addChoices, pickHint };
