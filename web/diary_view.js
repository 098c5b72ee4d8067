// The lap diary on screen: what changed since the last Run, beside the
// report; the diary of the picked folder (each lap's line and words, the
// improved laps first, the season's sum run by run); the store's words;
// Save, Load and Forget with its question. Every element lookup of the
// diary is here.
"use strict";

const chart = require("./diary_chart.js");
const { $, item, takeFiles } = require("./dom.js");
const { t } = require("./words.js");
const LINE_WIDTH = 120;  // a lap's line, in CSS pixels
const LINE_HEIGHT = 24;

const cell = (tag, text) => Object.assign(document.createElement(tag), { textContent: text });

// The table's heads, in the page's language (the table scrolls sideways
// in its own box, as the league's does).
function showHeads() {
  ["diary.circuit", "diary.times", "diary.now"].forEach((key, i) => { $("diary-head").children[i].textContent = t(key); });
}

function create() {
  $("diary-status").textContent = t("diary.none");
  showHeads();
  return {
    // No run kept yet, said in the page's language.
    showNone() {
      $("diary-status").textContent = t("diary.none");
      showHeads();
    },
    // since: the day of the last kept run, or null for the folder's first;
    // lines: the changes' words, or null to show none.
    showChanges(since, lines) {
      $("changes").hidden = lines === null;
      if (lines === null) return;
      $("changes-said").textContent = since === null ? t("diary.first") :
        t(lines.length === 0 ? "diary.unchanged" : "diary.since", { since });
      $("change-list").replaceChildren(...(lines || []).map((t) => item(t)));
    },
    // folder: the folder's words; d: diary_words.shown's.
    showDiary(folder, d) {
      showHeads();
      $("diary-status").textContent = d.runs === 0 ? t("diary.noRun", { folder }) : t("diary.kept", { n: d.runs, folder });
      $("diary-laps").hidden = d.runs === 0;
      $("diary-rows").replaceChildren(...d.laps.map((l) => {
        const row = document.createElement("tr");
        if (l.improved) row.className = "improved";
        const line = document.createElement("td");
        line.innerHTML = chart.svg(l.times, l.name + ": " + l.words, LINE_WIDTH, LINE_HEIGHT);
        row.append(cell("th", l.name), line, cell("td", l.words));
        row.firstChild.scope = "row";
        return row;
      }));
      $("diary-sums-summary").textContent = d.sums.length ? t("diary.sum", { sum: d.sums[0] }) : "";
      $("diary-sum-list").replaceChildren(...d.sums.map((t) => item(t)));
    },
    showStorage(words) {
      $("diary-storage").textContent = words;
      $("diary-storage").hidden = false;
    },
    showSaid(words) {
      $("diary-confirm").hidden = true;
      $("diary-said").textContent = words;
    },
    askForget(question) {
      $("diary-confirm-text").textContent = question;
      $("diary-confirm").hidden = false;
      $("diary-forget-no").focus();
    },
    bindSave(handler) {
      $("diary-save").addEventListener("click", handler);
    },
    bindLoad(handler) {
      $("diary-load").addEventListener("change", (e) => {
        const [file] = takeFiles(e.target);
        if (file) handler(file);
      });
    },
    bindForget(handler) {
      $("diary-forget").addEventListener("click", handler);
      $("diary-forget-no").addEventListener("click", () => {
        $("diary-confirm").hidden = true;
        $("diary-forget").focus();
      });
    },
    bindForgetSure(handler) {
      $("diary-forget-yes").addEventListener("click", () => {
        $("diary-confirm").hidden = true;
        handler();
      });
    },
  };
}

module.exports = { create };
