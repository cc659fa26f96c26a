// What the browser tests share: the built page served on an ephemeral loopback port,
// headless Debian Chromium driven by puppeteer-core, a phone-sized touch screen, and
// touches sent as the DevTools protocol's touch events.
import puppeteer from 'puppeteer-core';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../serve.mjs';

export const PAGE_DIR = process.env.TWINPLAY_PAGE_DIR || resolve(fileURLToPath(import.meta.url), '../../../build-web/page');
export const PHONE = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

function chromiumPath() {
  return process.env.CHROMIUM || '/usr/bin/chromium';
}

// One server and one browser for a test file; each test opens pages of its own.
export async function openBrowser() {
  const server = await startServer({ host: '127.0.0.1', port: 0, dir: PAGE_DIR });
  const profile = await mkdtemp(join(tmpdir(), 'twinplay-chromium-'));
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
    '--autoplay-policy=no-user-gesture-required', '--no-first-run', '--no-default-browser-check'];
  // Chromium's sandbox refuses to run as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    userDataDir: profile,
    args,
  });
  const base = `http://127.0.0.1:${server.address().port}/`;
  return {
    browser,
    base,
    server,
    async close() {
      await browser.close();
      if (server.listening) await new Promise((r) => server.close(r));
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// Opens the page with the options of `query` on a phone screen and waits for the
// run to start (or fail); returns the page.
export async function openGame(env, query = '', { viewport = PHONE, waitFor = 'first-frame' } = {}) {
  const page = await env.browser.newPage();
  await page.setViewport(viewport);
  page.on('pageerror', (e) => console.error('page error:', e.message));
  if (process.env.TWINPLAY_PAGE_CONSOLE) page.on('console', (m) => console.log('page:', m.text()));
  await page.goto(`${env.base}${query ? `?${query}` : ''}`);
  if (waitFor === 'first-frame')
    await page.waitForFunction(() => window.twinplay && (window.twinplay.firstFrameMs !== null || window.twinplay.state === 'failed'),
      { timeout: 60000 });
  return page;
}

export function report(page) {
  return page.evaluate(() => window.twinplay.report());
}

// Waits until `test(report)` holds; returns the report that passed.
export async function reportUntil(page, test, { timeout = 60000, what = 'the report to change' } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const r = await report(page);
    if (r && test(r)) return r;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; last report: ${JSON.stringify(r).slice(0, 2000)}`);
    await new Promise((res) => setTimeout(res, 100));
  }
}

// Touches in CSS pixels of the page, as a finger makes them.
export class Finger {
  constructor(page, id = 0) {
    this.page = page;
    this.id = id;
  }
  async send(type, x, y) {
    const client = await this.client();
    const touchPoints = type === 'touchEnd' ? [] : [{ x, y, id: this.id, radiusX: 4, radiusY: 4, force: 1 }];
    await client.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
  async client() {
    if (!this.cdp) this.cdp = await this.page.createCDPSession();
    return this.cdp;
  }
  down(x, y) { this.at = { x, y }; return this.send('touchStart', x, y); }
  async moveTo(x, y, steps = 8, stepMs = 16) {
    const from = this.at;
    for (let i = 1; i <= steps; i++) {
      await this.send('touchMove', from.x + ((x - from.x) * i) / steps, from.y + ((y - from.y) * i) / steps);
      await new Promise((r) => setTimeout(r, stepMs));
    }
    this.at = { x, y };
  }
  up() { return this.send('touchEnd', this.at.x, this.at.y); }
  async swipe(dx, dy, from) {
    const start = from || { x: PHONE.width / 2, y: PHONE.height / 2 };
    await this.down(start.x, start.y);
    await this.moveTo(start.x + dx, start.y + dy, 3, 0);
    await this.up();
  }
}

export function probe(page, what, arg) {
  return page.evaluate((w, a) => window.twinplay.probe[w](a), what, arg);
}

// Waits until `test(answer)` holds for the probe's answer; returns that answer.
export async function probeUntil(page, what, test, { arg, timeout = 60000, why = what } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const a = await probe(page, what, arg);
    if (a && test(a)) return a;
    if (Date.now() > end) throw new Error(`timed out waiting for ${why}; last answer: ${JSON.stringify(a).slice(0, 1500)}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// A screen point of the game (pixels, y up) on the page (CSS pixels, y down).
export function toPage(page, p) {
  return page.evaluate((q) => window.twinplay.toPage(q), p);
}

// A tap where the named element is, once it shows.
export async function tapElement(page, name) {
  const e = await probeUntil(page, 'element', (a) => a.active, { arg: name, why: `the element ${name}` });
  const at = await toPage(page, e.centre);
  const finger = new Finger(page, 9);
  await finger.down(at.x, at.y);
  await new Promise((r) => setTimeout(r, 60));
  await finger.up();
}

// Runs `measure(images)` on the decoded pixels of the screenshots (each { width, height,
// data } as a canvas reads them), in the browser itself on a page of its own.
async function measureScreenshots(env, pngs, measure) {
  const page = await env.browser.newPage();
  try {
    return await page.evaluate(async (datas, body) => {
      const images = [];
      for (const data of datas) {
        const img = new Image();
        img.src = `data:image/png;base64,${data}`;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = img.width;
        c.height = img.height;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        images.push({ width: c.width, height: c.height, data: g.getImageData(0, 0, c.width, c.height).data });
      }
      return new Function('images', body)(images);
    }, pngs.map((png) => Buffer.from(png).toString('base64')), `return (${measure.toString()})(images);`);
  } finally {
    await page.close();
  }
}

// How many colours a screenshot holds, and the share of its most common one.
export function screenshotColours(env, png) {
  return measureScreenshots(env, [png], ([{ width, height, data: px }]) => {
    const counts = new Map();
    for (let i = 0; i < px.length; i += 4) {
      const key = ((px[i] >> 3) << 10) | ((px[i + 1] >> 3) << 5) | (px[i + 2] >> 3);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const most = Math.max(...counts.values());
    return { width, height, colours: counts.size, commonest: most / (px.length / 4) };
  });
}

// The share of pixels two screenshots have alike (each channel within 8).
export function screenshotsAlike(env, pngA, pngB) {
  return measureScreenshots(env, [pngA, pngB], ([a, b]) => {
    const p = a.data, q = b.data;
    if (p.length !== q.length) return 0;
    let same = 0;
    for (let i = 0; i < p.length; i += 4)
      if (Math.abs(p[i] - q[i]) <= 8 && Math.abs(p[i + 1] - q[i + 1]) <= 8 && Math.abs(p[i + 2] - q[i + 2]) <= 8) same++;
    return same / (p.length / 4);
  });
}

// The swipe (CSS pixels, y down) that rolls the ball each way across the grid.
export const SWIPES = { Left: [0, -120], Right: [0, 120], Down: [120, 0], Up: [-120, 0] };

// Swipes the maze's level clear as a player would; returns the probe's last answer.
export async function clearLevel(page, finger, maze) {
  // The player's plan, one swipe after the ball comes to rest; a swipe the game
  // dropped (it came while the ball still rolled) means a new plan from where it stands.
  let plan = maze.moves;
  for (let swipes = 1; swipes < 120 && !maze.completed; swipes++) {
    maze = await probeUntil(page, 'maze', (m) => m.completed || m.canMove, { why: 'the ball to stop' });
    if (maze.completed) break;
    if (plan.length === 0) plan = maze.moves;
    const move = plan.shift();
    const before = maze.ball;
    await finger.swipe(...SWIPES[move]);
    maze = await probeUntil(page, 'maze', (m) => m.completed || m.canMove, { why: 'the ball to stop' });
    if (!maze.completed && maze.ball.x === before.x && maze.ball.z === before.z) plan = maze.moves;
  }
  return maze;
}

// The tower's probe once the camera has come to rest (three still looks in a row), as a
// player aims.
export async function towerAtRest(page) {
  let tower = await probe(page, 'tower');
  for (let still = 0; still < 3;) {
    await new Promise((r) => setTimeout(r, 150));
    const next = await probe(page, 'tower');
    const moved = next.blocks.some((b, i) => Math.hypot(b.screen.x - tower.blocks[i].screen.x, b.screen.y - tower.blocks[i].screen.y) > 0.5);
    still = moved ? 0 : still + 1;
    tower = next;
  }
  return tower;
}

// The page points a finger follows to slide `block` out along its length, on the side
// where more of the slide stays on the screen.
export async function pullPath(page, block) {
  const viewport = page.viewport();
  const onScreen = (p) => p.x > 0 && p.y > 0 && p.x < viewport.width && p.y < viewport.height;
  const paths = await Promise.all(block.pulls.map((path) => Promise.all(path.map((p) => toPage(page, p)))));
  const shown = paths.map((steps) => steps.slice(0, (steps.findIndex((p) => !onScreen(p)) + 1 || steps.length + 1) - 1));
  return shown[0].length >= shown[1].length ? shown[0] : shown[1];
}
