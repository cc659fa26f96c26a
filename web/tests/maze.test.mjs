// The maze by touch: a swipe rolls the ball, the swipes a player would make clear the
// level, its completion stores the next level, and that level is one tap away.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { clearLevel, Finger, openBrowser, openGame, probeUntil, reportUntil, SWIPES, tapElement } from './browser.mjs';

let env;
before(async () => { env = await openBrowser(); });
after(async () => { await env.close(); });

async function ready(page) {
  return probeUntil(page, 'maze', (m) => m.canMove && m.moves.length > 0, { why: 'the maze to take swipes' });
}

test('a swipe rolls the ball, the planned swipes clear level 1, which stores level 2, and NEXT LEVEL opens it', async () => {
  const page = await openGame(env, 'seed=7');
  try {
    const finger = new Finger(page);
    let maze = await ready(page);
    const start = maze.ball;
    await finger.swipe(...SWIPES[maze.moves[0]]);
    maze = await probeUntil(page, 'maze', (m) => m.ball.x !== start.x || m.ball.z !== start.z, { why: 'the ball to roll' });

    maze = await clearLevel(page, finger, maze);
    maze = await probeUntil(page, 'maze', (m) => m.completed, { why: 'the level-completed panel' });
    // The completion stores the award and the next level at once: a tab closed on the
    // panel keeps both.
    const done = (await reportUntil(page, (r) => r.store.POINTS > 0, { what: 'points for the level' })).store;
    assert.equal(done.LVL, 2, 'level 2 is stored with the award');

    await tapElement(page, 'Next');
    await probeUntil(page, 'maze', (m) => !m.completed && m.canMove && m.moves.length > 0, { why: 'level 2 to take swipes' });
    const r = await reportUntil(page, () => true);
    assert.equal(r.store.LVL, 2, 'NEXT LEVEL plays the stored level without moving past it');
    assert.equal(r.store.POINTS, done.POINTS, 'the points stay with the player');
  } finally {
    await page.close();
  }
});
