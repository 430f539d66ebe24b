// A page of the old version left open while the site is replaced: when it
// asks for a pack the new site no longer has, the new service worker takes
// over at once and the page reloads into the new version, which plays.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createServer, request } from 'node:http';
import { cpSync, mkdtempSync, readFileSync, renameSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, openPage, waitForScene, site } from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const index = JSON.parse(readFileSync(path.join(site, 'pottery-data.json'), 'utf8'));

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

// In front of the server: the requests `hold(path)` names wait until
// `open()`, so that the old page cannot have every pack before the switch.
async function gate(target, hold) {
  const held = [];
  let opened = false;
  const server = createServer((req, res) => {
    const pass = () => {
      const up = request(new URL(req.url, target), { method: req.method, headers: req.headers }, (r) => {
        res.writeHead(r.statusCode, r.headers);
        r.pipe(res);
      });
      up.on('error', () => res.destroy());
      req.pipe(up);
    };
    if (!opened && hold(req.url)) held.push(pass);
    else pass();
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    held,
    open: () => { opened = true; while (held.length) held.shift()(); },
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}

async function until(what, check, ms) {
  const end = Date.now() + ms;
  for (;;) {
    // a page reloading meanwhile answers nothing this time
    if (await check().catch(() => false)) return;
    assert.ok(Date.now() < end, what);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

test('an old page whose pack is gone from the new site hands over to the new version at once, which plays', { timeout: 60000 }, async () => {
  // The new site: another version, and every pack but the first under a new
  // name, the old names gone (as a build with changed art leaves it).
  const dir = mkdtempSync(path.join(os.tmpdir(), 'pottery-stale-'));
  const next = path.join(dir, 'next'), link = path.join(dir, 'site');
  cpSync(site, next, { recursive: true });
  const v2 = 'beef' + index.version.slice(4);
  let data = readFileSync(path.join(next, 'pottery-data.json'), 'utf8').replaceAll(index.version, v2);
  for (const p of index.packs.slice(1)) {
    const renamed = p.url.replace(/\.(\w+)\.pack$/, '.beef$1.pack');
    renameSync(path.join(next, p.url), path.join(next, renamed));
    data = data.replaceAll(`"${p.url}"`, `"${renamed}"`);
  }
  writeFileSync(path.join(next, 'pottery-data.json'), data);
  const sw = path.join(next, 'sw.js');
  writeFileSync(sw, readFileSync(sw, 'utf8').replaceAll(index.version, v2));
  symlinkSync(site, link);

  const server = serveAt(link);
  const first = index.packs[0].url;
  const front = await gate(await server.url, (u) => u.includes('/packs/') && !u.includes(first));
  const browser = await launchBrowser();
  try {
    const context = await browser.newContext({ viewport: { width: 1024, height: 758 } });
    const { page, errors } = await openPage(context, front.url);
    // The old version's worker serves the page; the main screen's pack is
    // still on its way, so the old page waits for it.
    await until('the old worker never took the page', () => page.evaluate(() => !!navigator.serviceWorker.controller), 20000);
    await waitForScene(page, 'WaitingScreen', 10000);
    assert.equal(await page.evaluate(() => window.pottery.siteVersion()), index.version);

    symlinkSync(next, link + '.new');
    renameSync(link + '.new', link);
    front.open();

    await until('the page never came back in the new version',
      () => page.evaluate(() => window.pottery && window.pottery.siteVersion()).then((v) => v === v2), 30000);
    await waitForScene(page, 'MainScreen', 20000);
    await until('the main screen never took input',
      () => page.evaluate(() => window.pottery.sceneTakingInput() === 'MainScreen'), 10000);
    assert.equal(await page.evaluate(async () => JSON.stringify(await caches.keys())), JSON.stringify(['pottery-' + v2]));
    // (the start screen's music may ask before its pack has come, and starts when it has)
    const missing = (await page.evaluate(() => window.pottery.output))
      .filter((l) => /not found/.test(l) && !/^warning: sound /.test(l));
    assert.deepEqual(missing, []);
    // the old packs' 404s, reported by the browser itself; nothing else
    assert.deepEqual(errors.filter((e) => !/^Failed to load resource/.test(e)), []);
    await context.close();
  } finally {
    await browser.close();
    await front.close();
    await server.stop();
    rmSync(dir, { recursive: true, force: true });
  }
});
