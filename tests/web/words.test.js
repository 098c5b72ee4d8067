// The page's words: every catalogue has the keys and placeholders of the
// English (the scripts' words and the markup's), every key a script looks
// up is there, the language the page starts in, the choice kept where the
// browser allows it, plurals and numbers in the language, and a word a
// catalogue lacks said in English.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const path = require("node:path");
const words = require("../../web/words.js");

const { markupWords } = require("./markup_words.js");

const WEB = path.join(__dirname, "../../web");
const english = () => ({ ...markupWords().out, ...require("../../web/words/en.js") });
const catalogues = () => fs.readdirSync(path.join(WEB, "words")).filter((f) => f.endsWith(".js") && f !== "en.js")
  .map((f) => ({ file: f, code: f.slice(0, -3), words: require(path.join(WEB, "words", f)) }));

test("each element of the markup marked with a key has its English words", () => {
  const { out, keys } = markupWords();
  assert.ok(keys.length > 50, "the markup's keys are found");
  for (const key of keys) assert.ok(typeof out[key] === "string" && out[key] !== "", key);
  // A key both the markup and the scripts say has one English.
  const scripts = require("../../web/words/en.js");
  for (const key of Object.keys(out)) if (Object.hasOwn(scripts, key)) assert.strictEqual(out[key], scripts[key], key);
});

test("every catalogue has the English keys, no other, with the same placeholders", () => {
  const en = english();
  const all = catalogues();
  // One file a language the page lists, none of a language it does not.
  assert.deepStrictEqual(all.map((c) => c.code).sort(), words.LANGUAGES.map((l) => l.code).filter((c) => c !== "en").sort());
  assert.ok(all.length >= 6);
  for (const c of all) {
    assert.deepStrictEqual(Object.keys(c.words).filter((k) => !Object.hasOwn(en, k)), [], c.file + ": keys English lacks");
    assert.deepStrictEqual(Object.keys(en).filter((k) => !Object.hasOwn(c.words, k)), [], c.file + ": keys missing");
    for (const key of Object.keys(en)) {
      assert.deepStrictEqual(words.placeholders(c.words[key]), words.placeholders(en[key]), c.file + ": " + key);
      assert.strictEqual(typeof c.words[key], typeof en[key], c.file + ": " + key + " plural or not as in English");
      assert.strictEqual((c.words[key].other ?? c.words[key]).includes("<code>"), (en[key].other ?? en[key]).includes("<code>"),
        c.file + ": " + key + " code as in English");
    }
  }
});

test("a plural entry has its language's forms and no others", () => {
  for (const c of [{ code: "en", words: english() }, ...catalogues()]) {
    const forms = new Intl.PluralRules(c.code).resolvedOptions().pluralCategories;
    for (const [key, entry] of Object.entries(c.words)) {
      if (typeof entry !== "object") continue;
      assert.ok(Object.hasOwn(entry, "other"), c.code + ": " + key);
      for (const form of Object.keys(entry)) assert.ok(forms.includes(form), c.code + ": " + key + " " + form);
    }
  }
});

test("every key a script looks up is in the English catalogue", () => {
  const en = english();
  let seen = 0;
  for (const file of fs.readdirSync(WEB).filter((f) => f.endsWith(".js"))) {
    const source = fs.readFileSync(path.join(WEB, file), "utf8");
    for (const m of source.matchAll(/\bt\(\s*"([^"]+)"/g)) {
      ++seen;
      assert.ok(Object.hasOwn(en, m[1]), file + ": " + m[1]);
    }
    // The keys chosen among, as "a" ? "b" : "c" in a lookup.
    for (const m of source.matchAll(/\bt\(([^()]*\?[^()]*)[,)]/g)) {
      for (const k of m[1].matchAll(/"([a-z]+\.[A-Za-z]+)"/g)) assert.ok(Object.hasOwn(en, k[1]), file + ": " + k[1]);
    }
  }
  assert.ok(seen > 40, "the scripts' lookups are found");
});

test("the language the page starts in", () => {
  const cases = [
    [null, ["de-AT", "en"], "de"],
    [null, ["pt-BR"], "pt-BR"],
    [null, ["pt"], "pt-BR"],
    [null, ["PT-pt"], "pt-BR"],
    [null, ["fr-CA", "de"], "fr"],
    [null, ["ja", "pl", "zh-CN"], "en"],
    [null, ["ja", "nl-BE"], "nl"],
    [null, [], "en"],
    [null, undefined, "en"],
    ["it", ["de"], "it"],
    ["xx", ["es-MX"], "es"],
  ];
  for (const [kept, wanted, want] of cases) assert.strictEqual(words.startIn(kept, wanted), want, JSON.stringify([kept, wanted]));
});

test("the choice is kept where the browser allows, and a refusal loses only the keeping", () => {
  const store = new Map();
  const storage = () => ({ getItem: (k) => store.get(k) ?? null, setItem: (k, v) => store.set(k, v) });
  assert.strictEqual(words.kept(storage), null);
  words.keep(storage, "fr");
  assert.strictEqual(words.kept(storage), "fr");
  const refused = () => { throw new DOMException("The operation is insecure.", "SecurityError"); };
  assert.strictEqual(words.kept(refused), null);
  assert.doesNotThrow(() => words.keep(refused, "de"));
  const full = () => ({ getItem: () => null, setItem: () => { throw new DOMException("full", "QuotaExceededError"); } });
  assert.doesNotThrow(() => words.keep(full, "de"));
});

test("plurals and numbers as the language writes them; values put in where the language places them", (t) => {
  t.after(() => words.use("en"));
  const cases = [
    ["en", "files.count", { n: 1 }, "1 file picked."],
    ["en", "files.count", { n: 1442 }, "1,442 files picked."],
    ["de", "files.count", { n: 1 }, "1 Datei gewählt."],
    ["de", "files.count", { n: 1442 }, "1.442 Dateien gewählt."],
    ["fr", "files.count", { n: 0 }, "0 fichier choisi."],
    ["fr", "files.count", { n: 2 }, "2 fichiers choisis."],
    ["pt-BR", "files.count", { n: 2000 }, "2.000 arquivos escolhidos."],
    ["de", "cheat.notFaster", { time: "1:22.000", slot: "Monte Carlo Q", old: "1:21.000" },
      "nichts geändert \u2014 1:22.000 ist nicht schneller als 1:21.000 von Monte Carlo Q"],
    ["en", "cheat.notFaster", { time: "1:22.000", slot: "Monte Carlo Q", old: "1:21.000" },
      "changed nothing \u2014 1:22.000 is not faster than Monte Carlo Q's 1:21.000"],
    // Text stays as given, numbers in it too.
    ["de", "status.printerNamed", { name: "1234" }, "Kein Bericht: kein Drucker heißt 1234."],
  ];
  for (const [code, key, params, want] of cases) {
    assert.strictEqual(words.use(code), code);
    assert.strictEqual(words.t(key, params), want, code + " " + key);
  }
});

test("a word a catalogue lacks is said in English, never by its key", (t) => {
  const de = words.LANGUAGES.find((l) => l.code === "de").words;
  const kept = de["status.ready"];
  t.after(() => { de["status.ready"] = kept; words.use("en"); });
  delete de["status.ready"];
  words.use("de");
  assert.strictEqual(words.t("status.ready"), "Report ready.");
  assert.strictEqual(words.t("status.noRecords"), "Kein Bericht: keine Rundenrekord-Datei konnte gelesen werden.");
  assert.strictEqual(words.t("no.such.key"), "");
});

test("a language the page does not have is English", () => {
  assert.strictEqual(words.use("ja"), "en");
  assert.strictEqual(words.t("status.ready"), "Report ready.");
});

test("the page's own dates as the language writes them", (t) => {
  t.after(() => words.use("en"));
  const day = new Date(2027, 0, 3, 23, 59);
  const cases = [["en", "January 3, 2027"], ["de", "3. Januar 2027"], ["fr", "3 janvier 2027"], ["pt-BR", "3 de janeiro de 2027"],
    ["nl", "3 januari 2027"]];
  for (const [code, want] of cases) {
    words.use(code);
    assert.strictEqual(words.date(day), want, code);
  }
});
