// Saved data outlives the page: what the player changed is there after a reload, the
// store on IndexedDB stays small however often it is written, and one tab at a time
// writes it.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser, openGame, probeUntil, reportUntil, tapElement } from './browser.mjs';

let env;
before(async () => { env = await openBrowser(); });
after(async () => { await env.close(); });

const saved = (page) => page.evaluate(() => window.twinplay.saved());
const storeFiles = (page) => page.evaluate(() => FS.readdir('/data/twinplay')
  .filter((n) => n !== '.' && n !== '..')
  .map((n) => ({ name: n, size: FS.stat(`/data/twinplay/${n}`).size })));

test('the sound switch, tapped off, is still off after a reload; the saved files stay small', async () => {
  const page = await openGame(env, 'seed=3');
  try {
    await probeUntil(page, 'maze', (m) => m.canMove, { why: 'the maze' });
    const before = (await reportUntil(page, (r) => r.store.SOUND_ON !== undefined, { what: 'the sound setting' })).store;
    assert.equal(before.SOUND_ON, 1, 'sound starts on');
    // The switch is on the pause card. An odd number of taps leaves it off; each tap is
    // one write of the store.
    await tapElement(page, 'Pause');
    for (let i = 0; i < 61; i++) await tapElement(page, 'Sound');
    await reportUntil(page, (r) => r.store.SOUND_ON === 0, { what: 'the sound to go off' });
    await saved(page);
    const files = await storeFiles(page);
    for (const f of files) assert.ok(f.size < 200 * 1024, `${f.name} has grown to ${f.size} bytes`);

    await page.reload();
    await page.waitForFunction(() => window.twinplay && window.twinplay.state === 'running', { timeout: 60000 });
    const after = (await reportUntil(page, (r) => r.store.SOUND_ON !== undefined, { what: 'the stored settings' })).store;
    assert.equal(after.SOUND_ON, 0, 'the sound stays off');
    assert.equal(after.INSTALLDATE, before.INSTALLDATE, 'the install date is the first run\'s');
  } finally {
    await page.close();
  }
});

test('a second tab plays in memory while the first holds the saved data, and holds it once the first is gone', async () => {
  const first = await openGame(env, 'seed=4');
  let second;
  try {
    await probeUntil(first, 'maze', (m) => m.canMove, { why: 'the maze in the first tab' });
    assert.equal(await first.evaluate(() => window.twinplay.holdsData), true, 'the first tab holds the saved data');
    const stored = (await reportUntil(first, (r) => r.store.LVL !== undefined, { what: 'the first tab\'s level' })).store;
    await saved(first);

    second = await openGame(env, 'seed=4');
    await probeUntil(second, 'maze', (m) => m.canMove, { why: 'the maze in the second tab' });
    assert.equal(await second.evaluate(() => window.twinplay.holdsData), false, 'the second tab waits its turn');
    const errors = await second.evaluate(() => window.twinplay.errors.join('\n'));
    assert.match(errors, /in use by another copy of the app \(another tab\)/);
    const savesBefore = await second.evaluate(() => window.twinplay.saves);
    const sound = (await reportUntil(second, (r) => r.store.SOUND_ON !== undefined, { what: 'the sound setting' })).store.SOUND_ON;
    await tapElement(second, 'Pause');
    await tapElement(second, 'Sound');
    await reportUntil(second, (r) => r.store.SOUND_ON === 1 - sound, { what: 'the second tab\'s sound to switch' });
    await saved(second);
    assert.equal(await second.evaluate(() => window.twinplay.saves), savesBefore, 'the second tab writes nothing to IndexedDB');

    await first.close();
    await second.reload();
    await second.waitForFunction(() => window.twinplay && window.twinplay.state === 'running', { timeout: 60000 });
    assert.equal(await second.evaluate(() => window.twinplay.holdsData), true, 'the lock went with the first tab');
    const after = (await reportUntil(second, (r) => r.store.LVL !== undefined, { what: 'the stored settings' })).store;
    assert.equal(after.INSTALLDATE, stored.INSTALLDATE, 'the saved data is the first tab\'s');
    assert.equal(after.SOUND_ON, stored.SOUND_ON, 'what the second tab did in memory is not kept');
  } finally {
    if (!first.isClosed()) await first.close();
    if (second) await second.close();
  }
});
