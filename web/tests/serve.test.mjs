// The page's server hands out the built folder's files and nothing else, on loopback
// unless asked otherwise.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, mkdir, rm, symlink, writeFile } from 'node:fs/promises';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs, startServer } from '../serve.mjs';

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
  server = await startServer({ host: '127.0.0.1', port: 0, dir: root });
  port = server.address().port;
});
after(async () => {
  await new Promise((r) => server.close(r));
  await rm(join(root, '..'), { recursive: true, force: true });
});

// The raw path goes on the wire as written (no client-side clean-up of "..").
function get(path, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = request({ host: '127.0.0.1', port, path, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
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

  test('compresses for browsers that take gzip', async () => {
    const r = await get('/index.html', { 'Accept-Encoding': 'gzip, br' });
    assert.equal(r.headers['content-encoding'], 'gzip');
  });
});

describe('its options', () => {
  test('loopback unless another address is asked for', () => {
    assert.equal(parseArgs([]).host, '127.0.0.1');
    assert.equal(parseArgs(['--host', '0.0.0.0']).host, '0.0.0.0');
    assert.equal(parseArgs(['--port=9000']).port, 9000);
  });
  const bad = [['--port', 'eighty'], ['--port', '70000'], ['--host'], ['--bogus', '1']];
  for (const args of bad) {
    test(`refuses ${args.join(' ')}`, () => assert.throws(() => parseArgs(args)));
  }
});
