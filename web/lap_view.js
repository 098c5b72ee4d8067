// Add a lap's form on screen: opened and closed by its button (Escape
// closes it), its fields, what it says, and its "Add anyway".
"use strict";

const { $ } = require("./dom.js");

function create() {
  const form = $("lap-form");
  // What the form says: text, or a function that words it in the page's
  // language of the moment.
  let said = "";
  const open = (shown) => {
    form.hidden = !shown;
    $("add-lap").setAttribute("aria-expanded", String(shown));
  };
  $("add-lap").addEventListener("click", () => {
    open(form.hidden);
    if (!form.hidden) $("lap-circuit").focus();
  });
  form.addEventListener("keydown", (e) => {
    if (e.key !== "Escape") return;
    e.preventDefault();
    open(false);
    $("add-lap").focus();
  });
  return {
    // The lap as typed: {circuit, kind, time, holder, team}.
    lap: () => ({ circuit: $("lap-circuit").value, kind: $("lap-kind").value,
      time: $("lap-time").value.trim(), holder: $("lap-holder").value, team: $("lap-team").value }),
    // circuits: [{text, value}].
    showCircuits(circuits) {
      for (const c of circuits) $("lap-circuit").add(new Option(c.text, c.value));
    },
    say(words) {
      said = words;
      $("lap-said").textContent = typeof said === "function" ? said() : said;
    },
    // What the form said, in a language chosen since.
    showWords() {
      $("lap-said").textContent = typeof said === "function" ? said() : said;
    },
    showAnyway(shown) {
      $("lap-anyway").hidden = !shown;
    },
    // handler(anyway): Add (false), or Add anyway (true).
    bindAdd(handler) {
      form.addEventListener("submit", (e) => {
        e.preventDefault();
        handler(false);
      });
      $("lap-anyway").addEventListener("click", () => handler(true));
    },
    // A field of the lap changed.
    bindChange(handler) {
      form.addEventListener("input", handler);
    },
  };
}

module.exports = { create };
