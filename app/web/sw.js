// The game's service worker: the whole site is cached when the worker is
// installed, so a later visit plays without a network. A new build is a new
// worker (its cache name changes), which takes over at once and drops the
// caches of the builds before it.
const cacheName = "crowdrun-@BUILD@";
const files = @FILES@;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("crowdrun-") && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  if (request.mode === "navigate") {
    // The page first from the network, so that a new build is seen as soon
    // as it is out; the cached one when there is no network. The address's
    // options (?autoplay) do not change the page.
    event.respondWith(fetch(request).catch(() => caches.match("./", {ignoreSearch: true})));
    return;
  }
  // Every other file is named by its content: a cached copy is never stale.
  event.respondWith(caches.match(request).then((hit) => hit || fetch(request)));
});
