// The writable folder: an in-memory folder kept in IndexedDB. It is read
// back before the game starts, and written out after every atomic write
// (each ends in a rename into the folder) and when the page is hidden.
(function () {
  var FOLDER = '/data';
  var syncing = false, again = false;

  function persist() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('pottery: the saved files could not be stored: ' + err);
      if (again) { again = false; persist(); }
      else if (Module['onStored']) Module['onStored']();
    });
  }
  Module['persistFiles'] = persist;

  // What the last visit left, as read back (small files with their text).
  function listSaved() {
    var out = {};
    try {
      FS.readdir(FOLDER).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = FOLDER + '/' + name;
        if (!FS.isFile(FS.stat(path).mode)) return;
        var bytes = FS.readFile(path);
        out[name] = { bytes: bytes.length, text: bytes.length <= 4096 ? new TextDecoder().decode(bytes) : null };
      });
    } catch (e) {}
    return out;
  }

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir(FOLDER);
    FS.mount(IDBFS, {}, FOLDER);
    addRunDependency('pottery-storage');
    FS.syncfs(true, function (err) {
      if (err) console.warn('pottery: no saved files could be read: ' + err);
      Module['restoredFiles'] = listSaved();
      removeRunDependency('pottery-storage');
    });
    var rename = FS.rename;
    FS.rename = function (from, to) {
      rename(from, to);
      if (typeof to === 'string' && to.indexOf(FOLDER + '/') === 0) persist();
    };
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') persist();
    });
  });
})();
