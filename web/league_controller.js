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
const { t, date } = require("./words.js");

// deps: {view: league_view's; model: league.create()'s; started: settled
// once the program has started; run(files,
// argvOf): the program's run on them with the arguments argvOf(constants),
// to a promise; readWhole(file): a picked file's bytes as it is now (web/program.js);
// constants(): tavrin_constants(), or null before it is read; seconds(ms):
// the program's text of a gap's size (tavrin_seconds); mine(): {season,
// waiting}, the player's last run's season (or null), and whether that run
// waits for a re-pick of files changed since the pick}. Returns {update}, for after
// each of the player's runs, and {again}, for after the language is changed.
function create({ view, model, started, run, readWhole, constants, seconds, mine }) {
  const players = () => [{ name: model.me, season: mine().season }].concat(model.rivals);
  const names = () => [model.me].concat(model.rivals.map((r) => r.name));
  const today = () => date(new Date());
  // The last status, as a function of the language: said again in the
  // language chosen; and the words of the last pick's notes.
  let said = () => t("league.start", { n: league.MOST_RIVALS });
  let picked = null;
  const say = (words) => {
    said = words;
    view.showStatus(words());
  };
  // The player's name given by the page, not by the player, which follows
  // the language.
  let given = model.me;

  // speak: the league's status says what is compared (not when the league
  // is only shown again in another language).
  function update(speak = true) {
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
      chart: chart.svg(rows, all, t("league.chartLabel", { standings: standings[0] }), seconds),
      setups: {
        mark: setups.MARK,
        head: [t("league.circuit"), t("league.yourSetup")].concat(all.slice(1).map((name) => t("league.setupOf", { name }))),
        rows: list.map((r) => [compare.rowName(r)].concat(setups.sideBySide(r.laps).map((s) => s.parts))),
        caption: t("league.setupsCaption", { values: values.join(", "), mark: setups.MARK }),
      },
      shown: ++model.shown,
    });
    model.title = title;
    if (speak && model.rivals.length) {
      const n = model.rivals.length;
      say(() => t("league.compared", { n }) + " " + compare.ownPickWords(m) +
        league.standingsText(league.standings(rows, all.length), all, seconds, m.waiting && !m.season)[0]);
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
        if (whole === null) return { refused: () => t("league.notReadAgain") };
        const read = () => shared.read(whole, K.circuits, K.limits, lone.size);
        const got = read();
        if (got.error) {
          return { refused: () => {
            const error = read().error;
            return error[0].toUpperCase() + error.slice(1);
          } };
        }
        return { name: got.player, season: got.season, messages: "", notes: () => [] };
      }
    }
    const files = new Map(entries.map((e) => [e.path, e.file]));
    const result = await run(files, (K) => compare.rivalArgv([...files.keys()], K.names));
    const o = JSON.parse(result.outcomes);
    const messages = cp437.decodeMessages(result.err);
    const shown = { messages, notes: () => {
      const n = notes.runNotes(o, constants());
      return n.lines.map((l) => l.text).concat(n.files);
    } };
    const season = JSON.parse(result.season);
    if (season === null) {
      return { ...shown, refused: () => t("league.noRecords", { name, why: messages.split("\n")[0] || notes.statusWords(o) }) };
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
      const then = { rivals: model.rivals, pending: model.pending.slice() };
      say(() => league.refusal(then, key, name));
      return;
    }
    model.pending.push(key);
    say(() => t("league.readingFiles", { name }));
    let got;
    try {
      await started;
      got = await rivalOf(entries, name);
    } catch (e) {
      got = { refused: () => notes.cannotRun(e) };
    } finally {
      model.pending = model.pending.filter((k) => k !== key);
    }
    if (got.messages !== undefined) {
      picked = got;
      view.showPick({ messages: got.messages, notes: got.notes() });
    }
    if (got.refused) {
      say(got.refused);
      return;
    }
    const added = league.add(model.rivals, { key, name: got.name, season: got.season }, model.me);
    model.rivals = added.rivals;
    view.showPlayers(model.rivals.map((r) => r.name));
    update();
    const last = model.rivals[model.rivals.length - 1];
    const m = mine();
    const rows = league.rows(players(), constants().circuits, m.waiting);
    const all = names();
    const count = model.rivals.length;
    if (added.said) say(() => added.said);
    else {
      say(() => t("league.joined", { name: last.name, n: count, most: league.MOST_RIVALS }) + " " + compare.ownPickWords(m) +
        league.standingsText(league.standings(rows, all.length), all, seconds, m.waiting && !m.season)[0]);
    }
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
    const me = model.me;
    if (r.said) say(() => league.rename(r.rivals, index, name, me).said);
  }, (index) => {
    const gone = model.rivals[index];
    model.rivals = league.remove(model.rivals, index);
    view.showPlayers(model.rivals.map((x) => x.name));
    update();
    say(() => t("league.left", { name: gone.name }));
  });
  view.bindMyName((name) => {
    const problem = league.ownNameProblem(model.rivals, name);
    if (!problem) model.me = name.trim();
    view.showMyName(model.me);
    update();
    if (problem) {
      const rivals = model.rivals;
      say(() => t("league.notRenamed", { problem: league.ownNameProblem(rivals, name) }));
    }
  });
  view.bindSave(() => {
    const K = constants();
    const rows = league.sorted(league.rows(players(), K.circuits, mine().waiting), model.order);
    saving.save("compare.txt", new TextEncoder().encode(league.text(rows, names(), model.title, seconds)));
  });
  view.bindSaveSeason(() => {
    const season = mine().season;
    if (!season) {
      say(() => t("league.noSeason"));
      return;
    }
    saving.save("season for a friend.txt", shared.write(model.me, season));
    const name = model.me;
    say(() => t("league.savedSeason", { name }));
  });
  view.bindPicture(async () => {
    const K = constants();
    const g = chart.geometry(league.rows(players(), K.circuits), names(), seconds);
    try {
      saving.save("league.png", await view.png(g.width, g.height, (context) => chart.paint(context, g)));
    } catch (e) {
      say(() => t("league.noPicture", { why: e.message }));
    }
  });
  view.bindPrint();
  view.showMyName(model.me);
  view.showStatus(said());

  // The league's words again in the language now chosen: the player's name
  // where the page gave it, the players, the table, the last pick's notes
  // and the last status.
  function again() {
    if (model.me === given && !model.rivals.some((r) => r.name === t("league.you"))) {
      model.me = given = t("league.you");
      view.showMyName(model.me);
    }
    view.showPlayers(model.rivals.map((r) => r.name));
    update(false);
    if (picked) view.showPick({ messages: picked.messages, notes: picked.notes() });
    view.showStatus(said());
  }
  return { update, again };
}

module.exports = { create };
