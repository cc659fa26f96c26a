// The browser version's figures: node web/bench.mjs (after ./play web or ./test built it).
//   load      time from navigation to the first drawn frame, cold profile, loopback
//   sizes     each file of the page, raw and gzipped
//   frames    time inside the app's frame (a timer around each animation-frame callback)
//             for the maze bot and the tower bot: headless=1 (no drawing, as the native
//             benchmarks) and drawn (WebGL2 on this machine's Chromium)
//   phone     a throttled profile: CPU slowed 4x, 1.6 Mbit/s down, 150 ms round trip;
//             bytes on the wire (what the server wrote) and the first frame of a cold
//             visit, a repeat visit and an offline reload, then the frame costs again
//             under the slowed CPU
// TWINPLAY_BENCH_ONLY=phone runs only the throttled profile, =phone-frames only its frames;
// TWINPLAY_BENCH_RUNS=WORD only the frame runs whose names hold WORD.
import { readFile, readdir } from 'node:fs/promises';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { openBrowser, PAGE_DIR, PHONE } from './tests/browser.mjs';

const LOAD_RUNS = 5;
const FRAMES = Number(process.env.TWINPLAY_BENCH_FRAMES || 600);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * q))];

async function sizes() {
  const rows = [];
  for (const name of (await readdir(PAGE_DIR)).sort()) {
    const raw = await readFile(join(PAGE_DIR, name));
    rows.push({ name, raw: raw.length, gzip: gzipSync(raw, { level: 9 }).length });
  }
  rows.push({ name: 'total', raw: rows.reduce((s, r) => s + r.raw, 0), gzip: rows.reduce((s, r) => s + r.gzip, 0) });
  return rows;
}

// A fresh browser context each time: nothing cached, no saved data.
async function loadTimes(env) {
  const times = [];
  for (let i = 0; i < LOAD_RUNS; i++) {
    const context = await env.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(PHONE);
    await page.goto(`${env.base}?seed=1`);
    await page.waitForFunction(() => window.twinplay && window.twinplay.firstFrameMs !== null, { timeout: 60000 });
    times.push(await page.evaluate(() => window.twinplay.firstFrameMs));
    await context.close();
  }
  return times;
}

// A phone's CPU and link, as the DevTools protocol slows them down for one page.
const PHONE_CPU = 4;
const PHONE_LINK = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };

async function throttle(page, { cpu = PHONE_CPU, link = PHONE_LINK } = {}) {
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  if (link) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', link);
  }
  return cdp;
}

// Everything the server wrote to its sockets (headers and bodies), kept alive or closed.
function wireCounter(server) {
  const open = new Set();
  let closed = 0;
  server.on('connection', (socket) => {
    open.add(socket);
    socket.on('close', () => { closed += socket.bytesWritten; open.delete(socket); });
  });
  return () => closed + [...open].reduce((s, socket) => s + socket.bytesWritten, 0);
}

async function firstFrame(page, timeout = 60000) {
  await page.waitForFunction(() => window.twinplay && window.twinplay.firstFrameMs !== null, { timeout, polling: 50 });
  return page.evaluate(() => window.twinplay.firstFrameMs);
}

// Once the page's files are kept for later visits (or 5 s, for a page that keeps none).
function keptForLater(page) {
  return page.evaluate(() => Promise.race([
    navigator.serviceWorker ? navigator.serviceWorker.ready.then(() => true) : Promise.resolve(false),
    new Promise((r) => setTimeout(() => r(false), 5000)),
  ]));
}

// A cold visit in a fresh profile, a repeat visit in a new tab of it, then that tab
// reloaded with the network gone.
async function phoneVisits(env, wire) {
  const context = await env.browser.createBrowserContext();
  try {
    const cold = await context.newPage();
    await cold.setViewport(PHONE);
    await throttle(cold);
    let before = wire();
    const coldFiles = [];
    const log = (req, res) => res.on('finish', () => coldFiles.push(`${req.url} ${res.statusCode} ${res.getHeader('content-length') || 0}`));
    env.server.on('request', log);
    await cold.goto(`${env.base}?seed=1`);
    const coldMs = await firstFrame(cold);
    const coldFrameBytes = wire() - before;
    const kept = await keptForLater(cold);
    await new Promise((r) => setTimeout(r, 1000));
    const coldBytes = wire() - before;
    env.server.off('request', log);
    await cold.close();

    const again = await context.newPage();
    await again.setViewport(PHONE);
    const cdp = await throttle(again);
    before = wire();
    await again.goto(`${env.base}?seed=1`);
    const repeatMs = await firstFrame(again);
    await new Promise((r) => setTimeout(r, 1000));
    const repeatBytes = wire() - before;

    await cdp.send('Network.emulateNetworkConditions', { ...PHONE_LINK, offline: true });
    let offline;
    try {
      await again.reload({ timeout: 30000 });
      offline = `drawn after ${(await firstFrame(again, 30000)).toFixed(0)} ms`;
    } catch (e) {
      offline = `not drawn (${e.message.split('\n')[0]})`;
    }
    return { coldMs, coldFrameBytes, coldBytes, kept, repeatMs, repeatBytes, offline, files: coldFiles };
  } finally {
    await context.close();
  }
}

async function frameCost(env, query, cpu = 1) {
  const context = await env.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(PHONE);
  if (cpu !== 1) await throttle(page, { cpu, link: null });
  await page.evaluateOnNewDocument(() => {
    // The app's frames run in animation-frame callbacks; the page has no others.
    window.twinplayFrameTimes = [];
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => request((now) => {
      const t = performance.now();
      callback(now);
      window.twinplayFrameTimes.push(performance.now() - t);
    });
  });
  await page.goto(`${env.base}?${query}`);
  await page.waitForFunction((n) => window.twinplayFrameTimes && window.twinplayFrameTimes.length >= n,
    { timeout: 170000, polling: 500 }, FRAMES + 120);
  const times = (await page.evaluate(() => window.twinplayFrameTimes)).slice(120);  // past the splash
  await context.close();
  return { mean: times.reduce((s, t) => s + t, 0) / times.length, p99: quantile(times, 0.99), frames: times.length };
}

const env = await openBrowser();
const wire = wireCounter(env.server);
const only = process.env.TWINPLAY_BENCH_ONLY;
const runs = [
  ['maze bot, headless', 'autoplay=1&seed=1&headless=1'],
  ['maze bot, drawn', 'autoplay=1&seed=1'],
  ['tower bot 26 floors, headless', 'game=tower&autoplay=1&floors=26&games=50&seed=1&headless=1'],
  ['tower bot 26 floors, drawn', 'game=tower&autoplay=1&floors=26&games=50&seed=1'],
];
const chosen = runs.filter(([name]) => name.includes(process.env.TWINPLAY_BENCH_RUNS || ''));
const frameLine = (name, f) => `${name}: ${f.mean.toFixed(2)} ms mean, p99 ${f.p99.toFixed(2)} ms over ${f.frames} frames`;
try {
  const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
  if (!only) {
    console.log('file            raw        gzip');
    for (const r of await sizes()) console.log(`${r.name.padEnd(15)} ${kb(r.raw).padStart(9)}  ${kb(r.gzip).padStart(9)}`);
    const loads = await loadTimes(env);
    console.log(`first frame: median ${median(loads).toFixed(0)} ms (${loads.map((t) => t.toFixed(0)).join(', ')})`);
    for (const [name, query] of chosen) console.log(frameLine(name, await frameCost(env, query)));
  }
  console.log(`phone: CPU ${PHONE_CPU}x slower, ${PHONE_LINK.downloadThroughput * 8 / 1e6} Mbit/s down, ${PHONE_LINK.latency} ms round trip`);
  for (let i = 0; i < (only === 'phone-frames' ? 0 : 3); i++) {
    const v = await phoneVisits(env, wire);
    console.log(`  cold visit: first frame ${v.coldMs.toFixed(0)} ms, ${v.coldFrameBytes} B on the wire by then, ` +
      `${v.coldBytes} B once ${v.kept ? 'kept for later' : 'settled'}; repeat visit: first frame ` +
      `${v.repeatMs.toFixed(0)} ms, ${v.repeatBytes} B on the wire; offline reload: ${v.offline}`);
    if (i === 0) console.log(`    cold visit's answers (path, status, body bytes): ${v.files.join(', ')}`);
  }
  for (const [name, query] of chosen) console.log(frameLine(`  ${name}, CPU ${PHONE_CPU}x slower`, await frameCost(env, query, PHONE_CPU)));
} finally {
  await env.close();
}
