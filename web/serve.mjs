// Serves the built page: node web/serve.mjs [--host ADDR] [--port N] [[--dir] DIR].
// Only regular files of DIR are served (no listing, no path outside it), on 127.0.0.1
// unless another address is asked for. Every answer carries a validator (ETag); files whose
// names carry a content hash may be kept a year. Brotli or gzip as the browser accepts,
// from the compressed copies the build left beside each file (made here once otherwise).
import { createServer } from 'node:http';
import { open, realpath } from 'node:fs/promises';
import { constants } from 'node:fs';
import { createHash } from 'node:crypto';
import { networkInterfaces } from 'node:os';
import { extname, join, resolve, sep } from 'node:path';
import { brotliCompressSync, gzipSync, constants as zlib } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
};
// Already compressed: sent as they are.
const STORED = new Set(['.png', '.ico']);
// twinplay.0123456789ab.wasm: the name changes whenever the content does.
const HASHED = /\.[0-9a-f]{12}\.[a-z]+$/;
// Node refuses request heads over 16 KB; an address that long is the likely cause.
const TOO_LONG = `<!doctype html><meta charset="utf-8"><meta name="viewport" content="width=device-width">
<title>Twinplay: address too long</title>
<body style="font: 18px/1.4 system-ui, sans-serif; max-width: 34em; margin: 2em auto; padding: 0 1em">
<h1 style="font-size: 24px">This address is too long</h1>
<p>The page's server takes addresses (with the rest of the request) up to 16 KB. Options in the
address are short, as on the command line: <code>?game=tower&amp;seed=7</code>.</p>
<p><a href="/">Open the game without options</a></p>
`;

export function parseArgs(argv) {
  const options = { host: '127.0.0.1', port: 8080, dir: resolve(fileURLToPath(import.meta.url), '../../build-web/page') };
  for (let i = 0; i < argv.length; i++) {
    // A bare word is the folder, as "serve.mjs --port 9000 build-web/page" reads.
    if (!argv[i].startsWith('-')) {
      options.dir = resolve(argv[i]);
      continue;
    }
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

// The path part of a request's target ("/a/b?x" -> "/a/b"), or null for a target that is
// not a path (an absolute address, "*"). Read as text: a target such as "//" or "//a:b@/"
// is a path here, never an address with a host.
export function requestPath(target) {
  if (typeof target !== 'string' || !target.startsWith('/')) return null;
  return target.split(/[?#]/, 1)[0];
}

// The file under root that a request path names, or null: decoded once, no "..", no
// hidden files, and (links resolved) still inside root.
export async function fileFor(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath);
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

// The bytes of a regular file, or null for anything else. Opened without blocking, so a
// FIFO or a device answers at once, and checked on the open descriptor itself.
async function readRegular(file) {
  let handle;
  try {
    handle = await open(file, constants.O_RDONLY | constants.O_NONBLOCK);
  } catch {
    return null;
  }
  try {
    const info = await handle.stat();
    if (!info.isFile()) return null;
    return { bytes: await handle.readFile(), info };
  } catch {
    return null;
  } finally {
    await handle.close();
  }
}

// Which encoding of a file to send: brotli, then gzip, as far as Accept-Encoding allows
// ("br;q=0" refuses it).
export function chooseEncoding(accept) {
  const allowed = new Map();
  for (const part of String(accept || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => /^\s*q=([\d.]+)\s*$/.exec(p)).find(Boolean);
    allowed.set(name, q ? Number(q[1]) : 1);
  }
  const ok = (name) => (allowed.get(name) ?? allowed.get('*') ?? 0) > 0;
  return ok('br') ? 'br' : ok('gzip') ? 'gzip' : null;
}

const SUFFIX = { br: '.br', gzip: '.gz' };
const COMPRESS = {
  br: (b) => brotliCompressSync(b, { params: { [zlib.BROTLI_PARAM_QUALITY]: 9, [zlib.BROTLI_PARAM_SIZE_HINT]: b.length } }),
  gzip: (b) => gzipSync(b, { level: 9 }),
};

function matches(ifNoneMatch, etag) {
  if (!ifNoneMatch) return false;
  return ifNoneMatch.split(',').some((t) => { t = t.trim(); return t === '*' || t.replace(/^W\//, '') === etag; });
}

export function startServer({ host, port, dir }) {
  // file -> what was read of it: its identity (size, mtime), ETag and encodings made.
  const known = new Map();

  async function encoded(file, body, info, encoding) {
    const entry = known.get(file);
    const same = entry && entry.size === info.size && entry.mtimeMs === info.mtimeMs;
    const state = same ? entry : { size: info.size, mtimeMs: info.mtimeMs, tag: createHash('sha256').update(body).digest('hex').slice(0, 20), encodings: {} };
    known.set(file, state);
    if (!encoding) return { tag: state.tag, body };
    if (!state.encodings[encoding]) {
      // The build's copy if it is not older than the file, else made here once.
      const copy = await readRegular(file + SUFFIX[encoding]);
      state.encodings[encoding] = copy && copy.info.mtimeMs >= info.mtimeMs ? copy.bytes : COMPRESS[encoding](body);
    }
    const packed = state.encodings[encoding];
    return packed.length < body.length ? { tag: `${state.tag}-${encoding}`, body: packed, encoding } : { tag: state.tag, body };
  }

  async function answer(req, res) {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const path = requestPath(req.url);
    const file = path && await fileFor(dir, path);
    const type = file && TYPES[extname(file)];
    const read = type && await readRegular(file);
    if (!read) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const compressible = !STORED.has(extname(file));
    const { tag, body, encoding } = await encoded(file, read.bytes, read.info,
      compressible ? chooseEncoding(req.headers['accept-encoding']) : null);
    const headers = {
      'Content-Type': type,
      'Cache-Control': HASHED.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
      ETag: `"${tag}"`,
      'X-Content-Type-Options': 'nosniff',
    };
    if (compressible) headers.Vary = 'Accept-Encoding';
    if (matches(req.headers['if-none-match'], `"${tag}"`)) {
      res.writeHead(304, headers).end();
      return;
    }
    if (encoding) headers['Content-Encoding'] = encoding;
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  }

  const server = createServer((req, res) => {
    answer(req, res).catch((e) => {
      console.error(`twinplay web: ${req.method} ${String(req.url).slice(0, 200)}: ${e.message}`);
      if (!res.headersSent) res.writeHead(500, { 'Content-Type': 'text/plain' }).end('the server failed on this request\n');
      else res.destroy();
    });
  });
  // A request the parser refuses: an over-long head gets a page that says so, anything
  // else a plain 400; the server goes on either way.
  server.on('clientError', (err, socket) => {
    if (!socket.writable || err.code === 'ECONNRESET') {
      socket.destroy();
      return;
    }
    const long = err.code === 'HPE_HEADER_OVERFLOW';
    const body = long ? TOO_LONG : 'bad request\n';
    socket.end(`HTTP/1.1 ${long ? '431 Request Header Fields Too Large' : '400 Bad Request'}\r\n` +
      `Content-Type: ${long ? 'text/html; charset=utf-8' : 'text/plain'}\r\n` +
      `Content-Length: ${Buffer.byteLength(body)}\r\nConnection: close\r\n\r\n${body}`);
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
