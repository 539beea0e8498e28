// persist_test.js - the browser build's file persistence (platform/web/persist.js)
// without a browser: the script runs in Node against a small in-memory file
// system that stands in for Emscripten's (the calls persist.js makes of it),
// with IndexedDB's write-back recorded and answered by the test.
//   node tests/web/persist_test.js
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const source = fs.readFileSync(path.join(__dirname, '../../platform/web/persist.js'), 'utf8');
const DIR = 0o040000, FILE = 0o100000;

// A page with a fresh file system; `files` and `saved` seed /game/Files and
// IndexedDB's copy of /saved. `storage` is 'kept' (IndexedDB opens),
// 'missing' (no indexedDB at all) or 'refused' (opening it fails).
function page(files, saved, storage = 'kept') {
  const nodes = new Map([['/', DIR]]);
  const data = new Map();
  const transactions = [];  // handed to IndexedDB, answered by the test
  const dirname = (p) => p.substring(0, p.lastIndexOf('/')) || '/';
  const FS = {
    mkdirTree(p) {
      let at = '';
      for (const part of p.split('/').filter(Boolean)) nodes.set((at += '/' + part), DIR);
    },
    mkdir(p) { nodes.set(p, DIR); },
    mount() {},
    readdir(p) {
      if (nodes.get(p) !== DIR) throw new Error('ENOTDIR ' + p);
      const names = ['.', '..'];
      for (const q of nodes.keys()) if (q !== p && dirname(q) === p) names.push(q.substring(p.length + 1));
      return names;
    },
    lstat(p) {
      if (!nodes.has(p)) throw new Error('ENOENT ' + p);
      return { mode: nodes.get(p) };
    },
    isDir: (m) => m === DIR,
    isFile: (m) => m === FILE,
    readFile(p) {
      if (!data.has(p)) throw new Error('ENOENT ' + p);
      return Uint8Array.from(data.get(p));
    },
    writeFile(p, bytes) {
      FS.mkdirTree(dirname(p));
      nodes.set(p, FILE);
      data.set(p, Buffer.from(bytes));
    },
    unlink(p) { nodes.delete(p); data.delete(p); },
    rename(from, to) { data.set(to, data.get(from)); nodes.set(to, FILE); FS.unlink(from); },
    write(stream, bytes) { FS.writeFile(stream.path, bytes); },
    close() {},
    lookupPath(p, opts) { return { path: opts && opts.parent ? dirname(p) : p }; },
    syncfs(populate, done) {
      assert.ok(populate, 'the page wrote back through a whole-folder sync');
      if (storage === 'refused') return setImmediate(() => done(new Error('UnknownError')));
      for (const [p, bytes] of Object.entries(saved)) FS.writeFile('/saved/' + p, Buffer.from(bytes));
      context.IDBFS.dbs['/saved'] = db;
      setImmediate(() => done(null));
    },
  };
  // IndexedDB's database: each transaction records its operations in order.
  const db = {
    transaction(stores, mode) {
      assert.strictEqual(JSON.stringify([stores, mode]), '[["FILE_DATA"],"readwrite"]');
      const t = { ops: [], committed: false, commit() { t.committed = true; } };
      t.objectStore = (name) => ({
        put(value, key) { t.ops.push(['put', key, value]); },
        delete(key) { t.ops.push(['delete', key]); },
      });
      transactions.push(t);
      return t;
    },
  };
  const errors = [], notices = [];
  let dependencies = 0;
  const context = {
    FS, IDBFS: { dbs: {} }, PATH: { basename: (p) => p.substring(p.lastIndexOf('/') + 1) },
    addRunDependency() { ++dependencies; }, removeRunDependency() { --dependencies; },
    setTimeout, console: { log() {}, error() {}, warn() {} },
    Module: { onSaveError: (detail) => errors.push(detail),
              onStorageUnavailable: () => notices.push('unavailable') },
  };
  if (storage !== 'missing') context.indexedDB = {};
  vm.createContext(context);
  vm.runInContext(source, context);
  for (const [p, bytes] of Object.entries(files)) FS.writeFile('/game/Files/' + p, Buffer.from(bytes));
  const Module = context.Module;
  return {
    FS, Module, transactions, errors, notices,
    dependencies: () => dependencies,
    async start() {
      for (const f of Module.preRun) f();
      await new Promise((r) => setImmediate(r));
      Module.onRuntimeInitialized();
    },
    // What the program does: a file written and closed, through the wrapped calls.
    save(p, text) {
      const stream = { path: '/game/Files/' + p };
      FS.write(stream, Buffer.from(text));
      FS.close(stream);
    },
    text: (p) => (data.has(p) ? data.get(p).toString() : undefined),
  };
}

// What a transaction wrote: [op, key, contents or mode] in order.
const written = (t) => t.ops.map(([op, key, value]) =>
  [op, key, value === undefined ? undefined :
    value.contents ? Buffer.from(value.contents).toString() : value.mode === DIR ? 'folder' : value.mode]);

const tests = {
  async 'saved files are restored before main, the log and temporaries are not'() {
    const p = page({ '270/logo.png': 'asset' },
                   { 'Setup.ini': 'kept', '270/nuscores.dat': 'runs', 'Debug.txt': 'old log',
                     'Setup.ini.Ab12cD': 'half-written' });
    await p.start();
    assert.strictEqual(p.dependencies(), 0, 'main is still held back');
    assert.strictEqual(p.text('/game/Files/Setup.ini'), 'kept');
    assert.strictEqual(p.text('/game/Files/270/nuscores.dat'), 'runs');
    assert.strictEqual(p.text('/game/Files/Debug.txt'), undefined);
    assert.strictEqual(p.text('/game/Files/Setup.ini.Ab12cD'), undefined);
    assert.ok(p.Module.crownliftSaves.assets.has('/game/Files/270/logo.png'));
  },

  async 'a save is committed to IndexedDB in the turn it is made, its folder first'() {
    const p = page({ '270/logo.png': 'asset' }, {});
    await p.start();
    p.save('Debug.txt', 'a log line');
    assert.strictEqual(p.transactions.length, 0, 'the log was written back');
    p.save('270/nuscores.dat', 'one run');
    assert.strictEqual(p.transactions.length, 1, 'the save waited for a later turn');
    const [t] = p.transactions;
    assert.ok(t.committed, 'the transaction was left to commit at the end of the turn');
    assert.deepStrictEqual(written(t), [['put', '/saved/270', 'folder'],
                                        ['put', '/saved/270/nuscores.dat', 'one run']]);
    assert.strictEqual(p.text('/saved/270/nuscores.dat'), 'one run');
    assert.strictEqual(p.text('/saved/270/logo.png'), undefined);
    p.save('270/nuscores.dat', 'two runs');
    assert.deepStrictEqual(written(p.transactions[1]).pop(), ['put', '/saved/270/nuscores.dat', 'two runs']);
    t.oncomplete();
    assert.strictEqual(p.Module.crownliftSaves.syncs, 1);
    assert.strictEqual(p.Module.crownliftSaves.inFlight, 1);
  },

  async 'an atomic write stores the renamed file, never its temporary'() {
    // The program's temporaries ("name.tmp-" and six letters or digits), and
    // older versions' (a dot and six letters), for a score file and a replay.
    const replay = '270/replays/65150595382.clrp';
    for (const [temporary, file, folders] of [
      ['Setup.ini.tmp-Qw3rty', 'Setup.ini', []],
      ['Setup.ini.Qw3rty', 'Setup.ini', []],
      [replay + '.tmp-a1B2c3', replay, ['/saved/270', '/saved/270/replays']]]) {
      const p = page({}, {});
      await p.start();
      p.save(temporary, 'new bytes');
      p.FS.rename('/game/Files/' + temporary, '/game/Files/' + file);
      const puts = folders.map((f) => ['put', f, 'folder']);
      puts.push(['put', '/saved/' + file, 'new bytes']);
      assert.deepStrictEqual(p.transactions.map(written), [puts], temporary);
      assert.strictEqual(p.text('/saved/' + temporary), undefined, temporary);
    }
  },

  async 'a deleted save is deleted from IndexedDB'() {
    const p = page({}, { '270/nuscores.dat': 'runs' });
    await p.start();
    p.FS.unlink('/game/Files/270/nuscores.dat');
    assert.strictEqual(p.text('/saved/270/nuscores.dat'), undefined);
    assert.deepStrictEqual(p.transactions.map(written), [[['delete', '/saved/270/nuscores.dat', undefined]]]);
  },

  async 'a failed write is reported to the page without its internal text'() {
    const p = page({}, {});
    await p.start();
    p.save('Setup.ini', 'settings');
    const [t] = p.transactions;
    t.error = new Error('QuotaExceededError');
    t.onerror({ preventDefault() {} });
    t.onabort();
    assert.deepStrictEqual(p.errors, [undefined], 'reported once, with no detail for the page');
    assert.strictEqual(p.Module.crownliftSaves.lastError, 'Error: QuotaExceededError');
    assert.strictEqual(p.Module.crownliftSaves.syncs, 0);
    assert.strictEqual(p.Module.crownliftSaves.inFlight, 0);
  },
};

// Without IndexedDB, or where it refuses the page: main starts, saves stay in
// the page, the page is told once.
for (const storage of ['missing', 'refused']) {
  tests['IndexedDB ' + storage + ': the game starts, its saves stay in the page'] = async () => {
    const p = page({}, { 'Setup.ini': 'elsewhere' }, storage);
    await p.start();
    assert.strictEqual(p.dependencies(), 0, 'main is held back for ever');
    assert.deepStrictEqual(p.notices, ['unavailable']);
    p.save('Setup.ini', 'settings');
    assert.strictEqual(p.text('/game/Files/Setup.ini'), 'settings');
    assert.strictEqual(p.transactions.length, 0);
    assert.deepStrictEqual(p.errors, []);
  };
}

(async () => {
  let failed = 0;
  for (const [name, test] of Object.entries(tests)) {
    try {
      await test();
      console.log('ok   ' + name);
    } catch (e) {
      failed++;
      console.log('FAIL ' + name + '\n     ' + e.message);
    }
  }
  process.exit(failed ? 1 : 0);
})();
