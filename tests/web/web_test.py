#!/usr/bin/python3
"""The web page in a real browser: Debian's chromium, headless, driven by
selenium through chromedriver, with the page opened from file://.

Every case picks files on the page, sets its controls, and compares what
the page saved (report.txt, report.prn), its messages and its exit status
with the native tavrin run on the same files and arguments, byte for byte.
All cases run one after the other on one page, so a run that leaked state
into the next would show. The page must make no request of any kind.

    /usr/bin/python3 tests/web/web_test.py BUILD_WEB/tavrin.html BUILD/tavrin
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
EXAMPLES = os.path.join(ROOT, "examples")


def example_files():
    return {name: open(os.path.join(EXAMPLES, name), "rb").read()
            for name in ("records", "season.set", "monaco.set", "tavrin.ini")}


def records_bytes(holder, time_ms):
    """A lap records file with one lap in every slot."""
    out = bytearray(b"\0\0")
    for c in range(16):
        for k in range(2):
            out += holder.encode("cp437")[:24].ljust(24, b"\0") + b"Team".ljust(14, b"\0")
            out += (time_ms + 1000 * c + k).to_bytes(4, "little") + (6200).to_bytes(2, "little")
        out += b"\0\0"
    return bytes(out)


def setups_bytes(value):
    return b"\0\0" + bytes([value & 0xff] * 320)


# Each case: the files picked (path -> bytes), how they are picked, the
# controls, an edit of tavrin.ini, and the argument vector they stand for.
CASES = [
    {"name": "the example season", "files": example_files(), "args": []},
    {"name": "no lap records", "files": example_files(), "R": True, "args": ["-R"]},
    {"name": "no setups", "files": example_files(), "S": True, "args": ["-S"]},
    {"name": "a pcl printer", "files": example_files(), "printer": "pcl", "args": ["-p", "pcl"]},
    {"name": "added lap records and setups files",
     "files": dict(example_files(), **{"old/records": records_bytes("H\u00e4kkinen", 60000),
                                        "wet.set": setups_bytes(-3)}),
     "folder": True, "add": [("-r", "old/records"), ("-s", "wet.set")],
     "args": ["-r", "old/records", "-s", "wet.set"]},
    {"name": "a missing file", "files": {"tavrin.ini": b"S=missing.set\r\n"},
     "args": []},
    {"name": "a malformed Cheat line", "files": example_files(),
     "ini": "S=season.set\nR=records\nC=8 Q 1:20,No,Time\n", "args": []},
    {"name": "a printer name that no printer carries", "files": example_files(),
     "printer": "other", "printer_name": "laser", "args": ["-p", "laser"]},
    {"name": "an edited tavrin.ini", "files": example_files(),
     "ini": "# by hand\nS=season.set\n04=monaco.set\nR=records\nC=3 R 1:25.000,A. Player,Own Garage\n",
     "args": []},
    {"name": "no tavrin.ini, ignored with -I", "files": example_files(), "I": True, "args": ["-I"]},
    {"name": "files dropped on the page", "files": example_files(), "drop": True, "S": True,
     "args": ["-S"]},
    {"name": "upper-case DOS names on drive C",
     "files": {"F1GP/RECORDS": records_bytes("DOS", 70000),
               "F1GP/SEASON.SET": setups_bytes(5),
               "TAVRIN.INI": b"S=SEASON.SET\r\n"},
     "folder": True, "args": []},
]


def lay_out(folder, files, ini_text=None):
    """The picked files as the page lays them out for the program."""
    for path, data in files.items():
        full = os.path.join(folder, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)
    if ini_text is not None:
        roots = sorted(p for p in files if "/" not in p and p.lower() == "tavrin.ini")
        name = roots[0] if roots else "tavrin.ini"
        with open(os.path.join(folder, name), "wb") as f:
            f.write(ini_text.replace("\n", "\r\n").encode("cp437"))


def native_run(tavrin, files, case):
    """The native program on the same files, with the page's drive C."""
    with tempfile.TemporaryDirectory(prefix="tavrin-web-native-") as d:
        lay_out(d, files, case.get("ini"))
        tops = {p.split("/")[0].lower() for p in files if "/" in p}
        if "c:" not in {p.split("/")[0].lower() for p in files}:
            if "f1gp" in tops:
                os.symlink(d, os.path.join(d, "c:"))
            else:
                os.mkdir(os.path.join(d, "c:"))
                os.symlink(d, os.path.join(d, "c:", "f1gp"))
        run = subprocess.run(["tavrin"] + case["args"], executable=tavrin, cwd=d,
                             capture_output=True, env={})
        return run.stdout, run.stderr, run.returncode


def start_browser(downloads):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for flag in ("--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--disable-default-apps",
                 "--window-size=1400,1000"):
        options.add_argument(flag)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium will not start as root without it
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
                              options=options)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
    return driver


def run_count(driver):
    return driver.execute_script("return window.tavrinPage.runCount")


def wait_for_run(driver, before, what, pick=None):
    """Until a run has ended since `before`, none is going on, and the last
    one ran on pick number `pick` when that is given."""
    for _ in range(200):
        page = driver.execute_script(
            "const p = window.tavrinPage;"
            "return {runs: p.runCount, busy: p.busy, pick: p.lastRun ? p.lastRun.pick : 0};")
        if page["runs"] > before and not page["busy"] and (pick is None or page["pick"] == pick):
            return
        time.sleep(0.05)
    raise AssertionError("no run after " + what)


def saved(driver, downloads, button, name):
    path = os.path.join(downloads, name)
    if os.path.exists(path):
        os.remove(path)
    driver.find_element(By.ID, button).click()
    for _ in range(200):
        if os.path.exists(path) and not os.path.exists(path + ".crdownload"):
            time.sleep(0.05)
            return open(path, "rb").read()
        time.sleep(0.05)
    raise AssertionError("nothing saved as " + name)


def set_checkbox(driver, element_id, on):
    box = driver.find_element(By.ID, element_id)
    if box.is_selected() != on:
        box.click()


def run_case(driver, case, work, downloads):
    picked = os.path.join(work, case["name"].replace(" ", "_"))
    lay_out(picked, case["files"])
    # Controls first, so that the pick runs with them.
    set_checkbox(driver, "opt-I", case.get("I", False))
    set_checkbox(driver, "opt-R", case.get("R", False))
    set_checkbox(driver, "opt-S", case.get("S", False))
    Select(driver.find_element(By.ID, "printer")).select_by_value(case.get("printer", ""))
    if case.get("printer") == "other":
        box = driver.find_element(By.ID, "printer-name")
        box.clear()
        box.send_keys(case["printer_name"])
    while driver.find_elements(By.CSS_SELECTOR, "#added button"):
        driver.find_element(By.CSS_SELECTOR, "#added button").click()

    before = run_count(driver)
    pick = driver.execute_script("return window.tavrinPage.picks") + 1
    if case.get("drop"):
        # A drop of files made in the page, as a drag from the desktop gives them.
        driver.execute_script(
            "const transfer = new DataTransfer();"
            "for (const [name, bytes] of arguments[0]) transfer.items.add(new File([new Uint8Array(bytes)], name));"
            "document.getElementById('drop-zone').dispatchEvent("
            "  new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));",
            [[name, list(data)] for name, data in sorted(case["files"].items())])
    elif case.get("folder"):
        driver.find_element(By.ID, "pick-folder").send_keys(picked)
    else:
        paths = [os.path.join(picked, p) for p in sorted(case["files"])]
        driver.find_element(By.ID, "pick-files").send_keys("\n".join(paths))
    wait_for_run(driver, before, "the pick", pick)
    for option, path in case.get("add", []):
        Select(driver.find_element(By.ID, "add-file")).select_by_value(path)
        before = run_count(driver)
        driver.find_element(By.ID, "add-r" if option == "-r" else "add-s").click()
        wait_for_run(driver, before, "adding " + path)
    if "ini" in case:
        area = driver.find_element(By.ID, "ini")
        area.clear()
        area.send_keys(case["ini"])
        before = run_count(driver)
        driver.find_element(By.ID, "run").click()
        wait_for_run(driver, before, "Run")

    command = driver.find_element(By.ID, "command").text
    expected_command = " ".join(["tavrin"] + case["args"])
    assert command == expected_command, "command line %r, expected %r" % (command, expected_command)

    last = driver.execute_script(
        "const r = window.tavrinPage.lastRun;"
        "return {argv: r.argv, err: Array.from(r.err), status: r.status};")
    out, err, status = native_run(TAVRIN, case["files"], case)
    assert last["argv"] == case["args"], "argv %r" % last["argv"]
    report = saved(driver, downloads, "save-report", "report.txt")
    assert report == out, "report.txt differs from the native standard output (%d and %d bytes)" % (
        len(report), len(out))
    if case.get("printer"):
        assert saved(driver, downloads, "save-prn", "report.prn") == out, "report.prn differs"
    assert bytes(last["err"]) == err, "messages %r, native %r" % (bytes(last["err"]), err)
    assert last["status"] == status, "status %r, native %r" % (last["status"], status)
    shown = driver.find_element(By.ID, "status").text
    assert shown.startswith("Exit status %d" % status), "status shown: %r" % shown
    shown_messages = driver.find_element(By.ID, "messages").get_attribute("textContent")
    assert shown_messages == err.decode("cp437").replace("\r", ""), "messages shown: %r" % shown_messages


def same_twice(driver):
    """Two runs of the same controls in a row give the same bytes."""
    first = driver.execute_script("return Array.from(window.tavrinPage.lastRun.out)")
    before = run_count(driver)
    driver.find_element(By.ID, "run").click()
    wait_for_run(driver, before, "Run")
    second = driver.execute_script("return Array.from(window.tavrinPage.lastRun.out)")
    assert first == second and first, "a second run gave other bytes"


def no_requests(driver, page_url):
    """Every request the page made: none but the page itself."""
    requests = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message.get("method") == "Network.requestWillBeSent":
            requests.append(message["params"]["request"]["url"])
    others = [u for u in requests if u != page_url]
    assert not others, "requests made: %r" % [u[:80] for u in others]
    errors = [e for e in driver.get_log("browser") if e["level"] == "SEVERE"]
    assert not errors, "console errors: %r" % [e["message"][:200] for e in errors]


def main():
    global TAVRIN
    page, TAVRIN = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    page_url = "file://" + page
    passed = failed = 0
    with tempfile.TemporaryDirectory(prefix="tavrin-web-") as work:
        downloads = os.path.join(work, "downloads")
        os.mkdir(downloads)
        driver = start_browser(downloads)
        try:
            driver.get(page_url)
            assert driver.execute_script("return location.protocol") == "file:"
            checks = [(c["name"], lambda c=c: run_case(driver, c, work, downloads)) for c in CASES]
            checks.append(("two runs in a row give the same bytes", lambda: same_twice(driver)))
            checks.append(("no request of any kind", lambda: no_requests(driver, page_url)))
            for name, check in checks:
                try:
                    check()
                    passed += 1
                    print("ok      " + name)
                except AssertionError as e:
                    failed += 1
                    print("FAILED  %s: %s" % (name, e))
        finally:
            driver.quit()
    print("web: %d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
