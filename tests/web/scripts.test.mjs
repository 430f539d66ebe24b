// The play-through scripts of tests/scripts, unchanged, in the browser
// build: the same runner on the virtual clock, with strict assets. They run
// offline: after one visit has cached the site the server is stopped and
// the page reloaded, so every file comes from the service worker's cache.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { startServer, launchBrowser, openGame, firstFrame, scriptsDir } from './harness.mjs';

let server, browser, game;
before(async () => {
  server = await startServer();
  browser = await launchBrowser();
  game = await openGame(browser, server.url);
  const until = Date.now() + 60000;
  while (!(await game.page.evaluate(() => window.pottery.offlineReady()))) {
    assert.ok(Date.now() < until, 'the site was never cached whole');
    await game.page.waitForTimeout(250);
  }
  await server.stop();
  await game.page.reload();
  await firstFrame(game.page);
});
after(async () => {
  await game?.context.close();
  await browser?.close();
  await server?.stop();
});

const scripts = readdirSync(scriptsDir).filter((f) => f.endsWith('.script')).sort();

test('there are scripts to run', () => {
  assert.ok(scripts.includes('level1_playthrough.script'));
});

for (const name of scripts) {
  test(`${name} passes in the browser`, async () => {
    const text = readFileSync(path.join(scriptsDir, name), 'utf8');
    const r = await game.page.evaluate(([t, n]) => window.pottery.runScript(t, n), [text, name]);
    assert.equal(r.code, 0, r.output.slice(-15).join('\n'));
  });
}

test('a failing expectation fails in the browser too, naming its line', async () => {
  const r = await game.page.evaluate(() => window.pottery.runScript('wait 0.1\nexpect-scene Level9\n', 'wrong.script'));
  assert.equal(r.code, 1);
  assert.ok(r.output.some((l) => /wrong\.script:2: expected scene Level9, got StartScreen/.test(l)), r.output.join('\n'));
  assert.deepEqual(game.errors, []);
});
