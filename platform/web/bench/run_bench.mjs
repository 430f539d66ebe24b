// Runs the renderer benchmark page in headless Chromium and prints the
// milliseconds per frame of each module.
//   node run_bench.mjs DIR     (DIR: the built bench folder)
import { spawn, execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.resolve(here, '../../../tests/web/package.json'));
const { chromium } = require('playwright-core');
const dir = path.resolve(process.argv[2] || '.');

const server = spawn(process.execPath, [path.resolve(here, '../serve.mjs'), '--root', dir, '--port', '0'],
  { stdio: ['ignore', 'pipe', 'inherit'] });
const url = await new Promise((resolve) => {
  let t = '';
  server.stdout.on('data', (d) => { t += d; const m = t.match(/serving (\S+)/); if (m) resolve(m[1]); });
});
const exe = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({ executablePath: exe, args: ['--no-sandbox'] });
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
