// Challenges and the maze of the day in the browser: the grids the page makes are those
// the desktop build makes from the same codes and the same date, and a friend who opens
// a challenge link on a phone plays it with touch swipes to the panel of both results.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { clearLevel, Finger, PHONE, openBrowser, openGame, probeUntil, reportUntil, tapElement } from './browser.mjs';

const DESKTOP = process.env.TWINPLAY_BINARY || resolve(fileURLToPath(import.meta.url), '../../../build/twinplay');

// Codes of maze challenges (each sent with 9 swipes in 32.1 s), with what they carry.
const MAZES = [
  { code: '40000-00G00-90M2F', seed: 1, sizeX: 10, sizeZ: 8 },
  { code: '5ZZZZ-ZZXR0-90M2K', seed: 4294967295, sizeX: 16, sizeZ: 15 },
  { code: '41TVS-MAMG0-90M2P', seed: 123456789, sizeX: 12, sizeZ: 10 },
  { code: '40000-ZM980-90M20', seed: 2024, sizeX: 14, sizeZ: 13 },
  { code: '4000F-9MJ80-90M20', seed: 31337, sizeX: 11, sizeZ: 9 },
  { code: '40000-16VG0-90M2Y', seed: 77, sizeX: 15, sizeZ: 14 },
];

let env;
before(async () => { env = await openBrowser(); });
after(async () => { await env.close(); });

// The grid the desktop build lays out for these options.
async function desktopGrid(args) {
  const dir = await mkdtemp(join(tmpdir(), 'twinplay-grid-'));
  try {
    const file = join(dir, 'report.json');
    await promisify(execFile)(DESKTOP, [...args, '--headless', '--frames', '240', '--network', 'off',
      '--data-dir', join(dir, 'data'), '--report', file], { env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
    return JSON.parse(await readFile(file, 'utf8')).grid;
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
}

async function pageGrid(query) {
  const page = await openGame(env, query);
  try {
    return (await reportUntil(page, (r) => r.grid, { what: 'the grid' })).grid;
  } finally {
    await page.close();
  }
}

test('every challenge code and the maze of a fixed day give the browser the desktop build\'s grid', async () => {
  const cases = MAZES.map((m) => ({ ...m, args: ['--challenge', m.code], query: `challenge=${m.code}` }));
  cases.push({ seed: 1377876064, sizeX: 14, sizeZ: 13, args: ['--daily', '--today', '2027-01-03'],
    query: 'daily&today=2027-01-03' });
  for (const c of cases) {
    const desktop = await desktopGrid(c.args);
    const browser = await pageGrid(c.query);
    assert.deepEqual([desktop.seed, desktop.sizeX, desktop.sizeZ], [c.seed, c.sizeX, c.sizeZ], c.query);
    assert.deepEqual(browser, desktop, `${c.query}: walls, path, colour cells and start`);
    assert.equal(browser.rows.length, c.sizeZ);
    assert.ok(browser.rows.every((r) => r.length === c.sizeX && /^[#oS.]+$/.test(r)), c.query);
    assert.equal(browser.rows.join('').split('S').length - 1, 1, `${c.query}: one start`);
  }
});

test('a bad code in the address is refused with its reason and nothing runs', async () => {
  const page = await openGame(env, 'challenge=40000-00G00-90M2G', { waitFor: 'none' });
  try {
    await page.waitForFunction(() => window.twinplay.state !== 'loading', { timeout: 60000 });
    const run = await page.evaluate(() => ({ state: window.twinplay.state,
      out: window.twinplay.errors.concat(window.twinplay.output).join('\n') }));
    assert.equal(run.state, 'failed', 'the run does not start');
    assert.match(run.out, /Check the code/);
  } finally {
    await page.close();
  }
});

test('a challenge link on a phone plays to the panel of both results with touch swipes, and offers one back', async () => {
  const { code, seed } = MAZES[0];
  // A dense phone screen with a slow processor.
  const page = await openGame(env, `challenge=${code}`, { viewport: { ...PHONE, deviceScaleFactor: 3 } });
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  try {
    await tapElement(page, 'SpecialPlay');
    let maze = await probeUntil(page, 'maze', (m) => m.canMove && m.moves.length > 0, { why: 'the maze to take swipes' });
    const finger = new Finger(page);
    maze = await clearLevel(page, finger, maze);
    const r = await reportUntil(page, (x) => x.special.finished === 'challenge', { what: 'the result panel' });
    assert.equal(r.special.theirs, '9 swipes, 0:32.1');
    assert.match(r.special.mine, /^\d+ swipes?, \d+:\d\d\.\d$/);
    assert.match(r.special.verdict, /did better|draw/);
    assert.equal(r.store.LVL, 1, 'the player\'s own level stays');
    assert.equal(r.store.POINTS, 0, 'a challenge pays nothing');

    await tapElement(page, 'SpecialChallenge');
    const shared = await reportUntil(page, (x) => x.special.code, { what: 'a code to share' });
    const link = await page.evaluate(() => window.twinplay.copied || (window.twinplay.shared && window.twinplay.shared.url));
    assert.ok(link && link.includes('?challenge='), `the link ${link}`);
    const back = new URL(link).searchParams.get('challenge');
    assert.equal(back, shared.special.code.replaceAll('-', ''));
    // The link opens the same grid, carrying the friend's own result.
    const again = await pageGrid(`challenge=${back}`);
    assert.equal(again.seed, seed);
    assert.deepEqual(again, await pageGrid(`challenge=${code}`));
  } finally {
    await page.close();
  }
});

test('HAVE A CODE? takes a code from the phone\'s own text entry and opens the tower it names', async () => {
  const page = await openGame(env, '');
  try {
    // Back on the choice from the maze, it waits for a tap.
    await probeUntil(page, 'maze', (m) => m.canMove, { why: 'the maze' });
    await tapElement(page, 'Pause');
    await tapElement(page, 'Games');
    await tapElement(page, 'HaveACode');
    const answers = ['7ZZZZ-ZZZZZ', '60002-292A0-S2D48'];  // a typo first, then the code
    page.on('dialog', (d) => d.accept(answers.shift()));
    await tapElement(page, 'CodeField');
    await tapElement(page, 'CodePlay');
    await new Promise((r) => setTimeout(r, 500));
    assert.equal((await page.evaluate(() => window.twinplay.report())).special.playing, 'none', 'a typo opens nothing');
    await tapElement(page, 'CodeField');
    await tapElement(page, 'CodePlay');
    const r = await reportUntil(page, (x) => x.special.playing === 'challenge', { what: 'the challenge to open' });
    assert.equal(r.grid, undefined, 'the tower, not a maze');
    await tapElement(page, 'TowerChallengePlay');
    const tower = await probeUntil(page, 'tower', (t) => t.status === 1, { why: 'the tower game' });
    assert.equal(tower.blocks.length, 14 * 3, 'the sender\'s 14 floors');
  } finally {
    await page.close();
  }
});
