// SPDX-License-Identifier: MIT
// The offline cache: every file of the build, fetched once when the page first registers this
// worker; from then on the page starts from the cache, with or without a network. build-web.sh
// fills in the list and the version (a hash of the files), so a new build replaces the old cache.
const CACHE = "toydeck-@VERSION@";
const FILES = ["./", @FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("toydeck-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

// The cache first (the page's query, ?run= say, does not change the file); the network for
// anything the build does not hold, such as a test's script.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.match(event.request, { ignoreSearch: true, cacheName: CACHE })
      .then((hit) => hit || fetch(event.request)));
});
