// The page loads, fills the screen and draws; a bad address option is shown, not a blank page.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser, openGame, probeUntil, screenshotColours, PHONE } from './browser.mjs';

let env;
before(async () => { env = await openBrowser(); });
after(async () => { await env.close(); });

describe('the page', () => {
  const screens = [
    { name: 'a phone in portrait', viewport: PHONE },
    { name: 'a desktop browser', viewport: { width: 1280, height: 800, deviceScaleFactor: 1 } },
  ];
  for (const { name, viewport } of screens) {
    test(`fills ${name} and draws the game`, async () => {
      const page = await openGame(env, 'seed=7', { viewport });
      try {
        const state = await page.evaluate(() => ({
          state: window.twinplay.state,
          canvas: [document.getElementById('canvas').width, document.getElementById('canvas').height],
          cover: getComputedStyle(document.getElementById('cover')).pointerEvents,
        }));
        assert.equal(state.state, 'running');
        assert.deepEqual(state.canvas, [viewport.width, viewport.height], 'the canvas covers the whole page');
        assert.equal(state.cover, 'none', 'the loading cover is out of the way once a frame shows');
        // The maze, once the splash has given way to it: many colours, none covering the screen.
        await probeUntil(page, 'maze', (m) => m.canMove, { why: 'the maze to take swipes' });
        const shot = await screenshotColours(env, await page.screenshot());
        assert.ok(shot.colours > 60, `only ${shot.colours} colours on the screen`);
        assert.ok(shot.commonest < 0.85, `one colour covers ${Math.round(shot.commonest * 100)}% of the screen`);
      } finally {
        await page.close();
      }
    });
  }
});

describe('a bad address option', () => {
  const cases = [
    { query: 'game=chess', says: /chess/ },
    { query: 'seed=abc', says: /seed/ },
    { query: 'frames=0', says: /frames/ },
    { query: 'speed=9', says: /speed/ },
  ];
  for (const { query, says } of cases) {
    test(`?${query} shows why the game can't start`, async () => {
      const page = await openGame(env, query, { waitFor: 'nothing' });
      try {
        await page.waitForFunction(() => window.twinplay && window.twinplay.state !== 'loading', { timeout: 60000 });
        const shown = await page.evaluate(() => ({
          state: window.twinplay.state,
          visible: getComputedStyle(document.getElementById('error')).display !== 'none',
          text: document.getElementById('why').textContent,
        }));
        assert.equal(shown.state, 'failed');
        assert.ok(shown.visible, 'the error panel shows');
        assert.match(shown.text, says);
      } finally {
        await page.close();
      }
    });
  }
});
