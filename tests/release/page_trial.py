#!/usr/bin/python3
"""A downloaded tavrin.html tried as a player would: opened from disk in
headless chromium, the example season's files picked, and the saved
report.prn (every byte the program wrote) compared byte for byte with the
native program's report; the footer shows the version.

    /usr/bin/python3 page_trial.py PAGE EXAMPLES_DIR EXPECTED_REPORT VERSION

It relies on this much of the page: the file input #pick-files (several
files), the button #save-prn that saves report.prn once a report is
there, and the footer's #version.
"""
import os
import shutil
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By


def browser(downloads):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for flag in ("--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking"):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium will not start as root without it
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
                              options=options)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
    return driver


def until(what, test):
    for _ in range(400):
        value = test()
        if value:
            return value
        time.sleep(0.05)
    sys.exit("page_trial: " + what)


def main():
    page, examples, expected_path, version = sys.argv[1:5]
    expected = open(expected_path, "rb").read()
    with tempfile.TemporaryDirectory(prefix="tavrin-page-trial-") as downloads:
        driver = browser(downloads)
        try:
            driver.get("file://" + os.path.abspath(page))
            shown = driver.find_element(By.ID, "version").text
            if shown != "tavrin " + version:
                sys.exit("page_trial: the footer shows %r, not tavrin %s" % (shown, version))
            picked = sorted(os.path.join(os.path.abspath(examples), f) for f in os.listdir(examples))
            driver.find_element(By.ID, "pick-files").send_keys("\n".join(picked))
            save = driver.find_element(By.ID, "save-prn")
            until("no report to save", save.is_enabled)
            save.click()
            saved = os.path.join(downloads, "report.prn")
            until("nothing saved as report.prn",
                  lambda: os.path.exists(saved) and not os.path.exists(saved + ".crdownload"))
            time.sleep(0.1)
            report = open(saved, "rb").read()
        finally:
            driver.quit()
    if report != expected:
        sys.exit("page_trial: report.prn (%d bytes) differs from the program's report (%d bytes)"
                 % (len(report), len(expected)))
    print("page %s: the example season's report, byte for byte" % os.path.basename(page))


if __name__ == "__main__":
    main()
