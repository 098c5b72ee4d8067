// The folder picked last by its handle (the folder button's, where the
// browser lends one), kept in this browser's IndexedDB so that the next
// visit can offer it again. Where the browser keeps nothing, nothing is
// kept and nothing is said: the folder is picked again. The browser's
// objects are handed in, so that the tests hand in their own.
"use strict";

const NAME = "tavrin-folder";
const STORE = "folders";
const LAST = "last";

function opened(indexedDB) {
  return new Promise((resolve, reject) => {
    const r = indexedDB.open(NAME, 1);
    r.onupgradeneeded = () => r.result.createObjectStore(STORE, { keyPath: "key" });
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
    r.onblocked = () => reject(null);
  });
}

// One transaction: body(store, done) makes its requests and says its
// result; the promise holds it once the transaction has committed.
function transaction(db, mode, body) {
  return new Promise((resolve, reject) => {
    const tx = db.transaction(STORE, mode);
    let out = null;
    body(tx.objectStore(STORE), (v) => { out = v; });
    tx.oncomplete = () => resolve(out);
    tx.onabort = () => reject(tx.error);
  });
}

// browser(): {indexedDB}, whose getter may throw where the browser
// refuses storage. Returns {keep(handle): whether it was kept, kept(): the
// handle kept, or null}.
function create(browser) {
  const db = Promise.resolve().then(() => opened(browser().indexedDB));
  db.catch(() => {});
  return {
    keep: (handle) => db.then((d) => transaction(d, "readwrite", (s, done) => {
      s.put({ key: LAST, handle });
      done(true);
    })).catch(() => false),
    kept: () => db.then((d) => transaction(d, "readonly", (s, done) => {
      s.getAll().onsuccess = (e) => done(e.target.result.length ? e.target.result[0].handle : null);
    })).catch(() => null),
  };
}

module.exports = { NAME, create };
