// The picked and dropped files as paths: a file input's, a drop's (its
// entries walked), and those under the handles a drop gives in Chromium
// (the File System Access API), listed afresh for every Run: a file the
// simulation wrote since the drop is found, and every File is read as it
// is on disk now. One folder dropped is itself the folder the program
// runs in, as for a picked folder.
"use strict";

const layout = require("./layout.js");

// The files of a file input (files: its File list; folder: a folder's
// input, whose files' paths go without the folder's own name).
function ofInput(files, folder) {
  return [...files].map((file) => ({
    path: folder && file.webkitRelativePath ? layout.withoutRoot(file.webkitRelativePath) : file.name,
    file,
  }));
}

// The entries of a drop (a DataTransfer) walked, folders and all.
async function walkDrop(transfer) {
  const out = [];
  const walk = async (entry, prefix) => {
    if (entry.isFile) {
      const file = await new Promise((ok, fail) => entry.file(ok, fail));
      out.push({ path: prefix + entry.name, file });
    } else if (entry.isDirectory) {
      const reader = entry.createReader();
      for (;;) {
        const batch = await new Promise((ok, fail) => reader.readEntries(ok, fail));
        if (!batch.length) break;
        for (const child of batch) await walk(child, prefix + entry.name + "/");
      }
    }
  };
  const roots = [...transfer.items].map((i) => i.webkitGetAsEntry && i.webkitGetAsEntry()).filter(Boolean);
  // A browser that gives no entries gives the dropped files as they are.
  if (!roots.length) return [...transfer.files].map((file) => ({ path: file.name, file }));
  // One folder dropped: its contents are the working directory.
  if (roots.length === 1 && roots[0].isDirectory) {
    await walk(roots[0], "");
    return out.map((e) => ({ path: layout.withoutRoot(e.path), file: e.file }));
  }
  for (const root of roots) await walk(root, "");
  return out;
}

// The files of a drop: {entries, handles}, handles being the dropped
// handles a Run lists again, or null. Chromium's handles are asked for
// while the drop lasts (before anything is awaited); the entries are
// walked where there are none, and the dropped files are taken as they
// are when the browser cannot walk them (WebKit's file() fails for a
// dropped file that lies on no disk).
async function ofDrop(transfer) {
  const dropped = [...transfer.files].map((file) => ({ path: file.name, file }));
  const asked = [...transfer.items].map((i) => (i.kind === "file" && i.getAsFileSystemHandle ? i.getAsFileSystemHandle() : null));
  const walked = walkDrop(transfer).catch(() => dropped);
  const got = asked.length && !asked.includes(null) ? await Promise.all(asked).catch(() => []) : [];
  if (got.length && got.every(Boolean)) return { entries: await entriesOf(got), handles: got };
  return { entries: await walked, handles: null };
}

// handles: FileSystemHandle-like objects ({kind, name, getFile() or
// values()}). Returns [{path, file}]; a file that went while it was being
// listed is left out, as it is no longer there.
async function entriesOf(handles) {
  const found = [];
  const walk = async (handle, prefix) => {
    if (handle.kind === "file") {
      found.push(handle.getFile().then((file) => ({ path: prefix + handle.name, file })));
      return;
    }
    for await (const child of handle.values()) await walk(child, prefix + handle.name + "/");
  };
  const one = handles.length === 1 && handles[0].kind === "directory";
  for (const handle of one ? [] : handles) await walk(handle, "");
  if (one) for await (const child of handles[0].values()) await walk(child, "");
  const settled = await Promise.allSettled(found);
  return settled.filter((s) => s.status === "fulfilled").map((s) => s.value);
}

// Whether the page may read the folder under `handle` (one kept from a
// visit before asks the player once).
async function readable(handle) {
  const mode = { mode: "read" };
  try {
    return (await handle.queryPermission(mode)) === "granted" || (await handle.requestPermission(mode)) === "granted";
  } catch {
    return false;
  }
}

module.exports = { ofInput, walkDrop, ofDrop, entriesOf, readable };
