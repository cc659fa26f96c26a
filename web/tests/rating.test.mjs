// The rating's stars on the web: a store's own address can't be shown by a browser, so
// five stars open the page's store address (a web address) in a new tab, and nothing
// is reported as failed.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { clearLevel, Finger, openBrowser, openGame, probeUntil, reportUntil, tapElement } from './browser.mjs';

let env;
before(async () => { env = await openBrowser(); });
after(async () => { await env.close(); });

test('five stars open the store page as a web address in a new tab', async () => {
  // A first visit two days ago: the rating may ask once a level is cleared.
  const first = await env.browser.newPage();
  await first.evaluateOnNewDocument(() => {
    const now = Date.now;
    Date.now = () => now() - 48 * 3600 * 1000;
  });
  await first.goto(`${env.base}?seed=7`);
  await first.waitForFunction(() => window.twinplay && window.twinplay.state === 'running', { timeout: 60000 });
  await reportUntil(first, (r) => r.store.INSTALLDATE !== undefined, { what: 'the install date' });
  await first.evaluate(() => window.twinplay.saved());
  await first.close();

  const page = await openGame(env, 'seed=7&network=on');
  try {
    await page.evaluate(() => { window.twinplayPage.storePage = 'https://store.example/apps/{id}'; });
    const finger = new Finger(page);
    const maze = await probeUntil(page, 'maze', (m) => m.canMove && m.moves.length > 0, { why: 'the maze' });
    await clearLevel(page, finger, maze);
    const opened = env.browser.waitForTarget((t) => t.url().startsWith('https://'), { timeout: 30000 });
    await tapElement(page, 'Star5');
    const tab = await opened;
    assert.equal(tab.url(), 'https://store.example/apps/app.twinplay');
    assert.equal((await reportUntil(page, (r) => r.store.RATESCORE !== undefined, { what: 'the rating' })).store.RATESCORE, 5);
    const log = await page.evaluate(() => window.twinplay.errors.concat(window.twinplay.output).join('\n'));
    assert.doesNotMatch(log, /was not opened|xdg-open/);
    assert.deepEqual(await page.evaluate(() => window.twinplay.opened), ['https://store.example/apps/app.twinplay']);
    const other = await tab.page();
    if (other) await other.close();
  } finally {
    await page.close();
  }
});

test('without a store address set, a store page opens at the game\'s own page', async () => {
  const page = await openGame(env, 'seed=7');
  try {
    const opened = env.browser.waitForTarget((t) => t.url() === env.base && t.type() === 'page' && t !== page.target(), { timeout: 30000 });
    // As the address handler hands it over, in the player's touch.
    assert.equal(await page.evaluate(() => Module.twinplayOpen('market://details?id=app.twinplay')), true);
    const tab = await opened;
    const other = await tab.page();
    if (other) await other.close();
    assert.equal(await page.evaluate(() => window.twinplay.opened[0]), env.base);
  } finally {
    await page.close();
  }
});
