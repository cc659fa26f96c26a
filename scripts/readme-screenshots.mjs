// The README's pictures that need touches, from the browser version in headless Chromium
// (the helpers of the browser tests): run by scripts/readme-screenshots from web/tests.
//   node readme-screenshots.mjs OUT_DIR [GROUP...]   (groups: phone, desktop, error, panels, video, completed, shop, tower)
import { join } from 'node:path';
import { Finger, openBrowser, openGame, PHONE, probe, probeUntil, pullPath, tapElement, toPage, towerAtRest } from '../web/tests/browser.mjs';

const [out, ...groups] = process.argv.slice(2);
const want = (group) => groups.length === 0 || groups.includes(group);
// The desktop pictures are of a 540 x 960 window; the page is given the same canvas.
const WINDOW = { width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const DESKTOP = { width: 1280, height: 800, deviceScaleFactor: 1 };
// The swipe (CSS pixels, y down) that rolls the ball each way across the grid, as the maze's probe names them.
const SWIPES = { Left: [0, -120], Right: [0, 120], Down: [120, 0], Up: [-120, 0] };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function shoot(page, name, how) {
  await page.screenshot({ path: join(out, `${name}.png`) });
  console.log(`${name}.png: ${how}`);
}

const ready = (page) => probeUntil(page, 'maze', (m) => m.canMove && m.moves.length > 0, { why: 'the maze to take swipes' });

// A fresh page (its own saved data: a new browser profile each run) with the maze ready.
async function maze(env, viewport, query = 'game=maze&seed=4&network=off') {
  const page = await openGame(env, query, { viewport });
  await ready(page);
  return page;
}

// START tapped, the first game's lesson tapped away, and the camera at rest; the tower's probe then.
async function startTower(page) {
  await tapElement(page, 'Start');
  await probeUntil(page, 'tower', (t) => t.status === 1, { why: 'the game to start' });
  await probeUntil(page, 'element', (e) => e.active, { arg: 'GotIt', timeout: 5000 }).then(
    () => tapElement(page, 'GotIt'), () => {});
  return towerAtRest(page);
}

// A block low in the tower held until it lifts and slid out along its length as a finger
// would: NAMES.midpull halfway, NAMES.free once clear, NAMES.computer in the computer's
// turn after it is let go.
async function towerPictures(env, viewport, query, names) {
  const page = await openGame(env, query, { viewport });
  const tower = await startTower(page);
  const block = tower.blocks.find((b) => b.visible && b.floorIndex >= 2 && b.floorIndex <= 4 && b.floorPos !== 2);
  const pick = (t) => t.blocks.find((b) => b.floorIndex === block.floorIndex && b.floorPos === block.floorPos);
  const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
  const path = await pullPath(page, block);
  const finger = new Finger(page);
  const at = await toPage(page, block.screen);
  await finger.down(at.x, at.y);
  let now = pick(await probeUntil(page, 'tower', (t) => pick(t).pickedUp, { timeout: 10000, why: 'the block to lift' }));
  let half = false;
  for (const p of path) {
    if (now.free && distance(now.position, block.origin) > 0.8) break;
    await finger.moveTo(p.x, p.y, 1, 0);
    await sleep(40);
    now = pick(await probe(page, 'tower'));
    if (!half && names.midpull && distance(now.position, block.origin) > 0.4) {
      half = true;
      await shoot(page, names.midpull, `${query}: START, a block halfway out`);
    }
  }
  if (names.free) await shoot(page, names.free, `${query}: START, a block slid out, held`);
  await finger.up();
  if (names.computer) {
    const turn = await probeUntil(page, 'tower', (t) => t.player !== tower.player, { why: 'the turn to pass' });
    await sleep(500);  // the camera comes round to the computer's block
    if ((await probe(page, 'tower')).player !== turn.player) console.log(`${names.computer}: the computer's turn was over first`);
    await shoot(page, names.computer, `${query}: START, a block pulled, then the computer's turn`);
  }
  await page.close();
}

const env = await openBrowser();
try {
  if (want('phone')) {
    const page = await maze(env, PHONE);
    const finger = new Finger(page);
    const swipeFrom = { x: PHONE.width / 2, y: PHONE.height / 2 };
    const m = await ready(page);
    await finger.swipe(...SWIPES[m.moves[0]], swipeFrom);
    await sleep(250);
    await shoot(page, 'web_maze', '?game=maze&seed=4 on a 390 x 844 phone, one swipe');
    await page.close();
  }
  if (want('desktop')) {
    const page = await maze(env, DESKTOP);
    await sleep(500);
    await shoot(page, 'web_desktop', '?game=maze&seed=4 in a 1280 x 800 desktop browser');
    await page.close();
  }
  if (want('error')) {
    const page = await openGame(env, 'floors=99', { viewport: PHONE, waitFor: 'none' });
    await page.waitForFunction(() => window.twinplay && window.twinplay.state === 'failed', { timeout: 60000 });
    await sleep(300);
    await shoot(page, 'web_error', '?floors=99');
    await page.close();
  }
  if (want('panels')) {
    const page = await maze(env, WINDOW);
    await tapElement(page, 'Hint');
    await sleep(600);
    await shoot(page, 'maze_hint', 'maze, HINT tapped');
    await sleep(3500);
    await tapElement(page, 'Skins');
    await sleep(800);
    await shoot(page, 'maze_skins', 'maze, SKINS tapped');
    await tapElement(page, 'Close');
    await sleep(500);
    await tapElement(page, 'Pause');
    await sleep(800);
    await shoot(page, 'maze_pause', 'maze, the pause button tapped');
    await tapElement(page, 'Games');
    await sleep(1200);
    await shoot(page, 'game_choice', 'maze, pause, GAMES');
    await page.close();
  }
  if (want('video')) {
    const page = await maze(env, WINDOW);
    await tapElement(page, 'Skip');
    await sleep(1500);
    await shoot(page, 'rewarded_video', 'maze, SKIP tapped: the video plays');
    await page.close();
  }
  if (want('completed')) {
    // Level 1 played through with the swipes the maze's probe plans, one swipe after the
    // ball comes to rest; a swipe the game dropped means a new plan from where it stands.
    const page = await maze(env, WINDOW);
    const player = new Finger(page);
    const centre = { x: WINDOW.width / 2, y: WINDOW.height / 2 };
    let m = await ready(page);
    let plan = m.moves;
    for (let swipes = 0; swipes < 120 && !m.completed; swipes++) {
      if (plan.length === 0) plan = m.moves;
      const before = m.ball;
      await player.swipe(...SWIPES[plan.shift()], centre);
      await probeUntil(page, 'maze', (x) => x.completed || x.ball.x !== before.x || x.ball.z !== before.z, { timeout: 1500 })
        .catch(() => {});
      m = await probeUntil(page, 'maze', (x) => x.completed || x.canMove, { why: 'the ball to stop' });
      if (!m.completed && m.ball.x === before.x && m.ball.z === before.z) plan = m.moves;
    }
    await probeUntil(page, 'maze', (x) => x.completed, { why: 'the level-completed panel' });
    await sleep(2500);
    await shoot(page, 'maze_completed', 'maze level 1 played to the end: the completed panel with flowers');
    await page.close();
  }
  if (want('shop')) {
    const page = await maze(env, WINDOW);
    await tapElement(page, 'ShopButton');
    await sleep(1000);
    await shoot(page, 'shop', 'maze, the shop button tapped');
    await page.close();
  }
  if (want('tower')) {
    await towerPictures(env, WINDOW, 'game=tower&seed=7&network=off', {
      midpull: 'tower_midpull', free: 'tower_play', computer: 'tower_computer_turn' });
    await towerPictures(env, PHONE, 'game=tower&seed=7&network=off', { free: 'web_tower' });
    const page = await openGame(env, 'game=tower&seed=7&floors=26&network=off', { viewport: WINDOW });
    await startTower(page);
    await shoot(page, 'tower_rebuilt26', '?floors=26, START');
    await page.close();
  }
} finally {
  await env.close();
}
if (groups.length === 0)
  console.log('kept as they were (the script does not reach them yet): maze_hint_stuck, rating, render_showcase');
