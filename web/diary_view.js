// The lap diary on screen: what changed since the last Run, beside the
// report; the diary of the picked folder (each lap's line and words, the
// improved laps first, the season's sum run by run); the store's words;
// Save, Load and Forget with its question. Every element lookup of the
// diary is here.
"use strict";

const chart = require("./diary_chart.js");

const $ = (id) => document.getElementById(id);
const LINE_WIDTH = 120;  // a lap's line, in CSS pixels
const LINE_HEIGHT = 24;

const element = (tag, text, className) => Object.assign(document.createElement(tag), { textContent: text, className: className || "" });

function create() {
  // Each lap's history is open where the screen has room for it, and
  // folds when the window narrows to a phone's.
  const wide = matchMedia("(min-width: 40rem)");
  const follow = () => { $("diary-history").open = wide.matches; };
  follow();
  wide.addEventListener("change", follow);
  return {
    // since: the day of the last kept run, or null for the folder's first;
    // lines: the changes' words, or null to show none.
    showChanges(since, lines) {
      $("changes").hidden = lines === null;
      if (lines === null) return;
      $("changes-said").textContent = since === null ? "The diary's first run of this folder." :
        lines.length === 0 ? "Nothing changed since the last Run (" + since + ")." : "Since the last Run (" + since + "):";
      $("change-list").replaceChildren(...(lines || []).map((t) => element("li", t)));
    },
    // folder: the folder's words; d: diary_words.shown's.
    showDiary(folder, d) {
      $("diary-status").textContent = d.runs === 0 ? "No run of " + folder + " is kept." :
        (d.runs === 1 ? "1 run" : d.runs + " runs") + " of " + folder + " kept.";
      $("diary-laps").hidden = d.runs === 0;
      $("diary-rows").replaceChildren(...d.laps.map((l) => {
        const row = document.createElement("tr");
        if (l.improved) row.className = "improved";
        const line = document.createElement("td");
        line.innerHTML = chart.svg(l.times, l.name + ": " + l.words, LINE_WIDTH, LINE_HEIGHT);
        row.append(element("th", l.name), line, element("td", l.words));
        row.firstChild.scope = "row";
        return row;
      }));
      $("diary-sums-summary").textContent = d.sums.length ? "The season's sum: " + d.sums[0] : "";
      $("diary-sum-list").replaceChildren(...d.sums.map((t) => element("li", t)));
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
        const file = e.target.files[0];
        e.target.value = "";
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
