#!/usr/bin/node
// The web page's time from picking the example season to its report on
// screen, over several fresh loads of the page in headless chromium: from
// the file input's change event to the frame after the first run's report
// is shown, both taken in the page. Prints the median in milliseconds.
//
//   node bench/web_timing.js BUILD_WEB/tavrin.html [RUNS]
"use strict";

const path = require("node:path");
const { ENGINES, open } = require("../tests/web/browser.js");

async function main() {
  const page = path.resolve(process.argv[2]);
  const count = Number(process.argv[3] || 15);
  const files = ["records", "season.set", "monaco.set", "tavrin.ini"].map((n) => path.join(__dirname, "../examples", n));
  const browser = await ENGINES.chromium();
  const times = [];
  try {
    for (let i = 0; i < count; ++i) {
      const tab = await open(browser, "file://" + page, { requests: [], errors: [] });
      await tab.evaluate(() => {
        window.benchPicked = null;
        window.benchShown = null;
        document.addEventListener("change", () => { window.benchPicked = performance.now(); }, true);
        new MutationObserver(() => {
          requestAnimationFrame(() => { if (window.benchShown === null) window.benchShown = performance.now(); });
        }).observe(document.getElementById("report-section"), { attributes: true, attributeFilter: ["data-runs"] });
      });
      await (await tab.$("#pick-files")).uploadFile(...files);
      await tab.waitForFunction(() => window.benchShown !== null);
      times.push(await tab.evaluate(() => window.benchShown - window.benchPicked));
      await tab.close();
    }
  } finally {
    await browser.close();
  }
  times.sort((a, b) => a - b);
  console.log(times[Math.floor(times.length / 2)].toFixed(1));
}

main();
