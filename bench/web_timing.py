#!/usr/bin/python3
"""The web page's time from picking the example season to its report on
screen, as the page measures it (from the pick to the frame after the
report is shown), over several fresh loads of the page in headless
chromium. Prints the median in milliseconds.

    /usr/bin/python3 bench/web_timing.py BUILD_WEB/tavrin.html [RUNS]
"""
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tests", "web"))
import web_test  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402


def main():
    page = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    names = ("records", "season.set", "monaco.set", "tavrin.ini")
    files = "\n".join(os.path.join(web_test.EXAMPLES, n) for n in names)
    times = []
    driver = web_test.start_browser("/tmp")
    try:
        for _ in range(runs):
            driver.get("file://" + page)
            driver.find_element(By.ID, "pick-files").send_keys(files)
            web_test.wait_for_run(driver, 0, "the pick", 1)
            for _ in range(100):
                ms = driver.execute_script("return window.tavrinPage.pickToReportMs")
                if ms is not None:
                    break
            times.append(ms)
    finally:
        driver.quit()
    print("%.1f" % statistics.median(times))


if __name__ == "__main__":
    main()
