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
// IndexedDB's copy of /saved.
function page(files, saved) {
  const nodes = new Map([['/', DIR]]);
  const data = new Map();
  const syncs = [];  // callbacks of write-backs not yet answered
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
    lstat(p) { return { mode: nodes.get(p) }; },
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
    lookupPath(p) { return { path: p }; },
    syncfs(populate, done) {
      if (populate) {
        for (const [p, bytes] of Object.entries(saved)) FS.writeFile('/saved/' + p, Buffer.from(bytes));
        setImmediate(done);
      } else {
        syncs.push(done);
      }
    },
  };
  const errors = [];
  const context = {
    FS, IDBFS: {}, PATH: { basename: (p) => p.substring(p.lastIndexOf('/') + 1) },
    addRunDependency() {}, removeRunDependency() {},
    setTimeout, console: { log() {}, error() {} },
    Module: { onSaveError: (e) => errors.push(e) },
  };
  vm.createContext(context);
  vm.runInContext(source, context);
  for (const [p, bytes] of Object.entries(files)) FS.writeFile('/game/Files/' + p, Buffer.from(bytes));
  const Module = context.Module;
  return {
    FS, Module, syncs, errors,
    async start() {
      for (const f of Module.preRun) f();
      await new Promise((r) => setImmediate(r));
      Module.onRuntimeInitialized();
      await settle();
      syncs.splice(0).forEach((done) => done(null));  // restoring writes files too
      await settle();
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

const settle = () => new Promise((r) => setTimeout(r, 5));

const tests = {
  async 'saved files are restored before main, the log and temporaries are not'() {
    const p = page({ '270/logo.png': 'asset' },
                   { 'Setup.ini': 'kept', '270/nuscores.dat': 'runs', 'Debug.txt': 'old log',
                     'Setup.ini.Ab12cD': 'half-written' });
    await p.start();
    assert.strictEqual(p.text('/game/Files/Setup.ini'), 'kept');
    assert.strictEqual(p.text('/game/Files/270/nuscores.dat'), 'runs');
    assert.strictEqual(p.text('/game/Files/Debug.txt'), undefined);
    assert.strictEqual(p.text('/game/Files/Setup.ini.Ab12cD'), undefined);
    assert.ok(p.Module.crownliftSaves.assets.has('/game/Files/270/logo.png'));
  },

  async 'a save reaches the mirror and is written back once; the log and assets never'() {
    const p = page({ '270/logo.png': 'asset' }, {});
    await p.start();
    p.save('Debug.txt', 'a log line');
    await settle();
    assert.strictEqual(p.syncs.length, 0, 'the log started a write-back');
    p.save('270/nuscores.dat', 'one run');
    p.save('270/nuscores.dat', 'two runs');
    await settle();
    assert.strictEqual(p.syncs.length, 1, 'two saves in one turn: one write-back');
    assert.strictEqual(p.text('/saved/270/nuscores.dat'), 'two runs');
    assert.strictEqual(p.text('/saved/270/logo.png'), undefined);
    assert.strictEqual(p.text('/saved/Debug.txt'), undefined);
    p.syncs.shift()(null);
    assert.strictEqual(p.Module.crownliftSaves.syncs, 1);
  },

  async 'an atomic write mirrors the renamed file, never its temporary'() {
    const p = page({}, {});
    await p.start();
    p.save('Setup.ini.Qw3rty', 'new settings');
    p.FS.rename('/game/Files/Setup.ini.Qw3rty', '/game/Files/Setup.ini');
    await settle();
    assert.strictEqual(p.text('/saved/Setup.ini'), 'new settings');
    assert.strictEqual(p.text('/saved/Setup.ini.Qw3rty'), undefined);
  },

  async 'a deleted save leaves the mirror'() {
    const p = page({}, { '270/nuscores.dat': 'runs' });
    await p.start();
    p.FS.unlink('/game/Files/270/nuscores.dat');
    await settle();
    assert.strictEqual(p.text('/saved/270/nuscores.dat'), undefined);
    assert.strictEqual(p.syncs.length, 1);
  },

  async 'a save during a write-back is written back after it'() {
    const p = page({}, {});
    await p.start();
    p.save('Setup.ini', 'first');
    await settle();
    p.save('Setup.ini', 'second');
    await settle();
    assert.strictEqual(p.syncs.length, 1, 'a second write-back overlapped the first');
    p.syncs.shift()(null);
    await settle();
    assert.strictEqual(p.syncs.length, 1, 'the later save was not written back');
    assert.strictEqual(p.text('/saved/Setup.ini'), 'second');
  },

  async 'a failed write-back is reported to the page'() {
    const p = page({}, {});
    await p.start();
    p.save('Setup.ini', 'settings');
    await settle();
    p.syncs.shift()(new Error('QuotaExceededError'));
    assert.deepStrictEqual(p.errors, ['Error: QuotaExceededError']);
    assert.strictEqual(p.Module.crownliftSaves.syncs, 0);
  },
};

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
