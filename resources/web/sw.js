// Keeps every file of this version of the site in one cache named after the version, so that
// the program starts with the network cut once it has been loaded. A new version is installed
// only once every one of its files is kept, each fetched past the browser's HTTP cache; only
// then does it take over from the version before it, whose page, already running, tells the
// pupil that the new one starts at the next opening, and are the older caches deleted.
"use strict";
const CACHE = "tarvelio-@SITE_HASH@";
const HAND_OVER = "tarvelio-handover";
const PROGRAM = "tarvelio.wasm";
const PROGRAM_SHA256 = "@WASM_SHA256@";
const FILES = [
@SITE_FILES@];
const SCOPE = new URL("./", self.location).href;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");
}

// A response as it can answer any request, a navigation among them (a redirected one cannot).
function kept(response) {
  if (!response.redirected)
    return response;
  return response.blob().then((body) => new Response(body, {
    status: response.status, statusText: response.statusText, headers: response.headers }));
}

function fetchFresh(name) {
  return fetch(new Request(name, { cache: "reload" })).then((response) => {
    if (!response.ok)
      throw new Error(name + ": " + response.status);
    return kept(response);
  });
}

// The program the page downloaded on a first visit, when it is this version's, byte for byte;
// otherwise the server's.
function program() {
  return caches.match(PROGRAM, { cacheName: HAND_OVER }).then((offered) => {
    if (!offered)
      return fetchFresh(PROGRAM);
    return offered.arrayBuffer().then((bytes) => crypto.subtle.digest("SHA-256", bytes)
      .then((digest) => hex(digest) === PROGRAM_SHA256 ? new Response(bytes, {
        headers: { "Content-Type": "application/wasm" } }) : fetchFresh(PROGRAM)));
  }).catch(() => fetchFresh(PROGRAM));
}

self.addEventListener("install", (event) => {
  const keep = (cache, name) => (name === PROGRAM ? program() : fetchFresh(name))
    .then((response) => cache.put(name, response));
  event.waitUntil(caches.open(CACHE)
    .then((cache) => Promise.all(FILES.map((name) => keep(cache, name))))
    .catch((error) => caches.delete(CACHE).then(() => { throw error; }))
    .then(() => self.skipWaiting()));
});

// A page that opens while this version still waits asks for it again (the browser may hold the
// activation back while a page of the version before it is open).
self.addEventListener("message", (event) => {
  if (event.data === "start")
    event.waitUntil(self.skipWaiting());
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith("tarvelio-") && name !== CACHE)
    .map((name) => caches.delete(name)))));
});

// This version's files from its cache; the folder's own address is its page, so that a server
// that does not answer that address still gives offline use. Anything else from the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || !request.url.startsWith(SCOPE))
    return;
  const name = new URL(request.url).pathname.slice(new URL(SCOPE).pathname.length) || "index.html";
  if (!FILES.includes(name))
    return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(name))
    .then((response) => response || fetch(request)));
});
