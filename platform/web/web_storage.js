// The data folder on IndexedDB (run before the program: --pre-js). Before main the stored
// folder is loaded into /data; afterwards the program asks for it to be stored after each
// completed write. One store runs at a time; a request while one runs is served by one more
// when it ends, so the last completed write always reaches IndexedDB. The page reads
// Module.wingrunStorage to know whether every write so far has been stored.
var wingrunStorageState = {
  queued: false, running: false, again: false, requested: 0, stored: 0, failed: 0
};

function wingrunStorageRun() {
  var s = wingrunStorageState;
  s.queued = false;
  if (s.running) {
    s.again = true;
    return;
  }
  s.running = true;
  FS.syncfs(false, function (error) {
    s.running = false;
    if (error) {
      s.failed++;
      console.error('Wingrun: the progress could not be stored in this browser (' + error + ')');
    } else {
      s.stored++;
    }
    if (s.again) {
      s.again = false;
      wingrunStorageRun();
    }
  });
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
  // Writes the game completed (each asked for a store), stores done, stores failed.
  requested: function () { return wingrunStorageState.requested; },
  stored: function () { return wingrunStorageState.stored; },
  failed: function () { return wingrunStorageState.failed; }
};

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('wingrun-data');
  FS.syncfs(true, function (error) {
    if (error) {
      console.warn('Wingrun: no stored progress could be read (' + error + '); this visit ' +
                   'starts afresh');
    }
    removeRunDependency('wingrun-data');
  });
});
