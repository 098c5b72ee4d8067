// The markup's own English words as the page learns them
// (web/words_view.js): an element's text, its <code> children kept as
// such, by its data-w key; an aria-label by its data-w-label key. keys:
// every key the markup names, in order.
"use strict";
const fs = require("node:fs");
const path = require("node:path");

const text = (s) => s.replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&quot;/g, "\"").replace(/&amp;/g, "&")
  .replace(/\s+/g, " ").trim();

function markupWords() {
  const page = fs.readFileSync(path.join(__dirname, "../../web/tavrin.html.in"), "utf8");
  const out = {};
  for (const m of page.matchAll(/<(\w+)[^>]*\sdata-w="([^"]+)"[^>]*>((?:[^<]|<\/?code>)*)<\/\1>/g)) out[m[2]] = text(m[3]);
  for (const m of page.matchAll(/<\w+[^>]*\saria-label="([^"]+)"[^>]*\sdata-w-label="([^"]+)"/g)) out[m[2]] = text(m[1]);
  return { out, keys: [...page.matchAll(/\sdata-w(?:-label)?="([^"]+)"/g)].map((m) => m[1]) };
}

module.exports = { markupWords };
