// The page's service worker: it keeps every file of the page (the list below is written by the
// build, with a version made from the files' contents) so that a visit without a network plays,
// and takes a new version as soon as one is served: the new worker fetches the files afresh,
// takes over and drops the old copies. The page then runs the new files from its next load.
'use strict';

const version = '@VERSION@';
const files = [@FILES@];
const cacheName = `klondike-${version}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // Past the browser's HTTP cache: a new version's files, not the old ones it may hold.
    await cache.addAll(files.map((file) => new Request(file, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('klondike-') && name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The page's own files from the cache (whatever the query: ?seed=... opens the same page), the
// rest from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const kept = await cache.match(request, { ignoreSearch: true });
    return kept || fetch(request);
  })());
});
