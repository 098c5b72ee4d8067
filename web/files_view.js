// The Files section and the files added with -r and -s, on screen: the
// pickers, the drop zone, the count and list of the picked files, the
// choice of a file to add and the list of those added. bind…(handler)
// hands a controller what the player did; show…(data) shows what it
// decided.
"use strict";

const { $, item, foldersPickable, takeFiles } = require("./dom.js");
const { t } = require("./words.js");

function create() {
  const folders = foldersPickable();
  if (!folders) {
    $("folder-picker").hidden = true;
    $("no-folders").hidden = false;
  }
  const zone = $("drop-zone");
  zone.addEventListener("dragover", (e) => { e.preventDefault(); zone.classList.add("over"); });
  zone.addEventListener("dragleave", () => zone.classList.remove("over"));
  zone.addEventListener("click", () => $("pick-files").click());
  let onRemove = () => {};

  return {
    // handler(files, how): the picked Files (dom.takeFiles), "folder" or
    // "files".
    bindPick(handler) {
      for (const [id, how] of [["pick-folder", "folder"], ["pick-files", "files"]]) {
        $(id).addEventListener("change", (e) => {
          handler(takeFiles(e.target), how);
        });
      }
    },
    // handler(transfer): the drop's DataTransfer, while the drop lasts.
    bindDrop(handler) {
      zone.addEventListener("drop", (e) => {
        e.preventDefault();
        zone.classList.remove("over");
        handler(e.dataTransfer);
      });
    },
    // handler(handle): the folder button pressed where the browser lends a
    // folder's handle (showDirectoryPicker), which a Run lists again, in
    // place of the file input's dialog; a pick cancelled does nothing.
    bindDirectory(handler) {
      $("pick-folder").addEventListener("click", (e) => {
        if (typeof window.showDirectoryPicker !== "function") return;
        e.preventDefault();
        window.showDirectoryPicker({ id: "tavrin", mode: "read" }).then(handler, () => {});
      });
    },
    // The folder kept from a visit before, offered by its name (null: none).
    showAgain(name) {
      $("folder-again").hidden = name === null;
      if (name !== null) $("folder-again").textContent = t("files.openAgain", { name });
    },
    bindAgain(handler) {
      $("folder-again").addEventListener("click", handler);
    },
    // The picker of `how` opened again; a pick cancelled leaves all as it was.
    openPicker(how) {
      $(how === "folder" ? "pick-folder" : "pick-files").click();
    },
    bindAdd(handler) {
      for (const [id, option] of [["add-r", "-r"], ["add-s", "-s"]]) {
        $(id).addEventListener("click", () => { if ($("add-file").value) handler(option, $("add-file").value); });
      }
    },
    // handler(at): the added file at `at` taken out.
    bindRemove(handler) {
      onRemove = handler;
    },
    showReading(text) {
      $("file-count").textContent = text;
    },
    // names: the picked paths, sorted; folder: where the program runs ("":
    // the picked folder); dos: that folder as the DOS prompt names it.
    showFiles(names, folder, dos) {
      $("file-count").textContent = names.length === 0 ? t("files.none") : t("files.count", { n: names.length });
      $("run-folder").hidden = folder === "";
      $("run-folder").textContent = t("files.runFolder", { folder, dos });
      $("file-list").replaceChildren(...names.map(item));
      $("file-details").hidden = names.length === 0;
    },
    // The files to add with -r and -s ({first, rest} paths), the one chosen
    // kept when it is still picked; none: no files are picked.
    showChoices({ first, rest }, none) {
      const select = $("add-file");
      const chosen = select.value;
      select.textContent = "";
      const group = (label, paths) => {
        if (!paths.length) return;
        const g = document.createElement("optgroup");
        g.label = label;
        for (const p of paths) g.append(new Option(p, p));
        select.append(g);
      };
      group(t("files.first"), first);
      group(t("files.rest"), rest);
      if (none) select.add(new Option(t("files.pickFirst"), ""));
      else if (first.includes(chosen) || rest.includes(chosen)) select.value = chosen;
      for (const id of ["add-file", "add-r", "add-s"]) $(id).disabled = none;
    },
    // added: [{option, path}], each with its Remove button.
    showAdded(added) {
      $("added").replaceChildren(...added.map((a, i) => {
        const li = item(a.option + " " + a.path);
        const remove = document.createElement("button");
        remove.type = "button";
        remove.textContent = t("files.remove");
        remove.setAttribute("aria-label", t("files.removeLabel", { option: a.option, path: a.path }));
        remove.addEventListener("click", () => onRemove(i));
        li.append(remove);
        return li;
      }));
    },
  };
}

module.exports = { create };
