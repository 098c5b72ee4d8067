// The league's flows: each rival's pick (a folder or lap records file run
// through the program as the player's own pick is, or a season saved for
// a friend read as it is), added beside the others; the players' names
// and their removal; the table, standings, picture and setups shown again
// after each of the player's own runs; compare.txt, the print, the
// picture as PNG and the player's season saved for a friend. The
// player's own report, notes and saves are not touched.
"use strict";

const compare = require("./compare.js");
const league = require("./league.js");
const chart = require("./league_chart.js");
const setups = require("./league_setups.js");
const shared = require("./shared_season.js");
const cp437 = require("./cp437.js");
const handles = require("./handles.js");
const notes = require("./notes.js");
const saving = require("./saving.js");

// deps: {view: league_view's; model: league.create()'s; started: settled
// once the program has started; run(files,
// argvOf): the program's run on them with the arguments argvOf(constants),
// to a promise; readWhole(file): a picked file's bytes as it is now (web/program.js);
// constants(): tavrin_constants(), or null before it is read; seconds(ms):
// the program's text of a gap's size (tavrin_seconds); mine(): {season,
// waiting}, the player's last run's season (or null), and whether that run
// waits for a re-pick of files changed since the pick}. Returns {update}, for after
// each of the player's runs.
function create({ view, model, started, run, readWhole, constants, seconds, mine }) {
  const players = () => [{ name: model.me, season: mine().season }].concat(model.rivals);
  const names = () => [model.me].concat(model.rivals.map((r) => r.name));
  const today = () => new Date().toISOString().slice(0, 10);

  function update() {
    const K = constants();
    if (!K) return;
    const all = names();
    const m = mine();
    const rows = league.rows(players(), K.circuits, m.waiting);
    const standings = league.standingsText(league.standings(rows, all.length), all, seconds, m.waiting && !m.season);
    const title = league.title(today(), all);
    const list = league.sorted(rows, model.order);
    const values = setups.valueNames(K.columns);
    view.showLeague({
      compared: model.rivals.length > 0,
      title,
      standings,
      head: league.heads(all, model.order),
      right: league.rightAligned(all.length),
      rows: list.map((r) => ({
        leader: r.leaders.length === 1 ? (r.leaders[0] === 0 ? "mine" : "theirs") : "",
        cells: league.cells(r, all, seconds).map(cp437.oneLine),
      })),
      chart: chart.svg(rows, all, "Your gap to the leader by circuit, left where you are behind, right where you lead: " + standings[0], seconds),
      setups: {
        mark: setups.MARK,
        head: ["Circuit", "Your setup"].concat(all.slice(1).map((n) => n + "'s setup")),
        rows: list.map((r) => [compare.rowName(r)].concat(setups.sideBySide(r.laps).map((s) => s.parts))),
        caption: "Each lap's setups as the report prints them (" + values.join(", ") + "); " + setups.MARK +
          " after a value: it differs from yours.",
      },
      shown: ++model.shown,
    });
    model.title = title;
    if (model.rivals.length) {
      view.showStatus("Compared with " + model.rivals.length + (model.rivals.length === 1 ? " rival. " : " rivals. ") +
        compare.ownPickWords(m) + standings[0]);
    }
  }

  // A lone file that begins as a saved season is read as one; anything else
  // is run through the program.
  async function rivalOf(entries, name) {
    const lone = entries.length === 1 ? entries[0].file : null;
    if (lone) {
      const head = new Uint8Array(await lone.slice(0, shared.HEAD_BYTES).arrayBuffer());
      if (shared.isShared(head)) {
        const K = constants();
        const whole = lone.size <= shared.MOST_BYTES ? (await readWhole(lone)).bytes : new Uint8Array(0);
        if (whole === null) return { refused: "The saved season could not be read again; pick it again." };
        const got = shared.read(whole, K.circuits, K.limits, lone.size);
        if (got.error) return { refused: got.error[0].toUpperCase() + got.error.slice(1) };
        return { name: got.player, season: got.season, messages: "", notes: [] };
      }
    }
    const files = new Map(entries.map((e) => [e.path, e.file]));
    const result = await run(files, (K) => compare.rivalArgv([...files.keys()], K.names));
    const o = JSON.parse(result.outcomes);
    const messages = cp437.decodeMessages(result.err);
    const n = notes.runNotes(o, constants());
    const shown = { messages, notes: n.lines.map((l) => l.text).concat(n.files) };
    const season = JSON.parse(result.season);
    if (season === null) {
      return { ...shown, refused: "No lap records in " + name + "'s pick: " + (messages.split("\n")[0] || notes.statusWords(o)) };
    }
    return { ...shown, name, season };
  }

  async function pick(picked, folder) {
    const entries = handles.ofInput(picked, folder);
    if (!entries.length) return;
    const root = folder && picked[0].webkitRelativePath ? picked[0].webkitRelativePath.split("/")[0] + "/" : "";
    const key = league.pickKey(entries.map((e) => ({ path: root + e.path, size: e.file.size, lastModified: e.file.lastModified })));
    const name = league.pickName(root ? [root] : entries.map((e) => e.path));
    const refused = league.refusal(model, key, name);
    if (refused) {
      view.showStatus(refused);
      return;
    }
    model.pending.push(key);
    view.showStatus("Reading " + name + "'s files\u2026");
    let got;
    try {
      await started;
      got = await rivalOf(entries, name);
    } catch (e) {
      got = { refused: notes.cannotRun(e) };
    } finally {
      model.pending = model.pending.filter((k) => k !== key);
    }
    if (got.messages !== undefined) view.showPick(got);
    if (got.refused) {
      view.showStatus(got.refused);
      return;
    }
    const added = league.add(model.rivals, { key, name: got.name, season: got.season }, model.me);
    model.rivals = added.rivals;
    view.showPlayers(model.rivals.map((r) => r.name));
    update();
    const last = model.rivals[model.rivals.length - 1];
    const m = mine();
    const rows = league.rows(players(), constants().circuits, m.waiting);
    view.showStatus(added.said || last.name + " joined the league (" + model.rivals.length + " of " + league.MOST_RIVALS +
      " rivals). " + compare.ownPickWords(m) +
      league.standingsText(league.standings(rows, model.rivals.length + 1), names(), seconds, m.waiting && !m.season)[0]);
  }

  view.bindPick(pick);
  view.bindSort((order) => {
    model.order = league.nextOrder(model.order, order);
    update();
  });
  view.bindPlayers((index, name) => {
    const r = league.rename(model.rivals, index, name, model.me);
    model.rivals = r.rivals;
    view.showPlayers(model.rivals.map((x) => x.name));
    update();
    if (r.said) view.showStatus(r.said);
  }, (index) => {
    const gone = model.rivals[index];
    model.rivals = league.remove(model.rivals, index);
    view.showPlayers(model.rivals.map((x) => x.name));
    update();
    view.showStatus(gone.name + " left the league.");
  });
  view.bindMyName((name) => {
    const problem = league.ownNameProblem(model.rivals, name);
    if (!problem) model.me = name.trim();
    view.showMyName(model.me);
    update();
    if (problem) view.showStatus("Not renamed: " + problem + ".");
  });
  view.bindSave(() => {
    const K = constants();
    const rows = league.sorted(league.rows(players(), K.circuits, mine().waiting), model.order);
    saving.save("compare.txt", new TextEncoder().encode(league.text(rows, names(), model.title, seconds)));
  });
  view.bindSaveSeason(() => {
    const season = mine().season;
    if (!season) {
      view.showStatus("Your pick has no report yet, so there is no season to save.");
      return;
    }
    saving.save("season for a friend.txt", shared.write(model.me, season));
    view.showStatus("Saved your season for a friend, as " + model.me + ".");
  });
  view.bindPicture(async () => {
    const K = constants();
    const g = chart.geometry(league.rows(players(), K.circuits), names(), seconds);
    try {
      saving.save("league.png", await view.png(g.width, g.height, (context) => chart.paint(context, g)));
    } catch (e) {
      view.showStatus("The picture could not be saved: " + e.message);
    }
  });
  view.bindPrint();
  view.showMyName(model.me);
  return { update };
}

module.exports = { create };
