// The page's asset pack in headless chromium: the first frame fetches the table's part only, the
// rest arrives after it and is drawn where it was waited for, and the recompressed pictures keep
// the desktop pack's pixels (the table's) or stay close to them (the others).
'use strict';

const { describe, it, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { browserForTests, pngCodec, pixelsBeyond } = require('./harness');

const webDir = process.env.KLONDIKE_WEB_DIR;
const desktopPack = process.env.KLONDIKE_PACK;
const laterIndex = () => JSON.parse(fs.readFileSync(path.join(webDir, 'klondike-later.json'), 'utf8'));

// The later part's data held back by the server until released (a slow network).
const gate = {
  closed: false,
  close() {
    this.closed = true;
    this.asked = new Promise((resolve) => { this.ask = resolve; });
    this.held = new Promise((resolve) => { this.open = resolve; });
  },
  hold(name) {
    if (!this.closed || name !== 'klondike-later.data') return null;
    this.ask();
    return this.held;
  },
  // Lets the answer go once the page has asked for it.
  async release() {
    if (!this.closed) return;
    await this.asked;
    this.reset();
  },
  reset() {
    this.closed = false;
    this.open?.();
  },
};
after(() => gate.reset());
const shared = browserForTests({ hold: (name) => gate.hold(name) });

const laterDone = (game) => game.page.evaluate(() => window.klondike.page.laterPack.done);

// The help screen, opened from the bar's first button, a second after the deal.
async function openHelp(game) {
  await game.play('wait 2');
  await game.play('tap 32 25');
  await game.play('wait 1');
  assert.equal((await game.dump()).screen, 'help');
}

describe('the pack streamed', () => {
  it('fetches the table\'s part for the first frame and the rest after it, each file as listed', async () => {
    gate.close();
    try {
      await shared.withGame({}, async (game) => {
        const fetched = await game.page.evaluate(() => performance.getEntriesByType('resource')
          .filter((e) => e.responseEnd <= window.klondike.page.firstFrameMs)
          .map((e) => new URL(e.name).pathname.slice(1)));
        assert.ok(fetched.includes('klondike.data'), `the first part before the first frame (${fetched})`);
        assert.ok(!fetched.includes('klondike-later.data'), 'the rest not before the first frame');
        await gate.release();
        assert.equal(await laterDone(game), true);
        const sizes = await game.page.evaluate((files) => files.map((f) => Module.FS.stat(`/pack/${f.name}`).size),
                                               laterIndex());
        assert.deepEqual(sizes, laterIndex().map((f) => f.bytes));
        assert.ok(laterIndex().some((f) => f.name === 'howto/help_view_en.png'), 'the help pages come later');
        assert.ok(laterIndex().some((f) => f.name === 'ogg/main.ogg'), 'the music comes later');
      });
    } finally {
      gate.reset();
    }
  });

  it('lists every file of the page with its size in files.json', () => {
    const files = JSON.parse(fs.readFileSync(path.join(webDir, 'files.json'), 'utf8'));
    assert.deepEqual(files.map((f) => f.name), ['index.html', 'page.js', 'klondike.js', 'klondike.wasm',
                                                'klondike.data', 'klondike-later.json', 'klondike-later.data',
                                                'manifest.webmanifest', 'manifest-ja.webmanifest',
                                                'icon-32.png', 'icon-192.png', 'icon-512.png']);
    for (const file of files) assert.equal(file.bytes, fs.statSync(path.join(webDir, file.name)).size, file.name);
  });

  it('draws a picture shown before its part arrived once it has', async () => {
    let waited;
    gate.close();
    try {
      await shared.withGame({}, async (game) => {
        await openHelp(game);
        const before = await game.screenshot();
        await gate.release();
        assert.equal(await laterDone(game), true);
        await game.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        waited = { before, after: await game.screenshot() };
      });
    } finally {
      gate.reset();
    }
    await shared.withGame({}, async (game) => {
      assert.equal(await laterDone(game), true);
      await openHelp(game);
      const arrived = await game.screenshot();
      const missing = pixelsBeyond(waited.before, arrived, 0);
      assert.ok(missing.share > 0.2, `the help page is missing while its part is on the way (${missing.beyond} pixels differ)`);
      const drawn = pixelsBeyond(waited.after, arrived, 0);
      assert.equal(drawn.beyond, 0, 'then drawn as if it had been there all along');
    });
  });
});

// The web pack's file name (in its first part's folder or in the later part's data).
function webPackFile(name) {
  const entry = laterIndex().find((f) => f.name === name);
  if (!entry) return fs.readFileSync(path.join(webDir, 'pack', 'first', name));
  const data = fs.readFileSync(path.join(webDir, 'klondike-later.data'));
  return data.subarray(entry.offset, entry.offset + entry.bytes);
}

// Peak signal to noise ratio of b against a over every channel, in dB.
function psnr(a, b) {
  let sum = 0;
  for (let i = 0; i < a.data.length; i++) sum += (a.data[i] - b.data[i]) ** 2;
  const mse = sum / a.data.length;
  return mse === 0 ? Infinity : 10 * Math.log10(255 * 255 / mse);
}

describe('the pack recompressed', () => {
  const table = ['SolitaireType-0001-default.png', 'bg/f01.png', 'bg/f02.png', 'bg/f03.png',
                 'frm/fc_bar.png', 'bt/help.png', 'bt/hint.png', 'bt/game.png', 'bt/redo.png',
                 'bt/setting.png'];
  const pictures = () => {
    const names = [];
    const walk = (dir) => {
      for (const entry of fs.readdirSync(path.join(desktopPack, dir), { withFileTypes: true })) {
        const name = path.join(dir, entry.name);
        if (entry.isDirectory()) walk(name);
        else if (name.endsWith('.png')) names.push(name);
      }
    };
    walk('');
    return names.sort();
  };

  it('keeps the table\'s pictures pixel for pixel, the others close, and makes the pack smaller', async () => {
    assert.ok(desktopPack, 'KLONDIKE_PACK (the desktop pack) is set');
    const codec = await pngCodec(shared.browser);
    let desktopBytes = 0;
    let webBytes = 0;
    for (const name of pictures()) {
      const original = fs.readFileSync(path.join(desktopPack, name));
      const recompressed = webPackFile(name);
      desktopBytes += original.length;
      webBytes += recompressed.length;
      const a = await codec.decode(original);
      const b = await codec.decode(recompressed);
      assert.deepEqual([b.width, b.height], [a.width, a.height], name);
      if (table.includes(name)) {
        assert.ok(a.data.equals(b.data), `${name}: the same pixels`);
      } else {
        assert.ok(psnr(a, b) >= 40, `${name}: ${psnr(a, b).toFixed(1)} dB`);
      }
    }
    assert.ok(webBytes < desktopBytes * 0.6, `${webBytes} bytes against the desktop's ${desktopBytes}`);
  });
});
