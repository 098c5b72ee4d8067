// The picked files as the program sees them: they are the working
// directory, and the simulation's folder c:/f1gp/ is laid beside them as
// the command-line program would find it. When the files hold a "c:" entry
// it is used as it is; when they hold an F1GP folder (any case) the picked
// folder is taken as drive C ("c:" links to it); else the picked folder is
// itself the simulation's folder ("c:/f1gp" links to it).
"use strict";

// Among names that differ only in case, the first in byte order, as the
// program matches DOS names.
function findWithoutCase(names, wanted) {
  let found = null;
  for (const name of names) {
    if (name.toLowerCase() === wanted.toLowerCase() && (found === null || name < found)) found = name;
  }
  return found;
}

// A folder pick names its files "folder/sub/name": the folder itself is
// the working directory, so its own name goes.
function withoutRoot(path) {
  const slash = path.indexOf("/");
  return slash < 0 ? path : path.slice(slash + 1);
}

// The steps that build the working directory from `files` (a Map of path
// below it to bytes), in order: {make: folder}, {write: path, bytes} and
// {link: path} (a symbolic link to the working directory itself).
function plan(files) {
  const steps = [];
  const made = new Set();
  const tops = new Set();
  const folders = new Set();
  for (const path of files.keys()) {
    const parts = path.split("/");
    tops.add(parts[0]);
    if (parts.length > 1) folders.add(parts[0]);
    for (let i = 1; i < parts.length; ++i) {
      const folder = parts.slice(0, i).join("/");
      if (!made.has(folder)) { made.add(folder); steps.push({ make: folder }); }
    }
    steps.push({ write: path, bytes: files.get(path) });
  }
  if (findWithoutCase(tops, "c:") === null) {
    if (findWithoutCase(folders, "f1gp") !== null) {
      steps.push({ link: "c:" });
    } else {
      steps.push({ make: "c:" });
      steps.push({ link: "c:/f1gp" });
    }
  }
  return steps;
}

// The steps on an Emscripten file system, in the folder `root`.
function apply(FS, root, steps) {
  FS.mkdir(root);
  for (const step of steps) {
    if (step.make !== undefined) FS.mkdir(root + "/" + step.make);
    else if (step.write !== undefined) FS.writeFile(root + "/" + step.write, step.bytes);
    else FS.symlink(root, root + "/" + step.link);
  }
  FS.chdir(root);
}

module.exports = { findWithoutCase, withoutRoot, plan, apply };
