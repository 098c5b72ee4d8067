// The catalogues of the page's words as the page carries them: each
// language's but English's as its entries' values alone, in the order of
// one list of keys that the page holds once (words/keys.js), since the
// keys, written again in every catalogue, compress poorly so far apart.
// The page's words.js reads them as it reads the sources: each catalogue
// is an object of the same entries.
//   node web/catalogues.js DIR NAME...   (DIR/0.js, DIR/1.js, ... the
//   scripts NAME... as the page carries them; the catalogues among them
//   rewritten in place, the list of keys written to DIR/keys.js)
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const vm = require("node:vm");

const CATALOGUE = /^words\/(?!en\.js$)[A-Za-z-]+\.js$/;

// The entries of the catalogue script `text`.
function entriesOf(text) {
  const module = { exports: {} };
  vm.runInNewContext(text, { module });
  return module.exports;
}

// The keys of `catalogues` (each {key: entry}) in the order they first
// come, and each catalogue's script of its values alone.
function written(catalogues) {
  const keys = [...new Set(catalogues.flatMap((c) => Object.keys(c)))];
  const scripts = catalogues.map((c) => "\"use strict\";module.exports=require(\"./words/keys.js\")(" +
    JSON.stringify(keys.map((k) => (Object.hasOwn(c, k) ? c[k] : null))) + ");");
  const list = "\"use strict\";const keys=" + JSON.stringify(keys) +
    ";module.exports=(values)=>{const entries={};keys.forEach((k,i)=>{if(values[i]!==null)entries[k]=values[i];});return entries;};";
  return { keys, list, scripts };
}

if (require.main === module) {
  const [dir, ...names] = process.argv.slice(2);
  const at = names.map((n, i) => [n, i]).filter(([n]) => CATALOGUE.test(n)).map(([, i]) => path.join(dir, i + ".js"));
  if (at.length) {
    const { list, scripts } = written(at.map((file) => entriesOf(fs.readFileSync(file, "utf8"))));
    at.forEach((file, i) => fs.writeFileSync(file, scripts[i]));
    fs.writeFileSync(path.join(dir, "keys.js"), list);
  }
}

module.exports = { CATALOGUE, entriesOf, written };
