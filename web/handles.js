// The files under the handles a drop gives in Chromium (the File System
// Access API), listed afresh for every Run: a file the simulation wrote
// since the drop is found, and every File is read as it is on disk now.
// One folder dropped is itself the folder the program runs in, as for a
// picked folder.
"use strict";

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

module.exports = { entriesOf };
