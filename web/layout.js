// The picked files as the program sees them: they are the working
// directory, and the simulation's folder c:/f1gp/ is laid beside them as
// the command-line program would find it. When the files hold a "c:" entry
// it is used as it is; when they hold an F1GP folder (any case) the picked
// folder is taken as drive C, and the program runs in its F1GP folder, as a
// player at the DOS prompt runs it in C:\F1GP ("c:" there links to the
// picked folder); else the picked folder is itself the simulation's folder
// ("c:/f1gp" links to it).
"use strict";

// A name with its ASCII capitals lowered and every other character kept,
// as the program matches DOS names (base/name_case_posix.cpp lowers A to Z
// only; tests/web/dos_names.js holds the page to it).
function foldCase(name) {
  return name.replace(/[A-Z]+/g, (capitals) => capitals.toLowerCase());
}

// Among names that differ only in case, the first in byte order, as the
// program matches DOS names.
function findWithoutCase(names, wanted) {
  let found = null;
  const folded = foldCase(wanted);
  for (const name of names) {
    if (foldCase(name) === folded && (found === null || name < found)) found = name;
  }
  return found;
}

// A folder pick names its files "folder/sub/name": the folder itself is
// the working directory, so its own name goes.
function withoutRoot(path) {
  const slash = path.indexOf("/");
  return slash < 0 ? path : path.slice(slash + 1);
}

// The simulation's folder (dataFolder: the program's, tavrin_constants'
// names.data_folder, "c:/f1gp/") as its drive and the folder on it.
function dataPlace(dataFolder) {
  const [drive, folder] = dataFolder.replace(/\/$/, "").split("/");
  return { drive, folder };
}

// The simulation's folder as a player types it at the DOS prompt: C:\F1GP.
function dosPath(dataFolder) {
  return dataFolder.replace(/\/$/, "").toUpperCase().replace(/\//g, "\\");
}

// The folder the program runs in, below the picked one: the F1GP folder
// of a picked drive C, else "" (the picked folder). A name that exists as
// written wins over the others, as the program opens c:/f1gp so.
function runFolder(paths, dataFolder) {
  const { drive, folder } = dataPlace(dataFolder);
  const tops = new Set();
  const folders = new Set();
  for (const path of paths) {
    const slash = path.indexOf("/");
    tops.add(slash < 0 ? path : path.slice(0, slash));
    if (slash >= 0) folders.add(path.slice(0, slash));
  }
  if (findWithoutCase(tops, drive) !== null) return "";
  return folders.has(folder) ? folder : findWithoutCase(folders, folder) || "";
}

// The picked path of a name in the folder the program runs in.
function inRunFolder(folder, name) {
  return folder === "" ? name : folder + "/" + name;
}

// The names of `paths` that lie in `folder` itself.
function namesIn(paths, folder) {
  const prefix = folder === "" ? "" : folder + "/";
  return [...paths].filter((p) => p.startsWith(prefix) && !p.includes("/", prefix.length));
}

// The steps that build the working directory from `files` (a Map of path
// below it to its bytes: a Uint8Array, or a Blob read as the program
// reads it), in order: {make: folder}, {write: path, bytes}, {link: path}
// (a symbolic link to the picked folder itself) and, last, {chdir: folder}
// when the program runs in a folder below the picked one. dataFolder: the
// simulation's folder (the program's).
function plan(files, dataFolder) {
  const { drive } = dataPlace(dataFolder);
  const steps = [];
  const made = new Set();
  for (const path of files.keys()) {
    const parts = path.split("/");
    for (let i = 1; i < parts.length; ++i) {
      const folder = parts.slice(0, i).join("/");
      if (!made.has(folder)) { made.add(folder); steps.push({ make: folder }); }
    }
    steps.push({ write: path, bytes: files.get(path) });
  }
  const folder = runFolder(files.keys(), dataFolder);
  const prefix = inRunFolder(folder, "");
  const here = [...files.keys()].filter((p) => p.startsWith(prefix)).map((p) => p.slice(prefix.length).split("/")[0]);
  if (findWithoutCase(here, drive) === null) {
    if (folder !== "") {
      steps.push({ link: prefix + drive });
    } else {
      steps.push({ make: drive });
      steps.push({ link: dataFolder.replace(/\/$/, "") });
    }
  }
  if (folder !== "") steps.push({ chdir: folder });
  return steps;
}

// A picked path as the program names it from `folder`, the one it runs in:
// a path outside it lies on drive C, the picked folder (plan above).
function fromRunFolder(folder, path, dataFolder) {
  const prefix = inRunFolder(folder, "");
  return path.startsWith(prefix) ? path.slice(prefix.length) : dataPlace(dataFolder).drive + "/" + path;
}

module.exports = { foldCase, findWithoutCase, withoutRoot, dosPath, runFolder, inRunFolder, namesIn, plan, fromRunFolder };
