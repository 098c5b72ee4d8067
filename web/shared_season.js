// A season saved for a friend: the season as the program printed it
// (each lap's time, speed, holder, team, date and setup, as
// tavrin_season() gives them), the player's name and the format's
// version, in a small text file that a friend's page picks as a rival in
// place of a folder. The file is told from a folder or a lap records file
// by its first line, never by its name; one edited after it was saved, of
// another program, of a newer format, too large or holding what no season
// holds is refused in words. doc/shared-season.md describes the format.
// Pure: bytes in, bytes out.
"use strict";

const league = require("./league.js");
const { t } = require("./words.js");

const FIRST_LINE = "tavrin season for a friend";
const FORMAT = 1;
// No season saved by the page comes near this size (about 7 KB).
const MOST_BYTES = 65536;
// The members of a lap, in the order they are written.
const MEMBERS = ["circuit", "kind", "time_ms", "time", "speed", "holder", "team", "date", "setup"];
// The longest printed text of a time, speed, date or setup the file takes
// (a setup of ten values of -128 prints 46 characters).
const MOST_PRINTED = 64;
// The largest lap time: the lap records' time is 32 bits of milliseconds.
const MOST_MS = 4294967295;

// CRC-32 (the polynomial of zip and PNG), over bytes.
const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (let i = 0; i < bytes.length; ++i) c = CRC_TABLE[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// JSON with every character outside printable ASCII written \uXXXX, so
// that the file is ASCII whatever the names hold.
const ascii = (value) => JSON.stringify(value).replace(/[\u007f-\uffff]/g,
  (c) => "\\u" + c.charCodeAt(0).toString(16).padStart(4, "0"));

const hex8 = (n) => n.toString(16).padStart(8, "0");

// The body: the player's name, then one lap a line.
function body(player, season) {
  const laps = season.laps.map((l) => "{" + MEMBERS.map((m) => ascii(m) + ":" + ascii(l[m])).join(",") + "}");
  return "{\"player\":" + ascii(player) + ",\"laps\":[\n" + laps.join(",\n") + "\n]}\n";
}

// The file's bytes for the player's name and season (tavrin_season()'s,
// parsed).
function write(player, season) {
  const text = body(player, season);
  const bytes = new TextEncoder().encode(text);
  return new TextEncoder().encode(FIRST_LINE + "\nformat " + FORMAT + "\ncheck " + hex8(crc32(bytes)) + "\n" + text);
}

const firstLineBytes = new TextEncoder().encode(FIRST_LINE + "\n");

// Whether a picked file's first bytes are a saved season's: its first line.
function isShared(head) {
  if (head.length < firstLineBytes.length) return false;
  for (let i = 0; i < firstLineBytes.length; ++i) if (head[i] !== firstLineBytes[i]) return false;
  return true;
}

// The bytes a picked file's kind is told by.
const HEAD_BYTES = firstLineBytes.length;

// A lap's member in words.
function memberWord(m) {
  return { time: t("shared.time"), speed: t("shared.speed"), holder: t("shared.holder"), team: t("shared.team"), date: t("shared.date"),
    setup: t("shared.setup") }[m];
}

// What a lap of the file holds that a season of the program cannot, in
// words, or "" for nothing. at: the circuit and kind it must be; limits:
// tavrin_constants()'s (the holder's and team's bytes).
function lapProblem(l, at, limits) {
  const where = t("shared.where", { circuit: String(at.circuit), kind: at.kind });
  if (l === null || typeof l !== "object" || Array.isArray(l)) return t("shared.notLap", { where });
  const keys = Object.keys(l);
  if (keys.length !== MEMBERS.length || MEMBERS.some((m, i) => keys[i] !== m)) return t("shared.members", { where });
  if (l.circuit !== at.circuit || l.kind !== at.kind) return t("shared.order", { circuit: String(at.circuit), kind: at.kind });
  if (l.time_ms !== null && !(Number.isInteger(l.time_ms) && l.time_ms >= 1 && l.time_ms <= MOST_MS)) {
    return t("shared.range", { where, most: String(MOST_MS) });
  }
  for (const m of ["time", "speed", "holder", "team", "setup"]) if (typeof l[m] !== "string") return t("shared.none", { where, member: memberWord(m) });
  if (l.date !== null && typeof l.date !== "string") return t("shared.none", { where, member: memberWord("date") });
  const bytes = (s) => !/[^\u0000-\u00ff]/.test(s);
  for (const [m, most] of [["holder", limits.holder], ["team", limits.team]]) {
    const name = m === "holder" ? t("shared.holderName") : t("shared.teamName");
    if (l[m].length > most) return t("shared.long", { where, name, n: String(l[m].length), most: String(most) });
    if (!bytes(l[m])) return t("shared.bytes", { where, name });
  }
  for (const m of ["time", "speed", "date", "setup"]) {
    const v = l[m];
    if (v !== null && (v.length > MOST_PRINTED || !bytes(v))) return t("shared.unprinted", { where, member: memberWord(m) });
  }
  return "";
}

// Reads a picked file's bytes: {player, season} (season as
// tavrin_season() gives it), or {error}: the words of why it was
// refused, which quote nothing of the file. circuits, limits:
// tavrin_constants()'s. size: the file's size, when larger than the bytes.
function read(bytes, circuits, limits, size = bytes.length) {
  const no = (why) => ({ error: t("shared.refused", { why }) });
  if (size > MOST_BYTES) return no(t("shared.large", { size: String(size), most: String(MOST_BYTES) }));
  if (!isShared(bytes)) return no(t("shared.firstLine", { line: FIRST_LINE }));
  let text;
  try {
    text = new TextDecoder("utf-8", { fatal: true }).decode(bytes);
  } catch (e) {
    return no(t("shared.notText"));
  }
  const lines = text.split("\n");
  const format = /^format ([0-9]{1,9})$/.exec(lines[1] || "");
  if (!format) return no(t("shared.noFormat"));
  const version = Number(format[1]);
  if (version > FORMAT) return no(t("shared.newer", { format: String(version), ours: String(FORMAT) }));
  if (version !== FORMAT) return no(t("shared.unknown", { format: String(version) }));
  const check = /^check ([0-9a-f]{8})$/.exec(lines[2] || "");
  if (!check) return no(t("shared.noCheck"));
  const start = (FIRST_LINE + "\n" + lines[1] + "\n" + lines[2] + "\n").length;
  if (hex8(crc32(bytes.subarray(start))) !== check[1]) return no(t("shared.changed"));
  let saved;
  try {
    saved = JSON.parse(text.slice(start));
  } catch (e) {
    return no(t("shared.notJson"));
  }
  if (saved === null || typeof saved !== "object" || typeof saved.player !== "string" || !Array.isArray(saved.laps)) {
    return no(t("shared.noLaps"));
  }
  const named = league.nameProblem(saved.player);
  if (named) return no(t("shared.player", { why: named }));
  if (saved.laps.length !== 2 * circuits.length) {
    return no(t("shared.lapCount", { n: String(saved.laps.length), laps: String(2 * circuits.length) }));
  }
  for (let i = 0; i < saved.laps.length; ++i) {
    const problem = lapProblem(saved.laps[i], { circuit: circuits[i >> 1].number, kind: i & 1 ? "R" : "Q" }, limits);
    if (problem) return no(problem);
  }
  return { player: saved.player, season: { laps: saved.laps } };
}

module.exports = { FIRST_LINE, FORMAT, MOST_BYTES, HEAD_BYTES, crc32, write, isShared, read };
