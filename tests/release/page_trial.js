#!/usr/bin/node
// A downloaded tavrin.html tried as a player would: opened from disk in
// headless chromium, the example season's files picked, and the saved
// report.prn (every byte the program wrote) compared byte for byte with the
// native program's report; the footer shows the version and the commit and
// What's new as many items as the changelog's newest entry, and the page
// makes no request and reports no error.
//
//   node page_trial.js PAGE EXAMPLES_DIR EXPECTED_REPORT VERSION COMMIT NEWS_ITEMS
//
// It relies on this much of the page: the file input #pick-files (several
// files), the button #save-prn that saves report.prn once a report is
// there, the footer's #version and the list #news-list.
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const { ENGINES, open, saved } = require("../web/browser.js");

async function trial(browser, pagePath, examples, expected, version, commit, newsItems) {
  const url = "file://" + path.resolve(pagePath);
  const seen = { requests: [], errors: [] };
  const page = await open(browser, url, seen);
  const shown = await page.$eval("#version", (e) => e.textContent);
  const footer = "tavrin " + version + ", commit " + commit;
  if (shown !== footer) return "the footer shows " + JSON.stringify(shown) + ", not " + footer;
  const picked = fs.readdirSync(examples).sort().map((f) => path.resolve(examples, f));
  await (await page.$("#pick-files")).uploadFile(...picked);
  await page.waitForFunction(() => !document.getElementById("save-prn").disabled, { timeout: 20000 });
  const report = await saved(page, "save-prn", "report.prn");
  if (!report.equals(expected)) {
    return "report.prn (" + report.length + " bytes) differs from the program's report (" + expected.length + " bytes)";
  }
  const news = await page.$$eval("#news-list li", (items) => items.length);
  if (news !== newsItems) return "What's new shows " + news + " items, the changelog's newest entry has " + newsItems;
  // The Worker's script is a blob: URL the page makes of its own bytes, no
  // request beyond the page.
  const requests = seen.requests.filter((r) => r !== url && !r.startsWith("blob:"));
  if (requests.length > 0) return "the page requested " + requests.join(", ");
  if (seen.errors.length > 0) return "the page reported " + seen.errors.join("; ");
  return null;
}

async function main() {
  const [pagePath, examples, expectedPath, version, commit, newsItems] = process.argv.slice(2, 8);
  const browser = await ENGINES.chromium();
  let failure;
  try {
    failure = await trial(browser, pagePath, examples, fs.readFileSync(expectedPath), version, commit, Number(newsItems));
  } finally {
    await browser.close();
  }
  if (failure) {
    console.error("page_trial: " + failure);
    process.exit(1);
  }
  console.log("page " + path.basename(pagePath) + ": the example season's report, byte for byte");
}

main().catch((e) => {
  console.error("page_trial: " + (e.stack || e));
  process.exit(1);
});
