// What must outlast the page: the key-value store across a reload, and the
// whole game with the network off once it has been visited.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  shareSiteAndBrowser, startServer, openGame, firstFrame, waitForScene, waitForNode, toLevel1,
} from './harness.mjs';

const shared = shareSiteAndBrowser();

test('a reload finds the store as the game left it', async () => {
  const { context, page } = await openGame(shared.browser, shared.server.url);
  try {
    assert.deepEqual(await page.evaluate(() => window.pottery.restored()), {}, 'a new visitor has nothing saved');
    await toLevel1(page);
    await page.waitForTimeout(300);  // input is on once the level's fade is over
    const before = await page.evaluate(() => window.pottery.stored);
    // The exit popup sets "rectads" and flushes the store; the page keeps it.
    await page.keyboard.press('Escape');
    await waitForNode(page, 'stayButton', 3000);
    await page.waitForFunction((n) => window.pottery.stored > n, before, { timeout: 5000 });
    await page.reload();
    await firstFrame(page);
    const saved = await page.evaluate(() => window.pottery.restored());
    assert.ok(saved['store.kv'], 'the store file came back: ' + JSON.stringify(Object.keys(saved)));
    assert.match(saved['store.kv'].text, /^b rectads 1$/m);
  } finally {
    await context.close();
  }
});

test('after the first visit the game starts with the network off', async () => {
  // A server of its own, stopped once the site is cached: then nothing at
  // all answers (the browser's own offline switch does not reach service
  // workers under a test driver).
  const own = await startServer();
  const { context, page, errors, outside } = await openGame(shared.browser, own.url);
  try {
    // The service worker takes over after the first frame and caches the site.
    // (polled from here: an async predicate would count as true at once)
    const cached = () => page.evaluate(() => window.pottery.offlineReady());
    const until = Date.now() + 20000;
    while (!(await cached())) {
      assert.ok(Date.now() < until, 'the service worker never had the site cached');
      await page.waitForTimeout(200);
    }
    await own.stop();
    await assert.rejects(fetch(own.url), 'nothing answers at the address any more');
    await page.reload();
    await firstFrame(page);
    await waitForScene(page, 'MainScreen', 20000);
    assert.deepEqual(errors, []);
    assert.deepEqual(outside, []);
  } finally {
    await context.close();
    await own.stop();
  }
});
