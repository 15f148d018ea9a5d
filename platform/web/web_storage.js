// The data folder on IndexedDB (run before the program: --pre-js). Before main the stored
// folder is loaded into /data; afterwards the program asks for it to be stored after each
// completed write. One store runs at a time; a request while one runs is served by one more
// when it ends, so the last completed write always reaches IndexedDB. Every store ends, stored
// or failed: one that has not answered in STORE_TIMEOUT_MS counts as failed (its late answer is
// ignored). Storage that is denied or full (a browser that blocks site data, a full quota) is
// told on the page once (Module.showStorageNote) and the game plays on with what it holds in
// memory. The page reads Module.wingrunStorage to know whether every write so far has been
// stored and how many stores failed.
var wingrunStorageState = {
  queued: false, running: false, again: false, attempt: 0,
  requested: 0, stored: 0, failed: 0, loadFailed: false
};
var WINGRUN_STORE_TIMEOUT_MS = 15000;

function wingrunStorageFault(what, error) {
  console.warn('Wingrun: ' + what + ' (' + error + ')');
  if (typeof Module['showStorageNote'] === 'function') Module['showStorageNote']();
}

function wingrunStorageRun() {
  var s = wingrunStorageState;
  s.queued = false;
  if (s.running) {
    s.again = true;
    return;
  }
  s.running = true;
  var attempt = ++s.attempt;
  function finish(error) {
    if (attempt !== s.attempt || !s.running) return;  // already timed out
    clearTimeout(timer);
    s.running = false;
    if (error) {
      s.failed++;
      wingrunStorageFault('the progress could not be stored in this browser', error);
    } else {
      s.stored++;
    }
    if (s.again) {
      s.again = false;
      wingrunStorageRun();
    }
  }
  var timer = setTimeout(function () {
    finish('no answer from IndexedDB in ' + WINGRUN_STORE_TIMEOUT_MS / 1000 + ' s');
  }, WINGRUN_STORE_TIMEOUT_MS);
  try {
    FS.syncfs(false, finish);
  } catch (e) {
    finish(e);
  }
}

Module['wingrunStorage'] = {
  // After the current frame or event: the write that asked is whole by then.
  request: function () {
    var s = wingrunStorageState;
    s.requested++;
    if (s.running) {
      s.again = true;
    } else if (!s.queued) {
      s.queued = true;
      setTimeout(function () {
        if (s.queued) wingrunStorageRun();
      }, 0);
    }
  },
  now: wingrunStorageRun,
  idle: function () {
    var s = wingrunStorageState;
    return !s.queued && !s.running && !s.again;
  },
  // Writes the game completed (each asked for a store), stores done, stores failed, and
  // whether the stored folder could not be read at the start.
  requested: function () { return wingrunStorageState.requested; },
  stored: function () { return wingrunStorageState.stored; },
  failed: function () { return wingrunStorageState.failed; },
  loadFailed: function () { return wingrunStorageState.loadFailed; }
};

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('wingrun-data');
  var done = false;
  function loaded(error) {
    if (done) return;
    done = true;
    clearTimeout(timer);
    if (error) {
      wingrunStorageState.loadFailed = true;
      wingrunStorageFault('no stored progress could be read; this visit starts afresh', error);
    }
    removeRunDependency('wingrun-data');
  }
  // A browser that never answers must not keep the game from starting.
  var timer = setTimeout(function () {
    loaded('no answer from IndexedDB in ' + WINGRUN_STORE_TIMEOUT_MS / 1000 + ' s');
  }, WINGRUN_STORE_TIMEOUT_MS);
  try {
    FS.syncfs(true, loaded);
  } catch (e) {
    loaded(e);
  }
});
