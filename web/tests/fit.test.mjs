// The page on a phone with a notch and a home bar, held upright and on its side: every
// element of every screen of both games keeps out of the insets, every button is a
// fingertip's size, the browser's own menu never comes over the game, and the screen
// stays on while a game is in play (and only then).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { Finger, openBrowser, probe, probeUntil, tapElement } from './browser.mjs';

// A phone's insets in CSS pixels: the notch above, the home bar below.
const INSETS = { top: 47, bottom: 34, left: 0, right: 0 };
const FINGERTIP = 44;  // CSS pixels, the smaller side of anything tapped
const SHAPES = [
  { name: 'portrait', viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
  { name: 'landscape', viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
];
const SWIPES = { Left: [0, -120], Right: [0, 120], Down: [120, 0], Up: [-120, 0] };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

let env;
before(async () => { env = await openBrowser(); });
after(async () => { await env.close(); });

// A page on the phone, insets set before the game starts, the screen wake lock allowed.
async function openPhone(shape, query) {
  const page = await env.browser.newPage();
  await page.setViewport(shape.viewport);
  page.on('pageerror', (e) => console.error('page error:', e.message));
  const cdp = await page.createCDPSession();
  const insets = {};
  for (const [edge, px] of Object.entries(INSETS)) { insets[edge] = px; insets[`${edge}Max`] = px; }
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
  await cdp.send('Browser.setPermission', { permission: { name: 'screen-wake-lock' }, setting: 'granted', origin: env.base.replace(/\/$/, '') });
  await page.goto(`${env.base}?${query}`);
  await page.waitForFunction(() => window.twinplay && (window.twinplay.firstFrameMs !== null || window.twinplay.state === 'failed'),
    { timeout: 60000 });
  return page;
}

// Waits for the named elements to show, then measures every element shown: each within
// the safe area, each target a fingertip's size.
async function expectFitted(page, what, names) {
  for (const name of names) await probeUntil(page, 'element', (e) => e.active, { arg: name, why: `${name} on ${what}` });
  await sleep(250);  // cards refit on the frame they show
  const ui = await probe(page, 'interface');
  assert.deepEqual(ui.safe, INSETS, 'the game reads the page\'s insets');
  const safe = { left: ui.safe.left, top: ui.safe.top, right: ui.screen.width - ui.safe.right, bottom: ui.screen.height - ui.safe.bottom };
  const shown = ui.elements.map((e) => e.path);
  for (const name of names) assert.ok(shown.some((p) => p.endsWith(`/${name}`)), `${name} is measured on ${what}`);
  const eps = 0.01;
  const outside = [], small = [];
  for (const e of ui.elements) {
    if (e.bleed) continue;  // backdrops reach the screen's edges by design
    const r = e.rect;
    if (r.x < safe.left - eps || r.y < safe.top - eps || r.x + r.w > safe.right + eps || r.y + r.h > safe.bottom + eps)
      outside.push(`${e.path} ${JSON.stringify(r)}`);
    if (e.target && Math.min(r.w, r.h) < FINGERTIP - eps) small.push(`${e.path} ${Math.min(r.w, r.h).toFixed(1)} px`);
  }
  assert.deepEqual(outside, [], `on ${what}, outside the safe area ${JSON.stringify(safe)}`);
  assert.deepEqual(small, [], `on ${what}, buttons under ${FINGERTIP} CSS px`);
}

function wakeLock(page) {
  return page.evaluate(() => {
    const w = window.twinplay.wakeLock;
    return w ? { wanted: w.wanted, held: w.held, error: w.error } : { wanted: false, held: false, error: null };
  });
}

async function wakeLockUntil(page, held, why) {
  const end = Date.now() + 10000;
  for (;;) {
    const w = await wakeLock(page);
    if (w.held === held && w.wanted === held) return w;
    if (Date.now() > end) assert.fail(`the wake lock is ${held ? 'not held' : 'still held'} ${why}: ${JSON.stringify(w)}`);
    await sleep(50);
  }
}

// Plays the level to its end with the swipes the game's plan gives.
async function clearLevel(page, shape) {
  const finger = new Finger(page);
  const from = { x: shape.viewport.width / 2, y: shape.viewport.height / 2 };
  let maze = await probeUntil(page, 'maze', (m) => m.canMove && m.moves.length > 0, { why: 'the maze to take swipes' });
  let plan = maze.moves;
  for (let swipes = 0; swipes < 120 && !maze.completed; swipes++) {
    if (plan.length === 0) plan = maze.moves;
    const before = maze.ball;
    await finger.swipe(...SWIPES[plan.shift()], from);
    maze = await probeUntil(page, 'maze', (m) => m.completed || m.canMove, { why: 'the ball to stop' });
    if (!maze.completed && maze.ball.x === before.x && maze.ball.z === before.z) plan = maze.moves;
  }
  await probeUntil(page, 'maze', (m) => m.completed, { why: 'the level-completed panel' });
}

for (const shape of SHAPES) {
  test(`maze, ${shape.name}: bars, pause, skins and the completed panel keep to the safe area with fingertip buttons; the screen stays on only in play`, async () => {
    const page = await openPhone(shape, 'seed=7');
    try {
      await probeUntil(page, 'maze', (m) => m.canMove && m.moves.length > 0, { why: 'the level to start' });
      await expectFitted(page, 'the maze in play', ['Level', 'Points', 'Skins', 'Pause', 'Hint', 'ShopButton', 'MoreGames']);
      await wakeLockUntil(page, true, 'in play');
      // The browser takes the lock back from a hidden tab; shown again, the page asks anew.
      await page.evaluate(() => window.twinplay.wakeLock.sentinel.release());
      await page.waitForFunction(() => !window.twinplay.wakeLock.held && window.twinplay.wakeLock.wanted, { timeout: 5000 });
      await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
      await wakeLockUntil(page, true, 'once the tab shows again');

      await tapElement(page, 'Pause');
      await expectFitted(page, 'the pause panel', ['Resume', 'Sound']);
      await wakeLockUntil(page, false, 'paused');
      await tapElement(page, 'Resume');
      await wakeLockUntil(page, true, 'back in play');

      await tapElement(page, 'Skins');
      await expectFitted(page, 'the skins panel', ['Close', 'AddPoints', 'Skin0', 'Skin14']);
      await wakeLockUntil(page, false, 'on the skins panel');
      await tapElement(page, 'Close');
      await wakeLockUntil(page, true, 'back from the skins');

      await clearLevel(page, shape);
      await expectFitted(page, 'the level-completed panel', ['Next', 'Replay', 'Path', 'Home']);
      await wakeLockUntil(page, false, 'on the completed panel');
    } finally {
      await page.close();
    }
  });

  test(`tower, ${shape.name}: setup, lesson, game bar and pause keep to the safe area with fingertip buttons; the screen stays on only in play`, async () => {
    const page = await openPhone(shape, 'game=tower&seed=7');
    try {
      await expectFitted(page, 'the setup panel', ['Start', 'Boom', 'Classic', 'Less', 'More', 'DesignPrev', 'DesignNext', 'ShopButton', 'MoreGames', 'Coins']);
      await wakeLockUntil(page, false, 'on the setup panel');
      await tapElement(page, 'Start');
      await probeUntil(page, 'tower', (t) => t.status === 1, { why: 'the game to start' });
      await probeUntil(page, 'element', (e) => e.active, { arg: 'GotIt', timeout: 5000 }).then(async () => {
        await expectFitted(page, 'the lesson', ['GotIt']);
        await tapElement(page, 'GotIt');
      }, () => {});
      await expectFitted(page, 'the game', ['Bar', 'Pause', 'HeightSlider']);
      await wakeLockUntil(page, true, 'in play');

      await tapElement(page, 'Pause');
      await expectFitted(page, 'the pause panel', ['Resume', 'Switch', 'Setup']);
      await wakeLockUntil(page, false, 'paused');
      await tapElement(page, 'Resume');
      await wakeLockUntil(page, true, 'back in play');
    } finally {
      await page.close();
    }
  });
}

for (const shape of SHAPES) {
  test(`maze of the day, ${shape.name}: its card keeps to the safe area with fingertip buttons`, async () => {
    const page = await openPhone(shape, 'daily=1&today=2027-01-03');
    try {
      await expectFitted(page, 'the daily card', ['SpecialPlay', 'SpecialBack']);
    } finally {
      await page.close();
    }
  });
}

test('a right click or a long press on the game opens no browser menu; the page neither zooms, scrolls nor highlights taps', async () => {
  const page = await openPhone(SHAPES[0], 'seed=7');
  try {
    const menu = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const e = new MouseEvent('contextmenu', { bubbles: true, cancelable: true, clientX: 100, clientY: 300 });
      canvas.dispatchEvent(e);
      const style = getComputedStyle(canvas);
      return { prevented: e.defaultPrevented, touchAction: style.touchAction, highlight: style.webkitTapHighlightColor,
        overscroll: getComputedStyle(document.documentElement).overscrollBehaviorY, callout: canvas.style.webkitTouchCallout };
    });
    assert.equal(menu.prevented, true, 'the context menu is held back');
    assert.equal(menu.touchAction, 'none', 'no zoom or scroll gestures');
    assert.equal(menu.overscroll, 'none', 'no pull-to-refresh');
    assert.match(menu.highlight, /rgba\(0, 0, 0, 0\)|transparent/, 'no tap highlight');

    // A real long press of a finger: the game still plays afterwards (no menu took the touch).
    const finger = new Finger(page);
    await finger.down(195, 500);
    await sleep(900);
    await finger.up();
    const maze = await probeUntil(page, 'maze', (m) => m.canMove, { why: 'the maze to play on' });
    assert.ok(maze, 'the maze still takes swipes');
  } finally {
    await page.close();
  }
});
