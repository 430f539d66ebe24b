// The image worker: the game's pictures are decoded and its photos encoded
// in a Web Worker by the engine's own code. Its pixels are the game's own,
// a scene that comes with a fade finds its pictures made there, and a page
// whose worker cannot start plays on, making everything itself.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { gunzipSync } from 'node:zlib';
import {
  shareSiteAndBrowser, openGame, openPage, waitForScene, waitForNode, centre, toLevelSelect, toLevel5, site,
} from './harness.mjs';

const shared = shareSiteAndBrowser();

const decodes = (page) => page.evaluate(() => window.pottery.decodes());

async function settled(page) {
  await page.waitForFunction(() => {
    const w = window.pottery.decodes().worker;
    return w && w.decoded === w.decodes && w.encoded === w.encodes;
  }, null, { timeout: 10000, polling: 50 });
}

// The native build's asset folder: the pictures as the tools made them,
// before the site build recompressed them (most into WebP).
const assets = process.env.POTTERY_ASSETS || path.resolve(site, '../../build/assets');

test('every picture of the game decodes in the worker to exactly the pixels the game makes itself of the PNG it was made as', async () => {
  const { context, page, errors } = await openGame(shared.browser, shared.server.url);
  try {
    // every picture as it was made, in one answer (a request each costs more than the decodes)
    const index = JSON.parse(readFileSync(path.join(site, 'pottery-data.json'), 'utf8'));
    const names = index.packs.flatMap((p) => p.files.map((f) => f[0])).filter((n) => n.endsWith('.png'));
    const made = names.map((n) => readFileSync(path.join(assets, n)));
    const spans = [];
    made.reduce((at, b) => { spans.push([at, b.length]); return at + b.length; }, 0);
    await context.route(/\/originals\.bin$/, (r) => r.fulfill({ body: Buffer.concat(made) }));
    await page.waitForFunction(() => window.pottery.packsLoaded(), null, { timeout: 60000 });
    const r = await page.evaluate(async ({ names, spans }) => {
      const originals = new Uint8Array(await (await fetch('originals.bin')).arrayBuffer());
      // A worker of our own, as the game starts it, answering in order.
      const w = new Worker('pottery-decode.js');
      const answers = [];
      let wake = null;
      w.onmessage = (e) => { if (e.data.type === 'decode') { answers.push(e.data); if (wake) wake(); } };
      const same = (a, b) => {
        if (!a || !b || a.width !== b.width || a.height !== b.height || a.pixels.length !== b.pixels.length) return false;
        const x = new Uint32Array(a.pixels.buffer, a.pixels.byteOffset, a.pixels.length >> 2);
        const y = new Uint32Array(b.pixels.buffer, b.pixels.byteOffset, b.pixels.length >> 2);
        for (let k = 0; k < x.length; k++) if (x[k] !== y[k]) return false;
        return true;
      };
      const differ = [], notAsMade = [];
      let bytes = 0, webp = 0;
      for (let i = 0; i < names.length; i++) {
        const file = window.pottery.readFile('/assets/' + names[i]);
        if (String.fromCharCode(...file.subarray(0, 4)) === 'RIFF') webp++;
        w.postMessage({ type: 'decode', id: i, bytes: file }, [file.buffer]);
        while (answers.length <= i) await new Promise((res) => { wake = res; });
        const a = answers[i];
        const here = window.pottery.decodeHere('/assets/' + names[i]);
        if (!a.ok || !same(a, here)) differ.push(names[i]);
        window.pottery.writeFile('/tmp/original.png', originals.subarray(spans[i][0], spans[i][0] + spans[i][1]));
        if (!same(window.pottery.decodeHere('/tmp/original.png'), here)) notAsMade.push(names[i]);
        bytes += here ? here.pixels.length : 0;
      }
      w.terminate();
      return { count: names.length, differ, notAsMade, bytes, webp };
    }, { names, spans });
    assert.ok(r.count > 300, `only ${r.count} pictures`);
    assert.ok(r.webp > r.count / 2, `only ${r.webp} of ${r.count} pictures in WebP`);
    assert.ok(r.bytes > 100e6, `only ${r.bytes} bytes of pixels`);
    assert.deepEqual(r.differ, []);
    assert.deepEqual(r.notAsMade, []);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('the main screen\'s pictures are made in the worker during the start screen, and the level select comes with all of its', async () => {
  // The game reads each scene's list of pictures at launch: it must come
  // with the first pack (a fresh build's asset log does not name it).
  const index = JSON.parse(readFileSync(path.join(site, 'pottery-data.json'), 'utf8'));
  const list = index.packs[0].files.find((f) => f[0] === 'scene-assets.txt');
  assert.ok(list, index.packs[0].name);
  // It comes deflated, and the game in the page reads it so (the decodes
  // below follow it) as the native game reads the plain one.
  const packed = readFileSync(path.join(site, index.packs[0].url)).subarray(list[1], list[1] + list[2]);
  assert.equal(gunzipSync(packed).toString(), readFileSync(path.join(assets, 'scene-assets.txt'), 'utf8'));
  const { context, page, errors } = await openGame(shared.browser, shared.server.url);
  try {
    // The start screen has a dozen; the main screen's thirty are decoded
    // as soon as their pack is here, seconds before the intro ends (not
    // when the main screen is built).
    await page.waitForFunction(() => window.pottery.decodes().worker.decoded >= 40, null, { timeout: 20000, polling: 50 });
    const made = Date.now();
    await waitForScene(page, 'MainScreen');
    assert.ok(Date.now() - made > 1500, `made ${Date.now() - made} ms before the main screen`);
    await page.waitForTimeout(2600);
    await settled(page);
    const before = await decodes(page);
    const play = centre(await waitForNode(page, 'playPieces[2]'));
    await page.mouse.click(play.x, play.y);
    await waitForScene(page, 'LevelScreen');
    await page.waitForFunction(() => window.pottery.sceneTakingInput() === 'LevelScreen', null, { timeout: 10000 });
    const after = await decodes(page);
    // The two wide backgrounds and the rest: none made on the main thread.
    assert.equal(after.firstUse, before.firstUse, 'pictures decoded on the main thread');
    assert.ok(after.worker.decoded - before.worker.decoded >= 10, JSON.stringify([before, after]));
    assert.equal(after.failed, false);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('the decoration photo and its cut-out are encoded in the worker, written whole, and offered once', async () => {
  const { context, page, errors } = await openGame(shared.browser, shared.server.url, { acceptDownloads: true });
  try {
    await toLevel5(page);
    await page.waitForTimeout(1200);
    const before = await decodes(page);
    const done = centre(await waitForNode(page, 'doneButton'));
    const download = page.waitForEvent('download', { timeout: 10000 });
    await page.mouse.click(done.x, done.y);
    await download;
    await page.waitForTimeout(1000);
    await settled(page);
    const after = await decodes(page);
    assert.ok(after.worker.encoded - before.worker.encoded >= 1, JSON.stringify([before, after]));
    const offers = await page.evaluate(() => window.pottery.output.filter((l) => /photo offered to the album/.test(l)));
    assert.equal(offers.length, 1, offers.join('\n'));
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('where the worker cannot load, the game says so once and plays on, decoding on the main thread', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 1024, height: 758 } });
  await context.route(/pottery-decode[^/]*$/, (r) => r.abort());
  try {
    const { page, errors } = await openPage(context, shared.server.url);
    await toLevelSelect(page);
    await page.waitForFunction(() => window.pottery.sceneTakingInput() === 'LevelScreen', null, { timeout: 10000 });
    const d = await decodes(page);
    assert.equal(d.failed, true);
    assert.ok(d.firstUse > 20, JSON.stringify(d));
    const warned = await page.evaluate(() => window.pottery.output.filter((l) => /image worker/.test(l)));
    assert.equal(warned.length, 1, warned.join('\n'));
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
