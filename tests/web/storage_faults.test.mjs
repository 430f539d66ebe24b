// Saving when IndexedDB fails: the site's quota full (lowered through the
// DevTools protocol), a stored record of the wrong shape, and a folder
// stored where the store's file should be. Every failure is told, and a
// later save goes through once it can.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { shareSiteAndBrowser, openGame, openPage, firstFrame, waitForNode, toLevel1, centre } from './harness.mjs';

const shared = shareSiteAndBrowser();

const output = (page) => page.evaluate(() => window.pottery.output.join('\n'));
const stored = (page) => page.evaluate(() => window.pottery.stored);

// Until everything written so far is stored: a save asked for now runs after
// any save under way, and is counted only once it is done.
async function settled(page) {
  const n = await stored(page);
  await page.evaluate(() => window.pottery.persist());
  await page.waitForFunction((k) => window.pottery.stored > k, n, { timeout: 8000 });
}

async function waitForOutput(page, pattern, timeout = 8000) {
  await page.waitForFunction((p) => new RegExp(p, 'm').test(window.pottery.output.join('\n')), pattern.source,
    { timeout, polling: 100 });
}

// Opens the exit popup, which stores "rectads" and flushes the store.
async function openExitPopup(page) {
  await page.keyboard.press('Escape');
  await waitForNode(page, 'stayButton', 3000);
}

async function stay(page) {
  const b = centre(await waitForNode(page, 'stayButton', 3000));
  await page.mouse.click(b.x, b.y);
  await page.waitForFunction(() => !window.pottery.nodeBox('stayButton'), null, { timeout: 3000, polling: 50 });
}

// A record written into the game's database beside what the game keeps.
async function putRecord(page, key, record) {
  await page.evaluate(async ({ key, record }) => {
    const db = await new Promise((resolve, reject) => {
      const r = indexedDB.open('/data');
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
    const value = { ...record };
    if (value.timestamp === 'now') value.timestamp = new Date();
    if (value.contents) value.contents = new TextEncoder().encode(value.contents);
    await new Promise((resolve, reject) => {
      const tx = db.transaction(['FILE_DATA'], 'readwrite');
      tx.objectStore('FILE_DATA').put(value, key);
      tx.oncomplete = resolve;
      tx.onabort = () => reject(tx.error);
    });
    db.close();
  }, { key, record });
}

test('a full quota is told, and the next save goes through once there is room', async () => {
  // The quota is lowered before the page opens its database.
  const context = await shared.browser.newContext({ viewport: { width: 1024, height: 758 } });
  try {
    const blank = await context.newPage();
    const cdp = await context.newCDPSession(blank);
    const origin = new URL(shared.server.url).origin;
    await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
    const { page } = await openPage(context, shared.server.url);
    await toLevel1(page);
    await page.waitForTimeout(300);
    const before = await stored(page);
    await openExitPopup(page);
    await waitForOutput(page, /^warning: the saved files could not be stored: .*Quota/);
    const note = page.locator('#storage-note');
    await note.waitFor({ state: 'visible', timeout: 3000 });
    assert.match(await note.textContent(), /no room left/);
    assert.equal(await stored(page), before, 'nothing was stored');

    // A second save while the quota is still full is tried, and told too.
    await stay(page);
    await page.waitForFunction(() => (window.pottery.output.join('\n').match(/could not be stored/g) || []).length >= 2,
      null, { timeout: 8000, polling: 100 });

    await cdp.send('Storage.overrideQuotaForOrigin', { origin });  // room again
    await openExitPopup(page);
    await page.waitForFunction((n) => window.pottery.stored > n, before, { timeout: 8000 });
    await note.waitFor({ state: 'hidden', timeout: 3000 });
    await page.reload();
    await firstFrame(page);
    const saved = await page.evaluate(() => window.pottery.restored());
    assert.match(saved['store.kv']?.text || '', /^b rectads 1$/m);
  } finally {
    await context.close();
  }
});

test('a stored record of the wrong shape is dropped with a warning, and saving goes on', async () => {
  const { context, page } = await openGame(shared.browser, shared.server.url);
  try {
    await toLevel1(page);
    await page.waitForTimeout(300);
    await openExitPopup(page);
    await page.waitForFunction(() => window.pottery.stored > 0, null, { timeout: 8000 });
    // A timestamp that is a number, not a date, on the store's own record.
    // A save already under way when it is written may write the record whole
    // again; then it is spoilt once more, for the next save to find.
    const damaged = /^warning: the saved record "\/data\/store\.kv" is damaged; dropped$/m;
    for (let tries = 0; tries < 4 && !damaged.test(await output(page)); ++tries) {
      await stay(page);
      await page.waitForTimeout(300);
      await putRecord(page, '/data/store.kv', { timestamp: 5, mode: 33206, contents: 'b rectads 0\n' });
      const before = await stored(page);
      await openExitPopup(page);
      await page.waitForFunction((n) => window.pottery.stored > n, before, { timeout: 8000 });
    }
    assert.match(await output(page), damaged);
    assert.equal((await output(page)).match(new RegExp(damaged.source, 'gm')).length, 1, 'one warning');
    // and one that cannot be a file or a folder, found when the page starts
    await settled(page);
    await putRecord(page, '/data/junk', { timestamp: 'now', mode: 'x' });
    await page.reload();
    await firstFrame(page);
    await waitForOutput(page, /^warning: the saved record "\/data\/junk" is damaged; dropped$/);
    const saved = await page.evaluate(() => window.pottery.restored());
    assert.match(saved['store.kv']?.text || '', /^b rectads 1$/m);
    assert.doesNotMatch(await output(page), /no saved files could be read/);
  } finally {
    await context.close();
  }
});

test('a folder stored in place of the store is moved aside once, and the store saved', async () => {
  const { context, page } = await openGame(shared.browser, shared.server.url);
  try {
    await putRecord(page, '/data/store.kv', { timestamp: 'now', mode: 16877 });
    await page.reload();
    await firstFrame(page);
    await toLevel1(page);
    await page.waitForTimeout(300);
    // Saves made since the reload (the moved-aside folder's) are not the popup's.
    const before = await stored(page);
    await openExitPopup(page);
    await page.waitForFunction((n) => window.pottery.stored > n, before, { timeout: 8000 });
    const text = await output(page);
    assert.equal(text.match(/was a folder; moved aside/g)?.length, 1, text);
    await settled(page);
    await page.reload();
    await firstFrame(page);
    const saved = await page.evaluate(() => window.pottery.restored());
    assert.match(saved['store.kv']?.text || '', /^b rectads 1$/m);
  } finally {
    await context.close();
  }
});
