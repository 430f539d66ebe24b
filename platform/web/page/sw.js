// The service worker: after the first visit the whole game comes from this
// cache, so it plays with no network. On install it keeps the page, the
// game module and the first pack; once the first scene is up the page asks
// it to fetch every remaining pack in the background ('cache-packs'), one
// after another, and what the page fetches through it lands here too. A new site has a new version
// (the build writes it below) and replaces the cache as a whole, once no
// page of the old version is open: taking over while an old page still
// loads through the old worker can leave a reload of that page hanging for
// good in Chromium, which stops the old worker under it. Only a page whose
// packs are gone from the site asks the new worker to take over at once.
'use strict';
const VERSION = '@VERSION@';
const CACHE = 'pottery-' + VERSION;
const CORE = ['./', 'index.html', 'loader.js', 'page.js', 'page.css', 'manifest.webmanifest', 'pottery-data.json',
  '@FIRST_PACK@', '@PAGE_ART@'];

function hasSimd() {
  try {
    return WebAssembly.validate(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10,
      10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11]));
  } catch (e) {
    return false;
  }
}

self.addEventListener('install', (event) => {
  const game = ['pottery.js', 'pottery.wasm', 'pottery-decode.js', 'pottery-decode.wasm',
    hasSimd() ? 'pottery-kernels.wasm' : 'pottery-kernels-nosimd.wasm'];
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(CORE.concat(game))));
});

function dropOlderCaches() {
  return caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('pottery-') && k !== CACHE).map((k) => caches.delete(k))));
}

self.addEventListener('activate', (event) => {
  event.waitUntil(dropOlderCaches().then(() => self.clients.claim()));
});

// This version's cache, or null once a newer version has dropped it (an old
// worker still finishing must not bring it back).
function ownCache() {
  return caches.has(CACHE).then((has) => (has ? caches.open(CACHE) : null));
}

// From the network into this version's cache, the response handed on at
// once (the copy is stored meanwhile).
function fetchInto(cache, url, event) {
  return fetch(url).then((resp) => {
    if (cache && resp.ok && resp.type === 'basic') {
      const put = cache.put(url, resp.clone()).catch(() => {});
      if (event) event.waitUntil(put);
    }
    return resp;
  });
}

// Every pack not cached yet, one after another, in the order given.
self.addEventListener('message', (event) => {
  const m = event.data;
  if (m && m.type === 'take-over') {
    event.waitUntil(self.skipWaiting());
    return;
  }
  if (!m || m.type !== 'cache-packs' || m.version !== VERSION) return;
  event.waitUntil(ownCache().then(async (cache) => {
    if (!cache) return;
    for (const rel of m.urls) {
      const url = new URL(rel, self.registration.scope).href;
      for (let attempt = 0; attempt < 6; attempt++) {
        if (await cache.match(url)) break;
        try {
          const r = await fetch(url);
          if (r.ok) {
            await cache.put(url, r);
            break;
          }
          // Gone: a newer version replaced the site. This worker stops
          // here, since Chromium lets the new one take over only once the
          // old one's work has ended.
          if (r.status === 404) return;
        } catch (e) {}
        await new Promise((res) => setTimeout(res, 500 * 2 ** attempt));
      }
    }
    if (event.source) event.source.postMessage({ type: 'packs-cached', version: VERSION });
  }));
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith(ownCache().then((cache) => (cache ? cache.match(req, { ignoreSearch: true }) : Promise.resolve(null))
    .then((hit) => hit || fetchInto(cache, req.url, event))));
});
