// The page loads, fills the screen and draws; a bad address option is shown, not a blank page.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { Finger, openBrowser, openGame, probeUntil, screenshotColours, PHONE } from './browser.mjs';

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

describe('the error page on a phone', () => {
  const card = (page) => page.evaluate(() => {
    const box = document.getElementById('error').getBoundingClientRect();
    const cover = document.getElementById('cover');
    return { left: box.left, right: box.right, top: box.top, bottom: box.bottom, scrollTop: cover.scrollTop,
      text: document.getElementById('why').textContent, width: innerWidth, height: innerHeight };
  });
  async function failedPage(query) {
    const page = await openGame(env, query, { waitFor: 'nothing' });
    await page.waitForFunction(() => window.twinplay && window.twinplay.state === 'failed', { timeout: 60000 });
    return page;
  }

  test('?help names twinplay and scrolls to its last line under a finger', async () => {
    const page = await failedPage('help');
    try {
      const top = await card(page);
      assert.match(top.text, /Usage: twinplay /);
      assert.doesNotMatch(top.text, /this\.program/);
      assert.ok(top.top >= 0, 'the card starts on the screen');
      assert.ok(top.bottom > top.height, 'the help is taller than a phone (else this tests nothing)');
      const finger = new Finger(page);
      for (let i = 0; i < 6; i++) {
        await finger.down(PHONE.width / 2, PHONE.height - 100);
        await finger.moveTo(PHONE.width / 2, 100, 10, 16);
        await finger.up();
      }
      await new Promise((r) => setTimeout(r, 500));
      const end = await card(page);
      assert.ok(end.scrollTop > 0, 'a swipe scrolls the card');
      assert.ok(end.bottom <= end.height, `the card's end is out of reach at ${end.bottom} px`);
    } finally {
      await page.close();
    }
  });

  test('a long value wraps inside the card', async () => {
    const page = await failedPage(`seed=${'9'.repeat(300)}`);
    try {
      const shown = await card(page);
      assert.match(shown.text, /999/);
      assert.ok(shown.left >= 0 && shown.right <= shown.width, `the card spans ${shown.left} to ${shown.right} px`);
      const overflow = await page.evaluate(() => { const e = document.getElementById('why'); return e.scrollWidth - e.clientWidth; });
      assert.ok(overflow <= 0, `the text runs ${overflow} px out of its box`);
    } finally {
      await page.close();
    }
  });
});

test('?frames=N says on screen that the run ended after N frames, and Play again plays on', async () => {
  const page = await openGame(env, 'seed=7&frames=40');
  try {
    await page.waitForFunction(() => window.twinplay.state === 'finished', { timeout: 60000 });
    const notice = await page.evaluate(() => ({ hidden: document.getElementById('notice').hidden, text: document.getElementById('noticeText').textContent }));
    assert.ok(!notice.hidden, 'the end is said on screen');
    assert.match(notice.text, /ended after 40 frames/);
    await Promise.all([page.waitForNavigation({ timeout: 60000 }), page.tap('#noticeAction')]);
    assert.equal(new URL(page.url()).search, '?seed=7', 'the address keeps its options but the frame count');
    await page.waitForFunction(() => window.twinplay && window.twinplay.firstFrameMs !== null, { timeout: 60000 });
  } finally {
    await page.close();
  }
});
