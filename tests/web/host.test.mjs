// The web host: the photo's album copy is offered through the share sheet
// where there is one, else downloaded, and the outcome is reported; the
// advertising and catalogue calls are only logged. And the sound waits
// for the first touch, as browsers require.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  shareSiteAndBrowser, openGame, openPage, waitForScene, waitForNode, centre, toLevel5, firstFrame,
} from './harness.mjs';
import { decodePng } from './png.mjs';

const shared = shareSiteAndBrowser();

const PNG = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 1, 2, 3];
const NAME = /^pottery-\d{8}-\d{6}\.png$/;

// A share sheet as a phone has one: it takes files, and the person either
// picks a place or closes it.
function phoneShare(outcome) {
  return (o) => {
    window.__shared = [];
    navigator.canShare = (d) => !!(d && d.files && d.files.length);
    navigator.share = (d) => {
      window.__shared.push(d.files[0].name);
      return o === 'saved' ? Promise.resolve() : Promise.reject(new DOMException('closed', 'AbortError'));
    };
  };
}

async function offerPhoto(page) {
  await page.evaluate((bytes) => {
    window.pottery.writeFile('/data/Morvatti.png', new Uint8Array(bytes));
    return window.pottery.hostCall('SaveImageAndroidJNI', '(Z)V', true);
  }, PNG);
}

async function lineMatching(page, re) {
  await page.waitForFunction((src) => window.pottery.output.some((l) => new RegExp(src).test(l)), re.source,
    { timeout: 5000 });
}

test('without a share sheet the photo is downloaded under a dated name, and the game hears it worked', async () => {
  const { context, page } = await openGame(shared.browser, shared.server.url, { acceptDownloads: true });
  try {
    const download = page.waitForEvent('download', { timeout: 5000 });
    await offerPhoto(page);
    const d = await download;
    assert.match(d.suggestedFilename(), NAME);
    const saved = await d.createReadStream().then((s) => s.toArray()).then((c) => Buffer.concat(c));
    assert.deepEqual([...saved], PNG);
    await lineMatching(page, /photo offered to the album: downloaded pottery-\d{8}-\d{6}\.png/);
    await lineMatching(page, /host answer: SaveImageAndroidJNI true/);
  } finally {
    await context.close();
  }
});

const SHEETS = [
  ['saved', /photo offered to the album: shared pottery-/, /host answer: SaveImageAndroidJNI true/],
  ['closed', /photo not saved to the album: share cancelled/, /host answer: SaveImageAndroidJNI false/],
];
for (const [outcome, line, answer] of SHEETS) {
  test(`with a share sheet the photo goes there, and a sheet that is ${outcome} is reported so`, async () => {
    const context = await shared.browser.newContext({ viewport: { width: 1024, height: 758 } });
    await context.addInitScript(phoneShare(outcome), outcome);
    const { page } = await openPage(context, shared.server.url);
    try {
      let downloaded = false;
      page.on('download', () => { downloaded = true; });
      await offerPhoto(page);
      await lineMatching(page, line);
      await lineMatching(page, answer);
      assert.equal((await page.evaluate(() => window.__shared)).length, 1);
      assert.match((await page.evaluate(() => window.__shared))[0], NAME);
      assert.equal(downloaded, false, 'no download forced on top of the sheet');
    } finally {
      await context.close();
    }
  });
}

test('with no photo file there is nothing to offer, and the game hears that it was not saved', async () => {
  const { context, page } = await openGame(shared.browser, shared.server.url);
  try {
    await page.evaluate(() => window.pottery.hostCall('SaveImageAndroidJNI', '(Z)V', true));
    await lineMatching(page, /photo not saved to the album: cannot read \/data\/Morvatti\.png/);
    await lineMatching(page, /host answer: SaveImageAndroidJNI false/);
  } finally {
    await context.close();
  }
});

test('advertising is logged and ignored; the sound starts with the first touch', async () => {
  const { context, page, errors } = await openGame(shared.browser, shared.server.url);
  try {
    // (showMore opens the grown-ups' corner: album.test.mjs)
    for (const m of ['cacheInterstitial', 'showInterstitial']) assert.ok(await page.evaluate((x) => window.pottery.hostCall(x, '()V'), m));
    await lineMatching(page, /showInterstitial: no advertising on the web/);
    assert.deepEqual(await page.evaluate(() => window.pottery.audio()), { state: 'locked', music: null });
    await page.mouse.click(20, 700);
    await page.waitForFunction(() => window.pottery.audio().music === '/assets/mainscreenBgSound.mp3', null, { timeout: 5000 });
    assert.equal((await page.evaluate(() => window.pottery.audio())).state, 'running');
    await waitForScene(page, 'MainScreen', 20000);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('the photo of the decoration level is downloaded, and the photo files survive a reload', async () => {
  const { context, page, errors } = await openGame(shared.browser, shared.server.url, { acceptDownloads: true });
  try {
    await toLevel5(page);
    await page.waitForTimeout(1200);
    const done = centre(await waitForNode(page, 'doneButton'));
    const download = page.waitForEvent('download', { timeout: 10000 });
    const stored = await page.evaluate(() => window.pottery.stored);
    await page.mouse.click(done.x, done.y);
    const d = await download;
    assert.match(d.suggestedFilename(), NAME);
    const photo = decodePng(await d.createReadStream().then((st) => st.toArray()).then((c) => Buffer.concat(c)));
    assert.deepEqual([photo.width, photo.height], [1024, 768]);
    await lineMatching(page, /photo offered to the album: downloaded/);
    // the cut-out follows half a second later; both reach the browser's storage
    await page.waitForFunction((n) => window.pottery.stored > n + 1, stored, { timeout: 10000 });
    await page.waitForTimeout(500);
    await page.reload();
    await firstFrame(page);
    const saved = Object.keys(await page.evaluate(() => window.pottery.restored()));
    assert.ok(saved.includes('Morvatti.png'), saved.join(', '));
    assert.ok(saved.some((n) => /^ClipPot\d+\.png$/.test(n)), saved.join(', '));
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
