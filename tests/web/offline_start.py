#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""After one visit the page starts with the network gone.

Loads the app once (its service worker caches the whole build), stops the server, reloads, and
checks that the app starts and draws its first frame, and that a headless run still gives its
trace, all from the cache. Also checks that the manifest names the icons an install needs.

    tests/web/offline_start.py [--web build/web]
"""
import argparse
import json
import os
import sys
import urllib.error
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import web_driver  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--web", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--chromium", default=os.environ.get("TOYDECK_CHROMIUM"))
    options = parser.parse_args()
    problems = []

    manifest = json.load(open(os.path.join(options.web, "manifest.webmanifest")))
    sizes = {icon["sizes"] for icon in manifest.get("icons", [])
             if os.path.isfile(os.path.join(options.web, icon["src"]))}
    if not {"192x192", "512x512"} <= sizes:
        problems.append(f"the manifest's icons are {sorted(sizes)}; an install needs 192x192 and 512x512")

    server = web_driver.Server(options.web)
    browser = web_driver.Browser(options.chromium)
    try:
        web_driver.open_app(browser, server, 412, 915, mobile=True)
        # The worker has cached the build once it controls the page.
        browser.wait_for("navigator.serviceWorker.controller !== null", timeout=60)
        url = server.url("index.html")
        script = server.url("__script__/x.txt")
        server.stop()
        try:
            urllib.request.urlopen(url, timeout=2)
            problems.append("the server still answers after it was stopped")
        except (urllib.error.URLError, OSError):
            pass
        # The app, from the cache alone.
        browser.evaluate("window.toydeckReady = false; window.toydeckFirstFrame = 0")
        browser.call("Page.reload", ignoreCache=False)
        browser.wait_for("window.toydeckReady === true", timeout=30)
        web_driver.tap(browser, 206, 457, touch=True)
        browser.wait_for("window.toydeckFirstFrame > 0", timeout=30)
        online = browser.evaluate("navigator.serviceWorker.controller !== null")
        if not online:
            problems.append("the reloaded page is not served by the offline cache")
        # A test script is not part of the build: asking for it offline fails, and says so.
        browser.navigate(url + "?run=" + script)
        result = browser.wait_for("window.toydeckRun && window.toydeckRun.done && window.toydeckRun")
        if result.get("code") != -1 or "script" not in result.get("stderr", ""):
            problems.append(f"a script asked for offline should fail with a message: {result}")
    except Exception as error:  # a page that never starts offline is this test's failure
        problems.append(f"{type(error).__name__}: {error}")
    finally:
        browser.close()
    for p in problems:
        print("FAIL", p)
    print("starts offline" if not problems else "does not start offline")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
