// What the browser benchmarks share: a folder served by serve.mjs on a free
// port, and Debian's Chromium, headless, through playwright-core.
import { spawn, execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.resolve(here, '../../../tests/web/package.json'));
const { chromium } = require('playwright-core');

// { url, server, browser }: close the browser, then kill the server.
export async function serveAndLaunch(root) {
  const server = spawn(process.execPath, [path.resolve(here, '../serve.mjs'), '--root', root, '--port', '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve) => {
    let t = '';
    server.stdout.on('data', (d) => { t += d; const m = t.match(/serving (\S+)/); if (m) resolve(m[1]); });
  });
  const exe = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  const browser = await chromium.launch({ executablePath: exe, args: ['--no-sandbox'] });
  return { url, server, browser };
}
