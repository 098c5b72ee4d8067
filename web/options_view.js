// The Options section on screen: what the report leaves out (-I, -R, -S),
// the printer (-p) and the command line the controls stand for.
"use strict";

const { $ } = require("./dom.js");

function create() {
  return {
    // The controls: {I, R, S, printer: null (none) or the printer's name,
    // naming: "another name" is chosen, so the name is typed}.
    options() {
      const choice = $("printer").value;
      return {
        I: $("opt-I").checked,
        R: $("opt-R").checked,
        S: $("opt-S").checked,
        printer: choice === "" ? null : choice === "other" ? $("printer-name").value : choice,
        naming: choice === "other",
      };
    },
    // printers: [{text, value}], listed before "another name"; one listed
    // already is worded again.
    showPrinters(printers) {
      const printer = $("printer");
      for (const p of printers) {
        const listed = [...printer.options].find((o) => o.value === p.value && o.value !== "" && o.value !== "other");
        if (listed) listed.text = p.text;
        else printer.add(new Option(p.text, p.value), printer.options.length - 1);
      }
    },
    bindLeaveOut(handler) {
      for (const id of ["opt-I", "opt-R", "opt-S"]) $(id).addEventListener("change", handler);
    },
    // A printer chosen (the typed name's box shown for "another name").
    bindPrinter(handler) {
      $("printer").addEventListener("change", () => {
        $("printer-other").hidden = $("printer").value !== "other";
        handler();
      });
    },
    // entered: the typed name is entered; typing: a key typed in it.
    bindPrinterName(entered, typing) {
      $("printer-name").addEventListener("change", entered);
      $("printer-name").addEventListener("input", typing);
    },
    showCommand(text) {
      $("command").textContent = text;
    },
  };
}

module.exports = { create };
