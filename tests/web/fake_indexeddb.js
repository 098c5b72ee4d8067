// A small IndexedDB in memory for the diary store's tests under node: the
// calls web/diary_store.js makes (open with an upgrade, transactions over
// one object store with put, getAll, delete and a cursor over a key range),
// the keys' order (numbers before strings before arrays), values copied in
// and out, and transactions as the browser runs them: those of every
// connection to a database one after another, each request in a task of
// its own, a transaction's writes seen by others only once it commits, and
// none of them when it aborts. A quota of records makes a commit fail as a
// full store does; `refuse` makes open fail as a browser that refuses
// storage does.
"use strict";

function kindOf(k) {
  if (typeof k === "number") return 0;
  if (typeof k === "string") return 1;
  if (Array.isArray(k)) return 2;
  throw Object.assign(new Error("not a key"), { name: "DataError" });
}

function compare(a, b) {
  const ka = kindOf(a);
  const kb = kindOf(b);
  if (ka !== kb) return ka - kb;
  if (ka < 2) return a < b ? -1 : a > b ? 1 : 0;
  for (let i = 0; i < Math.min(a.length, b.length); ++i) {
    const c = compare(a[i], b[i]);
    if (c) return c;
  }
  return a.length - b.length;
}

const IDBKeyRange = {
  bound: (lower, upper) => ({ lower, upper, includes: (k) => compare(lower, k) <= 0 && compare(k, upper) <= 0 }),
};

const later = (f) => setImmediate(f);
const domError = (name) => Object.assign(new Error(name), { name });

// A database's records, by store: sorted [key, value] pairs.
function sortedPut(rows, key, value) {
  const i = rows.findIndex(([k]) => compare(k, key) >= 0);
  if (i === -1) rows.push([key, value]);
  else if (compare(rows[i][0], key) === 0) rows[i] = [key, value];
  else rows.splice(i, 0, [key, value]);
}

function create({ quota = Infinity, refuse = null, throwOnOpen = null } = {}) {
  const databases = new Map();  // name -> {version, stores: Map(name -> {keyPath, rows})}
  const queue = [];             // transactions waiting, of every connection
  let running = null;
  const stats = { transactions: 0, commits: 0, aborts: 0 };

  function next() {
    if (running || queue.length === 0) return;
    running = queue.shift();
    later(running.start);
  }

  function transaction(data, names, mode) {
    const name = Array.isArray(names) ? names[0] : names;
    if (!data.stores.has(name)) throw domError("NotFoundError");
    const requests = [];
    let work = null;  // the store's rows, copied when the transaction starts
    let finished = false;
    const tx = { mode, error: null, oncomplete: null, onabort: null, onerror: null };
    const request = (run) => {
      if (finished) throw domError("TransactionInactiveError");
      const r = { result: undefined, error: null, onsuccess: null, onerror: null };
      requests.push(() => {
        try {
          r.result = run();
        } catch (e) {
          r.error = e;
          return abort(e);
        }
        if (r.onsuccess) {
          try {
            r.onsuccess({ target: r });
          } catch (e) {
            return abort(e);
          }
        }
        step();
      });
      return r;
    };
    const writable = () => {
      if (mode !== "readwrite") throw domError("ReadOnlyError");
    };
    const matching = (range) => work.filter(([k]) => !range || range.includes(k));
    tx.objectStore = () => ({
      put(value) {
        writable();
        const copy = structuredClone(value);
        return request(() => {
          sortedPut(work, copy[data.stores.get(name).keyPath], copy);
          return copy[data.stores.get(name).keyPath];
        });
      },
      getAll(range) {
        return request(() => matching(range).map(([, v]) => structuredClone(v)));
      },
      delete(range) {
        writable();
        return request(() => {
          work = work.filter(([k]) => !range.includes(k));
        });
      },
      openCursor(range, direction = "next") {
        return request(() => {
          const rows = matching(range);
          const row = direction === "prev" ? rows[rows.length - 1] : rows[0];
          return row ? { key: structuredClone(row[0]), value: structuredClone(row[1]) } : null;
        });
      },
    });
    function finish() {
      finished = true;
      running = null;
      next();
    }
    function abort(e) {
      if (finished) return;
      tx.error = e;
      stats.aborts += 1;
      finish();
      if (tx.onerror) tx.onerror({ target: tx });
      if (tx.onabort) tx.onabort({ target: tx });
    }
    function step() {
      if (finished) return;
      if (requests.length) return later(requests.shift());
      if (work.length > quota) return abort(domError("QuotaExceededError"));
      data.stores.get(name).rows = work;
      stats.commits += 1;
      finish();
      if (tx.oncomplete) tx.oncomplete({ target: tx });
    }
    tx.start = () => {
      work = data.stores.get(name).rows.slice();
      step();
    };
    stats.transactions += 1;
    queue.push(tx);
    later(next);
    return tx;
  }

  function connection(data) {
    const db = {
      closed: false,
      onversionchange: null,
      objectStoreNames: { contains: (name) => data.stores.has(name) },
      createObjectStore(name, { keyPath }) {
        data.stores.set(name, { keyPath, rows: [] });
      },
      transaction: (names, mode = "readonly") => {
        if (db.closed) throw domError("InvalidStateError");
        return transaction(data, names, mode);
      },
      close() {
        db.closed = true;
      },
    };
    return db;
  }

  const indexedDB = {
    open(name, version) {
      if (throwOnOpen) throw domError(throwOnOpen);
      const r = { result: null, error: null, onsuccess: null, onerror: null, onupgradeneeded: null, onblocked: null };
      later(() => {
        if (refuse) {
          r.error = domError(refuse);
          if (r.onerror) r.onerror({ target: r });
          return;
        }
        let data = databases.get(name);
        const fresh = !data;
        if (fresh) databases.set(name, (data = { version, stores: new Map() }));
        r.result = connection(data);
        if (fresh && r.onupgradeneeded) r.onupgradeneeded({ target: r });
        if (r.onsuccess) r.onsuccess({ target: r });
      });
      return r;
    },
  };

  return { indexedDB, IDBKeyRange, databases, stats, setQuota: (q) => { quota = q; } };
}

module.exports = { create, compare, IDBKeyRange };
