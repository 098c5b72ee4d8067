// The lap diary on screen: what changed since the last Run, beside the
// report; the diary of the picked folder (each lap's line and words, the
// improved laps first, the season's sum run by run); the store's words;
// Save, Load and Forget with its question. Every element lookup of the
// diary is here.
"use strict";

const chart = require("./diary_chart.js");
const { $, item, takeFiles } = require("./dom.js");
const LINE_WIDTH = 120;  // a lap's line, in CSS pixels
const LINE_HEIGHT = 24;

const cell = (tag, text) => Object.assign(document.createElement(tag), { textContent: text });

// The diary's section, after the comparison's.
const SECTION = [
  '<section id="diary-section" aria-labelledby="diary-heading">',
  '<h2 id="diary-heading">Lap diary</h2>',
  '<p id="diary-storage" hidden></p>',
  '<p><span id="diary-status" role="status">No run kept yet.</span>',
  '<span class="hint">It stays in this browser; nothing leaves the computer.</span></p>',
  '<div id="diary-laps" hidden>',
  '<details id="diary-history"><summary>Each lap\'s history and the season\'s sum</summary>',
  '<div id="diary-box" tabindex="0" role="region" aria-label="Each lap\'s history"><table id="diary-table">',
  '<thead><tr><th scope="col">Circuit</th><th scope="col">Its times, run by run</th><th scope="col">Now</th></tr></thead>',
  '<tbody id="diary-rows"></tbody></table></div>',
  '<p id="diary-sums-summary"></p><ol id="diary-sum-list" reversed tabindex="0" aria-label="The season\'s sum, run by run"></ol></details>',
  '</div>',
  '<p><button id="diary-save">Save the diary</button>',
  '<input type="file" id="diary-load" class="picker" accept=".json,application/json">',
  '<label for="diary-load" class="pick">Load a diary</label>',
  '<button id="diary-forget">Forget this diary</button></p>',
  '<p id="diary-confirm" hidden><span id="diary-confirm-text"></span>',
  '<button id="diary-forget-yes">Forget</button> <button id="diary-forget-no">Keep it</button></p>',
  '<p id="diary-said" role="status"></p>',
  '</section>',
].join("\n");

function create() {
  $("compare-section").insertAdjacentHTML("afterend", SECTION);
  return {
    // since: the day of the last kept run, or null for the folder's first;
    // lines: the changes' words, or null to show none.
    showChanges(since, lines) {
      $("changes").hidden = lines === null;
      if (lines === null) return;
      $("changes-said").textContent = since === null ? "The diary's first run of this folder." :
        lines.length === 0 ? "Nothing changed since the last Run (" + since + ")." : "Since the last Run (" + since + "):";
      $("change-list").replaceChildren(...(lines || []).map((t) => item(t)));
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
        row.append(cell("th", l.name), line, cell("td", l.words));
        row.firstChild.scope = "row";
        return row;
      }));
      $("diary-sums-summary").textContent = d.sums.length ? "The season's sum: " + d.sums[0] : "";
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
