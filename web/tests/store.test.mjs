// Saved data outlives the page: what the player changed is there after a reload, the
// store on IndexedDB stays small however often it is written, one tab at a time writes
// it, and an erased store is saved again.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser, openGame, probeUntil, report, reportUntil, tapElement } from './browser.mjs';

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

// The files of the saved data as IndexedDB holds them, read by the page itself.
const storedFiles = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open('/data');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve([]); return; }
    const keys = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
    keys.onsuccess = () => { db.close(); resolve(keys.result); };
    keys.onerror = () => reject(keys.error);
  };
}));
const card = (page) => page.evaluate(() => ({
  shown: !document.getElementById('notice').hidden,
  text: document.getElementById('noticeText').textContent,
  holds: window.twinplay.holdsData,
  saves: window.twinplay.saves,
}));
// A tap on the card's button, or (`byKey`) Enter on it, as the card gives it the focus.
async function playHere(page, { byKey = false } = {}) {
  await page.bringToFront();
  await Promise.all([page.waitForNavigation({ timeout: 60000 }), byKey ? page.keyboard.press('Enter') : page.tap('#noticeAction')]);
  await page.waitForFunction(() => window.twinplay && window.twinplay.state === 'running', { timeout: 60000 });
}

test('a second tab shows the saved level behind a card, and Play here moves the data over, keeping what the first had written', async () => {
  // The first tab clears level 1 by itself and holds the data.
  const first = await openGame(env, 'seed=4&autoplay&levels=1');
  let second;
  try {
    await first.waitForFunction(() => window.twinplay.state === 'finished', { timeout: 120000 });
    assert.equal((await report(first)).store.LVL, 2, 'the first tab stored level 2');
    await saved(first);
    assert.equal((await card(first)).holds, true, 'the first tab holds the saved data');

    second = await openGame(env, 'seed=4');
    let seen = await card(second);
    assert.equal(seen.holds, false);
    assert.ok(seen.shown, 'the second tab says where the game is');
    assert.match(seen.text, /open in another tab/);
    const shown = (await reportUntil(second, (r) => r.store.LVL !== undefined, { what: 'the second tab\'s settings' })).store;
    assert.equal(shown.LVL, 2, 'the second tab shows the saved level, not level 1');
    await probeUntil(second, 'maze', (m) => m.moves.length > 0, { why: 'the saved level behind the card' });
    await second.evaluate(() => FS.writeFile('/data/twinplay/from-second', 'not saved'));
    await new Promise((r) => setTimeout(r, 500));
    assert.equal((await card(second)).saves, 0, 'the tab behind the card writes nothing to IndexedDB');

    // Writes of the first tab whose saves are still to come when Play here is tapped: one
    // whose save is slow to finish, and one waiting for it.
    await first.evaluate(async () => {
      const sync = FS.syncfs;
      FS.syncfs = (populate, done) => sync(populate, (err) => (populate ? done(err) : setTimeout(() => done(err), 2500)));
      FS.writeFile('/data/twinplay/last-write', 'under way');
      await new Promise((r) => setTimeout(r, 100));
      FS.writeFile('/data/twinplay/last-write', 'kept');
    });
    await playHere(second, { byKey: true });
    seen = await card(second);
    assert.equal(seen.holds, true, 'Play here took the data');
    assert.ok(!seen.shown, 'the card is gone');
    assert.equal((await report(second)).store.LVL, 2, 'the level came along');
    assert.equal(await second.evaluate(() => FS.readFile('/data/twinplay/last-write', { encoding: 'utf8' })), 'kept',
      'the first tab\'s last write was saved before the data moved');

    seen = await card(first);
    assert.equal(seen.holds, false, 'the first tab let go');
    assert.ok(seen.shown);
    assert.match(seen.text, /now open in another tab/);
    assert.match(seen.text, /stopped saving/);
    await first.evaluate(() => FS.writeFile('/data/twinplay/after-losing', 'not saved'));
    await new Promise((r) => setTimeout(r, 2500));
    assert.equal((await card(first)).saves, seen.saves, 'the first tab saves no more');
    assert.ok(!(await storedFiles(second)).includes('/data/twinplay/after-losing'), 'nothing of the first tab reached the store');
    assert.ok((await storedFiles(second)).includes('/data/twinplay/prefs.db'));

    // The first tab's own Play here takes the data back.
    await playHere(first);
    assert.equal((await card(first)).holds, true);
    await second.waitForFunction(() => window.twinplay.holdsData === false && !document.getElementById('notice').hidden, { polling: 100 });
    assert.ok(!(await storedFiles(first)).includes('/data/twinplay/from-second'));

    // Once the holder is gone, the next start of the other tab holds the data by itself.
    await first.close();
    await second.reload();
    await second.waitForFunction(() => window.twinplay && window.twinplay.state === 'running', { timeout: 60000 });
    seen = await card(second);
    assert.equal(seen.holds, true, 'the lock went with the first tab');
    assert.ok(!seen.shown);
    assert.equal((await report(second)).store.LVL, 2);
  } finally {
    if (!first.isClosed()) await first.close();
    if (second) await second.close();
  }
});

test('site data cleared while the tab is open is noticed, said on screen, and saved again from the tab', async () => {
  const page = await openGame(env, 'seed=5');
  try {
    await probeUntil(page, 'maze', (m) => m.canMove, { why: 'the maze' });
    const before = (await reportUntil(page, (r) => r.store.SOUND_ON !== undefined, { what: 'the settings' })).store;
    await saved(page);
    const cdp = await page.createCDPSession();
    await cdp.send('Storage.clearDataForOrigin', { origin: new URL(env.base).origin, storageTypes: 'indexeddb' });
    await page.waitForFunction(() => window.twinplay.erasures === 1, { timeout: 10000 });
    const toast = await page.evaluate(() => ({ hidden: document.getElementById('toast').hidden, text: document.getElementById('toast').textContent }));
    assert.ok(!toast.hidden, 'the player is told');
    assert.match(toast.text, /erased outside the game/);

    // A later write is saved too, to the fresh store.
    await tapElement(page, 'Pause');
    await tapElement(page, 'Sound');
    await reportUntil(page, (r) => r.store.SOUND_ON === 1 - before.SOUND_ON, { what: 'the sound to switch' });
    await saved(page);
    const errors = await page.evaluate(() => window.twinplay.errors.join('\n'));
    assert.doesNotMatch(errors, /did not reach IndexedDB/);

    await page.reload();
    await page.waitForFunction(() => window.twinplay && window.twinplay.state === 'running', { timeout: 60000 });
    const after = (await reportUntil(page, (r) => r.store.SOUND_ON !== undefined, { what: 'the stored settings' })).store;
    assert.equal(after.INSTALLDATE, before.INSTALLDATE, 'the progress in the tab was saved again');
    assert.equal(after.SOUND_ON, 1 - before.SOUND_ON, 'and the write after the erasure with it');
  } finally {
    await page.close();
  }
});
