// The page's server hands out the built folder's files and nothing else, on loopback
// unless asked otherwise.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtemp, mkdir, rm, symlink, utimes, writeFile } from 'node:fs/promises';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { brotliCompressSync, brotliDecompressSync, gunzipSync } from 'node:zlib';
import { chooseEncoding, parseArgs, startServer } from '../serve.mjs';

const BIG = 'let twinplay = "a page file that compresses well";\n'.repeat(200);
let root, outside, server, port;
before(async () => {
  const base = await mkdtemp(join(tmpdir(), 'twinplay-serve-'));
  root = join(base, 'page');
  outside = join(base, 'secret.js');
  await mkdir(join(root, 'sub'), { recursive: true });
  await writeFile(join(root, 'index.html'), '<p>page</p>');
  await writeFile(join(root, 'twinplay.wasm'), Buffer.from([0, 97, 115, 109]));
  await writeFile(join(root, 'sub', 'a.js'), 'x');
  await writeFile(join(root, '.hidden.js'), 'hidden');
  await writeFile(join(root, 'notes.txt'), 'no type of the page');
  await writeFile(outside, 'outside');
  await symlink(outside, join(root, 'link.js'));
  await writeFile(join(root, 'big.js'), BIG);
  await writeFile(join(root, 'twinplay.0123456789ab.wasm'), BIG);
  await writeFile(join(root, 'manifest.webmanifest'), '{}');
  await writeFile(join(root, 'icon.svg'), '<svg/>');
  await writeFile(join(root, 'icon.png'), Buffer.from([137, 80, 78, 71]));
  execFileSync('mkfifo', [join(root, 'pipe.js')]);
  // A compressed copy the build left: taken while not older than the file, else not.
  await writeFile(join(root, 'kept.js'), BIG);
  await writeFile(join(root, 'kept.js.br'), brotliCompressSync('the copy'));
  await writeFile(join(root, 'stale.js'), BIG);
  await writeFile(join(root, 'stale.js.br'), brotliCompressSync('an old copy'));
  const past = new Date(Date.now() - 60000);
  await utimes(join(root, 'stale.js.br'), past, past);
  server = await startServer({ host: '127.0.0.1', port: 0, dir: root });
  port = server.address().port;
});
after(async () => {
  await new Promise((r) => server.close(r));
  await rm(join(root, '..'), { recursive: true, force: true });
});

// The raw path goes on the wire as written (no client-side clean-up of "..").
function get(path, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = request({ host: '127.0.0.1', port, path, headers, method, timeout: 5000 }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.on('timeout', () => req.destroy(new Error(`no answer to ${path.slice(0, 60)}`)));
    req.end();
  });
}

describe('the server', () => {
  const served = [
    { path: '/', type: 'text/html; charset=utf-8', body: '<p>page</p>' },
    { path: '/index.html?game=tower', type: 'text/html; charset=utf-8', body: '<p>page</p>' },
    { path: '/twinplay.wasm', type: 'application/wasm' },
    { path: '/sub/a.js', type: 'text/javascript; charset=utf-8', body: 'x' },
  ];
  for (const { path, type, body } of served) {
    test(`serves ${path}`, async () => {
      const r = await get(path);
      assert.equal(r.status, 200);
      assert.equal(r.headers['content-type'], type);
      if (body) assert.equal(r.body.toString(), body);
    });
  }

  const refused = ['/../secret.js', '/sub/../../secret.js', '/%2e%2e/secret.js', '/%2E%2E%2Fsecret.js',
    '/link.js', '/.hidden.js', '/notes.txt', '/missing.js', '/%00index.html', '/%zz'];
  for (const path of refused) {
    test(`refuses ${path}`, async () => {
      const r = await get(path);
      assert.equal(r.status, 404);
      assert.doesNotMatch(r.body.toString(), /outside|hidden|no type/);
    });
  }

  // Brotli where the browser takes it, gzip otherwise, as it is where neither (or a body
  // that would not shrink).
  const encodings = [
    { accept: 'gzip, deflate, br', path: '/big.js', sent: 'br' },
    { accept: 'gzip', path: '/big.js', sent: 'gzip' },
    { accept: 'br;q=0, gzip', path: '/big.js', sent: 'gzip' },
    { accept: 'identity', path: '/big.js', sent: undefined },
    { accept: undefined, path: '/big.js', sent: undefined },
    { accept: 'br', path: '/icon.png', sent: undefined },
    { accept: 'gzip, br', path: '/index.html', sent: undefined },
  ];
  const decode = { br: brotliDecompressSync, gzip: gunzipSync, undefined: (b) => b };
  for (const { accept, path, sent } of encodings) {
    test(`${path} for Accept-Encoding ${accept}: ${sent || 'as it is'}`, async () => {
      const r = await get(path, accept ? { 'Accept-Encoding': accept } : {});
      assert.equal(r.status, 200);
      assert.equal(r.headers['content-encoding'], sent);
      const expected = path === '/big.js' ? BIG : path === '/index.html' ? '<p>page</p>' : null;
      if (expected) assert.equal(decode[sent](r.body).toString(), expected);
      assert.equal(Number(r.headers['content-length']), r.body.length);
    });
  }

  test("the build's compressed copy is sent while it is not older than the file", async () => {
    const accept = { 'Accept-Encoding': 'br' };
    assert.equal(brotliDecompressSync((await get('/kept.js', accept)).body).toString(), 'the copy');
    assert.equal(brotliDecompressSync((await get('/stale.js', accept)).body).toString(), BIG);
  });

  test('answers 304 to a validator it gave, per encoding, and a new one once the file changes', async () => {
    const first = await get('/big.js', { 'Accept-Encoding': 'gzip' });
    assert.match(first.headers.etag, /^"[^"]+"$/);
    const again = await get('/big.js', { 'Accept-Encoding': 'gzip', 'If-None-Match': first.headers.etag });
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    assert.equal(again.headers.etag, first.headers.etag);
    const otherEncoding = await get('/big.js', { 'Accept-Encoding': 'br', 'If-None-Match': first.headers.etag });
    assert.equal(otherEncoding.status, 200, 'a validator of the gzip body does not stand for the brotli one');
    const head = await get('/big.js', { 'Accept-Encoding': 'gzip' }, 'HEAD');
    assert.equal(head.headers.etag, first.headers.etag);
    assert.equal(head.body.length, 0);

    await writeFile(join(root, 'big.js'), `${BIG}// changed\n`);
    const changed = await get('/big.js', { 'Accept-Encoding': 'gzip', 'If-None-Match': first.headers.etag });
    assert.equal(changed.status, 200);
    assert.notEqual(changed.headers.etag, first.headers.etag);
    await writeFile(join(root, 'big.js'), BIG);
  });

  test('files named by their content may be kept a year; the others are asked about each time', async () => {
    assert.match((await get('/twinplay.0123456789ab.wasm')).headers['cache-control'], /max-age=31536000.*immutable/);
    for (const path of ['/', '/big.js', '/manifest.webmanifest'])
      assert.equal((await get(path)).headers['cache-control'], 'no-cache', path);
  });

  test('types of what the installed page needs', async () => {
    const types = { '/manifest.webmanifest': 'application/manifest+json', '/icon.svg': 'image/svg+xml', '/icon.png': 'image/png' };
    for (const [path, type] of Object.entries(types)) assert.equal((await get(path)).headers['content-type'], type, path);
  });

  // Targets a browser or a stranger may send: each gets an answer, and the server lives on.
  const odd = [
    { path: '//', status: 200 },
    { path: '//[', status: 404 },
    { path: '//a:b@/', status: 404 },
    { path: '//:99999/', status: 404 },
    { path: '///index.html', status: 200 },
    { path: '/%', status: 404 },
    { path: '/?%zz', status: 200 },
    { path: '/pipe.js', status: 404 },
    { path: '/sub', status: 404 },
    { path: '*', status: 404 },
  ];
  for (const { path, status } of odd) {
    test(`answers ${path} with ${status} and serves on`, async () => {
      assert.equal((await get(path)).status, status);
      assert.equal((await get('/')).status, 200);
    });
  }

  test('an over-long address gets a page that says so, and the server serves on', async () => {
    const r = await get(`/?game=tower&seed=${'7'.repeat(20000)}`);
    assert.equal(r.status, 431);
    assert.match(r.headers['content-type'], /text\/html/);
    assert.match(r.body.toString(), /address is too long/);
    assert.equal((await get('/')).status, 200);
  });
});

describe('choosing an encoding', () => {
  const cases = [['gzip, deflate, br', 'br'], ['br', 'br'], ['gzip', 'gzip'], ['BR;q=0.5, gzip', 'br'],
    ['br;q=0, gzip;q=1', 'gzip'], ['br;q=0, gzip;q=0', null], ['*', 'br'], ['*;q=0', null], ['deflate', null], ['', null]];
  for (const [accept, chosen] of cases) test(`${accept || '(none)'} -> ${chosen}`, () => assert.equal(chooseEncoding(accept), chosen));
});

describe('its options', () => {
  test('loopback unless another address is asked for', () => {
    assert.equal(parseArgs([]).host, '127.0.0.1');
    assert.equal(parseArgs(['--host', '0.0.0.0']).host, '0.0.0.0');
    assert.equal(parseArgs(['--port=9000']).port, 9000);
  });
  test('the folder by --dir or as a bare word', () => {
    assert.equal(parseArgs(['--dir', 'a/page']).dir, resolve('a/page'));
    const bare = parseArgs(['--port', '9000', 'a/page']);
    assert.deepEqual([bare.port, bare.dir], [9000, resolve('a/page')]);
  });
  const bad = [['--port', 'eighty'], ['--port', '70000'], ['--host'], ['--bogus', '1']];
  for (const args of bad) {
    test(`refuses ${args.join(' ')}`, () => assert.throws(() => parseArgs(args)));
  }
});
