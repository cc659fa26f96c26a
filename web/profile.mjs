// scratch: profile the page's frames (not committed)
import { openBrowser, PHONE } from './tests/browser.mjs';
const [query, cpu = '1'] = process.argv.slice(2);
const env = await openBrowser();
try {
  const page = await env.browser.newPage();
  await page.setViewport(PHONE);
  if (!process.env.PROFONLY) await page.evaluateOnNewDocument(() => {
    window.glCalls = new Map(); window.frames = 0;
    const P = WebGL2RenderingContext.prototype;
    for (const k of Object.getOwnPropertyNames(P)) {
      const d = Object.getOwnPropertyDescriptor(P, k);
      if (typeof d.value !== 'function') continue;
      const f = d.value;
      P[k] = function (...a) { if (window.counting) window.glCalls.set(k, (window.glCalls.get(k) || 0) + 1); return f.apply(this, a); };
    }
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (cb) => request((now) => { if (window.counting) window.frames++; cb(now); });
  });
  const cdp = await page.createCDPSession();
  if (cpu !== '1') await cdp.send('Emulation.setCPUThrottlingRate', { rate: Number(cpu) });
  await page.goto(`${env.base}?${query}`);
  await page.waitForFunction(() => window.twinplay && window.twinplay.firstFrameMs !== null, { timeout: 60000 });
  await new Promise((r) => setTimeout(r, 4000));
  if (!process.env.PROFONLY) {
  await page.evaluate(() => { window.counting = true; });
  await new Promise((r) => setTimeout(r, 3000));
  const calls = await page.evaluate(() => { window.counting = false; return { frames: window.frames, calls: [...window.glCalls].sort((a, b) => b[1] - a[1]) }; });
  console.log('frames', calls.frames, 'gl calls per frame:', calls.calls.reduce((s, c) => s + c[1], 0) / calls.frames);
  console.log(calls.calls.slice(0, 25).map(([k, n]) => `${k} ${(n / calls.frames).toFixed(1)}`).join(', '));
  if (process.env.NOPROF) process.exit(0);
  }
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
  await cdp.send('Profiler.start');
  await new Promise((r) => setTimeout(r, 6000));
  const { profile } = await cdp.send('Profiler.stop');
  const self = new Map(); const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const dt = profile.timeDeltas; const counts = new Map();
  profile.samples.forEach((id, i) => counts.set(id, (counts.get(id) || 0) + (dt[i] || 0)));
  let total = 0;
  for (const [id, t] of counts) { const n = byId.get(id); const name = n.callFrame.functionName || `(${n.callFrame.url.split('/').pop()})`; self.set(name, (self.get(name) || 0) + t); total += t; }
  const rows = [...self].sort((a, b) => b[1] - a[1]).slice(0, 40);
  const cat = new Map();
  for (const [name, t] of self) { const c = name === '(idle)' ? 'idle' : name.startsWith('(') ? name : /^(tp::|\(anonymous|Tower|Maze|maze|tower|build|place)/.test(name) ? 'app wasm' : /^bt|btDbvt/.test(name) ? 'bullet' : /sqlite/.test(name) ? 'sqlite' : /^[a-z][A-Za-z0-9]*$/.test(name) && !/^(dlmalloc|dlfree|memcpy)/.test(name) ? 'js glue/gl' : 'other wasm'; cat.set(c, (cat.get(c) || 0) + t); }
  const busy = total - (self.get('(idle)') || 0);
  console.log('busy', (busy / 1000).toFixed(0), 'ms;', [...cat].sort((a, b) => b[1] - a[1]).map(([c, t]) => `${c} ${(100 * t / busy).toFixed(1)}%`).join(', '));
  for (const [name, t] of rows) console.log(`${(100 * t / busy).toFixed(1)}%  ${(t / 1000).toFixed(0)} ms  ${name.slice(0, 110)}`);
} finally { await env.close(); }
