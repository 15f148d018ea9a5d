// The game's service worker (a template: web/site.mjs writes the build's version and file list
// into the site's copy). The first visit caches every file of this build in one cache named by
// the build's version, all or nothing; afterwards the game's files come from that cache, so the
// game starts without a connection. A page keeps the worker it started with, so it never mixes
// files of two builds: a new build's worker fills its own cache, takes over once no page of the
// old build is open, and then deletes the old cache.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'wingrun-' + VERSION;

self.addEventListener('install', (event) => {
  // Each file is asked of the server afresh (a conditional request: an unchanged file costs a
  // few bytes), never taken stale from the browser's own cache.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith('wingrun-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((kept) => kept || fetch(request))));
});
