// The Report section on screen: the status (shown, and spoken by a live
// region), the run's report with its ruler and columns, its messages and
// exit status, the notes of printer codes and of what to pick, what a run
// that met files changed since the pick says, and the report's buttons.
// reportText and the ruler's pieces are web/report_view.js's.
"use strict";

const { $, showLines } = require("./dom.js");
const REPORT_BUTTONS = ["save-report", "copy-report", "save-prn", "print"];

// A paragraph shown with `text`, or hidden when it is null.
function shownOrHidden(id, text) {
  $(id).hidden = text === null;
  if (text !== null) $(id).textContent = text;
}

function create() {
  return {
    // text: the status shown; spoken: what the live region says.
    showStatus(text, spoken) {
      delete $("status").dataset.w;
      $("status").textContent = text;
      $("spoken-status").textContent = spoken;
    },
    showBusy(busy) {
      $("report-section").setAttribute("aria-busy", String(busy));
    },
    // words: on_disk.changedWords's; nothing of the run before stays.
    showChanged(words) {
      for (const id of ["report-box", "messages", "pick-hint", "printer-note", "run-details", "codes-note"]) $(id).hidden = true;
      $("copied").textContent = "";
      for (const id of REPORT_BUTTONS) $(id).disabled = true;
      $("changed-text").textContent = words.note;
      $("pick-again").textContent = words.button;
      $("changed").hidden = false;
    },
    // The report's lines, each with its circuit's columns (the first
    // `width` characters) in a span that stays in view while the report
    // scrolls sideways.
    showReport(text, width) {
      const report = $("report");
      report.textContent = "";
      for (const line of text.split(/(?<=\n)/)) {
        const head = document.createElement("span");
        head.className = "circuit";
        head.textContent = line.replace(/\n$/, "").slice(0, width);
        report.append(head, line.slice(head.textContent.length));
      }
      $("report-box").hidden = text === "";
    },
    // The report's lines `lines` (their indices) marked as changed, here
    // only: the saves and Copy take the program's text, not the view's.
    markLines(lines) {
      const report = $("report");
      const parts = [...report.childNodes];
      for (const n of lines) {
        if (2 * n + 1 >= parts.length) continue;
        const mark = document.createElement("mark");
        mark.className = "changed";
        parts[2 * n].before(mark);
        mark.append(parts[2 * n], parts[2 * n + 1]);
      }
    },
    // The ruler holds the names of the columns on a circuit's first line
    // ({head, rest, list}: report_view.ruler's); "What the columns are"
    // lists them all.
    showRuler({ head, rest, list }) {
      const piece = (p) => typeof p === "string" ? p : Object.assign(document.createElement("span"), { textContent: p.label, title: p.title });
      const ruler = $("ruler");
      ruler.textContent = "";
      ruler.append(Object.assign(document.createElement("span"), { className: "circuit" }), ...rest.map(piece));
      ruler.firstChild.append(...head.map(piece));
      $("column-list").replaceChildren(...list.map((text) => Object.assign(document.createElement("li"), { textContent: text })));
    },
    // The rest of a run shown: {codes: the printer codes' note shown,
    // messages (text), exit, printer and hint (text or null), report: there
    // is a report to save, title: the print's title}.
    showRun(r) {
      $("changed").hidden = true;
      $("codes-note").hidden = !r.codes;
      $("messages").hidden = r.messages.length === 0;
      showLines($("messages"), r.messages);
      $("exit-status").textContent = r.exit;
      $("run-details").hidden = false;
      shownOrHidden("printer-note", r.printer);
      shownOrHidden("pick-hint", r.hint);
      for (const id of REPORT_BUTTONS) $(id).disabled = !r.report;
      $("copied").textContent = "";
      $("print-title").textContent = r.title;
    },
    // On a narrow screen the report, or the first message, may be far
    // above: Run and the status are brought to the top, the report below.
    bringIntoView(report) {
      const top = $("status").getBoundingClientRect().top;
      const below = report ? $("report-box").getBoundingClientRect().top : top;
      if (top < 0 || below > innerHeight - 40) $("run-bar").scrollIntoView({ block: "start" });
    },
    showCopied(text) {
      $("copied").textContent = text;
    },
    bindPickAgain(handler) {
      $("pick-again").addEventListener("click", handler);
    },
    bindSaveReport(handler) {
      $("save-report").addEventListener("click", handler);
    },
    bindSavePrn(handler) {
      $("save-prn").addEventListener("click", handler);
    },
    bindCopy(handler) {
      $("copy-report").addEventListener("click", handler);
    },
    bindPrint() {
      $("print").addEventListener("click", () => window.print());
    },
  };
}

module.exports = { create };
