// The first visit by packs: the first frame needs only the first pack, a
// scene whose pack is held back waits on the waiting screen and then plays
// (whichever way it is entered, a cover too), a failed pack is fetched again
// (with the no-network picture while the game waits), and a new site version
// takes over once the old one's page is gone and replaces the cache whole.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, renameSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  shareSiteAndBrowser, openPage, firstFrame, waitForScene, waitForNode, centre, sceneOf, toLevelSelect, site,
} from './harness.mjs';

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

// Every way into a scene, the cover of the grown-ups' corner among them:
// with the scene's pack held back it waits on the waiting screen, with no
// warning of a missing file, and plays once the pack has come.
const ways = [
  { scene: 'GrownUpsCorner', go: async (page) => {
    await waitForScene(page, 'MainScreen');
    await page.waitForTimeout(1200);  // the button rolls in
    return 'moreAppsButton';
  } },
  { scene: 'StudioScreen', go: async (page) => {
    await waitForScene(page, 'MainScreen');
    await page.waitForTimeout(1600);
    return 'studioButton';
  } },
  { scene: 'Level1', go: async (page) => {
    await toLevelSelect(page);
    await page.waitForTimeout(3300);  // the strip slides in
    return 'levelSpots[1]';
  } },
];
for (const way of ways) {
  test(`${way.scene}, its pack held back, waits on the waiting screen and then shows`, async () => {
    const { context, page, release, held, errors } = await routedGame(shared.browser, shared.server.url,
      { hold: (name) => name === way.scene });
    try {
      const button = centre(await waitForNode(page, await way.go(page)));
      await page.mouse.click(button.x, button.y);
      await waitForScene(page, 'WaitingScreen', 5000);
      await page.waitForTimeout(500);
      assert.equal(await sceneOf(page), 'WaitingScreen');
      assert.ok(held.length > 0);
      release();
      await waitForScene(page, way.scene, 10000);
      const files = packOf(way.scene).files.map((f) => f[0]);
      const warned = (await page.evaluate(() => window.pottery.output))
        .filter((l) => /not found/.test(l) && files.some((f) => l.includes(`"${f}"`)));
      assert.deepEqual(warned, []);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}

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

function serveAt(root) {
  const child = spawn(process.execPath, [path.resolve(here, '../../platform/web/serve.mjs'), '--root', root, '--port', '0'],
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

async function until(what, check, ms = 20000) {
  const end = Date.now() + ms;
  while (!(await check())) {
    assert.ok(Date.now() < end, what);
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

test('a new site version waits until the old version\'s page is gone, then replaces the offline cache whole', async () => {
  // Two builds under one address: the server serves a link, turned from
  // the first build to the second (the same site under a new version).
  const dir = mkdtempSync(path.join(os.tmpdir(), 'pottery-site-'));
  const next = path.join(dir, 'next'), link = path.join(dir, 'site');
  cpSync(site, next, { recursive: true });
  const v2 = 'feed' + index.version.slice(4);
  for (const f of ['sw.js', 'pottery-data.json']) {
    const p = path.join(next, f);
    writeFileSync(p, readFileSync(p, 'utf8').replaceAll(index.version, v2));
  }
  symlinkSync(site, link);
  const server = serveAt(link);
  const url = await server.url;
  const context = await shared.browser.newContext({ viewport: { width: 1024, height: 758 } });
  const cacheNames = (page) => page.evaluate(async () => JSON.stringify(await caches.keys()));
  try {
    const { page } = await openPage(context, url);
    await until('the first version was never cached whole', () => page.evaluate(() => window.pottery.offlineReady()), 60000);
    assert.equal(await cacheNames(page), JSON.stringify(['pottery-' + index.version]));
    symlinkSync(next, link + '.new');
    renameSync(link + '.new', link);
    // The visit after the new build: the old page, from its cache, while
    // the new worker installs and waits for it to go.
    await page.reload({ waitUntil: 'domcontentloaded' });
    await framed(page, 'reload');
    // (Chromium now and then drops the check the page asks for and leaves
    // it to its own, which may come much later: asked again here every two
    // seconds, as later visits would.)
    let asked = 0;
    await until('the new version was never installed', () => page.evaluate(async (again) => {
      const r = await navigator.serviceWorker.getRegistration();
      if (r && !r.waiting && !r.installing && again) await r.update().catch(() => {});
      return !!(r && r.waiting);
    }, ++asked % 10 === 0), 60000);
    assert.equal(await page.evaluate(() => window.pottery.siteVersion()), index.version);
    await page.close();
    // Once it is gone the new version takes over, and its cache is the only one.
    const fresh = await context.newPage();
    await fresh.goto(url, { waitUntil: 'domcontentloaded' });
    await framed(fresh, 'fresh');
    assert.equal(await fresh.evaluate(() => window.pottery.siteVersion()), v2);
    await until('the old cache stayed', async () => (await cacheNames(fresh)) === JSON.stringify(['pottery-' + v2]));
    await fresh.reload({ waitUntil: 'domcontentloaded' });
    await framed(fresh, 'fresh, again');
    assert.equal(await fresh.evaluate(() => window.pottery.siteVersion()), v2);
  } finally {
    await context.close();
    await server.stop();
    rmSync(dir, { recursive: true, force: true });
  }
});
