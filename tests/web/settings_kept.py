#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Settings live in the browser's storage, and the Back button is the Back key.

Turns captions off with the CC button, reloads, and turns them over again: the stored setting
must then say "on", which it does only if the first change was kept and read back at the start
(a setting not restored would start "on" and be turned "off"). On the way, the full-screen
advert the menu shows is closed with the browser's Back button: the CC button under it is hit
only once the advert is gone.

    tests/web/settings_kept.py [--web build/web]
"""
import argparse
import os
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import web_driver  # noqa: E402

CC_BUTTON = (383, 117)  # at 412x915, in the letterboxed 9:16 screen
STORED = ("Object.keys(localStorage).filter(k => k.startsWith('toydeck:'))"
          ".map(k => localStorage.getItem(k)).join('')")


def captions_stored(browser):
    text = browser.evaluate(STORED) or ""
    for line in text.splitlines():
        if line.strip().startswith("captions:"):
            return line.split(":", 1)[1].strip()
    return None


def open_menu(browser, server):
    web_driver.open_app(browser, server, 412, 915, mobile=True)
    time.sleep(4.5)  # the adverts load, then the full-screen one shows
    browser.evaluate("history.back()")
    time.sleep(0.5)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--web", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--chromium", default=os.environ.get("TOYDECK_CHROMIUM"))
    options = parser.parse_args()
    server = web_driver.Server(options.web)
    browser = web_driver.Browser(options.chromium)
    problems = []
    try:
        open_menu(browser, server)
        web_driver.tap(browser, *CC_BUTTON, touch=True)
        time.sleep(0.3)
        first = captions_stored(browser)
        if first != "false":
            problems.append(f"after CC the stored captions setting is {first!r}, not 'false'")
        browser.evaluate("window.toydeckReady = false")
        browser.call("Page.reload")
        open_menu(browser, server)
        web_driver.tap(browser, *CC_BUTTON, touch=True)
        time.sleep(0.3)
        second = captions_stored(browser)
        if second != "true":
            problems.append(f"after a reload and CC again it is {second!r}, not 'true'")
    except Exception as error:
        problems.append(f"{type(error).__name__}: {error}")
    finally:
        browser.close()
        server.stop()
    for p in problems:
        print("FAIL", p)
    print("settings kept" if not problems else "settings not kept")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
