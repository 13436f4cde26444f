#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Drives the browser build in headless Chromium through the DevTools protocol.

    web_driver.py run SCRIPT OUT.jsonl [--fps N] [--scene NAME] [--stdout F] [--stderr F]
    web_driver.py screenshot OUT.png --size 412x915 [--tap X Y] [--then ACTION] [--wait S]
    web_driver.py offline        the page starts again with the server stopped
    web_driver.py bench          first frame (cold, from the offline cache), belt frame, idle CPU

It serves build/web (--web DIR) on the loopback address, with the script at /__script__/, and
starts Chromium (--chromium, or the first chromium on PATH) with a new profile. Debian's
python3 with python3-websocket.
"""
import argparse
import base64
import functools
import http.server
import json
import os
import shutil
import socketserver
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class Server:
    """build/web on 127.0.0.1, and one script file at /__script__/NAME."""

    def __init__(self, folder):
        self.script = None
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=folder, **kwargs)

            def do_GET(self):
                if self.path.startswith("/__script__/") and server.script:
                    with open(server.script, "rb") as f:
                        body = f.read()
                    self.send_response(200)
                    self.send_header("Content-Type", "text/plain; charset=utf-8")
                    self.send_header("Content-Length", str(len(body)))
                    self.send_header("Cache-Control", "no-store")
                    self.end_headers()
                    self.wfile.write(body)
                    return
                super().do_GET()

            def log_message(self, *args):
                pass

        socketserver.ThreadingTCPServer.allow_reuse_address = True
        self.httpd = socketserver.ThreadingTCPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path=""):
        return f"http://127.0.0.1:{self.port}/{path}"

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def find_chromium(given):
    for name in ([given] if given else []) + ["chromium", "chromium-browser", "google-chrome"]:
        path = shutil.which(name)
        if path:
            return path
    sys.exit("web_driver: no chromium on PATH (apt-get install chromium), or name one with --chromium")


class Browser:
    """A headless Chromium with a fresh profile, and one page driven over the DevTools socket."""

    def __init__(self, chromium, size=(412, 915), profile=None):
        self.profile = profile or tempfile.mkdtemp(prefix="toydeck-chromium-")
        self.own_profile = profile is None
        args = [find_chromium(chromium), "--headless=new", "--disable-gpu", "--disable-quic",
                "--no-first-run", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--no-default-browser-check", "--mute-audio",
                "--autoplay-policy=no-user-gesture-required", "--use-gl=swiftshader",
                "--enable-unsafe-swiftshader", "--hide-scrollbars",
                f"--window-size={size[0]},{size[1]}", f"--user-data-dir={self.profile}",
                "--remote-debugging-port=0", "about:blank"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium refuses to start as root otherwise
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        for _ in range(300):
            if os.path.exists(port_file) and open(port_file).read().count("\n") >= 1:
                break
            time.sleep(0.05)
        port = int(open(port_file).read().split("\n")[0])
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(t for t in targets if t["type"] == "page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=120,
                                              suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.call("Page.enable")
        self.call("Runtime.enable")

    def call(self, method, **params):
        self.next_id += 1
        ident = self.next_id
        self.ws.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == ident:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self.events.append(message)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=float(os.environ.get("TOYDECK_WEB_TIMEOUT", 120)), interval=0.02):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(interval)
        raise TimeoutError(f"waited {timeout} s for {expression}; the page said:\n" + self.console())

    def console(self):
        """What the page logged and threw so far."""
        lines = []
        for e in self.events:
            if e.get("method") == "Runtime.consoleAPICalled":
                lines.append(" ".join(str(a.get("value", a.get("description", ""))) for a in e["params"]["args"]))
            elif e.get("method") == "Runtime.exceptionThrown":
                d = e["params"]["exceptionDetails"]
                exception = d.get("exception", {})
                lines.append(exception.get("description") or str(exception.get("value") or d.get("text")))
        return "\n".join(lines)

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def renderer_cpu_seconds(self):
        metrics = self.call("Performance.getMetrics")["metrics"]
        return {m["name"]: m["value"] for m in metrics}

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        try:
            self.call("Browser.close")
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)


def run_script(browser, server, script, fps=None, scene=None):
    """Runs SCRIPT in the page's headless runner; returns the page's result."""
    server.script = script
    query = f"run=__script__/{os.path.basename(script)}"
    if fps:
        query += f"&fps={fps}"
    if scene:
        query += f"&scene={scene}"
    browser.evaluate("delete window.toydeckRun")
    browser.navigate(server.url(f"index.html?{query}"))
    return browser.wait_for("window.toydeckRun && window.toydeckRun.done && window.toydeckRun")


def open_app(browser, server, width, height, mobile, query="", start=True):
    """Loads the app at WIDTHxHEIGHT, taps "Tap to start" and waits for its first frame."""
    browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=1, mobile=mobile)
    if mobile:
        browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    browser.navigate(server.url("index.html" + query))
    browser.wait_for("window.toydeckReady === true")
    if start:
        tap(browser, width / 2, height / 2, touch=mobile)
        browser.wait_for("window.toydeckFirstFrame > 0")


def tap(browser, x, y, touch=False):
    """A tap at (x, y) in CSS pixels: a finger's on a touch screen, else the mouse's, which moves
    there first as a real one does (SDL presses where the pointer last moved to)."""
    if touch:
        browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        time.sleep(0.05)
        browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        return
    browser.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
    time.sleep(0.05)
    for kind in ("mousePressed", "mouseReleased"):
        browser.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
        time.sleep(0.05)


def type_text(browser, text):
    """Types TEXT on the keyboard, a key for each character, as a person does."""
    for c in text:
        browser.call("Input.dispatchKeyEvent", type="keyDown", key=c, text=c)
        browser.call("Input.dispatchKeyEvent", type="keyUp", key=c)


def drag(browser, x, y, x2, y2, touch=False, steps=5):
    """A finger (or the mouse, held) pressed at (x, y) and drawn to (x2, y2) in STEPS moves."""
    points = [(x + (x2 - x) * i / steps, y + (y2 - y) * i / steps) for i in range(steps + 1)]
    if touch:
        browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        for px, py in points[1:]:
            time.sleep(0.03)
            browser.call("Input.dispatchTouchEvent", type="touchMove", touchPoints=[{"x": px, "y": py}])
        time.sleep(0.03)
        browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        return
    browser.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
    browser.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", clickCount=1)
    for px, py in points[1:]:
        time.sleep(0.03)
        browser.call("Input.dispatchMouseEvent", type="mouseMoved", x=px, y=py, button="left")
    browser.call("Input.dispatchMouseEvent", type="mouseReleased", x=x2, y=y2, button="left", clickCount=1)


def then(browser, action, touch):
    """One of the --then actions: "type TEXT", "wheel X Y DY", "drag X Y X2 Y2"."""
    word, _, rest = action.partition(" ")
    if word == "type":
        type_text(browser, rest)
    elif word == "wheel":
        x, y, dy = (float(v) for v in rest.split())
        browser.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        browser.call("Input.dispatchMouseEvent", type="mouseWheel", x=x, y=y, deltaX=0, deltaY=dy)
    elif word == "drag":
        drag(browser, *(float(v) for v in rest.split()), touch=touch)
    else:
        sys.exit(f"web_driver: unknown action '{action}' (type TEXT, wheel X Y DY, drag X Y X2 Y2)")


def command_screenshot(options):
    width, height = (int(v) for v in options.size.split("x"))
    server = Server(options.web)
    browser = Browser(options.chromium, (width, height))
    try:
        open_app(browser, server, width, height, mobile=width < height, start=not options.no_start)
        time.sleep(options.before)
        for i, (x, y) in enumerate(options.tap or []):
            if options.each:
                browser.screenshot(f"{options.out[:-4]}-{i}.png")
            tap(browser, x, y, touch=width < height)
            time.sleep(options.between)
        for action in options.then or []:
            then(browser, action, touch=width < height)
            time.sleep(options.between)
        time.sleep(options.wait)
        browser.screenshot(options.out)
        return 0
    finally:
        browser.close()
        server.stop()


def median(values):
    values = sorted(values)
    n = len(values)
    return values[n // 2] if n % 2 else (values[n // 2 - 1] + values[n // 2]) / 2


def renderer_cpu_seconds(browser):
    """The CPU time (user and system) of the browser's renderer processes, in seconds."""
    children, stats = {}, {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            stat = open(f"/proc/{pid}/stat").read()
            cmdline = open(f"/proc/{pid}/cmdline", "rb").read()
        except OSError:
            continue
        fields = stat[stat.rindex(")") + 2:].split()
        children.setdefault(int(fields[1]), []).append(int(pid))
        stats[int(pid)] = (int(fields[11]) + int(fields[12]), b"--type=renderer" in cmdline)
    total, todo = 0, [browser.process.pid]
    while todo:
        pid = todo.pop()
        ticks, renderer = stats.get(pid, (0, False))
        if renderer:
            total += ticks
        todo += children.get(pid, [])
    return total / os.sysconf("SC_CLK_TCK")


def command_bench(options):
    """Size, first frame (cold and from the offline cache), a belt frame, idle CPU: medians."""
    folder = options.web
    files = [os.path.join(folder, n) for n in os.listdir(folder)]
    total = sum(os.path.getsize(f) for f in files)
    packed = subprocess.run(f"tar -C {folder} -cf - . | gzip -9 | wc -c", shell=True,
                            capture_output=True, text=True).stdout.strip()
    print(f"build/web: {total / 1e6:.2f} MB, {int(packed) / 1e6:.2f} MB gzipped")
    server = Server(folder)
    cold, cached, frames, idle = [], [], [], []
    try:
        for _ in range(options.runs):
            browser = Browser(options.chromium)
            try:
                browser.call("Emulation.setDeviceMetricsOverride", width=412, height=915,
                             deviceScaleFactor=1, mobile=True)
                # Cold: a new profile, nothing cached. Then again, from the service worker.
                browser.navigate(server.url("index.html?start"))
                cold.append(browser.wait_for("window.toydeckFirstFrame"))
                browser.wait_for("navigator.serviceWorker.controller !== null", timeout=60)
                browser.navigate(server.url("index.html?start&again"))
                cached.append(browser.wait_for(
                    "location.search.includes('again') && window.toydeckFirstFrame"))
            finally:
                browser.close()
        browser = Browser(options.chromium)
        try:
            open_app(browser, server, 412, 915, mobile=True)
            time.sleep(4.5)
            browser.evaluate("history.back()")  # the full-screen advert, closed with Back
            time.sleep(0.5)
            for _ in range(options.runs):
                first = renderer_cpu_seconds(browser)
                time.sleep(options.idle)
                idle.append((renderer_cpu_seconds(browser) - first) / options.idle * 100)
            tap(browser, 206, 348, touch=True)  # the belt: its lens glows, a frame drawn each step
            time.sleep(1.5)
            browser.evaluate("window.toydeckSteps = []")
            time.sleep(5)
            frames = browser.evaluate("window.toydeckSteps")
        finally:
            browser.close()
    finally:
        server.stop()
    print(f"first frame after navigation, cold cache: {median(cold):.0f} ms (median of {len(cold)})")
    print(f"first frame after navigation, from the offline cache: {median(cached):.0f} ms (median of {len(cached)})")
    print(f"belt frame drawn in the page: {median(frames):.2f} ms (median of {len(frames)} frames)")
    print(f"idle renderer CPU, menu on screen: {median(idle):.2f} % of a core (median of {len(idle)} x {options.idle:.0f} s)")
    return 0


def command_run(options):
    server = Server(options.web)
    browser = Browser(options.chromium)
    try:
        scripts = [(options.script, options.out)] + [tuple(p.split("=", 1)) for p in options.more]
        code = 0
        for script, out in scripts:
            result = run_script(browser, server, script, options.fps, options.scene)
            with open(out, "w") as f:
                f.write(result.get("trace", ""))
            if options.stdout:
                with open(options.stdout, "w") as f:
                    f.write(result.get("stdout", "") + ("\n" if result.get("stdout") else ""))
            if options.stderr or result.get("code"):
                text = result.get("stderr", "")
                if options.stderr:
                    with open(options.stderr, "w") as f:
                        f.write(text + ("\n" if text else ""))
                else:
                    sys.stderr.write(text + "\n")
            code = code or result.get("code", 1)
        return code
    finally:
        browser.close()
        server.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--web", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--chromium", default=os.environ.get("TOYDECK_CHROMIUM"))
    sub = parser.add_subparsers(dest="command", required=True)
    run = sub.add_parser("run")
    run.add_argument("script")
    run.add_argument("out")
    run.add_argument("--fps", type=int)
    run.add_argument("--scene")
    run.add_argument("--stdout")
    run.add_argument("--stderr")
    run.add_argument("--more", nargs="*", default=[], help="SCRIPT=OUT pairs run in the same browser")
    shot = sub.add_parser("screenshot")
    shot.add_argument("out")
    shot.add_argument("--size", default="412x915")
    shot.add_argument("--tap", nargs=2, type=float, action="append", metavar=("X", "Y"),
                      help="tap here once the app shows (CSS pixels); may be given again")
    shot.add_argument("--then", action="append", metavar="ACTION",
                      help='after the taps: "type TEXT", "wheel X Y DY" or "drag X Y X2 Y2"; may be given again')
    shot.add_argument("--no-start", action="store_true", help="leave 'Tap to start' untapped")
    shot.add_argument("--before", type=float, default=0.0, help="seconds before the first tap")
    shot.add_argument("--between", type=float, default=0.5, help="seconds after each tap")
    shot.add_argument("--wait", type=float, default=1.0, help="seconds after the last tap")
    shot.add_argument("--each", action="store_true", help="a screenshot before each tap too")
    bench = sub.add_parser("bench")
    bench.add_argument("--runs", type=int, default=5)
    bench.add_argument("--idle", type=float, default=20.0, help="seconds of each idle sample")
    options = parser.parse_args()
    if not os.path.isfile(os.path.join(options.web, "index.html")):
        sys.exit(f"web_driver: no build in {options.web} (bash scripts/build-web.sh)")
    if options.command == "run":
        return command_run(options)
    if options.command == "screenshot":
        return command_screenshot(options)
    if options.command == "bench":
        return command_bench(options)
    return 2


if __name__ == "__main__":
    sys.exit(main())
