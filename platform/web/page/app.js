// SPDX-License-Identifier: MIT
// The page's glue around the program (toydeck.js, toydeck.wasm) and its data (toydeck.data):
//
//   index.html                the app: the 9:16 screen fitted to the viewport, "Tap to start"
//                             until the first tap (browsers start sound only after a gesture)
//   index.html?run=SCRIPT     the headless runner: fetches SCRIPT, runs it at the fixed step
//                             (&fps=N, &scene=NAME as `toydeck run` takes them) and hands the
//                             trace back in window.toydeckRun and in <pre id="trace">
"use strict";

const params = new URLSearchParams(location.search);
const runScript = params.get("run");
const output = { stdout: [], stderr: [] };

// What the program finds in its environment: no plan cache between runs for the runner, the
// same as the native baseline is made with.
var Module = {
  canvas: document.getElementById("canvas"),
  print: (line) => output.stdout.push(line),
  printErr: (line) => output.stderr.push(line),
  preRun: [() => {
    if (runScript) ENV.TOYDECK_NO_PLAN_CACHE = "1";
    ENV.XDG_DATA_DIRS = "/usr/share";
  }],
  onRuntimeInitialized: () => (runScript ? runHeadless() : startApp()),
};

async function runHeadless() {
  const started = performance.now();
  const result = { done: false };
  try {
    const response = await fetch(runScript, { cache: "no-store" }).catch((error) => {
      throw new Error(`cannot fetch the script ${runScript}: ${error.message}`);
    });
    if (!response.ok) throw new Error(`cannot fetch the script ${runScript}: ${response.status}`);
    FS.mkdirTree("/run");
    FS.writeFile("/run/script.txt", await response.text());
    const fps = Number(params.get("fps") || 60);
    const scene = params.get("scene") || "";
    result.code = Module.ccall("toydeck_run", "number",
      ["string", "number", "string", "string", "string", "string"],
      ["/run/script.txt", fps, scene, "/run/trace.jsonl", "/run/sound.wav", "/run/captions.tsv"]);
    const read = (path) => { try { return FS.readFile(path, { encoding: "utf8" }); } catch { return ""; } };
    result.trace = read("/run/trace.jsonl");
    result.captions = read("/run/captions.tsv");
  } catch (error) {
    result.code = -1;
    output.stderr.push(String(error && error.stack || error));
  }
  result.stdout = output.stdout.join("\n");
  result.stderr = output.stderr.join("\n");
  result.ms = performance.now() - started;
  result.done = true;
  document.getElementById("trace").textContent = result.trace || "";
  window.toydeckRun = result;
}

function startApp() {
  if (typeof Module._toydeck_app_start !== "function") return;
  // Browsers refuse sound before a gesture: the first tap starts it, and the app with it.
  const start = document.getElementById("start");
  start.hidden = false;
  const begin = (event) => {
    event.preventDefault();
    start.hidden = true;
    start.removeEventListener("pointerdown", begin);
    window.toydeckStarted = performance.now();
    Module.ccall("toydeck_app_start", null, [], []);
    fit();
    Module.canvas.focus();
  };
  start.addEventListener("pointerdown", begin);
  window.toydeckReady = true;
  // The window is the viewport: the app's layout letterboxes its 9:16 screen in it.
  const fit = () => Module.ccall("toydeck_app_resize", null, ["number", "number"],
                                 [window.innerWidth, window.innerHeight]);
  window.addEventListener("resize", fit);
  // The browser's Back button is the phone's Back key: each press is caught and given to the app.
  history.pushState({ toydeck: true }, "");
  window.addEventListener("popstate", () => {
    history.pushState({ toydeck: true }, "");
    Module.ccall("toydeck_app_back", null, [], []);
  });
  // Input wakes a loop that idles on a slow timer (after SDL has taken the event).
  const wake = () => Module._toydeck_app_wake();
  for (const kind of ["pointerdown", "pointermove", "keydown", "touchstart", "wheel"])
    window.addEventListener(kind, wake, { passive: true });
  // Online and offline: the connectivity indicator follows the browser's own state.
  const tell = () => Module.ccall("toydeck_app_online", null, ["number"], [navigator.onLine ? 1 : 0]);
  window.addEventListener("online", tell);
  window.addEventListener("offline", tell);
  // No pinch or scroll of the page over the app.
  document.addEventListener("touchmove", (e) => e.preventDefault(), { passive: false });
  document.addEventListener("gesturestart", (e) => e.preventDefault());
  // ?start: no tap needed, for the benchmark's page-load timing (its browser allows sound).
  if (params.has("start")) begin(new Event("pointerdown"));
}

// The offline cache: after the first visit the page starts with the network off.
if ("serviceWorker" in navigator && !params.has("nosw")) {
  navigator.serviceWorker.register("sw.js").then(
    (registration) => { window.toydeckWorker = registration; },
    (error) => console.warn("offline cache not available:", error));
}
