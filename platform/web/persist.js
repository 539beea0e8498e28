// persist.js - the player's files in the browser's IndexedDB.
//
// The game's files live in the page's file system under /game/Files: the
// packed assets, and what the game writes beside them (Setup.ini,
// 270/nuscores.dat, screenshots). Those written files are mirrored into
// /saved, a folder kept in IndexedDB (Emscripten's IDBFS database of that
// name):
//   - before main starts, /saved is loaded from IndexedDB and its files are
//     copied into /game/Files (a run dependency holds main back until then);
//   - every write to a file under /game/Files (a file closed after writing,
//     a rename over it, a deletion) is handed to IndexedDB at once, in the
//     same turn of the page as the write: the mirror is brought up to date
//     and one transaction puts (or deletes) the file's record and is
//     committed. A tab closed or reloaded after that turn finds the save in
//     IndexedDB; whatever is still queued is handed over on pagehide and when
//     the page is hidden.
// Not mirrored: the packed assets, the log (Debug.txt, written afresh on every
// run) and the temporaries of atomic writes (name + ".tmp-" + six letters or
// digits, and older versions' name + "." + six).
// A screenshot (a new .png) is also offered to the player as a download.
// Where IndexedDB is missing or refuses the page (a private window, blocked
// storage), the game plays on without it and the page says once that scores
// and settings will not be kept (Module.onStorageUnavailable); a write that
// fails later is reported the same way (Module.onSaveError).

var Module = typeof Module !== 'undefined' ? Module : {};

Module.crownliftSaves = {
  root: '/game/Files',
  mirror: '/saved',
  store: 'FILE_DATA',  // IDBFS's object store: records keyed by path
  assets: null,        // paths present before main: the packed assets
  db: null,            // the open database, once restored; null where none is kept
  queue: [],           // changed paths not yet handed to IndexedDB
  inFlight: 0,         // transactions handed over, not yet complete
  syncs: 0,            // transactions completed
  lastError: null,

  // Whether a path under the files folder is one the player's game wrote.
  isSaveFile: function (path) {
    var name = path.substring(path.lastIndexOf('/') + 1);
    if (path.indexOf(this.root + '/') !== 0) return false;
    if (name === 'Debug.txt') return false;
    if (/\.(tmp-)?[A-Za-z0-9]{6}$/.test(name)) return false;
    return !(this.assets && this.assets.has(path));
  },

  exists: function (path) {
    try { return FS.isFile(FS.lstat(path).mode); } catch (e) { return false; }
  },

  walk: function (folder, visit) {
    var names;
    try { names = FS.readdir(folder); } catch (e) { return; }
    for (var i = 0; i < names.length; ++i) {
      if (names[i] === '.' || names[i] === '..') continue;
      var path = folder + '/' + names[i];
      var mode = FS.lstat(path).mode;
      if (FS.isDir(mode)) this.walk(path, visit);
      else if (FS.isFile(mode)) visit(path);
    }
  },

  // Before main: note the assets, then put the saved files in place.
  restore: function () {
    var self = this;
    self.assets = new Set();
    self.walk(self.root, function (path) { self.assets.add(path); });
    self.walk(self.mirror, function (saved) {
      var path = self.root + saved.substring(self.mirror.length);
      if (!self.isSaveFile(path)) return;
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, FS.readFile(saved));
    });
  },

  changed: function (path) {
    if (!this.assets || !this.isSaveFile(path)) return;
    if (this.queue.indexOf(path) < 0) this.queue.push(path);
    this.flush();
  },

  // Everything queued: into the mirror, then to IndexedDB in one committed
  // transaction. Records are what IDBFS itself writes, so the next visit's
  // restore reads them: a folder's before the files in it.
  flush: function () {
    var self = this;
    if (!self.queue.length) return;
    var paths = self.queue.splice(0);
    var records = [];
    paths.forEach(function (path) {
      var saved = self.mirror + path.substring(self.root.length);
      if (self.exists(path)) {
        var folder = saved.substring(0, saved.lastIndexOf('/'));
        FS.mkdirTree(folder);
        FS.writeFile(saved, FS.readFile(path));
        for (var at = folder; at.length > self.mirror.length; at = at.substring(0, at.lastIndexOf('/'))) {
          records.push({ key: at, value: { timestamp: new Date(), mode: FS.lstat(at).mode } });
        }
        var stat = FS.lstat(saved);
        records.push({ key: saved, value: { timestamp: new Date(), mode: stat.mode,
                                            contents: FS.readFile(saved) } });
      } else {
        if (self.exists(saved)) FS.unlink(saved);
        records.push({ key: saved, value: null });
      }
    });
    if (!self.db) return;
    var transaction, ended = false;
    try {
      transaction = self.db.transaction([self.store], 'readwrite');
      var store = transaction.objectStore(self.store);
      records.sort(function (a, b) { return a.key < b.key ? -1 : a.key > b.key ? 1 : 0; });
      records.forEach(function (r) {
        if (r.value) store.put(r.value, r.key); else store.delete(r.key);
      });
    } catch (e) {
      self.failed(e);
      return;
    }
    ++self.inFlight;
    var end = function (error) {
      if (ended) return;
      ended = true;
      --self.inFlight;
      if (error) self.failed(error); else ++self.syncs;
    };
    transaction.oncomplete = function () { end(null); };
    transaction.onerror = function (event) {
      if (event && event.preventDefault) event.preventDefault();
      end(transaction.error || 'the write was refused');
    };
    transaction.onabort = function () { end(transaction.error || 'the write was aborted'); };
    // Sent now, not when the page's turn ends: a page closed right after
    // still has its save committed.
    if (transaction.commit) transaction.commit();
  },

  failed: function (error) {
    this.lastError = String(error);
    console.error('crownlift: saving to IndexedDB failed: ' + error);
    if (Module.onSaveError) Module.onSaveError();
  },

  // No IndexedDB here: the files stay in the page for this visit only.
  unavailable: function (why) {
    this.db = null;
    console.warn('crownlift: scores and settings are not kept in this browser: ' + why);
    if (Module.onStorageUnavailable) Module.onStorageUnavailable();
  },

  offerDownload: function (path) {
    if (typeof document === 'undefined' || !/\.png$/i.test(path)) return;
    var bytes = FS.readFile(path);
    // The game's file name, with runs of spaces made one for the download.
    var name = path.substring(path.lastIndexOf('/') + 1).replace(/ {2,}/g, ' ');
    setTimeout(function () {
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
      link.download = name;
      document.body.appendChild(link);
      link.click();
      setTimeout(function () { URL.revokeObjectURL(link.href); link.remove(); }, 1000);
    }, 0);
  },
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var saves = Module.crownliftSaves;
  FS.mkdir(saves.mirror);
  var idb = null;
  try { idb = typeof indexedDB !== 'undefined' ? indexedDB : null; } catch (e) {}
  if (!idb) {
    saves.unavailable('IndexedDB is missing');
  } else {
    FS.mount(IDBFS, {}, saves.mirror);
    addRunDependency('crownlift-saves');
    try {
      FS.syncfs(true, function (error) {
        if (error) saves.unavailable(error);
        else saves.db = IDBFS.dbs[saves.mirror] || null;
        removeRunDependency('crownlift-saves');
      });
    } catch (e) {
      saves.unavailable(e);
      removeRunDependency('crownlift-saves');
    }
  }
  // The program's writes reach the file system through these calls; each
  // is wrapped to tell what changed (streams carry a flag once written to).
  var write = FS.write, close = FS.close, rename = FS.rename, unlink = FS.unlink;
  FS.write = function (stream) {
    stream.crownliftWritten = true;
    return write.apply(FS, arguments);
  };
  FS.close = function (stream) {
    var path = stream.path, written = stream.crownliftWritten;
    var result = close.apply(FS, arguments);
    if (written && path) {
      var screenshot = saves.assets && saves.isSaveFile(path) && /\.png$/i.test(path);
      saves.changed(path);
      if (screenshot) saves.offerDownload(path);
    }
    return result;
  };
  FS.rename = function (from, to) {
    var result = rename.apply(FS, arguments);
    saves.changed(FS.lookupPath(to).path);
    return result;
  };
  FS.unlink = function (path) {
    var full = FS.lookupPath(path, { parent: true }).path + '/' + PATH.basename(path);
    var result = unlink.apply(FS, arguments);
    saves.changed(full);
    return result;
  };
});

(function () {
  var next = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function () {
    Module.crownliftSaves.restore();
    if (next) next();
  };
  // Whatever is still queued goes before the page is left or hidden.
  if (typeof addEventListener === 'function') {
    var flush = function () { Module.crownliftSaves.flush(); };
    addEventListener('pagehide', flush);
    if (typeof document !== 'undefined') {
      document.addEventListener('visibilitychange', function () {
        if (document.hidden) flush();
      });
    }
  }
})();
