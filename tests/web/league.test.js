// The league: each player's lap, the leader, the gaps, the standings and
// their words, the orders of the table, compare.txt, and who is in it.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const league = require("../../web/league.js");
const words = require("../../web/words.js");
const { seconds } = require("./seconds.js");

const CIRCUITS = [{ number: 1, name: "Phoenix" }, { number: 2, name: "Interlagos" }];

// A season as tavrin_season() gives it (made up): [ms, time text, holder]
// per lap, null for an empty slot.
function season(laps) {
  return {
    laps: laps.map((l) => (l === null
      ? { circuit: 0, kind: "Q", time_ms: null, time: "-:--.---", speed: "---.-", holder: "", team: "", date: null, setup: "00,00 00,00,00,00,00,00 A 00 " }
      : { circuit: 0, kind: "Q", time_ms: l[0], time: l[1], speed: "100.0", holder: l[2], team: "Own Garage", date: "1995/03/12", setup: "10,12 20,30,40,50,60,70 A 05F" })),
  };
}

// Me, and three rivals: one leads Phoenix Q, two are level at Phoenix R
// with me, one has no time at Interlagos Q, and no one at Interlagos R but
// the third.
const PLAYERS = [
  { name: "A. Player", season: season([[60000, "1:00.000", "A. Player"], [61000, "1:01.000", "A. Player"], [70000, "1:10.000", "A. Player"], null]) },
  { name: "S. Econd", season: season([[59500, "0:59.500", "S. Econd"], [61000, "1:01.000", "S. Econd"], null, null]) },
  { name: "R. Ival", season: season([[60250, "1:00.250", "R. Ival"], [61000, "1:01.000", "R. Ival"], [70750, "1:10.750", "R. Ival"], null]) },
  { name: "T. Hird", season: season([[61000, "1:01.000", "T. Hird"], [62000, "1:02.000", "T. Hird"], [71000, "1:11.000", "T. Hird"], [80000, "1:20.000", "T. Hird"]]) },
];
const NAMES = PLAYERS.map((p) => p.name);

test("a row per circuit and kind: each player's lap, the leaders, my gap to the leader and each rival's to me", () => {
  const rows = league.rows(PLAYERS, CIRCUITS);
  assert.deepStrictEqual(rows.map((r) => [league.rowNameOf(r), r.leaders, r.behind, r.gaps]), [
    ["01 Phoenix Q", [1], -500, [null, -500, 250, 1000]],
    // Level with two rivals: all three lead, and my gap is 0.
    ["01 Phoenix R", [0, 1, 2], 0, [null, 0, 0, 1000]],
    // I lead alone: my gap is my margin over the next fastest.
    ["02 Interlagos Q", [0], 750, [null, null, 750, 1000]],
    // No time of mine: no gap to anyone, the only time leads.
    ["02 Interlagos R", [3], null, [null, null, null, null]],
  ]);
  assert.deepStrictEqual(rows[0].laps[1], { ms: 59500, time: "0:59.500", holder: "S. Econd", team: "Own Garage",
    date: "1995/03/12", setup: "10,12 20,30,40,50,60,70 A 05F" });
  // A player with no report: every lap of theirs has no time; no one leads where no one has one.
  const alone = league.rows([{ name: "me", season: null }, { name: "x", season: null }], CIRCUITS);
  assert.deepStrictEqual(alone.map((r) => [r.laps[0], r.leaders, r.behind]), Array(4).fill([null, [], null]));
  assert.deepStrictEqual(league.rows([PLAYERS[0]], CIRCUITS).map((r) => [r.leaders, r.behind]), [[[0], null], [[0], null], [[0], null], [[], null]]);
});

test("who leads and my gap to the leader, in the table's words", () => {
  const rows = league.rows(PLAYERS, CIRCUITS);
  assert.deepStrictEqual(rows.map((r) => [league.leaderText(r, NAMES), league.behindText(r, seconds)]), [
    ["S. Econd", "-0.500"], ["you, S. Econd and R. Ival level", "0.000"], ["you", "+0.750"], ["T. Hird", ""],
  ]);
  assert.strictEqual(league.leaderText(league.rows([{ name: "me", season: null }], CIRCUITS)[0], ["me"]), "");
});

test("standings: laps led (level laps for each leader), laps faster than me, the gaps summed over the laps all have", () => {
  const rows = league.rows(PLAYERS, CIRCUITS);
  const s = league.standings(rows, 4);
  assert.deepStrictEqual(s, { led: [2, 2, 1, 1], faster: [0, 1, 0, 0], all: 2, sums: [0, -500, 250, 2000] });
  assert.deepStrictEqual(league.standingsText(s, NAMES, seconds), [
    "You lead 2 laps; S. Econd leads 2; R. Ival leads 1; T. Hird leads 1.",
    "S. Econd is faster than you on 1 lap; over the 2 laps all of you have, S. Econd is 0.500 s faster than you in all.",
    "R. Ival is faster than you on 0 laps; over the 2 laps all of you have, you are 0.250 s faster than R. Ival in all.",
    "T. Hird is faster than you on 0 laps; over the 2 laps all of you have, you are 2.000 s faster than T. Hird in all.",
  ]);
  // Most laps led first; two players, "both"; level in all; no lap every player has.
  const two = league.rows([PLAYERS[1], PLAYERS[0]], CIRCUITS);
  assert.deepStrictEqual(league.standingsText(league.standings(two, 2), ["S. Econd", "A. Player"], seconds), [
    "You lead 2 laps; A. Player leads 2.",
    "A. Player is faster than you on 0 laps; over the 2 laps both of you have, you are 0.500 s faster than A. Player in all.",
  ]);
  const level = league.rows([PLAYERS[2], { name: "copy", season: PLAYERS[2].season }], CIRCUITS);
  assert.strictEqual(league.standingsText(league.standings(level, 2), ["R. Ival", "copy"], seconds)[1],
    "copy is faster than you on 0 laps; over the 3 laps both of you have, you and copy are level in all.");
  const none = league.rows([PLAYERS[0], { name: "empty", season: null }], CIRCUITS);
  assert.deepStrictEqual(league.standingsText(league.standings(none, 2), ["A. Player", "empty"], seconds), [
    "You lead 3 laps; empty leads 0.", "empty is faster than you on 0 laps; no lap has a time of every player.",
  ]);
});

test("sorted by any player's time or gap, or by mine to the leader, either way; rows without one last in season order", () => {
  const rows = league.rows(PLAYERS, CIRCUITS);
  const cases = [
    [{ by: "season" }, ["01 Phoenix Q", "01 Phoenix R", "02 Interlagos Q", "02 Interlagos R"]],
    [{ by: "time", player: 0 }, ["01 Phoenix Q", "01 Phoenix R", "02 Interlagos Q", "02 Interlagos R"]],
    [{ by: "time", player: 0, down: true }, ["02 Interlagos Q", "01 Phoenix R", "01 Phoenix Q", "02 Interlagos R"]],
    [{ by: "time", player: 1 }, ["01 Phoenix Q", "01 Phoenix R", "02 Interlagos Q", "02 Interlagos R"]],
    [{ by: "time", player: 3, down: true }, ["02 Interlagos R", "02 Interlagos Q", "01 Phoenix R", "01 Phoenix Q"]],
    [{ by: "gap", player: 2 }, ["01 Phoenix R", "01 Phoenix Q", "02 Interlagos Q", "02 Interlagos R"]],
    [{ by: "gap", player: 2, down: true }, ["02 Interlagos Q", "01 Phoenix Q", "01 Phoenix R", "02 Interlagos R"]],
    [{ by: "gap", player: 1 }, ["01 Phoenix Q", "01 Phoenix R", "02 Interlagos Q", "02 Interlagos R"]],
    [{ by: "behind" }, ["01 Phoenix Q", "01 Phoenix R", "02 Interlagos Q", "02 Interlagos R"]],
    [{ by: "behind", down: true }, ["02 Interlagos Q", "01 Phoenix R", "01 Phoenix Q", "02 Interlagos R"]],
  ];
  for (const [order, names] of cases) assert.deepStrictEqual(league.sorted(rows, order).map(league.rowNameOf), names, JSON.stringify(order));
  assert.deepStrictEqual(rows.map((r) => r.behind), [-500, 0, 750, null]);
});

test("compare.txt: the title naming the players, who and the gap first, each player's holder and time, the standings", () => {
  const rows = league.rows(PLAYERS.slice(0, 2), CIRCUITS);
  const names = NAMES.slice(0, 2);
  const heading = league.title("2027-01-02", names);
  assert.strictEqual(heading, "tavrin, 2027-01-02: A. Player against S. Econd");
  assert.strictEqual(league.title("2027-01-02", NAMES), "tavrin, 2027-01-02: A. Player against S. Econd, R. Ival and T. Hird");
  assert.strictEqual(league.text(rows, names, heading, seconds), [
    heading,
    "",
    "Circuit          Leader                  Your gap to the leader  Your holder  Your time  S. Econd's holder  S. Econd's time  Gap to S. Econd",
    "01 Phoenix Q     S. Econd                                -0.500  A. Player     1:00.000  S. Econd                  0:59.500           -0.500",
    "01 Phoenix R     you and S. Econd level                   0.000  A. Player     1:01.000  S. Econd                  1:01.000            0.000",
    "02 Interlagos Q  you                                             A. Player     1:10.000                            -:--.---",
    "02 Interlagos R                                                                -:--.---                            -:--.---",
    "",
    "You lead 2 laps; S. Econd leads 2.",
    "S. Econd is faster than you on 1 lap; over the 2 laps both of you have, S. Econd is 0.500 s faster than you in all.",
    "",
  ].join("\n"));
});

test("compare.txt keeps one line a row whatever the holders, teams and names hold", () => {
  // A rival's holder with a line feed and what would pass for a standings
  // line after it, a tab in a team, a carriage return; a name with a line feed.
  const forged = season([[59000, "0:59.000", "X\nYou lead 16 laps."], [61000, "1:01.000", "T\tab\r"], null, null]);
  forged.laps[1].team = "Te\nam";
  const rows = league.rows([PLAYERS[0], { name: "F", season: forged }], CIRCUITS);
  const out = league.text(rows, ["A. Player", "F\nake"], "tavrin, 2027-01-02: A. Player against F\nake", seconds);
  const lines = out.split("\n");
  assert.strictEqual(lines.length, 2 + 1 + 4 + 1 + 2 + 1);
  assert.strictEqual(lines[0], "tavrin, 2027-01-02: A. Player against F\u25d9ake");
  assert.ok(lines[3].startsWith("01 Phoenix Q     F\u25d9ake"), lines[3]);
  assert.ok(lines[3].includes("X\u25d9You lead 16 laps."), lines[3]);
  assert.ok(lines[4].includes("T\u25cbab\u266a"), lines[4]);
  assert.ok(!/[\t\r]/.test(out));
  assert.strictEqual(lines.filter((l) => l.startsWith("You lead")).length, 1);
});

test("compare.txt keeps one line a row for every control byte, in a holder, a team, a player's name and the title", () => {
  for (const b of [...Array(32).keys(), 0x7f]) {
    const c = String.fromCharCode(b);
    const own = season([[59000, "0:59.000", "H" + c + "x"], null, null, null]);
    own.laps[0].team = "T" + c + "y";
    const rows = league.rows([PLAYERS[0], { name: "F", season: own }], CIRCUITS);
    const out = league.text(rows, ["A. Player", "F" + c + "z"], "title" + c, seconds);
    const lines = out.split("\n");
    // The title, a blank, the head, four rows, a blank, two lines of standings, and the end.
    assert.strictEqual(lines.length, 2 + 1 + 4 + 1 + 2 + 1, "byte " + b);
    assert.ok(!/[\u0000-\u001f\u007f]/.test(lines.join("")), "byte " + b);
    assert.ok(lines[3].startsWith("01 Phoenix Q "), "byte " + b);
  }
});

test("the league: each pick once, at most eight rivals, each said when refused; renamed and removed", () => {
  const pick = (n) => ({ key: "k" + n, name: "P" + n, season: null });
  let rivals = [];
  for (let n = 1; n <= league.MOST_RIVALS; ++n) {
    const added = league.add(rivals, pick(n));
    assert.strictEqual(added.said, "");
    rivals = added.rivals;
  }
  assert.strictEqual(rivals.length, 8);
  const ninth = league.add(rivals, pick(9));
  assert.strictEqual(ninth.rivals, rivals);
  assert.strictEqual(ninth.said, "The league holds 8 rivals; remove one to add P9.");
  const twice = league.add(rivals.slice(0, 3), { key: "k2", name: "again", season: null });
  assert.deepStrictEqual(twice.rivals.map((r) => r.name), ["P1", "P2", "P3"]);
  assert.strictEqual(twice.said, "That pick is in the league already, as P2; it is not added twice.");
  // Two picks of one name are told apart.
  const same = league.add(league.add([], { key: "a", name: "friend", season: null }).rivals, { key: "b", name: "friend", season: null });
  assert.deepStrictEqual(same.rivals.map((r) => r.name), ["friend", "friend (2)"]);
  // Nor is a rival called as the player is: a friend's season saved under the page's "You".
  const mine = league.add(league.add([], { key: "a", name: "You", season: null }, "You").rivals, { key: "b", name: "You", season: null }, "You");
  assert.deepStrictEqual(mine.rivals.map((r) => r.name), ["You (2)", "You (3)"]);
  assert.deepStrictEqual(league.rename(rivals, 0, " A. Player ", "A. Player"),
    { rivals, said: "Not renamed: A. Player is your own name." });
  assert.strictEqual(league.ownNameProblem(rivals, " P3 "), "a rival is called P3");
  assert.strictEqual(league.ownNameProblem(rivals, "A. Player"), "");
  assert.strictEqual(league.ownNameProblem(rivals, "<b>"), "a player's name holds no control characters and no < or >");
  assert.deepStrictEqual(league.remove(rivals, 1).map((r) => r.name), ["P1", "P3", "P4", "P5", "P6", "P7", "P8"]);
  assert.deepStrictEqual(league.rename(rivals, 0, "  S. Econd ").rivals.map((r) => r.name).slice(0, 2), ["S. Econd", "P2"]);
  const refused = [
    ["", "Not renamed: a player's name cannot be empty."],
    ["x".repeat(41), "Not renamed: a player's name is at most 40 characters."],
    ["<b>x</b>", "Not renamed: a player's name holds no control characters and no < or >."],
    ["a\nb", "Not renamed: a player's name holds no control characters and no < or >."],
    ["P2", "Not renamed: another rival is called P2."],
  ];
  for (const [name, said] of refused) {
    const r = league.rename(rivals, 0, name);
    assert.strictEqual(r.said, said, JSON.stringify(name));
    assert.strictEqual(r.rivals, rivals);
  }
});

test("a pick's name is its folder's or its file's; a pick is known again by its files", () => {
  const cases = [
    [["F1GP/RECORDS", "F1GP/tavrin.ini"], "F1GP"], [["anna.rec"], "anna"], [["RECORDS"], "RECORDS"], [[".rec"], ".rec"],
    [["R. Ival.season.txt"], "R. Ival.season"], [["R. Ival./RECORDS"], "R. Ival."], [[], "Rival"],
    [["a\nb<i>/RECORDS"], "a\u25d9b_i_"], [["x".repeat(60) + "/RECORDS"], "x".repeat(40)],
  ];
  for (const [paths, name] of cases) assert.strictEqual(league.pickName(paths), name, JSON.stringify(paths));
  const files = [{ path: "F/RECORDS", size: 100, lastModified: 5 }, { path: "F/tavrin.ini", size: 9, lastModified: 6 }];
  assert.strictEqual(league.pickKey(files), league.pickKey(files.slice().reverse()));
  assert.notStrictEqual(league.pickKey(files), league.pickKey([files[0], { ...files[1], size: 10 }]));
  assert.notStrictEqual(league.pickKey(files), league.pickKey(files.slice(0, 1)));
});

test("a pick is not read twice nor past eight rivals, counting the picks being read", () => {
  const model = league.create();
  model.rivals = [{ key: "a", name: "A" }];
  model.pending = ["b"];
  assert.strictEqual(league.refusal(model, "a", "x"), "That pick is in the league already, as A; it is not added twice.");
  assert.strictEqual(league.refusal(model, "b", "x"), "That pick is being read already; it is not added twice.");
  assert.strictEqual(league.refusal(model, "c", "x"), "");
  model.pending = ["b", "c", "d", "e", "f", "g", "h"];
  assert.strictEqual(league.refusal(model, "i", "N. Inth"), "The league holds 8 rivals; remove one to add N. Inth.");
});

test("a column's head sorts by it ascending, then descending, then the season's order; its aria-sort follows", () => {
  let order = { by: "season" };
  const press = (o) => { order = league.nextOrder(order, o); return order; };
  assert.deepStrictEqual(press({ by: "time", player: 1 }), { by: "time", player: 1, down: false });
  assert.deepStrictEqual(press({ by: "time", player: 1 }), { by: "time", player: 1, down: true });
  assert.deepStrictEqual(press({ by: "time", player: 1 }), { by: "season" });
  press({ by: "gap", player: 2 });
  assert.deepStrictEqual(press({ by: "behind" }), { by: "behind", down: false });
  assert.deepStrictEqual(press({ by: "season" }), { by: "season" });
  const heads = league.heads(["me", "S"], { by: "gap", player: 1, down: true });
  assert.deepStrictEqual(heads.map((h) => [h.text, h.order, h.sort]), [
    ["Circuit", { by: "season" }, null], ["Leader", null, null], ["Your gap to the leader", { by: "behind" }, null],
    ["Your holder", null, null], ["Your time", { by: "time", player: 0 }, null],
    ["S's holder", null, null], ["S's time", { by: "time", player: 1 }, null], ["Gap to S", { by: "gap", player: 1 }, "descending"],
  ]);
});

test("a report of mine that waits for a re-pick is said so, not taken for laps with no time", () => {
  const waiting = [{ name: "me", season: null }, PLAYERS[1]];
  const rows = league.rows(waiting, CIRCUITS, true);
  assert.deepStrictEqual(rows.map((r) => [r.waiting, league.behindText(r, seconds)]),
    Array(4).fill([true, "your report waits for a re-pick of your files"]));
  const said = "Nothing is compared: your report waits for a re-pick of your files changed since the pick.";
  assert.deepStrictEqual(league.standingsText(league.standings(rows, 2), ["me", "S. Econd"], seconds, true), [said]);
  assert.ok(league.text(rows, ["me", "S. Econd"], "T", seconds).endsWith("\n\n" + said + "\n"));
  // A season of mine is compared as it is: waiting speaks only for none.
  assert.strictEqual(league.rows(PLAYERS, CIRCUITS, true)[0].waiting, false);
  assert.strictEqual(league.rows(waiting, CIRCUITS)[0].waiting, false);
});

test("compare.txt in German: its title, heads and standings in the language, the program's times and gaps as printed", (t) => {
  t.after(() => words.use("en"));
  words.use("de");
  const rows = league.rows(PLAYERS.slice(0, 3), CIRCUITS);
  const names = NAMES.slice(0, 3);
  const heading = league.title("2. Januar 2027", names);
  assert.strictEqual(heading, "tavrin, 2. Januar 2027: A. Player gegen S. Econd und R. Ival");
  assert.strictEqual(league.title("2. Januar 2027", names.slice(0, 1)), "tavrin, 2. Januar 2027: A. Player gegen noch niemanden");
  const lines = league.text(rows, names, heading, seconds).split("\n");
  assert.deepStrictEqual(lines[2].split(/  +/), ["Strecke", "Führender", "Dein Abstand zum Führenden", "Dein Fahrer", "Deine Zeit",
    "Fahrer von S. Econd", "Zeit von S. Econd", "Abstand zu S. Econd", "Fahrer von R. Ival", "Zeit von R. Ival", "Abstand zu R. Ival"]);
  assert.match(lines[4], /^01 Phoenix R {5}du, S\. Econd und R\. Ival gleichauf {2}/);
  assert.deepStrictEqual(lines.slice(-5), [
    "",
    "Du führst 2 Runden; S. Econd führt 2; R. Ival führt 1.",
    "S. Econd ist in 1 Runde schneller als du; über die 2 Runden, die ihr alle habt, ist S. Econd insgesamt 0.500 s schneller als du.",
    "R. Ival ist in 0 Runden schneller als du; über die 2 Runden, die ihr alle habt, bist du insgesamt 0.250 s schneller als R. Ival.",
    "",
  ]);
  assert.deepStrictEqual(league.standingsText(league.standings(rows, 3), names, seconds, true),
    ["Nichts wird verglichen: dein Bericht wartet darauf, dass du deine seit der Wahl geänderten Dateien neu wählst."]);
  assert.strictEqual(league.rename([{ name: "X" }], 0, "", "A").said, "Nicht umbenannt: der Name eines Spielers darf nicht leer sein.");
  assert.strictEqual(league.refusal({ rivals: Array(8).fill({ key: "k" }), pending: [] }, "new", "Neu"),
    "Die Liga fasst 8 Rivalen; entferne einen, um Neu hinzuzufügen.");
});
