// Serves the web site on this machine only (127.0.0.1), as a static host
// would: the right types (WebAssembly must be application/wasm), gzip for
// whatever compresses, byte ranges (media players ask for them), and
// revalidation so a new build is seen at once.
//   node serve.mjs --root DIR [--port N]     (port 0: any free one)
// Prints "serving http://127.0.0.1:PORT/" once it listens.
// Files are streamed from disk, never read whole per request; a compressed
// copy is made once per file version and shared by every request.
import { createServer } from 'node:http';
import { open } from 'node:fs/promises';
import { pipeline } from 'node:stream/promises';
import { gzip } from 'node:zlib';
import { promisify } from 'node:util';
import path from 'node:path';

const gzipAsync = promisify(gzip);
const args = process.argv.slice(2);
const opt = (name, def) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : def;
};
const root = path.resolve(opt('--root', '.'));
const port = Number(opt('--port', '8080'));

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png', '.mp3': 'audio/mpeg',
  '.txt': 'text/plain; charset=utf-8', '.script': 'text/plain; charset=utf-8',
};
const COMPRESS = new Set(['.html', '.js', '.mjs', '.css', '.json', '.webmanifest', '.wasm', '.data', '.txt', '.script']);
// path -> { tag, body: Promise<Buffer> }; one entry per file, replaced when the file changes
const gzipped = new Map();

function compressedCopy(file, tag, handle) {
  let g = gzipped.get(file);
  if (!g || g.tag !== tag) {
    const body = handle.readFile().then((raw) => gzipAsync(raw, { level: 6 }));
    g = { tag, body };
    gzipped.set(file, g);
    // a failed copy is not kept: the next request tries again
    body.catch(() => { if (gzipped.get(file) === g) gzipped.delete(file); });
  }
  return g.body;
}

// "bytes=A-B", "bytes=A-" or "bytes=-N" within a file of `size` bytes:
// { start, end } (inclusive), 'unsatisfiable', or null for a header to
// ignore (several ranges, another unit, nonsense: the whole file is sent).
function parseRange(header, size) {
  const m = /^bytes=(\d*)-(\d*)$/.exec(header.trim());
  if (!m || (m[1] === '' && m[2] === '')) return null;
  let start, end;
  if (m[1] === '') {
    const n = Number(m[2]);
    if (n === 0) return 'unsatisfiable';
    start = Math.max(0, size - n);
    end = size - 1;
  } else {
    start = Number(m[1]);
    end = m[2] === '' ? size - 1 : Math.min(Number(m[2]), size - 1);
    if (m[2] !== '' && Number(m[2]) < start) return null;
  }
  if (start >= size) return 'unsatisfiable';
  return { start, end };
}

async function handle(req, res) {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { Allow: 'GET, HEAD' });
    return res.end();
  }
  let rel;
  try {
    rel = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  } catch {
    res.writeHead(400);
    return res.end();
  }
  if (rel.endsWith('/')) rel += 'index.html';
  const file = path.resolve(root, '.' + rel);
  if (file !== root && !file.startsWith(root + path.sep)) {
    res.writeHead(403);
    return res.end();
  }
  let fh, st;
  try {
    fh = await open(file, 'r');
    st = await fh.stat();
    if (!st.isFile()) throw new Error('not a file');
  } catch {
    await fh?.close();
    res.writeHead(404, { 'Content-Type': 'text/plain' });
    return res.end('not found\n');
  }
  try {
    await answer(req, res, file, fh, st);
  } finally {
    await fh.close().catch(() => {});
  }
}

async function answer(req, res, file, fh, st) {
  const ext = path.extname(file).toLowerCase();
  const tag = `"${st.size.toString(16)}-${Math.floor(st.mtimeMs).toString(16)}"`;
  const headers = {
    'Content-Type': TYPES[ext] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
    ETag: tag,
    'Accept-Ranges': 'bytes',
    'X-Content-Type-Options': 'nosniff',
  };
  if (COMPRESS.has(ext)) headers.Vary = 'Accept-Encoding';
  if (req.headers['if-none-match'] === tag) {
    res.writeHead(304, headers);
    return res.end();
  }
  // A range is of the file as stored; If-Range with another version asks for all of it.
  const ifRange = req.headers['if-range'];
  const range = req.headers.range && (!ifRange || ifRange === tag) ? parseRange(req.headers.range, st.size) : null;
  if (range === 'unsatisfiable') {
    headers['Content-Range'] = `bytes */${st.size}`;
    res.writeHead(416, headers);
    return res.end();
  }
  if (range) {
    headers['Content-Range'] = `bytes ${range.start}-${range.end}/${st.size}`;
    headers['Content-Length'] = range.end - range.start + 1;
    res.writeHead(206, headers);
    if (req.method === 'HEAD') return res.end();
    return send(res, fh, range.start, range.end);
  }
  // HEAD says what a plain GET would send, without compressing anything.
  const gzipOk = req.method === 'GET' && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
  if (gzipOk && COMPRESS.has(ext) && st.size > 0) {
    const body = await compressedCopy(file, tag, fh);
    headers['Content-Encoding'] = 'gzip';
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    return res.end(body);
  }
  headers['Content-Length'] = st.size;
  res.writeHead(200, headers);
  if (req.method === 'HEAD' || st.size === 0) return res.end();
  return send(res, fh, 0, st.size - 1);
}

// The bytes start..end (inclusive) of an open file, read as the socket drains.
async function send(res, fh, start, end) {
  const stream = fh.createReadStream({ start, end, autoClose: false });
  try {
    await pipeline(stream, res);
  } catch {
    // the reader went away, or the file could not be read: nothing to add
    res.destroy();
  }
}

const server = createServer((req, res) => {
  handle(req, res).catch(() => {
    if (!res.headersSent) res.writeHead(500);
    res.end();
  });
});
server.listen(port, '127.0.0.1', () => {
  console.log(`serving http://127.0.0.1:${server.address().port}/`);
});
for (const sig of ['SIGINT', 'SIGTERM']) process.on(sig, () => server.close(() => process.exit(0)));
