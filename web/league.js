// A league of friends: the player's season beside up to eight rivals'.
// For each circuit and kind every player's lap, the leader, the player's
// gap to the leader and to each rival; the standings (laps led, laps
// faster than the player, the gaps summed over the laps all have) in
// words; the orders of the table; compare.txt; and the league itself:
// who is in it, under which name, each pick once. Pure: a season is
// tavrin_season()'s (web/exports.cpp) or a season saved for a friend
// (web/shared_season.js), which hold each lap's time in milliseconds
// and as printed; nothing here formats a time. seconds(ms) is the
// program's text of a gap's size (tavrin_seconds).
"use strict";

const compare = require("./compare.js");
const cp437 = require("./cp437.js");
const { t } = require("./words.js");

// The rivals a league holds beside the player.
const MOST_RIVALS = 8;
// The longest name of a player the page takes.
const NAME_LIMIT = 40;

const timed = compare.timed;

// A lap as the comparison has it, with its date and setup as printed (the
// setup's bytes as the program gives them, for web/league_setups.js).
const lapOf = (l) => (l ? { ...compare.lapOf(l), date: l.date, setup: l.setup } : null);

// The rows in season order, kind Q before R. players: [{name, season}],
// the player first (a season null: that player has no report, and every
// lap of theirs shows no time); circuits: tavrin_constants()'s. Each row:
// laps (each player's, by index), leaders (the indexes of the fastest:
// several when level, none when no one has a time), behind (the leader's
// time less mine: 0 when I lead, negative when I am behind, null when I
// have no time or no one else has), gaps (for each rival, their time less
// mine, as the comparison of two has it: positive when mine is faster;
// null at index 0 and wherever a side has no time), waiting (the player's
// own report waits for a re-pick of files changed since theirs was
// picked: waiting, and the player has no season).
function rows(players, circuits, waiting = false) {
  const out = [];
  circuits.forEach((c, i) => ["Q", "R"].forEach((kind, k) => {
    const laps = players.map((p) => lapOf(p.season && p.season.laps[2 * i + k]));
    const times = laps.map((l) => (timed(l) ? l.ms : null));
    const best = Math.min(...times.filter((t) => t !== null));
    const leaders = times.flatMap((t, p) => (t !== null && t === best ? [p] : []));
    const mine = times[0];
    const others = times.slice(1).filter((t) => t !== null);
    let behind = null;
    if (mine !== null && others.length) behind = mine === best ? Math.min(...others) - mine : best - mine;
    out.push({
      circuit: c.number, name: compare.decoded(c.name), kind, laps, leaders, behind, waiting: waiting && !players[0].season,
      gaps: times.map((t, p) => (p > 0 && t !== null && mine !== null ? t - mine : null)),
    });
  }));
  return out;
}

const lapsOf = (n) => t("league.laps", { n });

// The names of several players: "A", "A and B", "A, B and C".
function together(names) {
  return names.length < 2 ? names.join("") : names.slice(0, -1).join(", ") + t("list.and") + names[names.length - 1];
}

// Who leads a row, by the players' names ("you" for the player); "" when
// no one has a time.
function leaderText(row, names) {
  const who = row.leaders.map((p) => (p === 0 ? t("league.youLeader") : names[p]));
  return who.length > 1 ? t("league.level", { names: together(who) }) : who.join("");
}

// The player's gap to the leader: "0.000" when the player leads level,
// "+margin" when alone ahead, "-gap" when behind; "" for none.
function behindText(row, seconds) {
  return row.waiting ? compare.waiting() : compare.gapText(row.behind, seconds);
}

// The standings: for each player the laps led (a lap led level counts for
// each leader); for each rival the laps faster than the player and the sum
// of their gaps over the laps on which every player has a time.
function standings(list, count) {
  const led = Array(count).fill(0);
  const faster = Array(count).fill(0);
  const sums = Array(count).fill(0);
  let all = 0;
  for (const r of list) {
    for (const p of r.leaders) led[p] += 1;
    for (let p = 1; p < count; ++p) if (r.gaps[p] !== null && r.gaps[p] < 0) faster[p] += 1;
    if (r.laps.every(timed)) {
      all += 1;
      for (let p = 1; p < count; ++p) sums[p] += r.gaps[p];
    }
  }
  return { led, faster, all, sums };
}

// The standings in words, one sentence a line: who leads how many laps,
// most first ("S. Econd leads 9 laps; you lead 4."), then each rival
// against the player. waiting: the player's own report waits for a
// re-pick (rows' waiting), and nothing is compared.
function standingsText(s, names, seconds, waiting = false) {
  if (waiting) return [t("league.nothingCompared")];
  const order = names.map((_, p) => p).sort((a, b) => s.led[b] - s.led[a] || a - b);
  const leads = order.map((p, i) => {
    const n = s.led[p];
    if (p === 0) return i === 0 ? t("league.youLeadFirst", { n }) : t("league.youLead", { n });
    return i === 0 ? t("league.leadsFirst", { name: names[p], n }) : t("league.leads", { name: names[p], n });
  });
  const lines = [leads.join(t("league.semicolon")) + "."];
  for (let p = 1; p < names.length; ++p) {
    const name = names[p];
    const faster = t("league.fasterOn", { name, n: s.faster[p] });
    if (s.all === 0) lines.push(t("league.noneAll", { faster }));
    else {
      const sum = s.sums[p];
      // The size as the program writes it.
      const size = seconds(Math.abs(sum));
      const said = sum > 0 ? t("league.youFaster", { size, name }) : sum < 0 ? t("league.theyFaster", { size, name }) : t("league.levelAll", { name });
      lines.push(names.length === 2 ? t("league.overBoth", { faster, n: s.all, sum: said }) : t("league.overAll", { faster, n: s.all, sum: said }));
    }
  }
  return lines;
}

// The orders of the table: {by: "season"}, {by: "time", player},
// {by: "gap", player} (a rival's gap to me) or {by: "behind"} (mine to
// the leader), each ascending (down: false) or descending (down: true).
// Rows without the value stay last, in season order.
function valueOf(row, order) {
  if (order.by === "time") return timed(row.laps[order.player]) ? row.laps[order.player].ms : null;
  if (order.by === "gap") return row.gaps[order.player];
  if (order.by === "behind") return row.behind;
  return null;
}

function sorted(list, order) {
  if (order.by === "season") return list.slice();
  const sign = order.down ? -1 : 1;
  const withValue = list.filter((r) => valueOf(r, order) !== null)
    .sort((a, b) => sign * (valueOf(a, order) - valueOf(b, order)));
  return withValue.concat(list.filter((r) => valueOf(r, order) === null));
}

// The heads of the table and compare.txt: who and the gap come first, then
// each player's holder and time, and for a rival their gap to me.
function head(names) {
  const out = [t("league.circuit"), t("league.leader"), t("league.yourGap"), t("league.yourHolder"), t("league.yourTime")];
  for (const name of names.slice(1)) out.push(t("league.holderOf", { name }), t("league.timeOf", { name }), t("league.gapTo", { name }));
  return out;
}

// Which columns are right-aligned: times and gaps.
function rightAligned(count) {
  const out = [false, false, true, false, true];
  for (let p = 1; p < count; ++p) out.push(false, true, true);
  return out;
}

function cells(row, names, seconds) {
  const out = [compare.rowName(row), leaderText(row, names), behindText(row, seconds)];
  row.laps.forEach((lap, p) => {
    out.push(lap ? lap.holder : "", lap ? lap.time : "");
    if (p > 0) out.push(compare.gapText(row.gaps[p], seconds));
  });
  return out;
}

// The title of compare.txt, the print and the page: tavrin, the date and
// the players by name.
function title(date, names) {
  return t("league.title", { date, me: names[0], rivals: names.length > 1 ? together(names.slice(1)) : t("league.noOne") });
}

// compare.txt: the title, the table in columns (one line a row: names
// show their control bytes as glyphs), the standings; lines ending in a
// line feed (the page saves it as UTF-8).
function text(list, names, heading, seconds) {
  const table = [head(names), ...list.map((r) => cells(r, names, seconds))].map((row) => row.map(cp437.oneLine));
  const right = rightAligned(names.length);
  const widths = table[0].map((_, i) => Math.max(...table.map((row) => row[i].length)));
  const line = (row) => row.map((cell, i) => (right[i] ? cell.padStart(widths[i]) : cell.padEnd(widths[i])))
    .join("  ").trimEnd();
  const waiting = list.some((r) => r.waiting);
  return cp437.oneLine(heading) + "\n\n" + table.map(line).join("\n") + "\n\n" +
    standingsText(standings(list, names.length), names, seconds, waiting).map(cp437.oneLine).join("\n") + "\n";
}

// ---- the league: who is in it ----

// What is wrong with a name for a player, in words, or "" for none.
function nameProblem(name) {
  if (!name.trim()) return t("league.nameEmpty");
  if ([...name].length > NAME_LIMIT) return t("league.nameLong", { n: NAME_LIMIT });
  if (/[\u0000-\u001f\u007f<>]/.test(name)) return t("league.nameBytes");
  return "";
}

// A pick's name: its folder's, or the file's less its extension when
// picked alone, cut to a name the league takes.
function pickName(paths) {
  const first = paths.length ? paths[0] : "";
  const folder = first.includes("/") ? first.slice(0, first.indexOf("/")) : first.replace(/(.)\.[^.]*$/, "$1");
  const name = Array.from(cp437.oneLine(folder).replace(/[<>]/g, "_")).slice(0, NAME_LIMIT).join("").trim();
  return name || t("league.rival");
}

// A pick's identity: its files' paths, sizes and times, so that the same
// folder picked twice is known.
function pickKey(files) {
  return files.map((f) => f.path + "\u0000" + f.size + "\u0000" + f.lastModified).sort().join("\u0001");
}

// Adds a rival {key, name, season} to the rivals; returns {rivals, said}:
// the rivals as they are after it, and in words why it was not added
// ("" when it was). me: the player's own name, which no rival takes (a
// friend's season saved under the page's "You" is not a second you).
function add(rivals, rival, me = "") {
  const said = refusal({ rivals, pending: [] }, rival.key, rival.name);
  if (said) return { rivals, said };
  // Two players of one name are told apart by a number.
  const taken = (name) => name === me || rivals.some((r) => r.name === name);
  let name = rival.name;
  for (let n = 2; taken(name); ++n) name = rival.name + " (" + n + ")";
  return { rivals: rivals.concat([{ ...rival, name }]), said: "" };
}

function remove(rivals, index) {
  return rivals.filter((_, i) => i !== index);
}

// Renames a rival; a name the league does not take is said, and the old
// one kept. me: the player's own name.
function rename(rivals, index, name, me = "") {
  const problem = nameProblem(name);
  if (problem) return { rivals, said: t("league.notRenamed", { problem }) };
  const trimmed = name.trim();
  if (trimmed === me) return { rivals, said: t("league.ownName", { name: trimmed }) };
  if (rivals.some((r, i) => i !== index && r.name === trimmed)) {
    return { rivals, said: t("league.taken", { name: trimmed }) };
  }
  return { rivals: rivals.map((r, i) => (i === index ? { ...r, name: trimmed } : r)), said: "" };
}

// What is wrong with a name for the player's own self, in words, or "" for
// none: a name the league does not take, or a rival's.
function ownNameProblem(rivals, name) {
  const problem = nameProblem(name);
  if (problem) return problem;
  return rivals.some((r) => r.name === name.trim()) ? t("league.rivalCalled", { name: name.trim() }) : "";
}

// ---- the league's state and the table's heads ----

// The league's state: rivals [{key, name, season}] in the order they were
// added; pending: the keys of the picks being read; order: the table's;
// me: the player's own name; shown: how many times the league was shown;
// title: the title it was shown with last, which compare.txt takes.
function create() {
  return { rivals: [], pending: [], order: { by: "season" }, me: t("league.you"), shown: 0, title: "" };
}

// Why a pick of `key` is not read, in words, or "" when it is: picked
// already, or the league full with the picks being read.
function refusal(model, key, name) {
  const same = model.rivals.find((r) => r.key === key);
  if (same) return t("league.twice", { name: same.name });
  if (model.pending.includes(key)) return t("league.reading");
  if (model.rivals.length + model.pending.length >= MOST_RIVALS) {
    return t("league.full", { n: MOST_RIVALS, name });
  }
  return "";
}

const sameColumn = (a, b) => a.by === b.by && a.player === b.player;

// The order after a column's head is pressed: by it ascending, then
// descending, then the season's again.
function nextOrder(current, pressed) {
  if (pressed.by === "season" || !sameColumn(current, pressed)) return pressed.by === "season" ? { by: "season" } : { ...pressed, down: false };
  return current.down ? { by: "season" } : { ...pressed, down: true };
}

// The table's heads: {text, order (what pressing it sorts by, null for a
// column that sorts nothing), sort (aria-sort's value, or null)}.
function heads(names, order) {
  const orders = [{ by: "season" }, null, { by: "behind" }, null, { by: "time", player: 0 }];
  for (let p = 1; p < names.length; ++p) orders.push(null, { by: "time", player: p }, { by: "gap", player: p });
  return head(names).map((text, i) => {
    const o = orders[i];
    const sorted = o !== null && o.by !== "season" && sameColumn(o, order);
    return { text, order: o, sort: sorted ? (order.down ? "descending" : "ascending") : null };
  });
}

module.exports = {
  create, refusal, nextOrder, heads,
  MOST_RIVALS, NAME_LIMIT, rows, together, leaderText, behindText, standings, standingsText, sorted, head,
  rowNameOf: compare.rowName, rightAligned, cells, title, text, nameProblem, ownNameProblem, pickName, pickKey, add, remove, rename,
};
