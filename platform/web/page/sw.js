// The service worker: after the first visit the whole game comes from this
// cache, so it plays with no network. A new site has a new version (the
// build writes it below) and replaces the cache as a whole.
'use strict';
const VERSION = '@VERSION@';
const CACHE = 'pottery-' + VERSION;
const CORE = ['./', 'index.html', 'page.js', 'page.css', 'manifest.webmanifest', 'pottery-data.json',
  'pottery.data', 'icon-192.png', 'icon-512.png', 'turn-device.png'];

function hasSimd() {
  try {
    return WebAssembly.validate(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10,
      10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11]));
  } catch (e) {
    return false;
  }
}

self.addEventListener('install', (event) => {
  const game = hasSimd() ? ['pottery.js', 'pottery.wasm'] : ['pottery-nosimd.js', 'pottery-nosimd.wasm'];
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(CORE.concat(game))).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('pottery-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(req, { ignoreSearch: true }).then((hit) => hit || fetch(req).then((resp) => {
      if (resp.ok && resp.type === 'basic') cache.put(req, resp.clone());
      return resp;
    }))));
});
