// Keeps every file of this version of the site, so that the program starts with the network
// cut once it has been loaded. The cache's name changes with any file, and the old one goes.
"use strict";
const CACHE = "tarvelio-@SITE_HASH@";
const FILES = [
  "./",
@SITE_FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith("tarvelio-") && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The kept copy first; what is not kept comes from the network, and is kept when it is one of
// the site's own files.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin)
    return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((kept) => kept ||
      fetch(request).then((response) => {
        if (response.ok)
          cache.put(request, response.clone());
        return response;
      }))));
});
