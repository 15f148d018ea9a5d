// The site's web server (scripts/web serves with it, the browser test runs it): static files of
// one folder on the loopback address, each sent as its pre-compressed copy (brotli, else gzip)
// to a browser that accepts it, with the matching Content-Encoding. Every response may be kept
// by the browser but is checked again each time (an unchanged file answers 304 Not Modified);
// the service worker keeps the files for offline play. Counts the bytes it sends.
//   node web/serve.mjs SITE_DIR [PORT]
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const MIME = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// The file a request names inside `folder`, or null (outside it, missing, not a file).
function fileFor(folder, url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, 'http://x').pathname);
  } catch {
    return null;
  }
  const file = path.resolve(folder, '.' + (name.endsWith('/') ? name + 'index.html' : name));
  if (!file.startsWith(folder + path.sep)) return null;
  return fs.existsSync(file) && fs.statSync(file).isFile() ? file : null;
}

// The copy to send: the smallest encoding the browser accepts that exists on disk.
function variantFor(file, acceptEncoding) {
  const accepted = (acceptEncoding || '').split(',').map((e) => e.trim().split(';')[0]);
  for (const [encoding, suffix] of ENCODINGS) {
    if (accepted.includes(encoding) && fs.existsSync(file + suffix)) {
      return { path: file + suffix, encoding };
    }
  }
  return { path: file, encoding: null };
}

// Starts serving `folder` on `port` (0: any free one); resolves to the server, whose
// `bytesSent` counts the bytes of every response so far and `requests` their paths and sizes.
export function serve(folder, port = 0) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const file = fileFor(root, request.url);
    if (!file || (request.method !== 'GET' && request.method !== 'HEAD')) {
      response.writeHead(file ? 405 : 404).end();
      return;
    }
    const variant = variantFor(file, request.headers['accept-encoding']);
    const stat = fs.statSync(variant.path);
    const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    const headers = {
      'Content-Type': MIME[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: tag,
      Vary: 'Accept-Encoding',
    };
    if (variant.encoding) headers['Content-Encoding'] = variant.encoding;
    const record = { url: request.url, encoding: variant.encoding, bytes: 0 };
    server.requests.push(record);
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = stat.size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    const stream = fs.createReadStream(variant.path);
    stream.on('data', (bytes) => {
      record.bytes += bytes.length;
      server.bytesSent += bytes.length;
    });
    stream.pipe(response);
  });
  server.bytesSent = 0;
  server.requests = [];
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port = '8080'] = process.argv.slice(2);
  if (!folder || !/^\d+$/.test(port)) {
    console.error('usage: node web/serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  serve(folder, Number(port)).then((server) => {
    console.log(`web: open http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
  }, (error) => {
    console.error(`web: cannot serve on port ${port}: ${error.message}`);
    process.exit(1);
  });
}
