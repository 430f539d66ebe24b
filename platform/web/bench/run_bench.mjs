// Runs the renderer benchmark page in headless Chromium and prints the
// milliseconds per frame of each module.
//   node run_bench.mjs DIR     (DIR: the built bench folder)
import path from 'node:path';
import { serveAndLaunch } from './browser.mjs';

const dir = path.resolve(process.argv[2] || '.');

const { url, server, browser } = await serveAndLaunch(dir);
try {
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.error('page error: ' + e));
  page.on('console', (m) => { if (m.type() === 'error') console.error('console: ' + m.text()); });
  await page.goto(url + 'bench.html');
  const r = await page.waitForFunction(() => window.benchResults, null, { timeout: 60000 }).then((h) => h.jsonValue());
  console.log('Renderer benchmark scene 1024x758 in Chromium (ms per frame, fastest of 5 x 60 frames)');
  for (const [name, ms] of Object.entries(r)) console.log(`  ${name.padEnd(22)} ${ms.toFixed(2)} ms`);
} finally {
  await browser.close();
  server.kill();
}
