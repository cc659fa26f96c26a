// The tower by touch: a block pressed and held lifts, follows the finger out of the
// tower, and once it is clear and let go the turn passes and the coins are counted.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { Finger, openBrowser, openGame, probe, probeUntil, pullPath, reportUntil, tapElement, toPage, towerAtRest } from './browser.mjs';

let env;
before(async () => { env = await openBrowser(); });
after(async () => { await env.close(); });

const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

test('a tower block held by a finger lifts, slides out and, let go when clear, passes the turn', async () => {
  const page = await openGame(env, 'game=tower&seed=7');
  try {
    await tapElement(page, 'Start');
    await probeUntil(page, 'tower', (t) => t.status === 1, { why: 'the game to start' });
    // The first game opens with a short lesson; a player taps it away.
    await probeUntil(page, 'element', (e) => e.active, { arg: 'GotIt', timeout: 5000 }).then(
      () => tapElement(page, 'GotIt'), () => {});
    await sleep(500);
    const coins = (r) => r.store.COINS ?? 0;  // nothing stored reads 0
    const coinsBefore = coins(await reportUntil(page, () => true));

    // A player aims once the camera has come to rest.
    const tower = await towerAtRest(page);
    const block = tower.blocks.find((b) => b.visible && b.floorIndex >= 2 && b.floorIndex <= 4 && b.floorPos !== 2);
    assert.ok(block, 'a block low in the tower can be seen');
    const pick = (t) => t.blocks.find((b) => b.floorIndex === block.floorIndex && b.floorPos === block.floorPos);
    const at = await toPage(page, block.screen);
    const path = await pullPath(page, block);

    const finger = new Finger(page);
    await finger.down(at.x, at.y);
    const held = pick(await probeUntil(page, 'tower', (t) => pick(t).pickedUp, { timeout: 10000, why: 'the block to lift' }));
    assert.ok(held.position[1] >= block.position[1] - 0.01, 'held, the block does not sink');

    // The finger slides out step by step, as far as the block needs to come clear.
    let now = held;
    for (const p of path) {
      if (now.free && distance(now.position, block.origin) > 0.5) break;
      await finger.moveTo(p.x, p.y, 1, 0);
      await sleep(40);
      now = pick(await probe(page, 'tower'));
    }
    assert.ok(distance(now.position, block.origin) > 0.5, `the block followed the finger (moved ${distance(now.position, block.origin)})`);
    assert.ok(now.free, 'the block came clear of the tower');
    await finger.up();

    const r = await reportUntil(page, (x) => coins(x) >= coinsBefore + 2, { what: 'the coins of the turn' });
    assert.equal(coins(r), coinsBefore + 2);
    await probeUntil(page, 'tower', (t) => t.player !== tower.player, { why: 'the turn to pass' });
  } finally {
    await page.close();
  }
});
