// The first visit on a phone's network: the site in headless Chromium with
// the network slowed through the DevTools protocol (1.6 Mbit/s down, 750
// kbit/s up, 150 ms round trip) for the page and its service worker alike.
// A cold visit (nothing cached), then a warm one (the same browser again):
// time to the first frame, to the main screen taking input, bytes received
// before the first frame and in all, and the site's size on disk.
//   node --experimental-websocket site_bench.mjs SITE_DIR [--runs N]
import { spawn, execFileSync } from 'node:child_process';
import { createServer } from 'node:net';
import { readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.resolve(here, '../../../tests/web/package.json'));
const { chromium } = require('playwright-core');
const site = path.resolve(process.argv[2] || '.');
const runsAt = process.argv.indexOf('--runs');
const RUNS = runsAt > 0 ? Number(process.argv[runsAt + 1]) : 1;
const NETWORK = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };

function freePort() {
  return new Promise((resolve) => {
    const s = createServer();
    s.listen(0, '127.0.0.1', () => { const p = s.address().port; s.close(() => resolve(p)); });
  });
}

async function serve(root) {
  const child = spawn(process.execPath, [path.resolve(here, '../serve.mjs'), '--root', root, '--port', '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve) => {
    let t = '';
    child.stdout.on('data', (d) => { t += d; const m = t.match(/serving (\S+)/); if (m) resolve(m[1]); });
  });
  return { url, stop: () => child.kill() };
}

// One DevTools connection of our own, flattened, that slows down every
// service worker as it starts (before its first line runs) and counts the
// bytes it receives.
class Cdp {
  constructor(ws) {
    this.ws = ws;
    this.next = 1;
    this.waiting = new Map();
    this.handlers = [];
    ws.onmessage = (e) => {
      const m = JSON.parse(e.data);
      if (m.id && this.waiting.has(m.id)) {
        const { resolve, reject } = this.waiting.get(m.id);
        this.waiting.delete(m.id);
        if (m.error) reject(new Error(m.error.message)); else resolve(m.result);
      } else if (m.method) {
        for (const h of this.handlers) h(m);
      }
    };
  }
  static async connect(port) {
    const v = await (await fetch(`http://127.0.0.1:${port}/json/version`)).json();
    const ws = new WebSocket(v.webSocketDebuggerUrl);
    await new Promise((resolve, reject) => { ws.onopen = resolve; ws.onerror = reject; });
    return new Cdp(ws);
  }
  send(method, params = {}, sessionId) {
    const id = this.next++;
    this.ws.send(JSON.stringify({ id, method, params, ...(sessionId ? { sessionId } : {}) }));
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }
  close() { this.ws.close(); }
}

// Bytes by request, from the Network events of any session.
class Meter {
  constructor() { this.requests = new Map(); this.wallOffset = null; }
  key(sid, id) { return sid + '/' + id; }
  on(m, sid) {
    const p = m.params;
    if (m.method === 'Network.requestWillBeSent') {
      if (this.wallOffset === null && p.wallTime) this.wallOffset = p.wallTime * 1000 - p.timestamp * 1000;
      this.requests.set(this.key(sid, p.requestId), { url: p.request.url, chunks: [], done: null, bytes: 0, sw: false });
    } else if (m.method === 'Network.responseReceived') {
      const r = this.requests.get(this.key(sid, p.requestId));
      if (r && (p.response.fromServiceWorker || p.response.fromDiskCache)) r.sw = true;
    } else if (m.method === 'Network.dataReceived') {
      const r = this.requests.get(this.key(sid, p.requestId));
      if (r) r.chunks.push([p.timestamp, p.encodedDataLength || p.dataLength]);
    } else if (m.method === 'Network.loadingFinished') {
      const r = this.requests.get(this.key(sid, p.requestId));
      if (r) { r.done = p.timestamp; r.bytes = p.encodedDataLength; }
    }
  }
  // Bytes that came over the network up to an epoch time in ms (all: Infinity).
  bytesUntil(epochMs) {
    const t = this.wallOffset === null ? Infinity : (epochMs - this.wallOffset) / 1000;
    let n = 0;
    for (const r of this.requests.values()) {
      if (r.sw) continue;
      if (r.done !== null && r.done <= t) n += r.bytes;
      else for (const [ts, len] of r.chunks) if (ts <= t) n += len;
    }
    return n;
  }
  reset() { this.requests.clear(); }
}

// The moments the page reaches, in page milliseconds from its navigation.
const RECORDER = () => {
  const t = (window.__bench = { firstFrame: null, mainInput: null });
  const poll = () => {
    const p = window.pottery;
    if (p) {
      if (t.firstFrame === null && p.firstFrameMs) t.firstFrame = p.firstFrameMs;
      const s = p.sceneTakingInput ? p.sceneTakingInput() : '';
      if (t.mainInput === null && s === 'MainScreen') t.mainInput = performance.now();
    }
    if (t.mainInput === null) setTimeout(poll, 10);
  };
  poll();
};

async function offlineReady(page) {
  return page.evaluate(async () => {
    if (window.pottery.offlineReady) return window.pottery.offlineReady();
    const reg = await navigator.serviceWorker.getRegistration();
    if (!reg || !reg.active || !navigator.serviceWorker.controller) return false;
    const wasm = window.pottery.simd ? 'pottery-kernels.wasm' : 'pottery-kernels-nosimd.wasm';
    const hits = await Promise.all(['./', 'pottery.wasm', wasm].map((u) => caches.match(u)));
    return hits.every(Boolean);
  });
}

async function visit(page, url, meter, waitForOffline) {
  meter.reset();
  await page.goto(url, { timeout: 180000 });
  await page.waitForFunction(() => window.__bench && window.__bench.mainInput !== null, null,
    { timeout: 180000, polling: 100 });
  const t = await page.evaluate(() => ({ ...window.__bench, origin: performance.timeOrigin }));
  const out = {
    firstFrame: t.firstFrame,
    mainInput: t.mainInput,
    bytesBeforeFirstFrame: meter.bytesUntil(t.origin + t.firstFrame),
  };
  if (waitForOffline) {
    const until = Date.now() + 240000;
    while (!(await offlineReady(page))) {
      if (Date.now() > until) throw new Error('the site was never cached whole');
      await page.waitForTimeout(250);
    }
    out.offlineAfter = await page.evaluate(() => performance.now());
  }
  // a moment for the last responses' events
  await page.waitForTimeout(300);
  out.bytesAll = meter.bytesUntil(Infinity);
  return out;
}

function siteFiles(dir, base = '') {
  const out = [];
  for (const name of readdirSync(dir).sort()) {
    const p = path.join(dir, name);
    if (statSync(p).isDirectory()) out.push(...siteFiles(p, base + name + '/'));
    else out.push([base + name, statSync(p).size]);
  }
  return out;
}

const kb = (n) => (n / 1024).toFixed(0).padStart(7) + ' KB';
const sec = (ms) => (ms / 1000).toFixed(2).padStart(7) + ' s';

const server = await serve(site);
const port = await freePort();
const exe = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({ executablePath: exe, args: ['--no-sandbox', `--remote-debugging-port=${port}`] });
const cdp = await Cdp.connect(port);
const meter = new Meter();
cdp.handlers.push(async (m) => {
  if (m.method === 'Target.attachedToTarget') {
    const sid = m.params.sessionId;
    if (m.params.targetInfo.type === 'service_worker') {
      await cdp.send('Network.enable', {}, sid);
      await cdp.send('Network.emulateNetworkConditions', NETWORK, sid);
    }
    await cdp.send('Runtime.runIfWaitingForDebugger', {}, sid).catch(() => {});
  } else if (m.sessionId && m.method.startsWith('Network.')) {
    meter.on(m, m.sessionId);
  }
});
await cdp.send('Target.setAutoAttach', {
  autoAttach: true, waitForDebuggerOnStart: true, flatten: true,
  filter: [{ type: 'service_worker', exclude: false }, { exclude: true }],
});

const results = [];
try {
  for (let run = 0; run < RUNS; run++) {
    const context = await browser.newContext({ viewport: { width: 1024, height: 758 } });
    await context.addInitScript(RECORDER);
    const page = await context.newPage();
    page.on('pageerror', (e) => console.error('page error: ' + e));
    const session = await context.newCDPSession(page);
    session.on('event', () => {});
    for (const ev of ['Network.requestWillBeSent', 'Network.responseReceived', 'Network.dataReceived', 'Network.loadingFinished']) {
      session.on(ev, (params) => meter.on({ method: ev, params }, 'page'));
    }
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', NETWORK);
    const cold = await visit(page, server.url, meter, true);
    const warm = await visit(page, server.url, meter, false);
    results.push({ cold, warm });
    await context.close();
  }
} finally {
  cdp.close();
  await browser.close();
  server.stop();
}

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const pick = (which, field) => median(results.map((r) => r[which][field]));
console.log(`First visit on 1.6 Mbit/s down, 150 ms round trip (Chromium network emulation), median of ${RUNS}`);
console.log('                       cold        warm');
console.log(`first frame         ${sec(pick('cold', 'firstFrame'))}   ${sec(pick('warm', 'firstFrame'))}`);
console.log(`main screen input   ${sec(pick('cold', 'mainInput'))}   ${sec(pick('warm', 'mainInput'))}`);
console.log(`bytes before frame  ${kb(pick('cold', 'bytesBeforeFirstFrame'))}   ${kb(pick('warm', 'bytesBeforeFirstFrame'))}`);
console.log(`bytes received      ${kb(pick('cold', 'bytesAll'))}   ${kb(pick('warm', 'bytesAll'))}`);
console.log(`whole game offline  ${sec(pick('cold', 'offlineAfter'))}`);
const files = siteFiles(site);
const groups = new Map();
for (const [name, size] of files) {
  const g = name.startsWith('packs/') ? name.replace(/^packs\/(.*?)(\.[0-9a-f]{8,})?\.pack$/, 'pack $1')
    : /-nosimd\.wasm$/.test(name) ? 'no SIMD: ' + name : name;
  groups.set(g, (groups.get(g) || 0) + size);
}
let total = 0, visitor = 0;
console.log('site on disk:');
for (const [g, size] of groups) {
  console.log(`  ${g.padEnd(48)} ${kb(size)}`);
  total += size;
  if (!g.startsWith('no SIMD: ')) visitor += size;
}
console.log(`  ${'all'.padEnd(48)} ${kb(total)}`);
console.log(`  ${'what one visitor needs (SIMD modules)'.padEnd(48)} ${kb(visitor)}`);
