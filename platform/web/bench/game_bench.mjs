// The whole game in headless Chromium with SIMD at 1024 x 758: the
// whole-game script played in the page with every frame drawn and timed
// (the runner's profile: per scene the median, p99, max and the frames over
// 16 and 33 ms), each frame leaving the rest of its 1/60 s to the page. Once
// as the site is, then with the image worker's module blocked, so that
// every image is decoded and every photo encoded on the main thread (the
// page's fallback, and how it was before the worker).
//   node game_bench.mjs SITE_DIR SCRIPT
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveAndLaunch } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || '.');
const scriptPath = path.resolve(process.argv[3] || path.resolve(here, '../../../tests/scripts/whole_game.script'));
const SIZE = [1024, 758];

const { url, server, browser } = await serveAndLaunch(site);

async function profile(title, withWorker) {
  const context = await browser.newContext({ viewport: { width: SIZE[0], height: SIZE[1] } });
  try {
    if (!withWorker) await context.route(/pottery-decode[^/]*$/, (r) => r.abort());
    const page = await context.newPage();
    page.on('pageerror', (e) => console.error('page error: ' + e));
    await page.goto(url);
    await page.evaluate(() => window.pottery.firstFrame);
    const text = readFileSync(scriptPath, 'utf8');
    const t0 = Date.now();
    const r = await page.evaluate(([t, n, s]) => window.pottery.runScript(t, n, true, s),
      [text, path.basename(scriptPath), SIZE]);
    const d = await page.evaluate(() => window.pottery.decodes());
    if (r.code !== 0) throw new Error(`${title}: the script failed (${r.code}):\n${r.output.slice(-15).join('\n')}`);
    const at = r.output.findIndex((l) => /^frame times of/.test(l));
    console.log(`${title} (run ${((Date.now() - t0) / 1000).toFixed(0)} s; main-thread decodes ${d.firstUse}, ` +
      `worker decodes ${d.worker ? d.worker.decoded : 0}, photo encodes ${d.worker ? d.worker.encoded : 0})`);
    console.log(r.output.slice(at + 1).filter((l) => /^\S+\s+\d+\s/.test(l) || /^scene /.test(l)).join('\n'));
    console.log('');
  } finally {
    await context.close();
  }
}

try {
  await profile(`The whole game in Chromium, SIMD, ${SIZE[0]} x ${SIZE[1]}, decoding and encoding in the worker`, true);
  await profile(`The same without the worker (everything on the main thread)`, false);
} finally {
  await browser.close();
  server.kill();
}
