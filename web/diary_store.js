// Where the lap diary is kept: this browser's IndexedDB, in a database
// named for tavrin and the diary's format, one record per run keyed by
// its content (web/diary.js), and the handle of the folder picked last.
// Each change is one transaction, so two tabs
// adding at once lose nothing and double nothing: the second sees the
// first's run as the last kept. Where the browser refuses the store, or
// it is full, the words say so; a store in memory keeps the diary for the
// visit. The browser's objects are handed in (indexedDB, IDBKeyRange), so
// that the tests hand in their own.
"use strict";

const { t } = require("./words.js");

const diary = require("./diary.js");

const NAME = "tavrin-diary-" + diary.FORMAT;
const RUNS = "runs";
const FOLDERS = "folders";  // the folder picked last, by its handle, under LAST
const LAST = "last";

// What the page says of a store refused, and of one full, in the page's
// language.
const refused = () => t("diary.refused");
const full = () => t("diary.full");

// A store's failure, in the page's words.
class StoreError extends Error {}
const failure = (error) => new StoreError(error && error.name === "QuotaExceededError" ? full() : refused());

// The keys of one folder's runs, and of those up to `time`.
const folderRange = (R, folder) => R.bound([folder], [folder, []]);
const upTo = (R, folder, time) => R.bound([folder], [folder, time, []]);

// One transaction over the runs: body(store, done) issues its requests and
// calls done(result); the promise holds the result once the transaction
// has committed, or the failure's words.
function transaction(db, mode, body, name = RUNS) {
  return new Promise((resolve, reject) => {
    let tx;
    let result;
    try {
      tx = db.transaction(name, mode);
      body(tx.objectStore(name), (r) => { result = r; });
    } catch (e) {
      reject(failure(e));
      return;
    }
    tx.oncomplete = () => resolve(result);
    tx.onabort = () => reject(failure(tx.error));
  });
}

function kept(db, R) {
  return {
    kind: "kept",
    // Keeps `run` unless the last kept run of its folder holds its laps;
    // true when it was kept.
    add: (run) => transaction(db, "readwrite", (store, done) => {
      store.openCursor(upTo(R, run.folder, run.time), "prev").onsuccess = (e) => {
        const last = e.target.result;
        if (last && diary.sameLaps(last.value, run)) return done(false);
        store.put(diary.stored(run));
        done(true);
      };
    }),
    // Merges a loaded diary's runs in; the number of runs it added.
    load: (runs) => transaction(db, "readwrite", (store, done) => {
      store.getAll().onsuccess = (e) => {
        const had = new Set(e.target.result.map((r) => r.key.join("\n")));
        const added = diary.merge(e.target.result, runs).filter((r) => !had.has(r.key.join("\n")));
        for (const r of added) store.put(diary.stored(r));
        done(added.length);
      };
    }),
    // The runs of one folder, oldest first; every run for folder null.
    runs: (folder) => transaction(db, "readonly", (store, done) => {
      (folder === null ? store.getAll() : store.getAll(folderRange(R, folder))).onsuccess = (e) => done(e.target.result.map((r) => diary.withLaps(r)));
    }),
    forget: (folder) => transaction(db, "readwrite", (store, done) => {
      store.delete(folderRange(R, folder)).onsuccess = () => done(true);
    }),
    // The folder picked last, by its handle, for the next visit.
    keepFolder: (handle) => transaction(db, "readwrite", (store, done) => {
      store.put({ key: LAST, handle });
      done(true);
    }, FOLDERS),
    keptFolder: () => transaction(db, "readonly", (store, done) => {
      store.getAll().onsuccess = (e) => done(e.target.result.length ? e.target.result[0].handle : null);
    }, FOLDERS),
  };
}

// The diary for this visit only, with the same calls.
function memory() {
  let all = [];
  return {
    kind: "visit",
    add: async (run) => {
      if (!diary.adds(all, run)) return false;
      all = diary.merge(all, [run]);
      return true;
    },
    load: async (runs) => {
      const before = all.length;
      all = diary.merge(all, runs);
      return all.length - before;
    },
    runs: async (folder) => (folder === null ? all.slice() : diary.ofFolder(all, folder)),
    forget: async (folder) => {
      all = all.filter((r) => r.folder !== folder);
      return true;
    },
    keepFolder: async () => false,
    keptFolder: async () => null,
  };
}

// The folder picked last, kept for the next visit where the store can
// keep its handle; nothing is said where it cannot. opened: best()'s promise.
function folders(opened) {
  return {
    keep: (handle) => opened.then(({ store }) => store.keepFolder(handle)).catch(() => false),
    kept: () => opened.then(({ store }) => store.keptFolder()).catch(() => null),
  };
}

// The kept store, or a StoreError whose words say why there is none.
function open(indexedDB, IDBKeyRange) {
  return new Promise((resolve, reject) => {
    let request;
    try {
      request = indexedDB.open(NAME, 1);
    } catch (e) {
      reject(failure(e));
      return;
    }
    request.onupgradeneeded = () => {
      for (const name of [RUNS, FOLDERS]) {
        if (!request.result.objectStoreNames.contains(name)) request.result.createObjectStore(name, { keyPath: "key" });
      }
    };
    request.onsuccess = () => {
      const db = request.result;
      db.onversionchange = () => db.close();
      resolve(kept(db, IDBKeyRange));
    };
    request.onerror = () => reject(failure(request.error));
    request.onblocked = () => reject(failure(null));
  });
}

// The kept store where the browser gives one, else the visit's, with the
// words of why (null when kept). browser(): {indexedDB, IDBKeyRange}, the
// browser's (whose getters may throw where it refuses storage).
async function best(browser) {
  try {
    const { indexedDB, IDBKeyRange } = browser();
    if (!indexedDB || !IDBKeyRange) return { store: memory(), words: refused() };
    return { store: await open(indexedDB, IDBKeyRange), words: null };
  } catch (e) {
    return { store: memory(), words: e instanceof StoreError ? e.message : refused() };
  }
}

module.exports = { NAME, get REFUSED() { return refused(); }, get FULL() { return full(); }, StoreError, open, memory, best, folders };
