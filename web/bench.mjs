// The browser version's figures: node web/bench.mjs (after ./play web or ./test built it).
//   load      time from navigation to the first drawn frame, cold profile, loopback
//   sizes     each file of the page, raw and gzipped
//   frames    time inside the app's frame (a timer around each animation-frame callback)
//             for the maze bot and the tower bot: headless=1 (no drawing, as the native
//             benchmarks) and drawn (WebGL2 on this machine's Chromium)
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

async function frameCost(env, query) {
  const context = await env.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(PHONE);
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
try {
  const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
  console.log('file            raw        gzip');
  for (const r of await sizes()) console.log(`${r.name.padEnd(15)} ${kb(r.raw).padStart(9)}  ${kb(r.gzip).padStart(9)}`);
  const loads = await loadTimes(env);
  console.log(`first frame: median ${median(loads).toFixed(0)} ms (${loads.map((t) => t.toFixed(0)).join(', ')})`);
  const runs = [
    ['maze bot, headless', 'autoplay=1&seed=1&headless=1'],
    ['maze bot, drawn', 'autoplay=1&seed=1'],
    ['tower bot 26 floors, headless', 'game=tower&autoplay=1&floors=26&games=50&seed=1&headless=1'],
    ['tower bot 26 floors, drawn', 'game=tower&autoplay=1&floors=26&games=50&seed=1'],
  ];
  for (const [name, query] of runs) {
    const f = await frameCost(env, query);
    console.log(`${name}: ${f.mean.toFixed(2)} ms mean, p99 ${f.p99.toFixed(2)} ms over ${f.frames} frames`);
  }
} finally {
  await env.close();
}
