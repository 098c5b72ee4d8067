#!/usr/bin/node
// Takes the README's pictures of the web page: the example season picked,
// in headless chromium, as a window of WIDTH x HEIGHT, scrolled so that the
// notes on its tavrin.ini's lines are in view (on a wide window the report
// stays in view beside them).
//
//   node tests/web/screenshot.js BUILD_WEB/tavrin.html OUT.png WIDTH HEIGHT
"use strict";

const path = require("node:path");
const { ENGINES, open } = require("./browser.js");

async function main() {
  const [page, out, width, height] = process.argv.slice(2);
  const browser = await ENGINES.chromium();
  try {
    const seen = { requests: [], errors: [] };
    const tab = await open(browser, "file://" + path.resolve(page), seen, Number(width), Number(height));
    const input = await tab.$("#pick-files");
    await input.uploadFile(...["records", "season.set", "monaco.set", "tavrin.ini"]
      .map((n) => path.join(__dirname, "../../examples", n)));
    await tab.waitForFunction(() => window.tavrinTestRuns === 1 &&
      document.getElementById("report-section").getAttribute("aria-busy") === "false");
    await tab.$eval("#notes", (n) => n.scrollIntoView({ block: "end" }));
    await tab.screenshot({ path: out });
  } finally {
    await browser.close();
  }
}

main();
