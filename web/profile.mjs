// Where the page's frames go: node web/profile.mjs [--cpu N] [--calls | --profile] [QUERY]
//   --calls    WebGL calls per frame, by name, over 3 s (a counter wrapped around each call)
//   --profile  the DevTools sampling profile over 6 s: self time by function and by kind
//              (the app's WebAssembly, Bullet, SQLite, the JavaScript glue and WebGL, the
//              browser's own work); function names need a build linked with --profiling-funcs
//   --cpu N    the CPU slowed N times, as a phone's
// QUERY is the page's options, by default the tower bot at 26 floors. Both by default.
import { openBrowser, PHONE } from './tests/browser.mjs';

const args = process.argv.slice(2);
const flag = (name) => args.includes(name);
const cpuAt = args.indexOf('--cpu');
const cpu = cpuAt >= 0 ? Number(args[cpuAt + 1]) : 1;
const query = args.find((a, i) => !a.startsWith('--') && args[i - 1] !== '--cpu') ||
  'game=tower&autoplay=1&floors=26&games=50&seed=1';
const both = !flag('--calls') && !flag('--profile');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function open(env, countCalls) {
  const page = await env.browser.newPage();
  await page.setViewport(PHONE);
  if (countCalls) await page.evaluateOnNewDocument(() => {
    window.glCalls = new Map();
    window.glFrames = 0;
    const api = WebGL2RenderingContext.prototype;
    for (const name of Object.getOwnPropertyNames(api)) {
      const call = Object.getOwnPropertyDescriptor(api, name).value;
      if (typeof call !== 'function') continue;
      api[name] = function (...a) {
        if (window.glCounting) window.glCalls.set(name, (window.glCalls.get(name) || 0) + 1);
        return call.apply(this, a);
      };
    }
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (cb) => request((now) => { if (window.glCounting) window.glFrames++; cb(now); });
  });
  const cdp = await page.createCDPSession();
  if (cpu !== 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  await page.goto(`${env.base}?${query}`);
  await page.waitForFunction(() => window.twinplay && window.twinplay.firstFrameMs !== null, { timeout: 60000 });
  await sleep(4000);  // past the splash
  return { page, cdp };
}

async function calls(env) {
  const { page } = await open(env, true);
  await page.evaluate(() => { window.glCounting = true; });
  await sleep(3000);
  const { frames, list } = await page.evaluate(() => {
    window.glCounting = false;
    return { frames: window.glFrames, list: [...window.glCalls].sort((a, b) => b[1] - a[1]) };
  });
  const total = list.reduce((s, [, n]) => s + n, 0);
  console.log(`${frames} frames, ${(total / frames).toFixed(0)} WebGL calls a frame:`);
  console.log(list.slice(0, 25).map(([name, n]) => `${name} ${(n / frames).toFixed(1)}`).join(', '));
  await page.close();
}

const KINDS = [
  ['the browser (WebGL, compositing)', (n) => n === '(program)'],
  ['garbage collection', (n) => n === '(garbage collector)'],
  ['Bullet', (n) => /^bt|^\w+::bt/.test(n)],
  ['SQLite', (n) => /sqlite/.test(n)],
  ['JavaScript glue and WebGL', (n) => /^[a-z_$][\w$]*$/.test(n) && !/^(dlmalloc|dlfree|memcpy|memset)$/.test(n)],
  ['the app', () => true],
];

async function profile(env) {
  const { page, cdp } = await open(env, false);
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
  await cdp.send('Profiler.start');
  await sleep(6000);
  const { profile: p } = await cdp.send('Profiler.stop');
  const nodes = new Map(p.nodes.map((n) => [n.id, n]));
  const self = new Map();
  p.samples.forEach((id, i) => {
    const frame = nodes.get(id).callFrame;
    const name = frame.functionName || `(${frame.url.split('/').pop() || 'anonymous'})`;
    self.set(name, (self.get(name) || 0) + (p.timeDeltas[i] || 0));
  });
  self.delete('(idle)');
  const busy = [...self.values()].reduce((s, t) => s + t, 0);
  const kinds = new Map();
  for (const [name, t] of self) {
    const [kind] = KINDS.find(([, test]) => test(name));
    kinds.set(kind, (kinds.get(kind) || 0) + t);
  }
  const share = (t) => `${((100 * t) / busy).toFixed(1)}%`;
  console.log(`busy ${(busy / 1000).toFixed(0)} ms of 6 s: ` +
    [...kinds].sort((a, b) => b[1] - a[1]).map(([k, t]) => `${k} ${share(t)}`).join(', '));
  for (const [name, t] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 30))
    console.log(`${share(t).padStart(6)}  ${name.slice(0, 110)}`);
  await page.close();
}

const env = await openBrowser();
try {
  if (both || flag('--calls')) await calls(env);
  if (both || flag('--profile')) await profile(env);
} finally {
  await env.close();
}
