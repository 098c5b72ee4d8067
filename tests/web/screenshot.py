#!/usr/bin/python3
"""Takes the README's picture of the web page: the example season picked,
its report on screen, in headless chromium.

    /usr/bin/python3 tests/web/screenshot.py BUILD_WEB/tavrin.html OUT.png [WIDTH HEIGHT [ZOOM]]
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import web_test  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402


def main():
    page, out = os.path.abspath(sys.argv[1]), sys.argv[2]
    width, height = (int(sys.argv[3]), int(sys.argv[4])) if len(sys.argv) > 4 else (1400, 1000)
    zoom = float(sys.argv[5]) if len(sys.argv) > 5 else 1.0
    driver = web_test.start_browser("/tmp")
    try:
        driver.set_window_size(width, height)
        driver.get("file://" + page)
        if zoom != 1.0:
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": int(width / zoom), "height": int(height / zoom),
                "deviceScaleFactor": zoom, "mobile": False})
        names = ("records", "season.set", "monaco.set", "tavrin.ini")
        driver.find_element(By.ID, "pick-files").send_keys(
            "\n".join(os.path.join(web_test.EXAMPLES, n) for n in names))
        web_test.wait_for_run(driver, 0, "the pick")
        driver.execute_script("document.getElementById('options-heading').scrollIntoView()")
        time.sleep(0.2)
        driver.save_screenshot(out)
    finally:
        driver.quit()


if __name__ == "__main__":
    main()
