// A season saved for a friend: written and read back as it was, told by
// its first line, and every file it is not refused in words that quote
// nothing of it.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const shared = require("../../web/shared_season.js");
const words = require("../../web/words.js");

const CIRCUITS = [{ number: 1, name: "Phoenix" }, { number: 2, name: "Interlagos" }];
const LIMITS = { holder: 24, team: 14 };

// A season as tavrin_season() gives it (made up), holders' bytes above
// 0x7F and below 0x20 among them.
const SEASON = {
  laps: [
    { circuit: 1, kind: "Q", time_ms: 83456, time: "1:23.456", speed: "195.3", holder: "M\u0081ller <b>", team: "Own\tGarage", date: "1995/03/12", setup: "10,12 20,30,40,50,60,70 A 05F" },
    { circuit: 1, kind: "R", time_ms: null, time: "-:--.---", speed: "---.-", holder: "", team: "", date: null, setup: "00,00 00,00,00,00,00,00 A 00 " },
    { circuit: 2, kind: "Q", time_ms: 4294967295, time: "71582:47.295", speed: "000.0", holder: "X".repeat(24), team: "T".repeat(14), date: "2106/02/07", setup: "-128,-128 -128,-128,-128,-128,-128,-128 \u00ff 128R" },
    { circuit: 2, kind: "R", time_ms: 1, time: "0:00.001", speed: "15492.4", holder: "a\nb", team: "\u0000", date: null, setup: "01,02 03,04,05,06,07,08 \n 09F" },
  ],
};

const read = (bytes) => shared.read(bytes, CIRCUITS, LIMITS);
const text = (bytes) => new TextDecoder().decode(bytes);
const bytesOf = (s) => new TextEncoder().encode(s);

// The file with its body replaced and its check made again, as a program
// that knows the format would write it.
function rewritten(file, change) {
  const lines = text(file).split("\n");
  const body = change(lines.slice(3).join("\n"));
  return bytesOf(lines[0] + "\n" + lines[1] + "\ncheck " + shared.crc32(bytesOf(body)).toString(16).padStart(8, "0") + "\n" + body);
}

test("written and read back: the player's name and every lap's members as the program gave them", () => {
  const file = shared.write("A. Player", SEASON);
  assert.deepStrictEqual(read(file), { player: "A. Player", season: SEASON });
  const lines = text(file).split("\n");
  assert.deepStrictEqual(lines.slice(0, 2), ["tavrin season for a friend", "format 1"]);
  assert.match(lines[2], /^check [0-9a-f]{8}$/);
  // ASCII whatever the names hold, a lap a line.
  assert.ok(file.every((b) => b < 0x80));
  assert.strictEqual(lines[4], '{"circuit":1,"kind":"Q","time_ms":83456,"time":"1:23.456","speed":"195.3","holder":"M\\u0081ller <b>",' +
    '"team":"Own\\tGarage","date":"1995/03/12","setup":"10,12 20,30,40,50,60,70 A 05F"},');
  assert.strictEqual(lines.length, 4 + 4 + 2);
  // The same season writes the same bytes.
  assert.deepStrictEqual(shared.write("A. Player", SEASON), file);
});

test("told by its first line, not its name", () => {
  const file = shared.write("A. Player", SEASON);
  assert.ok(shared.isShared(file.subarray(0, shared.HEAD_BYTES)));
  for (const other of ["tavrin season for a friend", "Tavrin season for a friend\n", "\ntavrin season for a friend\n", "{}", ""]) {
    assert.ok(!shared.isShared(bytesOf(other)), JSON.stringify(other));
  }
  assert.ok(!shared.isShared(new Uint8Array(1000)));
});

test("the crc is zip's", () => {
  assert.strictEqual(shared.crc32(bytesOf("123456789")), 0xcbf43926);
  assert.strictEqual(shared.crc32(new Uint8Array(0)), 0);
});

test("a file that is no saved season is refused in words that quote nothing of it", () => {
  const file = shared.write("A. Player", SEASON);
  const edited = bytesOf(text(file).replace("83456", "73456"));
  const big = new Uint8Array(50 * 1024 * 1024);
  big.set(file);
  const cases = [
    [edited, "it was changed after it was saved (its check does not match it)"],
    [bytesOf("<!DOCTYPE html><html><script>alert(1)</script></html>"), "it does not begin with the line \"tavrin season for a friend\""],
    [bytesOf('{"player":"x","laps":[]}'), "it does not begin with the line \"tavrin season for a friend\""],
    [big, "it holds 52428800 bytes, and a saved season at most 65536"],
    [bytesOf(text(file).replace("format 1", "format 2")), "it is of format 2, newer than this page reads (1); a newer page of tavrin reads it"],
    [bytesOf(text(file).replace("format 1", "format 0")), "it is of format 0, which no tavrin wrote"],
    [bytesOf(text(file).replace("format 1", "format one")), "its second line does not give its format"],
    [bytesOf(text(file).replace(/check .*/, "check")), "its third line does not give its check"],
    [Uint8Array.from([...bytesOf("tavrin season for a friend\nformat 1\n"), 0xff, 0xfe]), "it is not text"],
    [rewritten(file, (b) => b.replace("83456", "0")), "the lap of circuit 1 Q has a time out of range (a lap takes 1 to 4294967295 ms)"],
    [rewritten(file, (b) => b.replace("4294967295", "4294967296")), "the lap of circuit 2 Q has a time out of range (a lap takes 1 to 4294967295 ms)"],
    [rewritten(file, (b) => b.replace("83456", "834.5")), "the lap of circuit 1 Q has a time out of range (a lap takes 1 to 4294967295 ms)"],
    [rewritten(file, (b) => b.replace("83456", '"83456"')), "the lap of circuit 1 Q has a time out of range (a lap takes 1 to 4294967295 ms)"],
    [rewritten(file, (b) => b.replace("M\\u0081ller <b>", "x".repeat(10000))), "the lap of circuit 1 Q has a holder's name of 10000 characters; a lap keeps at most 24"],
    [rewritten(file, (b) => b.replace("Own\\tGarage", "T".repeat(15))), "the lap of circuit 1 Q has a team's name of 15 characters; a lap keeps at most 14"],
    [rewritten(file, (b) => b.replace("M\\u0081ller", "M\\u20acller")), "the lap of circuit 1 Q has a holder's name of characters no lap records file holds"],
    [rewritten(file, (b) => b.replace('"player":"A. Player"', '"player":"<img src=x onerror=alert(1)>"')),
      "its player's name is not one the page gives: a player's name holds no control characters and no < or >"],
    [rewritten(file, (b) => b.replace('"player":"A. Player"', '"player":"' + "p".repeat(10000) + '"')),
      "its player's name is not one the page gives: a player's name is at most 40 characters"],
    [rewritten(file, (b) => b.replace('"kind":"R"', '"kind":"Q"')), "its laps are not in the season's order at circuit 1 R"],
    [rewritten(file, (b) => b.replace(',"setup":"10,12 20,30,40,50,60,70 A 05F"', "")), "the lap of circuit 1 Q does not hold a lap's members"],
    [rewritten(file, (b) => b.replace('"date":"1995/03/12"', '"date":"' + "9".repeat(65) + '"')), "the lap of circuit 1 Q has a date no report prints"],
    [rewritten(file, (b) => b.replace('"date":"1995/03/12"', '"date":7')), "the lap of circuit 1 Q has no date"],
    [rewritten(file, (b) => b.replace(/,\n[^\n]*circuit":2,"kind":"R[^\n]*/, "")), "it holds 3 laps, and a season 4"],
    [rewritten(file, (b) => b.slice(0, -5)), "its laps are not written as tavrin writes them"],
    [rewritten(file, () => "[1,2]"), "it holds no player and laps"],
    [rewritten(file, () => "null"), "it holds no player and laps"],
  ];
  for (const [bytes, why] of cases) {
    const got = read(bytes);
    assert.deepStrictEqual(got, { error: "not a season saved by tavrin: " + why + "." }, why);
    assert.ok(!/[<>]/.test(got.error.replace(/no < or >/, "")), why);
  }
  // A large file is refused by its size before a byte of it is read.
  assert.match(shared.read(new Uint8Array(0), CIRCUITS, LIMITS, 50 * 1024 * 1024).error, /52428800 bytes/);
});

test("a refusal in German: the sentence in the language, the format's own first line and numbers as they are", (t) => {
  t.after(() => words.use("en"));
  words.use("de");
  const file = shared.write("A. Player", SEASON);
  const cases = [
    [bytesOf("x"), "sie beginnt nicht mit der Zeile \"tavrin season for a friend\""],
    [rewritten(file, (b) => b.replace("83456", "0")), "die Runde von Strecke 1 Q hat eine Zeit außerhalb des Bereichs (eine Runde dauert 1 bis 4294967295 ms)"],
    [rewritten(file, (b) => b.replace("Own\\tGarage", "T".repeat(15))), "die Runde von Strecke 1 Q hat einen Teamnamen mit 15 Zeichen; eine Runde hält höchstens 14"],
    [rewritten(file, (b) => b.replace('"date":"1995/03/12"', '"date":7')), "die Runde von Strecke 1 Q hat kein Feld „Datum“"],
  ];
  for (const [bytes, why] of cases) assert.deepStrictEqual(read(bytes), { error: "keine von tavrin gespeicherte Saison: " + why + "." }, why);
  assert.match(shared.read(new Uint8Array(0), CIRCUITS, LIMITS, 50 * 1024 * 1024).error, /sie hat 52428800 Bytes, eine gespeicherte Saison höchstens 65536/);
});
