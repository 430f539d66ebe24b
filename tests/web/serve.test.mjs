// The site server on loopback, against a folder of its own: byte ranges,
// HEAD without compressing, and readers that stall without the server
// holding a copy of the file for each of them.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, writeFileSync, readFileSync, rmSync } from 'node:fs';
import { request } from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gunzipSync } from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
let dir, server, base, port;
const text = Buffer.from('0123456789abcdefghijklmnopqrstuvwxyz'.repeat(1000));
// incompressible enough, and large: what a stalled reader must not pin
const big = Buffer.alloc(16 << 20);
for (let i = 0, x = 1; i < big.length; i += 4, x = (x * 1103515245 + 12345) >>> 0) big.writeUInt32LE(x, i);

before(async () => {
  dir = mkdtempSync(path.join(os.tmpdir(), 'pottery-serve-'));
  writeFileSync(path.join(dir, 'words.txt'), text);
  writeFileSync(path.join(dir, 'big.png'), big);
  writeFileSync(path.join(dir, 'empty.txt'), '');
  server = spawn(process.execPath, [path.resolve(here, '../../platform/web/serve.mjs'), '--root', dir, '--port', '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  base = await new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/serving (http:\/\/127\.0\.0\.1:(\d+)\/)/);
      if (m) { port = Number(m[2]); resolve(m[1]); }
    });
    server.on('exit', (code) => reject(new Error('the server stopped with ' + code)));
  });
});
after(() => {
  server?.kill('SIGTERM');
  rmSync(dir, { recursive: true, force: true });
});

function get(name, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = request(base + name, { method, headers }, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    });
    req.on('error', reject);
    req.end();
  });
}

test('byte ranges of the file as stored', async () => {
  const size = text.length;
  const cases = [
    ['bytes=0-9', 206, 0, 9],
    ['bytes=10-', 206, 10, size - 1],
    ['bytes=-5', 206, size - 5, size - 1],
    ['bytes=100-999999', 206, 100, size - 1],
  ];
  for (const [range, status, start, end] of cases) {
    const r = await get('words.txt', { Range: range, 'Accept-Encoding': 'gzip' });
    assert.equal(r.status, status, range);
    assert.equal(r.headers['content-range'], `bytes ${start}-${end}/${size}`, range);
    assert.equal(r.headers['content-encoding'], undefined, range + ': a range is never compressed');
    assert.deepEqual(r.body, text.subarray(start, end + 1), range);
  }
  const past = await get('words.txt', { Range: `bytes=${size}-` });
  assert.equal(past.status, 416);
  assert.equal(past.headers['content-range'], `bytes */${size}`);
  // another version named in If-Range, or a range of another unit: the whole file
  for (const headers of [{ Range: 'bytes=0-9', 'If-Range': '"old"' }, { Range: 'items=0-9' }]) {
    const whole = await get('words.txt', headers);
    assert.equal(whole.status, 200, JSON.stringify(headers));
    assert.deepEqual(whole.body, text);
  }
  const tag = (await get('words.txt', {}, 'HEAD')).headers.etag;
  assert.equal((await get('words.txt', { Range: 'bytes=0-9', 'If-Range': tag })).status, 206);
});

test('HEAD tells the size as stored; GET compresses, the same every time', async () => {
  const head = await get('words.txt', { 'Accept-Encoding': 'gzip' }, 'HEAD');
  assert.equal(head.status, 200);
  assert.equal(head.headers['content-encoding'], undefined);
  assert.equal(Number(head.headers['content-length']), text.length);
  assert.equal(head.headers['accept-ranges'], 'bytes');
  const gets = await Promise.all([1, 2, 3].map(() => get('words.txt', { 'Accept-Encoding': 'gzip' })));
  for (const g of gets) {
    assert.equal(g.headers['content-encoding'], 'gzip');
    assert.equal(Number(g.headers['content-length']), g.body.length);
    assert.deepEqual(gunzipSync(g.body), text);
  }
  const plain = await get('words.txt');
  assert.deepEqual(plain.body, text);
  const empty = await get('empty.txt', { 'Accept-Encoding': 'gzip' });
  assert.equal(empty.status, 200);
  assert.equal(empty.body.length, 0);
  assert.equal((await get('missing.txt')).status, 404);
});

function rssOfServer() {
  const status = readFileSync(`/proc/${server.pid}/status`, 'utf8');
  return Number(/VmRSS:\s+(\d+)/.exec(status)[1]) * 1024;
}

test('readers that stall do not each hold the file', async () => {
  const readers = 40;
  const before = rssOfServer();
  const sockets = await Promise.all(Array.from({ length: readers }, () => new Promise((resolve, reject) => {
    const s = net.connect(port, '127.0.0.1', () => {
      s.write('GET /big.png HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n');
      // read the first bytes, then never again
      s.once('data', () => { s.pause(); resolve(s); });
    });
    s.on('error', reject);
  })));
  try {
    await new Promise((r) => setTimeout(r, 500));
    const grown = rssOfServer() - before;
    // a whole copy per reader would be 40 x 16 MB
    assert.ok(grown < 120 * 1024 * 1024, `the server grew by ${(grown / 1048576).toFixed(0)} MB`);
  } finally {
    for (const s of sockets) s.destroy();
  }
  // and it still answers
  assert.equal((await get('words.txt')).status, 200);
});
