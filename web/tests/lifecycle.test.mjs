// What a phone's browser does to a page that is not in view: it hides the tab (the sound
// rests and comes back), takes the drawing context away (the game draws again once it
// is back, or says why it can't), or has no WebGL2 at all (the error card says so).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser, openGame, probeUntil, screenshotColours, screenshotsAlike } from './browser.mjs';

let env;
before(async () => { env = await openBrowser(); });
after(async () => { await env.close(); });

const sound = (page) => page.evaluate(() => ({ hidden: document.hidden, state: AL.currentCtx.audioCtx.state }));
const errorCard = (page) => page.evaluate(() => ({
  state: window.twinplay.state,
  shown: getComputedStyle(document.getElementById('error')).display !== 'none',
  cover: getComputedStyle(document.getElementById('cover')).opacity,
  text: document.getElementById('why').textContent,
}));

const loseContext = (page) => page.evaluate(() => {
  window.lostContext = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
  window.lostContext.loseContext();
});
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

test('a hidden tab suspends the sound and takes it back when shown', async () => {
  const page = await openGame(env, 'game=tower&seed=4');
  try {
    await page.waitForFunction(() => AL.currentCtx && AL.currentCtx.audioCtx.state === 'running', { timeout: 10000 });
    const other = await env.browser.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.hidden && AL.currentCtx.audioCtx.state === 'suspended', { timeout: 5000 });
    await other.close();
    await page.bringToFront();
    await page.waitForFunction(() => !document.hidden && AL.currentCtx.audioCtx.state === 'running', { timeout: 5000 })
      .catch(async () => assert.fail(`the sound did not come back: ${JSON.stringify(await sound(page))}`));
  } finally {
    await page.close();
  }
});

describe('a lost drawing context', () => {
  test('given back, the game is drawn again as it was', async () => {
    const page = await openGame(env, 'seed=7');
    try {
      await probeUntil(page, 'maze', (m) => m.canMove, { why: 'the maze' });
      await pause(1500);  // the hint's first pulse is over
      const before = await page.screenshot();
      await loseContext(page);
      await page.waitForFunction(() => Module.canvas.getContext('webgl2').isContextLost());
      await pause(300);
      const lost = await screenshotColours(env, await page.screenshot());
      assert.ok(lost.commonest > 0.95, 'nothing is drawn while the context is away');

      await page.evaluate(() => window.lostContext.restoreContext());
      await page.waitForFunction(() => !Module.canvas.getContext('webgl2').isContextLost());
      // Drawn again within a few frames of the context's return.
      let again, shot;
      for (let tries = 0; tries < 20; tries++) {
        await pause(500);
        again = await page.screenshot();
        shot = await screenshotColours(env, again);
        if (shot.colours > 60) break;
      }
      assert.ok(shot.colours > 60, `only ${shot.colours} colours after the context came back`);
      const same = await screenshotsAlike(env, before, again);
      // The promotion card's clip and the hint's pulse move on meanwhile.
      assert.ok(same > 0.8, `only ${Math.round(same * 100)}% of the screen is as it was`);
      assert.equal((await errorCard(page)).shown, false);
      assert.equal(await page.evaluate(() => window.twinplay.state), 'running');
    } finally {
      await page.close();
    }
  });

  test('never given back, it shows the error card with the reason', async () => {
    const page = await openGame(env, 'seed=7');
    try {
      await probeUntil(page, 'maze', (m) => m.canMove, { why: 'the maze' });
      await loseContext(page);
      await page.waitForFunction(() => window.twinplay.state === 'failed', { timeout: 15000 });
      await pause(500);  // the cover's fade
      const card = await errorCard(page);
      assert.ok(card.shown, 'the error card shows');
      assert.equal(card.cover, '1', 'over the game');
      assert.match(card.text, /drawing surface \(WebGL\)/);
      assert.match(card.text, /reload/);
    } finally {
      await page.close();
    }
  });
});

test('a browser without WebGL2 shows the error card with the reason, not a blank page', async () => {
  const page = await env.browser.newPage();
  try {
    await page.evaluateOnNewDocument(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
      };
    });
    await page.goto(`${env.base}?seed=7`);
    await page.waitForFunction(() => window.twinplay && window.twinplay.state === 'failed', { timeout: 60000 });
    await pause(500);
    const card = await errorCard(page);
    assert.ok(card.shown, 'the error card shows');
    assert.equal(card.cover, '1', 'the cover stays');
    assert.match(card.text, /no WebGL2/);
    assert.equal(await page.evaluate(() => window.twinplay.state), 'failed', 'the run does not claim to be running');
  } finally {
    await page.close();
  }
});
