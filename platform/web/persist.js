// persist.js - the player's files in the browser's IndexedDB.
//
// The game's files live in the page's file system under /game/Files: the
// packed assets, and what the game writes beside them (Setup.ini,
// 270/nuscores.dat, screenshots). Those written files are mirrored into
// /saved, a folder kept in IndexedDB (Emscripten's IDBFS):
//   - before main starts, /saved is loaded from IndexedDB and its files are
//     copied into /game/Files (a run dependency holds main back until then);
//   - after every write to a file under /game/Files (a file closed after
//     writing, a rename over it, a deletion), the mirror is brought up to date
//     and written back to IndexedDB once the frame callback has returned
//     (and so once the program has ended, too).
// Not mirrored: the packed assets, the log (Debug.txt, written afresh on every
// run) and the temporaries of atomic writes (name + "." + six letters/digits).
// A screenshot (a new .png) is also offered to the player as a download.
// A failed write-back is logged and shown on the page (Module.onSaveError).

var Module = typeof Module !== 'undefined' ? Module : {};

Module.crownliftSaves = {
  root: '/game/Files',
  mirror: '/saved',
  assets: null,     // paths present before main: the packed assets
  syncs: 0,         // write-backs finished
  pending: false,
  running: false,
  lastError: null,

  // Whether a path under the files folder is one the player's game wrote.
  isSaveFile: function (path) {
    var name = path.substring(path.lastIndexOf('/') + 1);
    if (path.indexOf(this.root + '/') !== 0) return false;
    if (name === 'Debug.txt') return false;
    if (/\.[A-Za-z0-9]{6}$/.test(name)) return false;
    return !(this.assets && this.assets.has(path));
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

  // The mirror made equal to the save files, then written to IndexedDB.
  sync: function () {
    var self = this;
    self.pending = false;
    if (self.running) { self.pending = true; return; }
    var live = new Set();
    self.walk(self.root, function (path) {
      if (!self.isSaveFile(path)) return;
      var saved = self.mirror + path.substring(self.root.length);
      live.add(saved);
      var bytes = FS.readFile(path);
      FS.mkdirTree(saved.substring(0, saved.lastIndexOf('/')));
      FS.writeFile(saved, bytes);
    });
    self.walk(self.mirror, function (saved) { if (!live.has(saved)) FS.unlink(saved); });
    self.running = true;
    FS.syncfs(false, function (error) {
      self.running = false;
      if (error) {
        self.lastError = String(error);
        console.error('crownlift: saving to IndexedDB failed: ' + error);
        if (Module.onSaveError) Module.onSaveError(self.lastError);
      } else {
        ++self.syncs;
      }
      if (self.pending) self.sync();
    });
  },

  changed: function (path) {
    var self = this;
    if (!self.assets || !self.isSaveFile(path)) return;
    if (self.pending) return;
    self.pending = true;
    setTimeout(function () { self.sync(); }, 0);
  },

  offerDownload: function (path) {
    if (typeof document === 'undefined' || !/\.png$/i.test(path)) return;
    var bytes = FS.readFile(path);
    setTimeout(function () {
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
      link.download = path.substring(path.lastIndexOf('/') + 1);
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
  FS.mount(IDBFS, {}, saves.mirror);
  addRunDependency('crownlift-saves');
  FS.syncfs(true, function (error) {
    if (error) console.error('crownlift: reading saved files failed: ' + error);
    removeRunDependency('crownlift-saves');
  });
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
})();
