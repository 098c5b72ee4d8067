// The page's words on screen in the chosen language: the markup's own
// words (each element's data-w key, and data-w-label for its aria-label),
// the words the style shows after an element (data-w-content, as its
// --w-content), the language list (each language named in itself) and
// <html lang>.
// Words between <code> and </code> in an entry are shown as code.
"use strict";

const { $ } = require("./dom.js");
const words = require("./words.js");

// The pieces of an entry as nodes: text, and <code> elements.
function pieces(text) {
  return text.split(/<code>(.*?)<\/code>/).map((s, i) =>
    i % 2 ? Object.assign(document.createElement("code"), { textContent: s }) : document.createTextNode(s));
}

// The words an element shows, as an entry: its text, with its <code>
// children marked.
const entry = (e) => [...e.childNodes].map((n) => n.nodeName === "CODE" ? "<code>" + n.textContent + "</code>" : n.textContent)
  .join("").replace(/\s+/g, " ").trim();

function create() {
  // The markup's words are its English.
  const markup = {};
  for (const e of document.querySelectorAll("[data-w]")) markup[e.dataset.w] = entry(e);
  for (const e of document.querySelectorAll("[data-w-label]")) markup[e.dataset.wLabel] = e.getAttribute("aria-label");
  words.learn(markup);
  const select = $("language");
  for (const l of words.LANGUAGES) {
    const option = new Option(l.name, l.code);
    option.lang = l.code;
    select.add(option);
  }
  return {
    // Every word of the markup in the current language.
    showWords() {
      document.documentElement.lang = words.spoken();
      select.value = words.spoken();
      for (const e of document.querySelectorAll("[data-w]")) e.replaceChildren(...pieces(words.t(e.dataset.w)));
      for (const e of document.querySelectorAll("[data-w-label]")) e.setAttribute("aria-label", words.t(e.dataset.wLabel));
      for (const e of document.querySelectorAll("[data-w-content]")) e.style.setProperty("--w-content", JSON.stringify(words.t(e.dataset.wContent)));
    },
    // handler(code): a language chosen from the list.
    bindLanguage(handler) {
      select.addEventListener("change", () => handler(select.value));
    },
  };
}

module.exports = { create };
