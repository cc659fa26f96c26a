// The page as an app: the browser can install it, a second start downloads nothing, both
// games start and play with the network gone, and a new build takes over only at the next
// start, leaving no files of the old one behind.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Finger, PAGE_DIR, PHONE, openBrowser, probeUntil } from './browser.mjs';
import { startServer } from '../serve.mjs';

let env;
before(async () => { env = await openBrowser(); });
after(async () => { await env.close(); });

// Every answer a server sends: path, status and body bytes.
function logAnswers(server) {
  const answers = [];
  server.on('request', (req, res) => {
    res.on('finish', () => answers.push({ path: req.url, status: res.statusCode, bytes: Number(res.getHeader('content-length') || 0) }));
  });
  return answers;
}

async function start(context, address) {
  const page = await context.newPage();
  await page.setViewport(PHONE);
  page.on('pageerror', (e) => console.error('page error:', e.message));
  await page.goto(address);
  await page.waitForFunction(() => window.twinplay && (window.twinplay.firstFrameMs !== null || window.twinplay.state === 'failed'),
    { timeout: 60000 });
  assert.equal(await page.evaluate(() => window.twinplay.state), 'running');
  return page;
}

// The names of the kept builds, once the page's files are kept (the worker is active,
// its cache filled).
const kept = (page) => page.evaluate(async () => {
  const ready = await Promise.race([navigator.serviceWorker.ready, new Promise((r) => setTimeout(r, 20000))]);
  if (!ready) throw new Error('no service worker became active');
  return caches.keys();
});

async function swipeMoves(page) {
  const maze = await probeUntil(page, 'maze', (m) => m.canMove && m.moves.length > 0, { why: 'the maze to take swipes' });
  const swipe = { Left: [0, -120], Right: [0, 120], Down: [120, 0], Up: [-120, 0] }[maze.moves[0]];
  await new Finger(page).swipe(...swipe);
  await probeUntil(page, 'maze', (m) => m.ball.x !== maze.ball.x || m.ball.z !== maze.ball.z, { why: 'the ball to roll' });
}

const pngSize = (bytes) => [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];

test('the browser finds the page installable, with its icons at the sizes the manifest gives', async () => {
  // The browser's own profile: a private one installs nothing.
  const context = env.browser.defaultBrowserContext();
  const page = await start(context, `${env.base}?seed=7`);
  try {
    await kept(page);
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const { errors } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, []);

    const manifest = JSON.parse(await readFile(join(PAGE_DIR, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.display, 'standalone');
    assert.ok(manifest.icons.some((i) => i.purpose === 'maskable'), 'a maskable icon');
    for (const icon of manifest.icons.filter((i) => i.type === 'image/png')) {
      const [w, h] = pngSize(await readFile(join(PAGE_DIR, icon.src)));
      assert.equal(`${w}x${h}`, icon.sizes, icon.src);
    }
    const touchIcon = await page.$eval('link[rel="apple-touch-icon"]', (l) => l.getAttribute('href'));
    assert.deepEqual(pngSize(await readFile(join(PAGE_DIR, touchIcon))), [180, 180]);
  } finally {
    await page.close();
  }
});

test('a second start downloads nothing, and with the network gone both games start and the maze plays', async () => {
  const answers = logAnswers(env.server);
  const context = await env.browser.createBrowserContext();
  try {
    const first = await start(context, `${env.base}?seed=7`);
    assert.equal((await kept(first)).length, 1, 'one build kept');
    await first.close();

    const since = answers.length;
    const again = await start(context, `${env.base}?seed=7`);
    await new Promise((r) => setTimeout(r, 500));
    const downloaded = answers.slice(since).filter((a) => a.status === 200 && a.bytes > 0 && !a.path.startsWith('/sw.js'));
    assert.deepEqual(downloaded, [], 'files downloaded again');

    const cdp = await again.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    for (const query of ['game=tower&seed=7', 'seed=7']) {
      await again.goto(`${env.base}?${query}`);
      await again.waitForFunction(() => window.twinplay && window.twinplay.firstFrameMs !== null, { timeout: 60000 });
      assert.equal(await again.evaluate(() => window.twinplay.state), 'running', `offline ?${query}`);
    }
    await swipeMoves(again);
  } finally {
    await context.close();
  }
});

test('a new build waits while a game is open, takes over at the next start and removes the old files', async () => {
  const dir = await mkdtemp(join(tmpdir(), 'twinplay-build-'));
  await cp(PAGE_DIR, dir, { recursive: true, preserveTimestamps: true });
  const server = await startServer({ host: '127.0.0.1', port: 0, dir });
  const base = `http://127.0.0.1:${server.address().port}/`;
  const context = await env.browser.createBrowserContext();
  try {
    const playing = await start(context, `${base}?seed=7`);
    const [oldCache] = await kept(playing);
    await playing.evaluate(() => { window.stillThisPage = true; });

    // The next build: its worker keeps the files under another name.
    const worker = await readFile(join(dir, 'sw.js'), 'utf8');
    const oldBuild = oldCache.replace('twinplay-', '');
    await writeFile(join(dir, 'sw.js'), worker.replace(`"${oldBuild}"`, '"0123456789ab"'));
    for (const name of await readdir(dir)) if (name.startsWith('sw.js.')) await rm(join(dir, name));

    const waiting = await playing.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      const next = registration.installing || registration.waiting;
      if (next && next.state !== 'installed')
        await new Promise((r) => next.addEventListener('statechange', () => next.state !== 'installing' && r()));
      return { waiting: registration.waiting !== null, caches: (await caches.keys()).sort() };
    });
    assert.ok(waiting.waiting, 'the new worker waits');
    assert.deepEqual(waiting.caches, [oldCache, 'twinplay-0123456789ab'].sort());
    await new Promise((r) => setTimeout(r, 500));
    assert.ok(await playing.evaluate(() => window.stillThisPage && window.twinplay.state === 'running'),
      'the game in play was left alone');
    await playing.close();

    const next = await start(context, `${base}?seed=7`);
    await next.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length === 1 && names[0] === 'twinplay-0123456789ab';
    }, { timeout: 10000, polling: 100 });
    await swipeMoves(next);
  } finally {
    await context.close();
    await new Promise((r) => server.close(r));
    await rm(dir, { recursive: true, force: true });
  }
});
