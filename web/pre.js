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
    // Resolves once every write so far is on IndexedDB.
    saved: function () {
      return new Promise(function (resolve) {
        (function wait() { if (!dirty && !run.saving) resolve(); else setTimeout(wait, 20); })();
      });
    },
  };
  var page = window.twinplayPage || {};

  // Saved after each write: a write marks the data dirty and one save runs at a time.
  var dirty = false;
  function save() {
    if (run.saving || !dirty) return;
    dirty = false;
    run.saving = true;
    FS.syncfs(false, function (err) {
      run.saving = false;
      if (err) console.error('twinplay: saved data did not reach IndexedDB: ' + err);
      else run.saves++;
      save();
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

  // The saved data is one per site, shared by its tabs, each of which copies it whole to
  // IndexedDB: the first tab holds it and later ones play in memory (data_dir_lock.h).
  // The browser lets the lock go with the tab however it closes. Without Web Locks (an
  // address that is not a secure context) every tab holds it.
  function lockStore() {
    if (!navigator.locks) { run.holdsData = true; return; }
    addRunDependency('data-lock');
    navigator.locks.request('twinplay-data', { ifAvailable: true }, function (lock) {
      run.holdsData = lock !== null;
      removeRunDependency('data-lock');
      if (lock) return new Promise(function () {});  // held while the tab lives
    }).catch(function (err) {
      console.error('twinplay: the saved data could not be locked: ' + err);
      run.holdsData = false;
      removeRunDependency('data-lock');
    });
  }

  function mountStore() {
    // Asks the browser not to evict the saved data when the device runs short of space.
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
    lockStore();
    ENV.XDG_DATA_HOME = DATA;
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    addRunDependency('saved-data');
    FS.syncfs(true, function (err) {
      if (err) console.error('twinplay: saved data could not be read from IndexedDB: ' + err);
      watchWrites();
      removeRunDependency('saved-data');
    });
  }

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
    if (what === 'started') {
      run.state = 'running';
    } else if (what === 'first-frame') {
      run.firstFrameMs = performance.now();
      if (page.shown) page.shown();
    } else if (what === 'finished') {
      run.state = 'finished';
      run.exitCode = value;
      if (page.finished) page.finished(value);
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
  Module.onAbort = function (what) {
    run.state = 'failed';
    if (page.failed) page.failed('The game stopped: ' + what);
  };
})();
