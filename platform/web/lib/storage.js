// The writable folder: an in-memory folder kept in IndexedDB. It is read
// back before the game starts, and written out after every atomic write
// (each ends in a rename into the folder) and when the page is hidden.
// A write that fails (the site's storage is full, the database is gone) is
// told in the game's log and in a note a parent can see, and the next change
// is written again in full; a stored record that makes no sense is damage:
// it is dropped with a warning, and never stops the saving.
(function () {
  var FOLDER = '/data';
  var syncing = false, again = false, failed = false;

  function warn(text) {
    var line = 'warning: ' + text;
    if (Module['printErr']) Module['printErr'](line);
    else console.warn('pottery: ' + text);
  }

  function describe(err) {
    if (!err) return 'unknown error';
    if (err.name && err.message) return err.name + ': ' + err.message;
    return String(err.message || err.name || err);
  }

  // The note for a parent, over the empty sky band at the top, until a save goes through.
  var note = null;
  function showNote(err) {
    if (typeof document === 'undefined' || !document.body) return;
    if (!note) {
      note = document.createElement('div');
      note.id = 'storage-note';
      note.setAttribute('role', 'status');
      var s = note.style;  // set through the style object: the page's policy allows no inline style
      s.position = 'fixed'; s.left = '50%'; s.top = '6px'; s.transform = 'translateX(-50%)';
      s.maxWidth = '80%'; s.padding = '6px 14px'; s.borderRadius = '12px'; s.zIndex = '10';
      s.background = '#fff8e1'; s.color = '#5d4037'; s.border = '2px solid #e0a040';
      s.font = '15px sans-serif'; s.boxShadow = '0 2px 8px rgba(0,0,0,.25)'; s.cursor = 'pointer';
      note.addEventListener('click', function () { note.hidden = true; });
      document.body.appendChild(note);
    }
    var full = err && (err.name === 'QuotaExceededError' || /quota/i.test(String(err.message || err)));
    note.textContent = (full ? 'This browser has no room left to save the game here. '
                             : 'The game could not save here just now. ') +
      'Photos and settings made from now on may be lost when the page is closed; ' +
      'the game tries again at the next save.';
    note.hidden = false;
  }

  function persist() {
    if (syncing) { again = true; return; }
    syncing = true;
    var finished = false;
    function done(err) {
      if (finished) return;
      finished = true;
      syncing = false;
      if (err) {
        warn('the saved files could not be stored: ' + describe(err));
        showNote(err);
        failed = true;
      } else if (failed) {
        failed = false;
        if (note) note.hidden = true;
        if (Module['print']) Module['print']('storage: the saved files are stored again');
      }
      if (again) { again = false; persist(); }
      else if (!err && Module['onStored']) Module['onStored']();
    }
    try { FS.syncfs(false, done); } catch (e) { done(e); }
  }
  Module['persistFiles'] = persist;

  // What a stored record must be to be written back into the folder.
  function wellFormed(entry) {
    if (!entry || typeof entry.mode !== 'number' || !(entry.timestamp instanceof Date)) return false;
    if (FS.isDir(entry.mode)) return true;
    return FS.isFile(entry.mode) && ArrayBuffer.isView(entry.contents);
  }

  // The store's own comparison of the folder and the database, which calls
  // back exactly once: when the transaction completes, or with the error
  // when it aborts (a full quota aborts it at commit, after every request
  // succeeded) or cannot start. Records of the wrong shape are removed.
  function reconcile(src, dst, callback) {
    var finished = false;
    function finish(err) {
      if (finished) return;
      finished = true;
      callback(err || null);
    }
    try {
      var remote = src.type === 'remote' ? src : dst;
      var damaged = [];
      Object.keys(remote.entries).forEach(function (path) {
        if (!(remote.entries[path].timestamp instanceof Date)) {
          damaged.push(path);
          delete remote.entries[path];
        }
      });
      var create = [], remove = [];
      Object.keys(src.entries).forEach(function (path) {
        var e = src.entries[path], e2 = dst.entries[path];
        if (!e2 || e.timestamp.getTime() !== e2.timestamp.getTime()) create.push(path);
      });
      Object.keys(dst.entries).forEach(function (path) {
        if (!src.entries[path]) remove.push(path);
      });
      if (!create.length && !remove.length && !damaged.length) return finish(null);

      var tx = remote.db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      var store = tx.objectStore(IDBFS.DB_STORE_NAME);
      tx.oncomplete = function () { finish(null); };
      tx.onabort = function () { finish(tx.error || new Error('the transaction was aborted')); };
      // A request that fails aborts the transaction, and its abort tells.
      function guarded(fn) {
        return function () {
          try { fn.apply(null, arguments); } catch (e) {
            try { tx.abort(); } catch (ignored) {}
            finish(e);
          }
        };
      }
      function drop(path) {
        warn('the saved record "' + path + '" is damaged; dropped');
        store.delete(path);
      }
      damaged.forEach(drop);
      create.sort().forEach(function (path) {
        if (dst.type === 'local') {
          var req = store.get(path);
          req.onsuccess = guarded(function () {
            if (!wellFormed(req.result)) return drop(path);
            IDBFS.storeLocalEntry(path, req.result, function (err) {
              if (err) warn('the saved file "' + path + '" could not be restored: ' + describe(err));
            });
          });
        } else {
          IDBFS.loadLocalEntry(path, guarded(function (err, entry) {
            if (err) return;  // gone since it was listed: the next sync sees it
            store.put(entry, path);
          }));
        }
      });
      remove.sort().reverse().forEach(function (path) {
        if (dst.type === 'local') IDBFS.removeLocalEntry(path, function () {});
        else store.delete(path);
      });
    } catch (e) {
      // the database may be closed or deleted under us: open it afresh next time
      if (remote && remote.db) delete IDBFS.dbs[FOLDER];
      finish(e);
    }
  }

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
    IDBFS.reconcile = reconcile;
    FS.mkdir(FOLDER);
    FS.mount(IDBFS, {}, FOLDER);
    addRunDependency('pottery-storage');
    var restored = false;
    function ready(err) {
      if (restored) return;
      restored = true;
      if (err) warn('no saved files could be read: ' + describe(err));
      Module['restoredFiles'] = listSaved();
      removeRunDependency('pottery-storage');
    }
    try { FS.syncfs(true, ready); } catch (e) { ready(e); }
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
