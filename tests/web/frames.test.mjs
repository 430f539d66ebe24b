// The browser draws what the desktop draws: the same script's frames with
// the SIMD kernels, with the scalar ones (in the page and in its image
// worker alike) and from the native build agree pixel for pixel. (Text is
// left out: the browser's font rasteriser is another one.)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { shareSiteAndBrowser, openGame } from './harness.mjs';
import { decodePng } from './png.mjs';

// The main screen in motion, and the level select strip with its fireworks.
const SCRIPT = `wait 5.7
wait 2.5
shot main.png
tapnode playPieces[2]
wait 4.4
tapnode levelSpots[2]
wait 0.2
shot select.png
`;
const SHOTS = ['main.png', 'select.png'];

const shared = shareSiteAndBrowser();
let dir;
before(() => {
  dir = mkdtempSync(path.join(tmpdir(), 'pottery-frames-'));
});
after(() => {
  if (dir) rmSync(dir, { recursive: true, force: true });
});

// The shots, and the kernel modules the page and its image worker asked for.
async function browserShots(query) {
  const { context, page } = await openGame(shared.browser, shared.server.url + query);
  const kernels = new Set();
  context.on('request', (r) => {
    const m = r.url().match(/pottery-kernels[^/]*\.wasm$/);
    if (m && !r.serviceWorker()) kernels.add(m[0]);  // the offline cache keeps its own choice
  });
  try {
    const r = await page.evaluate((t) => window.pottery.runScript(t, 'frames.script'), SCRIPT);
    assert.equal(r.code, 0, r.output.slice(-10).join('\n'));
    const shots = {};
    for (const s of SHOTS) {
      const bytes = await page.evaluate((p) => Array.from(window.pottery.readFile('/' + p) || []), s);
      shots[s] = decodePng(Buffer.from(bytes));
    }
    await page.waitForFunction(() => { const w = window.pottery.decodes().worker; return w && w.decoded > 0; }, null, { timeout: 20000 });
    shots.kernels = [...kernels].sort();
    return shots;
  } finally {
    await context.close();
  }
}

function nativeShots() {
  const game = process.env.POTTERY_GAME;
  assert.ok(game && existsSync(game), 'POTTERY_GAME names the native game');
  writeFileSync(path.join(dir, 'frames.script'), SCRIPT);
  execFileSync(game, ['--headless', '--script', 'frames.script', '--strict-assets'], { cwd: dir, stdio: 'ignore' });
  return Object.fromEntries(SHOTS.map((s) => [s, decodePng(readFileSync(path.join(dir, s)))]));
}

function differing(a, b) {
  assert.equal(a.width, b.width);
  assert.equal(a.height, b.height);
  let n = 0;
  for (let i = 0; i < a.pixels.length; i++) if (a.pixels[i] !== b.pixels[i]) n++;
  return n;
}

test('the SIMD and the scalar module and the native build draw the same frames', async () => {
  const simd = await browserShots('');
  const scalar = await browserShots('?simd=0');
  const native = nativeShots();
  // the image worker runs the kernels its page runs
  assert.deepEqual(simd.kernels, ['pottery-kernels.wasm']);
  assert.deepEqual(scalar.kernels, ['pottery-kernels-nosimd.wasm']);
  for (const s of SHOTS) {
    assert.equal(differing(simd[s], scalar[s]), 0, `${s}: SIMD and scalar kernels differ`);
    assert.equal(differing(simd[s], native[s]), 0, `${s}: the browser and the desktop differ`);
  }
});
