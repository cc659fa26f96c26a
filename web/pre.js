// The page's side of a run: the command line's options from the address, saved data on
// IndexedDB, and what the page (and its tests) see of the run on window.twinplay.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  'use strict';
  var DATA = '/data';  // XDG_DATA_HOME of the app: its saved data lives under /data/twinplay

  // ?game=tower&seed=7&autoplay=1 -> tower --seed=7 --autoplay=1 (the same parser as the
  // command line reads them, so they mean the same and are refused the same way).
  function argumentsFromAddress(search) {
    var args = [];
    new URLSearchParams(search).forEach(function (value, key) {
      if (key === 'game') args.unshift(value);
      else args.push(value === '' ? '--' + key : '--' + key + '=' + value);
    });
    return args;
  }

  var run = window.twinplay = {
    state: 'loading',  // loading, running, finished or failed
    exitCode: null,
    output: [],
    errors: [],
    firstFrameMs: null,
    saves: 0,          // times the saved data reached IndexedDB
    holdsData: null,   // whether this tab holds the saved data (lockStore)
    saving: false,
    elsewhere: null,   // why this tab does not play here: the card's text
    erasures: 0,       // times the saved data was erased outside the game and saved again
    opened: [],        // the addresses opened in new tabs
    report: function () {
      return run.state === 'loading' ? null : JSON.parse(UTF8ToString(Module._twinplay_report()));
    },
    // What the tests read of the game (see web_page_probe.cpp), screen points in pixels.
    probe: {
      element: function (name) { return JSON.parse(ccall('twinplay_probe_element', 'string', ['string'], [name])); },
      interface: function () { return JSON.parse(UTF8ToString(Module._twinplay_probe_interface())); },
      maze: function () { return JSON.parse(UTF8ToString(Module._twinplay_probe_maze())); },
      tower: function () { return JSON.parse(UTF8ToString(Module._twinplay_probe_tower())); },
    },
    // A point of the drawing surface (pixels, y up) as a point of the page (CSS pixels, y down).
    toPage: function (p) {
      var canvas = Module.canvas, box = canvas.getBoundingClientRect();
      return { x: box.left + p.x * box.width / canvas.width, y: box.top + (canvas.height - p.y) * box.height / canvas.height };
    },
    // Resolves once every write so far is on IndexedDB (or, in a tab that does not hold
    // the data, once no save is under way).
    saved: function () {
      return new Promise(function (resolve) {
        (function wait() { if ((!dirty || !run.holdsData) && !run.saving) resolve(); else setTimeout(wait, 20); })();
      });
    },
  };
  var page = window.twinplayPage || {};

  // The saved data is one per site, shared by its tabs. Each tab reads a copy of it into
  // memory; only the tab that holds the site's Web Lock copies it back to IndexedDB. A
  // tab that does not hold it shows the saved game behind a card that says so, with
  // "Play here": that tab reloads and takes the lock over (lockStore). Without Web
  // Locks (an address that is not a secure context) every tab holds it.
  var LOCK = 'twinplay-data';       // held by the tab that saves
  var SAVE_LOCK = 'twinplay-save';  // held by a tab while it reads or writes IndexedDB
  var TAKE_OVER = 'twinplay-take-over';  // this tab's "Play here", kept across its reload
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('twinplay-data') : null;
  var LOST = 'Twinplay is now open in another tab. This tab has stopped saving; everything played here until now is saved.';
  var letGo = null;     // releases the lock this tab holds
  var clientId = null;  // this tab, as the Web Locks name it

  // Saved after each write: a write marks the data dirty and one save runs at a time.
  var dirty = false;
  var whenIdle = [];  // called once nothing is left to save (or this tab saves no more)
  function settle() {
    if (run.saving || (dirty && run.holdsData)) return;
    var waiting = whenIdle;
    whenIdle = [];
    waiting.forEach(function (f) { f(); });
  }
  function save() {
    if (run.saving || !dirty || !run.holdsData) { settle(); return; }
    dirty = false;
    run.saving = true;
    underSaveLock(function (done) {
      stillHolds(function (holds) {
        if (!holds) {
          done();
          run.saving = false;
          lostData();
          return;
        }
        syncToStore(function (err) {
          done();
          run.saving = false;
          if (err) console.error('twinplay: saved data did not reach IndexedDB: ' + err);
          else run.saves++;
          save();
        });
      });
    });
  }
  function touched(path) {
    if (path && path.indexOf(DATA + '/') !== 0) return;
    dirty = true;
    Promise.resolve().then(save);  // after the frame that wrote
  }

  // Every change of a file goes through one of these; each marks the saved data dirty.
  function watchWrites() {
    var stream = function (s) { return s && s.path; };
    var descriptor = function (fd) { return stream(FS.getStream(fd)); };
    var path = function (p) { return typeof p === 'string' ? PATH_FS.resolve(p) : DATA + '/'; };
    [['write', stream], ['ftruncate', descriptor], ['truncate', path],
     ['unlink', path], ['rename', path], ['mkdir', path]].forEach(function (entry) {
      var name = entry[0], where = entry[1], original = FS[name];
      FS[name] = function (first) {
        var result = original.apply(FS, arguments);
        try { touched(where(first)); } catch (e) { touched(DATA + '/'); }
        return result;
      };
    });
  }

  // One tab at a time reads or writes IndexedDB, so a reader never sees half a save.
  function underSaveLock(work) {
    if (!navigator.locks) { work(function () {}); return; }
    navigator.locks.request(SAVE_LOCK, function () { return new Promise(work); });
  }
  // Whether the lock is still this tab's: another tab may have taken it a moment ago.
  function stillHolds(answer) {
    if (!navigator.locks || !clientId) { answer(true); return; }
    navigator.locks.query().then(function (state) {
      answer(state.held.some(function (l) { return l.name === LOCK && l.clientId === clientId; }));
    }, function () { answer(true); });
  }

  // The store goes when the player clears the site's data with the tab open: the browser
  // closes the connection. The next save opens a fresh store and copies this tab's data
  // into it whole, so the progress in memory is kept after all.
  var erased = false;
  function watchStore() {
    var getDB = IDBFS.getDB;
    IDBFS.getDB = function (name, callback) {
      var known = IDBFS.dbs[name];
      getDB(name, function (err, db) {
        if (db && db !== known) db.addEventListener('close', function () { storeErased(name); });
        callback(err, db);
      });
    };
  }
  function storeErased(name) {
    delete IDBFS.dbs[name];
    if (erased || !run.holdsData) return;
    erased = true;
    run.erasures++;
    console.warn('twinplay: the saved data was erased outside the game; saving it again from this tab');
    if (page.toast) page.toast('Saved progress was erased outside the game. This tab saves it again.');
    touched(DATA + '/');
  }
  function syncToStore(done) {
    FS.syncfs(false, function (err) {
      // A save that raced the erasure finds the connection closing: once more, afresh.
      if (err && err.name === 'InvalidStateError' && IDBFS.dbs[DATA] && !erased) {
        storeErased(DATA);
        FS.syncfs(false, function (again) { erased = false; done(again); });
        return;
      }
      erased = false;
      done(err);
    });
  }

  // The card over a tab that does not hold the data. It takes every touch and key, and the
  // tab stays silent, so nothing is played that would not be kept.
  function playElsewhere(text) {
    run.elsewhere = text;
    applySound();
    if (page.elsewhere) page.elsewhere(text, takeOverHere);
  }
  function takeOverHere() {
    try { sessionStorage.setItem(TAKE_OVER, '1'); } catch (e) {}
    location.reload();
  }
  // Keys go to the card's button only (the game hears them on the window).
  function keyBehindCard(e) {
    if (!run.elsewhere) return;
    e.stopImmediatePropagation();
    if (e.type === 'keydown' && e.target && e.target.click && e.target.closest && e.target.closest('#notice') &&
        (e.key === 'Enter' || e.key === ' ')) {
      e.preventDefault();
      e.target.click();
    }
  }
  window.addEventListener('keydown', keyBehindCard, true);
  window.addEventListener('keyup', keyBehindCard, true);

  // The lock went to another tab: this one saves no more.
  function lostData() {
    if (!run.holdsData) return;
    run.holdsData = false;
    if (letGo) letGo();
    letGo = null;
    playElsewhere(LOST);
    settle();
  }
  // Another tab's "Play here": what this tab has written is saved first, then the lock goes.
  function handOver() {
    if (!run.holdsData) return;
    playElsewhere(LOST);
    whenIdle.push(function () {
      lostData();
      if (channel) channel.postMessage('let-go-done');
    });
    save();
  }
  if (channel) channel.onmessage = function (e) { if (e.data === 'let-go') handOver(); };

  // Asks the tab that holds the lock to save and let go, and waits for it (or, from a tab
  // that does not answer, a frozen one say, a few seconds: the lock is then taken anyway).
  function askHolder() {
    return navigator.locks.query().then(function (state) {
      if (!channel || !state.held.some(function (l) { return l.name === LOCK; })) return;
      return new Promise(function (resolve) {
        var timer = setTimeout(resolve, 3000);
        var answer = new BroadcastChannel('twinplay-data');
        answer.onmessage = function (e) {
          if (e.data !== 'let-go-done') return;
          clearTimeout(timer);
          answer.close();
          resolve();
        };
        channel.postMessage('let-go');
      });
    }).catch(function () {});
  }

  // Decides whether this tab holds the data, then calls `read` under the save lock.
  function lockStore(read) {
    if (!navigator.locks) { run.holdsData = true; read(); return; }
    var takeOver = false;
    try {
      takeOver = sessionStorage.getItem(TAKE_OVER) === '1';
      sessionStorage.removeItem(TAKE_OVER);
    } catch (e) {}
    (takeOver ? askHolder() : Promise.resolve()).then(function () {
      return navigator.locks.request(LOCK, takeOver ? { steal: true } : { ifAvailable: true }, function (lock) {
        run.holdsData = lock !== null;
        if (!lock) {
          underSaveLock(read);
          playElsewhere('Twinplay is open in another tab. Your progress shows here as it was last saved.');
          return;
        }
        return navigator.locks.query().then(function (state) {
          state.held.forEach(function (l) { if (l.name === LOCK && l.mode === 'exclusive') clientId = l.clientId; });
          underSaveLock(read);
          return new Promise(function (resolve) { letGo = resolve; });  // held while the tab plays here
        });
      });
    }).catch(function (err) {
      // Taken by another tab's "Play here" (an AbortError), or refused.
      if (run.holdsData) { lostData(); return; }
      console.error('twinplay: the saved data could not be locked: ' + err);
      run.holdsData = false;
      underSaveLock(read);
    });
  }

  function mountStore() {
    // Asks the browser not to evict the saved data when the device runs short of space.
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
    ENV.XDG_DATA_HOME = DATA;
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    watchStore();
    addRunDependency('saved-data');
    lockStore(function (done) {
      FS.syncfs(true, function (err) {
        if (done) done();
        if (err) console.error('twinplay: saved data could not be read from IndexedDB: ' + err);
        watchWrites();
        removeRunDependency('saved-data');
      });
    });
  }

  // Sound plays while the tab is seen and plays the game here: a hidden tab (its frames
  // stop) or one behind the card is silent, and takes its sound back when it returns.
  function audioContext() { return window.AL && AL.currentCtx && AL.currentCtx.audioCtx; }
  function soundWanted() { return !document.hidden && !run.elsewhere && run.state === 'running'; }
  var watchedContext = null;
  function applySound() {
    var ctx = audioContext();
    if (!ctx) return;
    if (ctx !== watchedContext) {
      watchedContext = ctx;
      // The toolchain resumes it at a first touch of its own; the tab's wish holds.
      ctx.addEventListener('statechange', function () { if (ctx.state === 'running' && !soundWanted()) ctx.suspend(); });
    }
    if (soundWanted()) { if (ctx.state === 'suspended') ctx.resume().catch(function () {}); }
    else if (ctx.state === 'running') ctx.suspend();
  }
  document.addEventListener('visibilitychange', applySound);
  // The browser lets sound start only after the player's first touch.
  ['touchend', 'mouseup', 'keydown'].forEach(function (e) { window.addEventListener(e, applySound, true); });

  // A game, not a page: no menu on a right click or a long press, no tap highlight or
  // callout, no pull-to-refresh or bounce at the page's edges, no zoom (touch-action).
  function asAnApp(canvas) {
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    var style = canvas.style;
    style.webkitTapHighlightColor = 'transparent';
    style.webkitTouchCallout = 'none';
    style.webkitUserSelect = style.userSelect = 'none';
    style.touchAction = 'none';
    [document.documentElement, document.body].forEach(function (e) { e.style.overscrollBehavior = 'none'; });
  }

  Module.canvas = document.getElementById('canvas');
  asAnApp(Module.canvas);
  Module.arguments = argumentsFromAddress(location.search);
  Module.thisProgram = 'twinplay';  // the name the help and the messages give the program
  // Beside the preloading of the fonts, which the packager put there first.
  Module.preRun = (Module.preRun || []).concat([mountStore]);
  // The latest lines only, however long the page stays open; the browser's console gets
  // what is worth a developer's look (info lines cost a frame dearly there).
  function keep(list, text) {
    list.push(text);
    if (list.length > 400) list.splice(0, list.length - 200);
  }
  Module.print = function (text) { keep(run.output, text); console.log(text); };
  Module.printErr = function (text) {
    keep(run.errors, text);
    if (text.indexOf('[info]') !== 0) console.warn(text);
  };
  // The loading bar: the script is here (30%), the fonts arrive (up to 60%), the
  // WebAssembly is compiled and started (90%), the first frame shows (the page: 100%).
  function progress(share) { if (page.progress) page.progress(share); }
  progress(0.3);
  Module.setStatus = function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (m) progress(0.3 + 0.3 * Number(m[1]) / Number(m[2]));
  };
  Module.onRuntimeInitialized = function () { progress(0.9); };
  Module.twinplayEvent = function (what, value) {
    if (run.cannotDraw) {
      // The error card stays, silent, and the unseen game stops once its loop is set.
      applySound();
      if (what === 'started') setTimeout(function () { if (Module.pauseMainLoop) Module.pauseMainLoop(); });
      return;
    }
    if (what === 'started') {
      run.state = 'running';
      applySound();
    } else if (what === 'first-frame') {
      run.firstFrameMs = performance.now();
      if (page.shown) page.shown();
    } else if (what === 'finished') {
      run.state = 'finished';
      run.exitCode = value;
      var frames = null;
      try { frames = run.report().frames; } catch (e) {}
      if (page.finished) page.finished(frames, new URLSearchParams(location.search).get('frames'));
    }
  };
  // main() returned without starting a run: an option was refused, or --help.
  Module.postRun = (Module.postRun || []).concat([function () {
    if (run.state !== 'loading') return;
    run.state = 'failed';
    // The command line's pointer to --help, put in the address's terms.
    var text = run.errors.concat(run.output).join('\n')
      .replace('Run with --help for more information.', 'Add ?help to the address to see every option.');
    if (page.failed) page.failed(text);
  }]);
  // An address the game opens, in a new tab. A browser can't show a store's own
  // addresses: a store page opens at the page's setting (its '{id}' the app's package),
  // or at this page, the app's own, without one. The new tab is cut from the game's page
  // before it loads anything; "noopener" would do that too, but then the browser never
  // says whether the tab opened. False when it did not (pop-ups blocked).
  Module.twinplayOpen = function (address) {
    var store = /^market:\/\/details\?id=([A-Za-z][A-Za-z0-9_.]*)$/.exec(address);
    if (store) {
      address = page.storePage ? page.storePage.replace('{id}', encodeURIComponent(store[1]))
                               : location.origin + location.pathname;
    }
    var tab = window.open(address, '_blank');
    if (!tab) return false;
    tab.opener = null;
    run.opened.push(address);
    return true;
  };

  // Nothing can be drawn: no WebGL2, or a context that did not come back.
  function cannotDraw(why) {
    run.state = 'failed';
    run.cannotDraw = why;
    applySound();
    if (page.failed) page.failed('This page can\'t draw the game: ' + why + '.', 'The game can\'t be shown here');
  }
  Module.twinplayCannotDraw = cannotDraw;
  // A lost context is normally given back soon after the tab shows again; one that is
  // not, in a few seconds in view, won't be.
  var lostFor = 0, lostTimer = 0;
  Module.canvas.addEventListener('webglcontextlost', function () {
    lostFor = 0;
    clearInterval(lostTimer);
    lostTimer = setInterval(function () {
      if (document.hidden) return;
      lostFor += 500;
      if (lostFor < 6000) return;
      clearInterval(lostTimer);
      cannotDraw('the browser took its drawing surface (WebGL) away and has not given it back; reload the page to play on');
    }, 500);
  });
  Module.canvas.addEventListener('webglcontextrestored', function () { clearInterval(lostTimer); });

  Module.onAbort = function (what) {
    run.state = 'failed';
    if (page.failed) page.failed('The game stopped: ' + what);
  };
})();
