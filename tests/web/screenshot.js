#!/usr/bin/node
// Takes the README's pictures of the web page: the example season picked,
// in headless chromium, as a window of WIDTH x HEIGHT, scrolled so that the
// notes on its tavrin.ini's lines are in view (on a wide window the report
// stays in view beside them). With --rival, three made-up rivals' lap
// records files (the example's laps under other names, some faster, some
// slower, two more circuits empty) are then picked, and the league is
// scrolled into view. With --diary, the example is picked again with its
// Phoenix Q lap 0.500 s faster, and the lap diary's view of the two runs
// is scrolled into view, its history open.
//
//   node tests/web/screenshot.js BUILD_WEB/tavrin.html OUT.png WIDTH HEIGHT [--rival | --diary]
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { ENGINES, open } = require("./browser.js");

const EXAMPLES = path.join(__dirname, "../../examples");

// A rival's lap records (number: which of them), written in `dir`.
function rivalFile(dir, number) {
  const bytes = fs.readFileSync(path.join(EXAMPLES, "records"));
  for (let slot = 0; slot < 32; ++slot) {
    const at = 2 + (slot >> 1) * 90 + (slot & 1) * 44;
    if (slot >> 1 === 3 || slot >> 1 === 12 || bytes.readUInt32LE(at + 38) === 0) {
      bytes.fill(0, at, at + 44);
      continue;
    }
    bytes.fill(0, at, at + 38);
    bytes.write(["R. Ival", "S. Econd", "T. Hird"][number], at, "latin1");
    bytes.write("Quarry Lane", at + 24, "latin1");
    const time = bytes.readUInt32LE(at + 38);
    bytes.writeUInt32LE(time + ((slot + number) % 4 === 1 ? 1350 : -250 - 137 * ((slot + 2 * number) % 5)), at + 38);
  }
  const file = path.join(dir, ["R. Ival", "S. Econd", "T. Hird"][number] + ".rec");
  fs.writeFileSync(file, bytes);
  return file;
}

async function main() {
  const [page, out, width, height, rival] = process.argv.slice(2);
  const browser = await ENGINES.chromium();
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tavrin-shot-"));
  try {
    const seen = { requests: [], errors: [] };
    const tab = await open(browser, "file://" + path.resolve(page), seen, Number(width), Number(height));
    const input = await tab.$("#pick-files");
    await input.uploadFile(...["records", "season.set", "monaco.set", "tavrin.ini"].map((n) => path.join(EXAMPLES, n)));
    await tab.waitForFunction(() => window.tavrinTestRuns === 1 &&
      document.getElementById("report-section").getAttribute("aria-busy") === "false");
    if (rival === "--rival") {
      for (let n = 0; n < 3; ++n) {
        await (await tab.$("#rival-files")).uploadFile(rivalFile(dir, n));
        await tab.waitForFunction((shown) => document.getElementById("compare-section").dataset.shown === shown, {}, String(n + 1));
      }
      await tab.$eval("#compare-title", (n) => n.scrollIntoView({ block: "start" }));
    } else if (rival === "--diary") {
      const faster = path.join(dir, "faster");
      fs.mkdirSync(faster);
      for (const n of ["season.set", "monaco.set", "tavrin.ini"]) fs.copyFileSync(path.join(EXAMPLES, n), path.join(faster, n));
      const bytes = fs.readFileSync(path.join(EXAMPLES, "records"));
      bytes.writeUInt32LE(bytes.readUInt32LE(2 + 38) - 500, 2 + 38);
      fs.writeFileSync(path.join(faster, "records"), bytes);
      await (await tab.$("#pick-files")).uploadFile(...["records", "season.set", "monaco.set", "tavrin.ini"].map((n) => path.join(faster, n)));
      await tab.waitForFunction(() => document.getElementById("diary-status").textContent.startsWith("2 "));
      await tab.$eval("#diary-history", (d) => { d.open = true; });
      await tab.$eval("#diary-section", (n) => n.scrollIntoView({ block: "start" }));
    } else {
      await tab.$eval("#notes", (n) => n.scrollIntoView({ block: "end" }));
    }
    await tab.screenshot({ path: out });
  } finally {
    await browser.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

main();
