// The page itself: it loads cleanly and stays on this machine, the start
// screen hands over to the main screen, the picture is really drawn, and a
// device held upright is asked to turn.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { shareSiteAndBrowser, openGame, openPage, waitForScene, sceneOf, site } from './harness.mjs';

const shared = shareSiteAndBrowser();

test('the page loads with no console error, only from this machine, and reaches the main screen', async () => {
  const { context, page, errors, outside } = await openGame(shared.browser, shared.server.url);
  try {
    assert.equal(await page.title(), 'Little Potter');
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    assert.deepEqual([manifest.name, manifest.short_name], ['Little Potter', 'Little Potter'], 'the installed app\'s name');
    const ms = await page.evaluate(() => window.pottery.firstFrameMs);
    console.log(`first frame after ${Math.round(ms)} ms (simd: ${await page.evaluate(() => window.pottery.simd)})`);
    assert.ok(await page.locator('#loading').isHidden(), 'the progress bar goes once the first scene shows');
    assert.equal(await sceneOf(page), 'StartScreen');
    await waitForScene(page, 'MainScreen', 20000);
    assert.deepEqual(errors, []);
    assert.deepEqual(outside, []);
  } finally {
    await context.close();
  }
});

test('a screenshot of the main screen is a picture, not a blank', async () => {
  const { context, page } = await openGame(shared.browser, shared.server.url);
  try {
    await waitForScene(page, 'MainScreen', 20000);
    await page.waitForTimeout(2500);
    const png = await page.locator('#game').screenshot();
    // Count colours and how much is near black, in the page itself.
    const stats = await page.evaluate(async (b64) => {
      const bytes = Uint8Array.from(atob(b64), (ch) => ch.charCodeAt(0));
      const blob = new Blob([bytes], { type: 'image/png' });
      const img = await createImageBitmap(blob);
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const d = g.getImageData(0, 0, img.width, img.height).data;
      const colours = new Set();
      let dark = 0, bandDark = 0;
      const band = Math.floor(img.height * 0.09) * img.width * 4;  // the strip the banner squeeze leaves
      for (let i = 0; i < d.length; i += 16) {
        colours.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3));
        const isDark = d[i] + d[i + 1] + d[i + 2] < 30;
        if (isDark) dark++;
        if (isDark && i < band) bandDark++;
      }
      return { w: img.width, h: img.height, colours: colours.size, darkShare: dark / (d.length / 16), bandDark };
    }, png.toString('base64'));
    assert.equal(stats.w, 1024);
    assert.ok(stats.colours > 200, `only ${stats.colours} colours`);
    assert.ok(stats.darkShare < 0.5, `${Math.round(stats.darkShare * 100)} % near black`);
    assert.equal(stats.bandDark, 0, 'the band above the squeezed scene is sky, not black');
  } finally {
    await context.close();
  }
});

test('held upright the page asks to turn the device, and the game waits until it is turned', async () => {
  const { context, page } = await openGame(shared.browser, shared.server.url, { viewport: { width: 500, height: 900 } });
  try {
    await page.locator('#turn').waitFor({ state: 'visible', timeout: 3000 });
    // The start screen lasts 5.1 s of play; upright, no play time passes.
    await page.waitForTimeout(6500);
    assert.equal(await sceneOf(page), 'StartScreen');
    await page.setViewportSize({ width: 1000, height: 700 });
    await page.locator('#turn').waitFor({ state: 'hidden', timeout: 3000 });
    const box = await page.locator('#game').boundingBox();
    assert.ok(Math.abs(box.width / box.height - 1024 / 758) < 0.01, 'the picture keeps its proportions');
    await waitForScene(page, 'MainScreen', 20000);
  } finally {
    await context.close();
  }
});

// The page's first script asks for the game and kernel modules, the pack
// list and the first pack while the page's other scripts are still coming
// (page.js is held back here so that the order shows); each is fetched
// once, and the page's policy lets that script run without any violation.
for (const query of ['', '?simd=0']) {
  test(`the first fetches go before page.js has come, once each, with no policy violation (${query || 'default module'})`,
    async () => {
      const context = await shared.browser.newContext({ viewport: { width: 1024, height: 758 }, serviceWorkers: 'block' });
      await context.addInitScript(() => {
        window.__violations = [];
        document.addEventListener('securitypolicyviolation',
          (e) => window.__violations.push(`${e.violatedDirective} ${e.blockedURI || 'inline'}`));
      });
      await context.route(/\/page\.js$/, async (route) => {
        await new Promise((resolve) => setTimeout(resolve, 800));
        await route.continue();
      });
      try {
        const { page, errors } = await openPage(context, shared.server.url + query);
        const index = JSON.parse(readFileSync(path.join(site, 'pottery-data.json'), 'utf8'));
        const kernels = await page.evaluate(() => (window.pottery.simd ? 'pottery-kernels.wasm' : 'pottery-kernels-nosimd.wasm'));
        assert.equal(kernels, query ? 'pottery-kernels-nosimd.wasm' : 'pottery-kernels.wasm');
        const entries = await page.evaluate(() => performance.getEntriesByType('resource')
          .map((e) => ({ name: new URL(e.name).pathname.slice(1), start: e.startTime, end: e.responseEnd })));
        const find = (file) => entries.filter((e) => e.name === file);
        const pageJs = find('page.js')[0];
        for (const file of ['pottery.wasm', kernels, 'pottery-data.json', index.packs[0].url]) {
          const asked = find(file);
          assert.equal(asked.length, 1, `${file} asked for ${asked.length} times`);
          assert.ok(asked[0].start < pageJs.end, `${file} asked at ${asked[0].start} ms, page.js came at ${pageJs.end} ms`);
        }
        assert.deepEqual(entries.filter((e) => /\.wasm$/.test(e.name)).map((e) => e.name).sort(), ['pottery.wasm', kernels].sort());
        await waitForScene(page, 'MainScreen', 20000);
        await page.waitForFunction(() => window.pottery.packsLoaded(), null, { timeout: 30000 });
        assert.deepEqual(await page.evaluate(() => window.__violations), []);
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
}

test('without its first script the page fetches all for itself, once each', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 1024, height: 758 }, serviceWorkers: 'block' });
  await context.route((url) => url.pathname === '/' || url.pathname.endsWith('/index.html'), async (route) => {
    const resp = await route.fetch();
    const html = (await resp.text()).replace(/<script>[\s\S]*?<\/script>/, '');
    await route.fulfill({ response: resp, body: html });
  });
  try {
    const { page, errors } = await openPage(context, shared.server.url);
    assert.equal(await page.evaluate(() => typeof window.potteryEarly), 'undefined');
    const index = JSON.parse(readFileSync(path.join(site, 'pottery-data.json'), 'utf8'));
    const names = await page.evaluate(() => performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname.slice(1)));
    for (const file of ['pottery.wasm', 'pottery-kernels.wasm', 'pottery-data.json', index.packs[0].url]) {
      assert.equal(names.filter((n) => n === file).length, 1, `${file} asked for once`);
    }
    await waitForScene(page, 'MainScreen', 20000);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
