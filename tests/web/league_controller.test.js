// The league's flows with a made-up view and program: a saved season joins
// without a run, a folder's run joins by its folder's name, a pick with no
// lap records or picked twice or a ninth is said and not added, and the
// players' names and removal follow.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const controller = require("../../web/league_controller.js");
const league = require("../../web/league.js");
const shared = require("../../web/shared_season.js");
const { seconds } = require("./seconds.js");
const words = require("../../web/words.js");

const CIRCUITS = [{ number: 1, name: "Phoenix" }];
const K = { circuits: CIRCUITS, limits: { holder: 24, team: 14 }, columns: [], names: { records: "records", ini: "tavrin.ini" } };
const lap = (ms, holder) => ({ circuit: 1, kind: "Q", time_ms: ms, time: "t" + ms, speed: "1.0", holder, team: "T", date: null,
  setup: "10,12 20,30,40,50,60,70 A 05F" });
const season = (q, r) => ({ laps: [q, r && { ...r, kind: "R" }] });
const MINE = season(lap(1000, "Me"), lap(2000, "Me"));

// A view that keeps what it was shown, and hands the handlers back.
function fakeView() {
  const v = { status: [], players: [], shown: null, handlers: {} };
  for (const name of ["bindPick", "bindSort", "bindSave", "bindSaveSeason", "bindPicture", "bindPrint", "bindMyName"]) {
    v[name] = (h) => { v.handlers[name] = h; };
  }
  v.bindPlayers = (rename, remove) => { v.handlers.rename = rename; v.handlers.remove = remove; };
  v.showStatus = (t) => v.status.push(t);
  v.showPick = (p) => { v.pick = p; };
  v.showPlayers = (names) => { v.players = names; };
  v.showMyName = () => {};
  v.showLeague = (c) => { v.shown = c; };
  return v;
}

const file = (name, bytes, folder) => Object.assign(new File([bytes], name, { lastModified: 5 }),
  { webkitRelativePath: folder ? folder + "/" + name : "" });

function setUp(runs) {
  const view = fakeView();
  const model = league.create();
  const ran = [];
  controller.create({
    view, model, started: Promise.resolve(),
    run: async (files, argvOf) => {
      ran.push([[...files.keys()], argvOf(K)]);
      return runs(files);
    },
    readWhole: async (f) => ({ bytes: new Uint8Array(await f.arrayBuffer()) }),
    constants: () => K, seconds, mine: () => ({ season: MINE, waiting: false }),
  });
  return { view, model, ran };
}

const result = (theirs, err = "") => ({ outcomes: JSON.stringify({ lines: [], files: [], ended: theirs ? "report" : "no_records" }),
  err: new TextEncoder().encode(err), season: JSON.stringify(theirs) });

test("a season saved for a friend joins under its player's name with no run; a folder's run under its folder's", async () => {
  const { view, model, ran } = setUp(() => result(season(lap(900, "R"), null)));
  const saved = shared.write("S. Econd", season(lap(1500, "S"), lap(1900, "S")));
  await view.handlers.bindPick([file("any name.txt", saved)], false);
  assert.deepStrictEqual(ran, []);
  assert.deepStrictEqual(view.players, ["S. Econd"]);
  await view.handlers.bindPick([file("RECORDS", new Uint8Array(10), "R. Ival"), file("TAVRIN.INI", new Uint8Array(1), "R. Ival")], true);
  assert.deepStrictEqual(ran, [[["RECORDS", "TAVRIN.INI"], []]]);
  assert.deepStrictEqual(view.players, ["S. Econd", "R. Ival"]);
  assert.strictEqual(view.status.at(-1), "R. Ival joined the league (2 of 8 rivals). S. Econd leads 1 lap; R. Ival leads 1; you lead 0.");
  assert.deepStrictEqual(view.shown.rows.map((r) => r.cells.slice(0, 3)), [["01 Phoenix Q", "R. Ival", "-0.100"], ["01 Phoenix R", "S. Econd", "-0.100"]]);
  assert.strictEqual(model.rivals.length, 2);
});

test("a lone lap records file runs without tavrin.ini; one with no lap records is said and not added", async () => {
  const { view, ran } = setUp((files) => (files.has("none.rec") ? result(null, "tavrin: none.rec: bad\r\n") : result(season(lap(900, "R"), null))));
  await view.handlers.bindPick([file("friend.rec", new Uint8Array(1442))], false);
  assert.deepStrictEqual(ran[0], [["friend.rec"], ["-I", "-r", "friend.rec"]]);
  await view.handlers.bindPick([file("none.rec", new Uint8Array(3))], false);
  assert.deepStrictEqual(view.players, ["friend"]);
  assert.strictEqual(view.status.at(-1), "No lap records in none's pick: tavrin: none.rec: bad");
  assert.strictEqual(view.pick.messages, "tavrin: none.rec: bad\n");
});

test("the same pick twice, a ninth rival and a season edited by hand are said, and the league stays as it was", async () => {
  const { view, ran } = setUp(() => result(season(lap(900, "R"), null)));
  const one = file("friend.rec", new Uint8Array(1442));
  await view.handlers.bindPick([one], false);
  await view.handlers.bindPick([one], false);
  assert.strictEqual(view.status.at(-1), "That pick is in the league already, as friend; it is not added twice.");
  assert.strictEqual(ran.length, 1);
  // Two picks of the same files at once: the second is not run.
  const two = file("two.rec", new Uint8Array(1442));
  await Promise.all([view.handlers.bindPick([two], false), view.handlers.bindPick([two], false)]);
  assert.deepStrictEqual(view.players, ["friend", "two"]);
  for (let n = 3; n <= 8; ++n) await view.handlers.bindPick([file("f" + n + ".rec", new Uint8Array(1442))], false);
  assert.strictEqual(view.players.length, 8);
  const runsBefore = ran.length;
  await view.handlers.bindPick([file("f9.rec", new Uint8Array(1442))], false);
  assert.strictEqual(view.status.at(-1), "The league holds 8 rivals; remove one to add f9.");
  assert.strictEqual(ran.length, runsBefore);
  view.handlers.remove(0);
  assert.strictEqual(view.status.at(-1), "friend left the league.");
  const text = new TextDecoder().decode(shared.write("X", season(lap(1, "x"), lap(2, "x")))).replace('"time_ms":1,', '"time_ms":3,');
  await view.handlers.bindPick([file("edited.txt", new TextEncoder().encode(text))], false);
  assert.strictEqual(view.status.at(-1), "Not a season saved by tavrin: it was changed after it was saved (its check does not match it).");
  assert.strictEqual(view.players.length, 7);
  view.handlers.rename(0, "<b>");
  assert.strictEqual(view.status.at(-1), "Not renamed: a player's name holds no control characters and no < or >.");
  view.handlers.rename(0, "Deux");
  assert.strictEqual(view.players[0], "Deux");
  assert.strictEqual(view.shown.head[5].text, "Deux's holder");
});

test("no rival is called as the player is: a friend's season saved under the page's own name, a rename, my own name", async () => {
  const { view, model } = setUp(() => result(null));
  // A friend who never named themselves saved their season as "You".
  await view.handlers.bindPick([file("season for a friend.txt", shared.write(model.me, season(lap(900, "F"), lap(2000, "F"))))], false);
  assert.deepStrictEqual(view.players, ["You (2)"]);
  view.handlers.rename(0, "You");
  assert.strictEqual(view.status.at(-1), "Not renamed: You is your own name.");
  view.handlers.bindMyName("You (2)");
  assert.strictEqual(view.status.at(-1), "Not renamed: a rival is called You (2).");
  assert.strictEqual(model.me, "You");
  assert.strictEqual(view.shown.head[5].text, "You (2)'s holder");
});

test("a language chosen says the league again in it: the last status, the heads, the picture's name, the page's name for me", async (t) => {
  t.after(() => words.use("en"));
  const view = fakeView();
  let me = null;
  view.showMyName = (name) => { me = name; };
  const model = league.create();
  const flows = controller.create({
    view, model, started: Promise.resolve(), run: async () => result(null), readWhole: async (f) => ({ bytes: new Uint8Array(await f.arrayBuffer()) }),
    constants: () => K, seconds, mine: () => ({ season: MINE, waiting: false }),
  });
  assert.strictEqual(view.status.at(-1), "Pick other players' folders, lap records files or seasons saved for a friend to set their laps beside yours; each pick adds a player, up to 8.");
  await view.handlers.bindPick([file("s.txt", shared.write("S. Econd", season(lap(900, "S"), lap(2100, "S"))))], false);
  assert.strictEqual(view.status.at(-1), "S. Econd joined the league (1 of 8 rivals). You lead 1 lap; S. Econd leads 1.");
  words.use("de");
  flows.again();
  assert.strictEqual(view.status.at(-1), "S. Econd ist der Liga beigetreten (1 von 8 Rivalen). Du führst 1 Runde; S. Econd führt 1.");
  assert.strictEqual(me, "Du");
  assert.strictEqual(view.shown.title.replace(/^tavrin, [^:]*:/, ""), " Du gegen S. Econd");
  assert.deepStrictEqual(view.shown.head.map((h) => h.text).slice(0, 3), ["Strecke", "Führender", "Dein Abstand zum Führenden"]);
  assert.deepStrictEqual(view.shown.setups.head, ["Strecke", "Dein Setup", "Setup von S. Econd"]);
  assert.match(view.shown.chart, /aria-label="Dein Abstand zum Führenden je Strecke, links wo du zurückliegst, rechts wo du führst: Du führst 1 Runde; S\. Econd führt 1\."/);
  assert.match(view.shown.setups.caption, /^Die Setups jeder Runde, wie der Bericht sie druckt \(.*\); \* nach einem Wert: er weicht von deinem ab\.$/);
  // A name the player gave is theirs in every language.
  view.handlers.bindMyName("Ich");
  words.use("fr");
  flows.again();
  assert.strictEqual(me, "Ich");
  assert.strictEqual(view.status.at(-1), "Comparé à 1 rival. Tu mènes sur 1 tour ; S. Econd mène sur 1.");
  // A refusal said again in the language now chosen.
  view.handlers.rename(0, "Ich");
  assert.strictEqual(view.status.at(-1), "Pas renommé : Ich est ton propre nom.");
  words.use("de");
  flows.again();
  assert.strictEqual(view.status.at(-1), "Nicht umbenannt: Ich ist dein eigener Name.");
});
