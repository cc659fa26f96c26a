// Serves the built page: node web/serve.mjs [--host ADDR] [--port N] [--dir DIR].
// Only files of DIR are served (no listing, no path outside it), on 127.0.0.1 unless
// another address is asked for; compressed for browsers that take gzip.
import { createServer } from 'node:http';
import { readFile, realpath } from 'node:fs/promises';
import { networkInterfaces } from 'node:os';
import { extname, join, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

export function parseArgs(argv) {
  const options = { host: '127.0.0.1', port: 8080, dir: resolve(fileURLToPath(import.meta.url), '../../build-web/page') };
  for (let i = 0; i < argv.length; i++) {
    const [flag, inline] = argv[i].split(/=(.*)/s);
    const value = inline ?? argv[++i];
    if (value === undefined) throw new Error(`${flag} needs a value`);
    if (flag === '--host') options.host = value;
    else if (flag === '--port') {
      if (!/^\d+$/.test(value) || Number(value) > 65535) throw new Error(`--port must be 0 to 65535, not ${value}`);
      options.port = Number(value);
    } else if (flag === '--dir') options.dir = resolve(value);
    else throw new Error(`unknown option ${flag}`);
  }
  return options;
}

// The file under root that a request path names, or null: decoded once, no "..", no
// hidden files, and (links resolved) still inside root.
export async function fileFor(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (path.includes('\0') || path.split('/').some((part) => part === '..' || part.startsWith('.'))) return null;
  if (path.endsWith('/')) path += 'index.html';
  try {
    const realRoot = await realpath(root);
    const file = await realpath(join(realRoot, path));
    return file.startsWith(realRoot + sep) ? file : null;
  } catch {
    return null;
  }
}

export function startServer({ host, port, dir }) {
  const cache = new Map();  // file -> { raw, gzip } (the page is built once per serve)
  const server = createServer(async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const file = await fileFor(dir, new URL(req.url, 'http://x').pathname);
    const type = file && TYPES[extname(file)];
    if (!type) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    let body;
    try {
      body = await readFile(file);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache', 'X-Content-Type-Options': 'nosniff' };
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      const known = cache.get(file);
      const gz = known && known.raw.equals(body) ? known.gzip : gzipSync(body, { level: 9 });
      cache.set(file, { raw: body, gzip: gz });
      headers['Content-Encoding'] = 'gzip';
      headers.Vary = 'Accept-Encoding';
      body = gz;
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
  return new Promise((resolvePromise, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolvePromise(server));
  });
}

function addressesToPrint(host, port) {
  if (host !== '0.0.0.0' && host !== '::') return [`http://${host.includes(':') ? `[${host}]` : host}:${port}/`];
  const list = [`http://127.0.0.1:${port}/`];
  for (const entries of Object.values(networkInterfaces()))
    for (const e of entries || []) if (e.family === 'IPv4' && !e.internal) list.push(`http://${e.address}:${port}/`);
  return list;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  let options;
  try {
    options = parseArgs(process.argv.slice(2));
  } catch (e) {
    console.error(`twinplay web: ${e.message}`);
    process.exit(2);
  }
  startServer(options).then(
    (server) => {
      const { port } = server.address();
      console.log(`Twinplay is served from ${options.dir}`);
      for (const a of addressesToPrint(options.host, port)) console.log(`  open ${a}`);
      console.log('Options go in the address, as on the command line: ?game=tower&seed=7&autoplay=1');
      console.log('Ctrl+C stops the server.');
    },
    (e) => {
      console.error(`twinplay web: can't serve on ${options.host}:${options.port}: ${e.message}`);
      process.exit(1);
    },
  );
}
