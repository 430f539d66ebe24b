// Playing with real input: the mouse through the menus into Level1 and a
// drag of the digging tool, a finger on the main screen, and the Back key.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  startServer, launchBrowser, openGame, waitForScene, waitForNode, nodeBox, centre, toLevel1, toLevelSelect,
} from './harness.mjs';

let server, browser;
before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

test('the mouse plays the menus into Level1, and dragging the digging tool moves it with the pointer', async () => {
  const { context, page, errors } = await openGame(browser, server.url);
  try {
    await toLevel1(page);
    await page.waitForTimeout(800);  // the tool slides in
    const tool = centre(await waitForNode(page, 'digTool'));
    const target = centre(await waitForNode(page, 'targetCircle'));
    await page.mouse.move(tool.x, tool.y);
    await page.mouse.down();
    const halfway = { x: (tool.x + target.x) / 2, y: (tool.y + target.y) / 2 };
    await page.mouse.move(halfway.x, halfway.y, { steps: 12 });
    await page.waitForTimeout(100);
    const held = centre(await nodeBox(page, 'digTool'));
    assert.ok(Math.hypot(held.x - halfway.x, held.y - halfway.y) < 4, `the tool is at ${held.x},${held.y}`);
    await page.mouse.move(target.x, target.y, { steps: 12 });
    await page.mouse.up();
    // Dropped on the target, the tool digs: the first stroke's log line says so.
    await page.waitForTimeout(400);
    const moved = centre(await nodeBox(page, 'digTool'));
    assert.ok(Math.hypot(moved.x - tool.x, moved.y - tool.y) > 20, 'the tool left its place');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('a finger on a sharp screen works as the mouse does: a tap on play opens the level select screen', async () => {
  // Twice the device pixels: the backing is capped below them, and touches
  // still land where they are meant to.
  const { context, page } = await openGame(browser, server.url, { hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
  try {
    const [w, h] = await page.evaluate(() => [document.getElementById('game').width, document.getElementById('game').height]);
    assert.ok(w * h > 1024 * 758 && w * h <= 1280 * 948, `backing ${w} x ${h}`);
    await toLevelSelect(page, { touch: true });
  } finally {
    await context.close();
  }
});

test('Escape and the back gesture are the Back key: in Level1 they open the exit popup', async () => {
  const { context, page } = await openGame(browser, server.url);
  try {
    await toLevel1(page);
    await page.waitForTimeout(300);
    await page.keyboard.press('Escape');
    const stay = centre(await waitForNode(page, 'stayButton', 3000));
    await page.mouse.click(stay.x, stay.y);
    await page.waitForFunction(() => !window.pottery.nodeBox('stayButton'), null, { timeout: 3000 });
    // The browser's back: the page stays, the game gets Back.
    await page.goBack({ timeout: 2000 }).catch(() => {});
    await waitForNode(page, 'stayButton', 3000);
    assert.equal(await page.evaluate(() => window.pottery.scene()), 'Level1');
  } finally {
    await context.close();
  }
});

test('Back on the main screen ends the game, and the page then offers to play again', async () => {
  const { context, page, errors } = await openGame(browser, server.url);
  try {
    await waitForScene(page, 'MainScreen', 20000);
    await page.waitForTimeout(800);  // keys reach the scene once its fade is over
    await page.keyboard.press('Escape');
    await page.locator('#ended').waitFor({ state: 'visible', timeout: 3000 });
    await page.locator('#again').click();
    await page.waitForFunction(() => window.pottery && window.pottery.firstFrameMs !== null, null, { timeout: 20000 });
    assert.ok(await page.locator('#ended').isHidden());
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
