// What a pick holds, for the player: the files tavrin reads listed first
// among the ones to add with -r and -s, and a plain hint when a run found
// no lap records to report.
"use strict";

const layout = require("./layout.js");
const { t } = require("./words.js");

function baseName(path) {
  return layout.foldCase(path.slice(path.lastIndexOf("/") + 1));
}

// The size of a picked file: a File, or its bytes.
function sizeOf(file) {
  return file.size ?? file.length;
}

// A file the program reads: the lap records file by its default name or by
// the size of its layout, or a setups file by how its name ends (k: the
// program's constants, tavrin_constants: names.records, sizes.records,
// setups_extension; or null before they are read, when no file is known
// to be one).
function isSimulationFile(path, size, k) {
  if (k === null) return false;
  const name = baseName(path);
  return name.endsWith(layout.foldCase(k.setups_extension)) || name === layout.foldCase(k.names.records) || size === k.sizes.records;
}

// The picked paths in the order the -r and -s choice offers them: the
// simulation's files first, then the rest, each group sorted. k: the
// program's constants, or null; sizes: path -> size where known (by
// default the files' own); a file of unknown size goes by its name.
function addChoices(files, k, sizes = new Map([...files].map(([p, f]) => [p, sizeOf(f)]))) {
  const paths = [...files.keys()].sort();
  const first = paths.filter((p) => isSimulationFile(p, sizes.get(p), k));
  const rest = paths.filter((p) => !isSimulationFile(p, sizes.get(p), k));
  return { first, rest };
}

// The sizes of the picked files (path -> File), asked a hundred at a time
// between other work: chromium asks its file system for each, which a
// pick's report does not wait for (the benchmark's row "pick of a folder
// of 2,004 files (20 MB) to its report"; doc/choices.md).
async function sizesOf(files) {
  const sizes = new Map();
  for (const [path, file] of files) {
    if (sizes.size % 100 === 99) await new Promise((done) => setTimeout(done, 0));
    sizes.set(path, sizeOf(file));
  }
  return sizes;
}

// The hint after a run that ended with status 1 while lap records were
// wanted. picked: how many files were picked; found: how many of them the
// program reads; tried: whether a pick was made at all; k: the program's
// constants (data_files: how the simulation's folder lists its files).
function pickHint(picked, found, tried, k) {
  const listed = (role) => k.data_files.find((f) => f.role === role).listed_as;
  const what = t("hint.what", { records: listed("records"), setups: listed("season_setups") });
  if (picked === 0) return t(tried ? "hint.empty" : "hint.nothing", { what });
  if (found === 0) return t("hint.none", { n: picked, what });
  return t("hint.noRecords", { what });
}

module.exports = { isSimulationFile, addChoices, sizesOf, pickHint };
