// The first visit by packs: the first frame needs only the first pack, a
// scene whose pack is held back waits on the waiting screen and then plays,
// a failed pack is fetched again (with the no-network picture while the game
// waits), and a new site version replaces the offline cache whole.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { shareSiteAndBrowser, openPage, firstFrame, waitForScene, sceneOf, site } from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const shared = shareSiteAndBrowser();
const index = JSON.parse(readFileSync(path.join(site, 'pottery-data.json'), 'utf8'));
const packOf = (name) => index.packs.find((p) => p.name === name);

// A context without the service worker, so that every pack request passes
// the route below: `hold(name)` says whether to keep that pack back for now.
async function routedGame(browser, url, { hold = () => false, fail = () => false } = {}) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 758 }, serviceWorkers: 'block' });
  const log = { sent: [], bytes: 0, asked: {} };
  const held = [];
  let closed = false;
  context.on('close', () => { closed = true; });
  await context.route('**/*', async (route) => {
    const url = new URL(route.request().url());
    const pack = index.packs.find((p) => url.pathname.endsWith('/' + p.url));
    if (pack) {
      log.asked[pack.name] = (log.asked[pack.name] || 0) + 1;
      if (fail(pack.name, log.asked[pack.name])) return route.abort('internetdisconnected');
      if (hold(pack.name)) {
        await new Promise((resolve) => held.push({ name: pack.name, resolve }));
      }
    }
    try {
      const resp = await route.fetch();
      const body = await resp.body();
      log.bytes += body.length;
      if (pack) log.sent.push(pack.name);
      await route.fulfill({ response: resp, body });
    } catch (e) {
      // A request still on its way when the test closed its context.
      if (!closed && !/disposed|has been closed/.test(String(e?.message))) throw e;
    }
  });
  const release = () => { while (held.length) held.shift().resolve(); };
  const game = await openPage(context, url);
  return { context, log, release, held, ...game };
}

test('the first frame comes with only the first pack sent', async () => {
  let framed = false;
  const { context, page, log, release, errors } = await routedGame(shared.browser, shared.server.url,
    { hold: (name) => !framed && name !== index.packs[0].name });
  try {
    const before = { sent: [...log.sent], bytes: log.bytes };
    framed = true;
    release();
    const all = index.packs.reduce((n, p) => n + p.bytes, 0);
    assert.deepEqual(before.sent, [index.packs[0].name]);
    console.log(`before the first frame: ${before.bytes} bytes in all; the packs hold ${all}`);
    assert.ok(before.bytes < all * 0.25, `${before.bytes} bytes before the first frame`);
    assert.equal(await sceneOf(page), 'StartScreen');
    // the rest follows while the start screen shows
    await page.waitForFunction(() => window.pottery.packsLoaded(), null, { timeout: 30000 });
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('a scene whose pack is held back shows the waiting screen, then plays', async () => {
  const { context, page, release, held, errors } = await routedGame(shared.browser, shared.server.url,
    { hold: (name) => name === 'MainScreen' });
  try {
    await waitForScene(page, 'WaitingScreen', 10000);
    await page.waitForTimeout(1000);
    assert.equal(await sceneOf(page), 'WaitingScreen', 'it waits as long as the pack does');
    assert.ok(held.length > 0);
    const shot = await page.locator('#game').screenshot();
    writeFileSync(path.join(os.tmpdir(), 'pottery-waiting-screen.png'), shot);
    release();
    await waitForScene(page, 'MainScreen', 10000);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('a failed pack is fetched again, and the page shows the network is gone while the game waits', async () => {
  const { context, page, log, errors } = await routedGame(shared.browser, shared.server.url,
    { fail: (name, n) => name === 'MainScreen' && n <= 5 });
  try {
    await waitForScene(page, 'WaitingScreen', 10000);
    await page.locator('#offline').waitFor({ state: 'visible', timeout: 5000 });
    await waitForScene(page, 'MainScreen', 30000);
    await page.locator('#offline').waitFor({ state: 'hidden', timeout: 2000 });
    assert.equal(log.asked.MainScreen, 6);
    // the browser reports each failed fetch itself; nothing else went wrong
    assert.deepEqual(errors.filter((e) => !/^Failed to load resource/.test(e)), []);
  } finally {
    await context.close();
  }
});

function serveAt(root, port) {
  const child = spawn(process.execPath, [path.resolve(here, '../../platform/web/serve.mjs'), '--root', root, '--port', String(port)],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = new Promise((resolve) => {
    let t = '';
    child.stdout.on('data', (d) => { t += d; const m = t.match(/serving (\S+)/); if (m) resolve(m[1]); });
  });
  const exited = new Promise((resolve) => child.once('exit', resolve));
  return { url, stop: async () => { child.kill('SIGTERM'); await exited; } };
}

// The first frame within a bound, so that a page that never starts fails.
async function framed(page, what) {
  await page.waitForFunction(() => window.pottery && window.pottery.firstFrameMs, null, { timeout: 20000 })
    .catch((e) => { throw new Error(`no first frame (${what}): ${e.message}`); });
}

// One try at the visit after a new build. `own` gets its context, so that a
// try that hangs can be closed from outside.
async function newVersionVisit(own) {
  // The same site under a new version: what a new build would serve.
  const next = mkdtempSync(path.join(os.tmpdir(), 'pottery-site-'));
  cpSync(site, next, { recursive: true });
  const v2 = 'feed' + index.version.slice(4);
  for (const f of ['sw.js', 'pottery-data.json']) {
    const p = path.join(next, f);
    writeFileSync(p, readFileSync(p, 'utf8').replaceAll(index.version, v2));
  }
  let server = serveAt(site, 0);
  const url = await server.url;
  const port = new URL(url).port;
  const context = await shared.browser.newContext({ viewport: { width: 1024, height: 758 } });
  own.context = context;
  try {
    const { page } = await openPage(context, url);
    const until = Date.now() + 60000;
    while (!(await page.evaluate(() => window.pottery.offlineReady()))) {
      assert.ok(Date.now() < until, 'the first version was never cached whole');
      await page.waitForTimeout(250);
    }
    console.log(`cached whole after ${Date.now() - until + 60000} ms`);
    assert.deepEqual(await page.evaluate(() => caches.keys()), ['pottery-' + index.version]);
    await server.stop();
    server = serveAt(next, port);
    await server.url;
    // The visit after the new build: the browser finds the new worker,
    // which takes over once the old version's page is gone.
    await page.reload({ waitUntil: 'domcontentloaded' });
    await framed(page, 'reload');
    const until2 = Date.now() + 20000;
    const installed = (v) => page.evaluate(async (name) => {
      const r = await navigator.serviceWorker.getRegistration();
      return !r.installing && (await caches.has(name));
    }, 'pottery-' + v);
    while (!(await installed(v2))) {
      assert.ok(Date.now() < until2, 'the new version was never installed');
      await page.waitForTimeout(200);
    }
    await page.close();
    const fresh = await context.newPage();
    await fresh.goto(url, { waitUntil: 'domcontentloaded' });
    await framed(fresh, 'fresh');
    await fresh.waitForFunction(async (want) => JSON.stringify(await caches.keys()) === want,
      JSON.stringify(['pottery-' + v2]), { timeout: 10000, polling: 200 });
    // and the next visit is the new version's, from its cache
    await fresh.reload({ waitUntil: 'domcontentloaded' });
    await framed(fresh, 'fresh');
    assert.equal(await fresh.evaluate(() => window.pottery.siteVersion()), v2);
  } finally {
    await context.close();
    await server.stop();
    rmSync(next, { recursive: true, force: true });
  }
}

// Chromium now and then never settles a page reloaded while a new service
// worker takes over (about one run in six here): such a try (a navigation
// that times out, a worker never installed, or a minute gone) is closed and
// made again, up to three times. Any other failure fails the test.
test('a new site version replaces the offline cache whole', async () => {
  for (let attempt = 1; ; ++attempt) {
    const own = {};
    let timer;
    const hung = new Promise((resolve) => { timer = setTimeout(() => resolve('hung'), 60000); });
    // A navigation that times out, or a new worker that never finishes
    // installing, is the same hang seen from another side.
    const visit = newVersionVisit(own).then(() => 'done', (e) => {
      if (e?.name === 'TimeoutError' || /was never installed/.test(String(e?.message))) return 'hung';
      throw e;
    });
    const outcome = await Promise.race([visit, hung]);
    clearTimeout(timer);
    if (outcome === 'done') return;
    await own.context?.close().catch(() => {});
    await Promise.race([visit.catch(() => {}), new Promise((resolve) => setTimeout(resolve, 10000))]);
    assert.ok(attempt < 3, 'the visit after a new build hung three times');
    console.log('the visit after a new build hung; once more');
  }
});
