// The asset packs: one per scene in play order (pottery-data.json lists
// them with their files and which packs each scene needs), fetched while
// the child plays. Until the first frame only the first pack goes; then
// every pack in turn, one at a time (so the next scene's is never slowed
// by a later one), those of the scenes likely next moved
// to the front and those of a scene that waits for them first of all. A
// failed fetch is tried again after 0.5 s, 1 s, 2 s ... (at most 15 s); while
// the game waits on a failing network the page shows the no-network
// picture. Each pack lands in the game's /assets folder and in the site's
// offline cache.
'use strict';
(function () {
  var MAX_IN_FLIGHT = 1;
  var RETRY_FIRST_MS = 500, RETRY_MAX_MS = 15000;
  var WAITING_RECENT_MS = 600;

  function PotteryPacks(index, hooks) {
    this.index = index;
    this.hooks = hooks || {};
    this.packs = {};
    this.fileToPack = {};
    this.queue = [];
    this.inFlight = 0;
    this.background = false;
    this.fs = null;
    this.held = [];          // packs that came before the game's folder existed
    this.failing = 0;        // fetches failed since the last one that worked
    this.askedAt = -1e9;     // when the game last waited for a pack
    this.received = 0;
    this.cacheName = 'pottery-' + index.version;
    var self = this;
    index.packs.forEach(function (p) {
      self.packs[p.name] = { info: p, state: 'queued', attempts: 0, waiters: [] };
      self.queue.push(p.name);
      p.files.forEach(function (f) { self.fileToPack[f[0]] = p.name; });
    });
    this.first = index.packs.length ? index.packs[0].name : null;
  }

  PotteryPacks.prototype.loaded = function (name) {
    var p = this.packs[name];
    return !p || p.state === 'loaded';
  };

  PotteryPacks.prototype.allLoaded = function () {
    for (var n in this.packs) if (this.packs[n].state !== 'loaded') return false;
    return true;
  };

  // A promise of the pack in the game's folder (or held for it).
  PotteryPacks.prototype.want = function (name, urgent) {
    var p = this.packs[name];
    if (!p || p.state === 'loaded' || p.state === 'held') return Promise.resolve();
    if (urgent) p.urgent = true;
    var promise = new Promise(function (resolve) { p.waiters.push(resolve); });
    if (p.state === 'queued') {
      this.toFront([name]);
      if (urgent) this.start(name);
      else this.pump();
    }
    return promise;
  };

  PotteryPacks.prototype.toFront = function (names) {
    var q = this.queue;
    for (var i = names.length - 1; i >= 0; i--) {
      var at = q.indexOf(names[i]);
      if (at > 0) { q.splice(at, 1); q.unshift(names[i]); }
    }
  };

  // The packs a scene needs: those the list names for it, those of the
  // files its build missed; a scene the list does not know needs them all.
  PotteryPacks.prototype.needs = function (scene, missed) {
    var out = [], self = this;
    var named = this.index.scenes[scene];
    (named || Object.keys(this.packs)).forEach(function (n) { if (out.indexOf(n) < 0) out.push(n); });
    (missed || []).forEach(function (f) {
      var n = self.fileToPack[f];
      if (n && out.indexOf(n) < 0) out.push(n);
    });
    return out;
  };

  // The game's question before a scene starts; fetches what is missing first.
  PotteryPacks.prototype.readyFor = function (scene, missed) {
    var self = this;
    var missing = this.needs(scene, missed).filter(function (n) { return !self.loaded(n); });
    if (!missing.length) return true;
    this.askedAt = performance.now();
    missing.forEach(function (n) { self.demand(n); });
    this.report();
    return false;
  };

  // A scene waits for this pack: it goes now, and again at once after a failure's pause.
  PotteryPacks.prototype.demand = function (name) {
    var p = this.packs[name];
    if (!p || p.state === 'loaded' || p.state === 'held') return;
    p.urgent = true;
    if (p.state === 'queued') {
      this.toFront([name]);
      this.start(name);
    }
  };

  // Fetches ahead for the scenes likely next, most likely first.
  PotteryPacks.prototype.ahead = function (scenes) {
    var names = [], self = this;
    scenes.forEach(function (s) {
      self.needs(s, []).forEach(function (n) { if (!self.loaded(n) && names.indexOf(n) < 0) names.push(n); });
    });
    if (names.length) { this.toFront(names); this.pump(); }
  };

  // After the first frame: every pack, in turn.
  PotteryPacks.prototype.startBackground = function () {
    this.background = true;
    this.pump();
  };

  PotteryPacks.prototype.pump = function () {
    while (this.inFlight < MAX_IN_FLIGHT) {
      var next = null;
      for (var i = 0; i < this.queue.length; i++) {
        var n = this.queue[i];
        if (this.packs[n].state === 'queued' && (this.background || n === this.first)) { next = n; break; }
      }
      if (!next) return;
      this.start(next);
    }
  };

  PotteryPacks.prototype.start = function (name) {
    var p = this.packs[name];
    if (p.state !== 'queued') return;
    var at = this.queue.indexOf(name);
    if (at >= 0) this.queue.splice(at, 1);
    p.state = 'fetching';
    this.inFlight++;
    var self = this;
    // the first pack's first try may have gone with the page already
    var early = window.potteryEarly && p.attempts === 0 ? window.potteryEarly.take(p.info.url) : null;
    (early || fetch(p.info.url)).then(function (r) {
      if (r.status === 404 && self.hooks.stale) self.hooks.stale();
      if (!r.ok) throw new Error(p.info.url + ': HTTP ' + r.status);
      return r.arrayBuffer();
    }).then(function (buf) {
      if (buf.byteLength !== p.info.bytes) throw new Error(p.info.url + ' is ' + buf.byteLength + ' bytes, not ' + p.info.bytes);
      self.inFlight--;
      self.failing = 0;
      self.received += buf.byteLength;
      self.arrived(p, new Uint8Array(buf));
      self.store(p.info.url, buf);
      self.report();
      self.pump();
    }).catch(function (e) {
      self.inFlight--;
      self.failing++;
      p.attempts++;
      p.state = 'retrying';
      var wait = Math.min(RETRY_MAX_MS, RETRY_FIRST_MS * Math.pow(2, p.attempts - 1));
      if (self.hooks.log) self.hooks.log('pack ' + name + ' failed (' + (e && e.message) + '), again in ' + wait + ' ms');
      self.report();
      setTimeout(function () {
        p.state = 'queued';
        self.queue.unshift(name);
        if (p.waiters.length || p.urgent) self.start(name);
        else self.pump();
      }, wait);
      self.pump();
    });
  };

  PotteryPacks.prototype.arrived = function (p, bytes) {
    p.bytes = bytes;
    if (this.fs) return this.unpack(p);
    // held for the folder; whoever waited may go on and make it
    p.state = 'held';
    this.held.push(p);
    var waiters = p.waiters;
    p.waiters = [];
    waiters.forEach(function (w) { w(); });
  };

  // The game's folder exists (preRun): what came so far goes in.
  PotteryPacks.prototype.attach = function (FS) {
    this.fs = FS;
    try { FS.mkdir('/assets'); } catch (e) {}
    var held = this.held;
    this.held = [];
    for (var i = 0; i < held.length; i++) this.unpack(held[i]);
  };

  PotteryPacks.prototype.unpack = function (p) {
    var FS = this.fs, bytes = p.bytes;
    p.info.files.forEach(function (f) {
      var parts = f[0].split('/');
      var dir = '/assets';
      for (var i = 0; i < parts.length - 1; i++) {
        dir += '/' + parts[i];
        try { FS.mkdir(dir); } catch (e) {}
      }
      FS.writeFile('/assets/' + f[0], bytes.subarray(f[1], f[1] + f[2]));
    });
    p.bytes = null;
    p.state = 'loaded';
    var waiters = p.waiters;
    p.waiters = [];
    waiters.forEach(function (w) { w(); });
    if (this.hooks.arrived) this.hooks.arrived(p.info.name);
  };

  // Into the offline cache as it comes, while no service worker serves this
  // page yet (a first visit); once one does, it keeps what it fetches, and a
  // page of an older version must not bring back the cache it replaced.
  PotteryPacks.prototype.store = function (url, buf) {
    if (!window.caches || location.protocol === 'file:') return;
    if (navigator.serviceWorker && navigator.serviceWorker.controller) return;
    var name = this.cacheName;
    caches.open(name).then(function (c) {
      return c.put(new URL(url, location.href).href,
        new Response(buf, { headers: { 'Content-Type': 'application/octet-stream' } }));
    }).catch(function () {});
  };

  PotteryPacks.prototype.waiting = function () {
    return performance.now() - this.askedAt < WAITING_RECENT_MS || (!this.loaded(this.first) && !this.fs);
  };

  // The no-network picture while the game waits on fetches that fail.
  PotteryPacks.prototype.report = function () {
    var stuck = false;
    for (var n in this.packs) {
      var p = this.packs[n];
      if (p.urgent && p.state !== 'loaded' && p.state !== 'held' && p.attempts >= 2) stuck = true;
    }
    var offline = this.waiting() && (stuck || (this.failing > 0 && navigator.onLine === false));
    if (this.hooks.offline) this.hooks.offline(offline);
  };

  // Every pack's address, those still to come first, in the order they go.
  PotteryPacks.prototype.urls = function () {
    var self = this, names = this.queue.slice();
    Object.keys(this.packs).forEach(function (n) { if (names.indexOf(n) < 0) names.push(n); });
    return names.map(function (n) { return self.packs[n].info.url; });
  };

  PotteryPacks.prototype.status = function () {
    var out = {};
    for (var n in this.packs) out[n] = this.packs[n].state;
    return out;
  };

  window.PotteryPacks = PotteryPacks;
})();
