// The grown-ups' corner in the browser: more apps opens it over the main
// screen; the decoration level's photo is kept in the album folder and is
// still there after a reload; an album photo is shared or downloaded as the
// photo offer does it; and the page asks the browser to keep its files for
// good, then says how much it holds.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  shareSiteAndBrowser, openGame, openPage, waitForScene, waitForNode, centre, toLevel5, firstFrame,
} from './harness.mjs';
import { decodePng } from './png.mjs';

const shared = shareSiteAndBrowser();

const PNG = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 4, 5, 6];
const NAME = /^pottery-\d{8}-\d{6}\.png$/;

async function lineMatching(page, re) {
  await page.waitForFunction((src) => window.pottery.output.some((l) => new RegExp(src).test(l)), re.source,
    { timeout: 5000 });
}

async function shareAlbumPhoto(page, path) {
  return page.evaluate((p) => window.pottery.hostCall('shareAlbumPhoto', '(Ljava/lang/String;)V', false, p), path);
}

test('more apps on the main screen opens the grown-ups\' gate, and Back returns to the main screen', async () => {
  const { context, page, errors } = await openGame(shared.browser, shared.server.url);
  try {
    await waitForScene(page, 'MainScreen', 20000);
    await page.waitForTimeout(1200);  // the button rolls in
    const more = centre(await waitForNode(page, 'moreAppsButton'));
    await page.mouse.click(more.x, more.y);
    await waitForScene(page, 'GrownUpsCorner', 5000);
    await lineMatching(page, /showMore: the grown-ups' corner in place of an app catalogue/);
    await waitForNode(page, 'gateKeys[7]');
    await page.keyboard.press('Escape');
    await waitForScene(page, 'MainScreen', 3000);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('the decoration level\'s photo is kept in the album, and the album survives a reload', async () => {
  const { context, page, errors } = await openGame(shared.browser, shared.server.url, { acceptDownloads: true });
  try {
    await toLevel5(page);
    await page.waitForTimeout(1200);
    const done = centre(await waitForNode(page, 'doneButton'));
    const download = page.waitForEvent('download', { timeout: 10000 });
    const before = await page.evaluate(() => Date.now());
    await page.mouse.click(done.x, done.y);
    await download;
    const after = await page.evaluate(() => Date.now());
    await page.waitForTimeout(1500);
    // The album's name is the local time the photo was written: one of these seconds.
    const findAlbumPhoto = (from, to) => page.evaluate(([a, b]) => {
      const two = (n) => (n < 10 ? '0' : '') + n;
      for (let t = a - 1000; t <= b + 1000; t += 1000) {
        const d = new Date(t);
        const name = '' + d.getFullYear() + two(d.getMonth() + 1) + two(d.getDate()) + '-' + two(d.getHours()) +
          two(d.getMinutes()) + two(d.getSeconds()) + '.png';
        const bytes = window.pottery.readFile('/data/album/' + name);
        if (bytes) return { name, bytes: Array.from(bytes) };
      }
      return null;
    }, [from, to]);
    const kept = await findAlbumPhoto(before, after);
    assert.ok(kept, 'a photo in /data/album named by its time');
    const photo = decodePng(Buffer.from(kept.bytes));
    assert.deepEqual([photo.width, photo.height], [1024, 768]);
    await page.reload();
    await firstFrame(page);
    const again = await page.evaluate((n) => window.pottery.readFile('/data/album/' + n), kept.name);
    assert.ok(again, `${kept.name} is still in the album after the reload`);
    assert.equal(again.length ?? Object.keys(again).length, kept.bytes.length);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('an album photo is downloaded under a dated name where there is no share sheet, and the game hears it', async () => {
  const { context, page } = await openGame(shared.browser, shared.server.url, { acceptDownloads: true });
  try {
    await page.evaluate((b) => window.pottery.writeFile('/data/photo-to-share.png', new Uint8Array(b)), PNG);
    const download = page.waitForEvent('download', { timeout: 5000 });
    assert.ok(await shareAlbumPhoto(page, '/data/photo-to-share.png'));
    const d = await download;
    assert.match(d.suggestedFilename(), NAME);
    const saved = await d.createReadStream().then((s) => s.toArray()).then((c) => Buffer.concat(c));
    assert.deepEqual([...saved], PNG);
    await lineMatching(page, /photo offered to the album: downloaded pottery-/);
    await lineMatching(page, /host answer: shareAlbumPhoto true/);
    // A photo that is gone is not offered, and the game hears so.
    assert.ok(await shareAlbumPhoto(page, '/data/album/gone.png'));
    await lineMatching(page, /photo not saved to the album: cannot read \/data\/album\/gone\.png/);
    await lineMatching(page, /host answer: shareAlbumPhoto false/);
  } finally {
    await context.close();
  }
});

test('with a share sheet an album photo goes there, and a closed sheet is reported as not shared', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 1024, height: 758 } });
  await context.addInitScript(() => {
    window.__shared = [];
    navigator.canShare = (d) => !!(d && d.files && d.files.length);
    navigator.share = (d) => {
      window.__shared.push(d.files[0].name);
      return Promise.reject(new DOMException('closed', 'AbortError'));
    };
  });
  const { page } = await openPage(context, shared.server.url);
  try {
    let downloaded = false;
    page.on('download', () => { downloaded = true; });
    await page.evaluate((b) => window.pottery.writeFile('/data/photo-to-share.png', new Uint8Array(b)), PNG);
    await shareAlbumPhoto(page, '/data/photo-to-share.png');
    await lineMatching(page, /photo not saved to the album: share cancelled/);
    await lineMatching(page, /host answer: shareAlbumPhoto false/);
    assert.equal((await page.evaluate(() => window.__shared)).length, 1);
    assert.equal(downloaded, false);
  } finally {
    await context.close();
  }
});

test('the album asks the browser to keep its files for good and says how much it holds', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 1024, height: 758 } });
  await context.addInitScript(() => {
    window.__persistAsked = 0;
    navigator.storage.persist = () => { window.__persistAsked++; return Promise.resolve(true); };
  });
  const { page } = await openPage(context, shared.server.url);
  try {
    assert.ok(await page.evaluate(() => window.pottery.hostCall('describeAlbum', '()V')));
    await lineMatching(page, /host answer: describeAlbum Kept in this browser for good: [\d.]+ MB used of [\d.]+ MB\./);
    assert.equal(await page.evaluate(() => window.__persistAsked), 1);
  } finally {
    await context.close();
  }
});
