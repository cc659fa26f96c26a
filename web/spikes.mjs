// The frames of the bench's window that go over a budget, with what the game was doing:
//   node web/spikes.mjs [--cpu N] [--over MS] [QUERY]
// Each line: the frame's place (counted as the bench counts, its first 120 left out), its
// time and the game's probe read on the frame after (maze level or tower floor).
import { openBrowser, PHONE } from './tests/browser.mjs';

const args = process.argv.slice(2);
const valueOf = (name, fallback) => { const i = args.indexOf(name); return i >= 0 ? Number(args[i + 1]) : fallback; };
const cpu = valueOf('--cpu', 4);
const over = valueOf('--over', 8);
const query = args.find((a, i) => !a.startsWith('--') && !args[i - 1]?.startsWith('--')) || 'autoplay=1&seed=1';
const FRAMES = 600;

const env = await openBrowser();
try {
  const context = await env.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(PHONE);
  const cdp = await page.createCDPSession();
  if (cpu !== 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  await page.evaluateOnNewDocument(() => {
    window.twinplayFrames = [];
    const request = window.requestAnimationFrame.bind(window);
    const look = () => {
      const p = window.twinplay && window.twinplay.probe;
      if (!p || window.twinplay.state === 'loading') return '';
      try {
        const q = new URLSearchParams(location.search);
        const s = q.get('game') === 'tower' ? p.tower() : p.maze();
        return JSON.stringify(s).slice(0, 160);
      } catch (e) { return ''; }
    };
    window.requestAnimationFrame = (callback) => request((now) => {
      const t = performance.now();
      callback(now);
      const ms = performance.now() - t;
      window.twinplayFrames.push({ ms, at: t, state: ms > 6 ? look() : '' });
    });
  });
  await page.goto(`${env.base}?${query}`);
  await page.waitForFunction((n) => window.twinplayFrames && window.twinplayFrames.length >= n,
    { timeout: 170000, polling: 500 }, FRAMES + 120);
  const frames = await page.evaluate(() => window.twinplayFrames);
  const start = frames[0].at;
  const window_ = frames.slice(120, 120 + FRAMES);
  const sorted = window_.map((f) => f.ms).sort((a, b) => a - b);
  console.log(`${query}, CPU ${cpu}x: mean ${(sorted.reduce((s, t) => s + t, 0) / sorted.length).toFixed(2)} ms, ` +
    `p99 ${sorted[Math.floor(sorted.length * 0.99)].toFixed(2)} ms`);
  frames.forEach((f, i) => {
    if (f.ms > over) console.log(`  frame ${i - 120}${i < 120 ? ' (before the window)' : ''} at ${((f.at - start) / 1000).toFixed(2)} s: ${f.ms.toFixed(1)} ms ${f.state}`);
  });
  await context.close();
} finally {
  await env.close();
}
