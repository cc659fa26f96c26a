// The maze by touch: a swipe rolls the ball, the swipes a player would make clear the
// level, its completion stores the next level, and that level is one tap away.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { clearLevel, Finger, openBrowser, openGame, probe, probeUntil, reportUntil, SWIPES, tapElement } from './browser.mjs';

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

// Where the ball comes to rest after one drag that swipes each way of `swipes` in turn:
// a bend in the drag is a new swipe, made at once after the one before.
// The first level of seed 3 opens with a glide of seven cells, long enough to swipe ahead.
async function restAfter(swipes) {
  const page = await openGame(env, 'seed=3');
  try {
    const finger = new Finger(page);
    const start = await ready(page);
    const plan = swipes(start.moves);
    let at = { x: 195, y: 422 };
    await finger.down(at.x, at.y);
    for (const move of plan) {
      at = { x: at.x + SWIPES[move][0], y: at.y + SWIPES[move][1] };
      await finger.moveTo(at.x, at.y, 1, 0);
    }
    const rolling = await probe(page, 'maze');
    await finger.up();
    const rest = await probeUntil(page, 'maze', (m) => m.canMove && (m.ball.x !== start.ball.x || m.ball.z !== start.ball.z),
      { why: 'the ball to roll and stop' });
    return { plan, rolling, ball: rest.ball };
  } finally {
    await page.close();
  }
}

test('a swipe made while the ball still rolls is played when it stops', async () => {
  const first = await restAfter((moves) => moves.slice(0, 1));
  const both = await restAfter((moves) => moves.slice(0, 2));
  assert.equal(both.plan.length, 2, 'the plan has a second swipe');
  assert.equal(both.rolling.canMove, false, 'the second swipe came while the ball rolled');
  // The second swipe moved the ball on from where the first left it, along its own axis.
  const alongX = both.plan[1] === 'Left' || both.plan[1] === 'Right';
  assert.equal(alongX ? both.ball.z : both.ball.x, alongX ? first.ball.z : first.ball.x);
  assert.notEqual(alongX ? both.ball.x : both.ball.z, alongX ? first.ball.x : first.ball.z);
});
