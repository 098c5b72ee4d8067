// The page's own words in the player's language: each a key of the
// catalogues in web/words/ (one per language, English the one every other
// is checked against), looked up with named placeholders ({name}), a plural
// chosen by the language's rules, numbers written as the language writes
// them. The language is the one chosen on the page and kept in this
// browser, else the first of the browser's languages the page has, else
// English. A word a catalogue lacks is said in English.
"use strict";

// English: the scripts' words, and the markup's, which the page learns
// from the markup itself (learn).
const ENGLISH = { ...require("./words/en.js") };
// The languages, each named in itself, in the order the page lists them.
const LANGUAGES = [
  { code: "de", name: "Deutsch", words: require("./words/de.js") },
  { code: "en", name: "English", words: ENGLISH },
  { code: "es", name: "Espa\u00f1ol", words: require("./words/es.js") },
  { code: "fr", name: "Fran\u00e7ais", words: require("./words/fr.js") },
  { code: "it", name: "Italiano", words: require("./words/it.js") },
  { code: "nl", name: "Nederlands", words: require("./words/nl.js") },
  { code: "pt-BR", name: "Portugu\u00eas (Brasil)", words: require("./words/pt-BR.js") },
];
const english = () => LANGUAGES.find((l) => l.code === "en");
const KEPT = "tavrin.language";  // the choice's name in localStorage

let current = english();
// Formatters made once per language (plurals, numbers, dates): the first of them loads the
// browser's locale data, which the page does once it is shown (warm), not
// in the first run's time (the benchmark's row "pick of the example
// season to its report on screen"; doc/choices.md).
let made = null;
function formats() {
  if (!made || made.code !== current.code) {
    made = { code: current.code, plural: new Intl.PluralRules(current.code), number: new Intl.NumberFormat(current.code),
      fullDate: new Intl.DateTimeFormat(current.code, { dateStyle: "long" }),
      shortDate: new Intl.DateTimeFormat(current.code, { day: "numeric", month: "short", year: "numeric" }) };
  }
  return made;
}

const warm = () => void formats();

// The language of `code` the page has: the same tag ("pt-BR"), else the
// same language ("pt", "pt-PT" -> pt-BR; "de-AT" -> de), else null.
function language(code) {
  const c = String(code).toLowerCase();
  return LANGUAGES.find((l) => l.code.toLowerCase() === c) ||
    LANGUAGES.find((l) => l.code.split("-")[0].toLowerCase() === c.split("-")[0]) || null;
}

// The language to start in: the kept choice, else the first of the
// browser's languages (`wanted`, navigator.languages) the page has, else
// English.
function startIn(kept, wanted) {
  const chosen = kept ? LANGUAGES.find((l) => l.code === kept) : null;
  if (chosen) return chosen.code;
  for (const w of wanted || []) {
    const l = language(w);
    if (l) return l.code;
  }
  return "en";
}

// The choice kept in storage() (the browser's localStorage), or null where
// the browser refuses it: some refuse a page opened from file:// even the
// look at localStorage.
function kept(storage) {
  try {
    return storage().getItem(KEPT);
  } catch {
    return null;
  }
}
function keep(storage, code) {
  try {
    storage().setItem(KEPT, code);
  } catch {
    // The choice then lasts for this visit only.
  }
}

// Speaks `code` (one of LANGUAGES) from now on.
function use(code) {
  current = LANGUAGES.find((l) => l.code === code) || english();
  return current.code;
}
const spoken = () => current.code;

// The markup's own English words ({key: text}), the English of the keys
// the scripts do not say.
function learn(entries) {
  for (const [key, text] of Object.entries(entries)) if (!Object.hasOwn(ENGLISH, key)) ENGLISH[key] = text;
}

// A value in the current language's way: a number with its digit groups,
// text as it is.
function shown(v) {
  return typeof v === "number" ? formats().number.format(v) : String(v);
}

// A day the page writes itself (a Date, in this computer's time zone), as
// the current language writes a date in full: "January 3, 2027".
function date(d) {
  return formats().fullDate.format(d);
}

// The words of `key` with `params` in place of their {names}. An entry of
// plural forms ({one, other, ...}) is chosen by params.n.
function t(key, params = {}) {
  let entry = Object.hasOwn(current.words, key) ? current.words[key] : ENGLISH[key];
  if (entry === undefined) return "";
  if (typeof entry === "object") {
    const form = formats().plural.select(params.n);
    entry = entry[form] ?? entry.other;
  }
  return entry.replace(/\{(\w+)\}/g, (all, name) => Object.hasOwn(params, name) ? shown(params[name]) : all);
}

// The day of `time` (ms since 1970, in the browser's own time zone) in
// the current language: its day, month and year as the language writes
// them, in the order its "diary.day" entry puts them.
function day(time) {
  const parts = {};
  for (const p of formats().shortDate.formatToParts(new Date(time))) parts[p.type] = p.value;
  return t("diary.day", { day: parts.day, month: parts.month, year: parts.year });
}

// The placeholders of an entry (each plural form's together), sorted.
function placeholders(entry) {
  const texts = typeof entry === "object" ? Object.values(entry) : [entry];
  return [...new Set(texts.flatMap((s) => [...s.matchAll(/\{(\w+)\}/g)].map((m) => m[1])))].sort();
}

module.exports = { LANGUAGES, ENGLISH, learn, t, day, use, spoken, shown, date, warm, language, startIn, kept, keep, placeholders };
