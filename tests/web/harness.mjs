// What the browser tests share: the site served on 127.0.0.1, Debian's
// Chromium launched headless (as root in CI, hence --no-sandbox), a page
// that records console errors and any request that would leave this
// machine, and small helpers that find the game's nodes on the canvas.
import { spawn, execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { before, after } from 'node:test';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const site = process.env.POTTERY_WEB_SITE || path.resolve(here, '../../build-web/site');
export const scriptsDir = process.env.POTTERY_SCRIPTS || path.resolve(here, '../scripts');

export async function startServer() {
  const child = spawn(process.execPath, [path.resolve(here, '../../platform/web/serve.mjs'), '--root', site, '--port', '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('the server did not start')), 10000);
    child.stdout.on('data', (d) => {
      text += d;
      const m = text.match(/serving (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (m) { clearTimeout(timer); resolve(m[1]); }
    });
    child.on('exit', (code) => reject(new Error('the server stopped with ' + code)));
  });
  const exited = new Promise((resolve) => child.once('exit', resolve));
  return {
    url,
    stop: async () => {
      if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
      await exited;
    },
  };
}

export async function launchBrowser() {
  const executablePath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  return chromium.launch({ executablePath, args: ['--no-sandbox'] });
}

// One server and one browser for every test of a file: started before the
// first test, stopped after the last. Read them from the returned object.
export function shareSiteAndBrowser() {
  const shared = {};
  before(async () => {
    shared.server = await startServer();
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.stop();
  });
  return shared;
}

const LOCAL = /^(http:\/\/127\.0\.0\.1[:/]|blob:|data:)/;

// A fresh browser context (its own storage) with the game loaded up to its
// first frame.
export async function openGame(browser, url, options = {}) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 758 }, ...options });
  const game = await openPage(context, url);
  return { context, ...game };
}

export async function openPage(context, url) {
  const page = await context.newPage();
  const errors = [], outside = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('request', (r) => { if (!LOCAL.test(r.url())) outside.push(r.url()); });
  await page.goto(url);
  await firstFrame(page);
  return { page, errors, outside };
}

export async function firstFrame(page) {
  return page.evaluate(() => window.pottery.firstFrame);
}

export async function sceneOf(page) {
  return page.evaluate(() => window.pottery.scene());
}

export async function waitForScene(page, name, timeout = 20000) {
  await page.waitForFunction((n) => window.pottery.scene() === n, name, { timeout, polling: 50 });
}

export async function nodeBox(page, name) {
  return page.evaluate((n) => window.pottery.nodeBox(n), name);
}

export async function waitForNode(page, name, timeout = 10000) {
  await page.waitForFunction((n) => { const b = window.pottery.nodeBox(n); return b && b.w > 0; }, name,
    { timeout, polling: 50 });
  return nodeBox(page, name);
}

export function centre(box) {
  return { x: box.x + box.w / 2, y: box.y + box.h / 2 };
}

// From the first frame to the level select screen, with the mouse or by touch.
export async function toLevelSelect(page, { touch = false } = {}) {
  await waitForScene(page, 'MainScreen');
  // the play button rolls in over the first two seconds
  await page.waitForTimeout(2600);
  const play = centre(await waitForNode(page, 'playPieces[2]'));
  if (touch) await page.touchscreen.tap(play.x, play.y);
  else await page.mouse.click(play.x, play.y);
  await waitForScene(page, 'LevelScreen');
}

export async function toLevel1(page) {
  await toLevelSelect(page);
  // the strip slides in for three seconds
  await page.waitForTimeout(3300);
  const spot = centre(await waitForNode(page, 'levelSpots[1]'));
  await page.mouse.click(spot.x, spot.y);
  await waitForScene(page, 'Level1');
}

// The decoration level from launch: the strip is dragged along to station 5.
export async function toLevel5(page) {
  await toLevelSelect(page);
  await page.waitForTimeout(3300);
  await page.mouse.move(900, 458);
  await page.mouse.down();
  await page.mouse.move(300, 458, { steps: 20 });
  await page.mouse.up();
  await page.waitForTimeout(1000);
  const spot = centre(await waitForNode(page, 'levelSpots[5]'));
  await page.mouse.click(spot.x, spot.y);
  await waitForScene(page, 'Level5');
}
