// The web host in headless chromium with a phone's viewport and touch: the same deal and touches
// give the desktop's dumps and pictures, hidden and visible, the store in
// localStorage, one finger, and a whole game won by touches.
'use strict';

const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { browserForTests, pngCodec, WebGame, desktopRun, winningLines, pixelsBeyond, storeText } =
  require('./harness');
const { Picture } = require('./pictures');

// The GPU renderer's tolerance between two renderers: a channel may differ by 3, and at most
// 0.1 % of the pixels by more. Labels are set by the browser's text here and by the desktop's
// fonts there, so their boxes are left out of the comparison.
const kTolerance = 3;
const kMaxShareBeyond = 0.001;
const kLabelMargin = 4;  // device pixels around a label's box

const shotsDir = process.env.KLONDIKE_WEB_SHOTS ||
                 fs.mkdtempSync(path.join(os.tmpdir(), 'web-shots-'));
fs.mkdirSync(shotsDir, { recursive: true });

const shared = browserForTests();

// Plays lines in the page and in the desktop program; each dump of one compared with the other's,
// member by member.
async function compareWithDesktop(game, lines, options = {}) {
  const web = [];
  for (const line of lines) {
    const out = await game.play(line);
    if (out) web.push(JSON.parse(out));
  }
  const desktop = desktopRun(lines, options);
  assert.equal(web.length, desktop.length, 'as many dumps');
  desktop.forEach((expected, i) => {
    for (const member of Object.keys(expected)) {
      assert.deepEqual(web[i][member], expected[member], `dump ${i + 1}, member "${member}"`);
    }
    assert.deepEqual(Object.keys(web[i]), Object.keys(expected), `dump ${i + 1}: the members`);
  });
  return web;
}

// The boxes of the labels of a `tree` in device pixels of the page ({x0, y0, x1, y1}).
async function labelBoxes(game, tree) {
  const boxes = [];
  const walk = async (node, ox, oy, scale) => {
    const sx = scale * node.scale[0];
    const sy = scale * node.scale[1];
    const left = ox + scale * node.x - node.anchor[0] * node.size[0] * sx;
    const bottom = oy + scale * node.y - node.anchor[1] * node.size[1] * sy;
    if (!node.visible) return;
    if (node.kind === 'label' && node.text) {
      const [x0, y0] = await game.point(left, bottom + node.size[1] * sy);
      const [x1, y1] = await game.point(left + node.size[0] * sx, bottom);
      boxes.push({ x0: 2 * x0 - kLabelMargin, y0: 2 * y0 - kLabelMargin,
                   x1: 2 * x1 + kLabelMargin, y1: 2 * y1 + kLabelMargin });
    }
    for (const child of node.children) await walk(child, left, bottom, sx);
  };
  if (tree.scene) await walk(tree.scene, 0, 0, 1);
  return boxes;
}

function masked(png, boxes) {
  const out = new Picture(png.width, png.height);
  png.data.copy(out.data);
  for (const b of boxes) {
    for (let y = Math.max(0, Math.floor(b.y0)); y < Math.min(png.height, Math.ceil(b.y1)); y++) {
      for (let x = Math.max(0, Math.floor(b.x0)); x < Math.min(png.width, Math.ceil(b.x1)); x++) {
        out.data.fill(0, (y * png.width + x) * 4, (y * png.width + x) * 4 + 3);
      }
    }
  }
  return out;
}

// The page's picture after lines against the desktop's GPU shot after the same lines; earlier:
// the lines that the page has already played.
async function compareShot(game, name, earlier, lines, language) {
  for (const line of lines) await game.play(line);
  await game.play('shot page.png');
  const web = await game.screenshot();
  const webTree = JSON.parse(await game.script('tree'));
  const file = path.join(shotsDir, `${name}-desktop.png`);
  const [desktopTree] = desktopRun([...earlier, ...lines, `shot ${file}`, 'tree'], {
    extra: ['--renderer', 'gles', '--lang', language],
    // The GPU context made with EGL, without a display; Mesa keeps allocations to the end of
    // the process that LeakSanitizer cannot be told to expect (as for the GPU renderer's tests).
    env: { SDL_VIDEODRIVER: 'offscreen', ASAN_OPTIONS: 'detect_leaks=0' },
  });
  const codec = await pngCodec(shared.browser);
  const desktop = await codec.decode(fs.readFileSync(file));
  fs.writeFileSync(path.join(shotsDir, `${name}-web.png`), await codec.encode(web));
  const boxes = [...await labelBoxes(game, webTree), ...await labelBoxes(game, desktopTree)];
  const result = pixelsBeyond(masked(web, boxes), masked(desktop, boxes), kTolerance);
  fs.writeFileSync(path.join(shotsDir, `${name}-difference.png`), await codec.encode(result.diff));
  console.log(`${name}: ${result.beyond} pixels beyond ${kTolerance} outside ${boxes.length} label boxes`);
  assert.ok(result.share <= kMaxShareBeyond,
            `${name}: ${result.beyond} pixels beyond ${kTolerance} (${(100 * result.share).toFixed(3)} %),` +
            ` see ${shotsDir}/${name}-difference.png`);
  assert.ok(boxes.length > 0 && boxes.length < 40, `${name}: the labels found (${boxes.length})`);
}

const deal = ['wait 3'];
// The first moves of seed 18: the stock, a card tapped to its place, a card and a run dragged.
const moves = ['tap 294 457', 'wait 0.6', 'tap 69 356', 'wait 0.6', 'drag 204 326 24 366',
               'wait 0.6', 'drag 249 316 294 306', 'wait 0.6'];

describe('the first deal', () => {
  for (const language of ['en', 'ja']) {
    it(`shows as on the desktop's GPU renderer, before and after a few moves (${language})`,
       () => shared.withGame({ language }, async (game) => {
         await compareShot(game, `deal-${language}`, [], deal, language);
         await compareShot(game, `moves-${language}`, deal, moves, language);
       }));
  }
});

describe('touches give the desktop dumps', () => {
  const cases = [
    ['a tap on the stock, and on the empty stock', ['wait 3', 'tap 294 457', 'wait 0.6', 'dump',
      'tap 294 457', 'tap 294 457', 'tap 294 457', 'tap 294 457', 'tap 294 457', 'tap 294 457',
      'tap 294 457', 'tap 294 457', 'wait 0.6', 'dump']],
    ['a card tapped, a card and a run dragged', ['wait 3', 'dump', 'tap 69 356', 'wait 0.6', 'dump',
      'drag 204 326 24 366', 'wait 0.6', 'dump', 'drag 249 316 294 306', 'wait 0.6', 'dump',
      'drag 249 326 204 336', 'wait 0.6', 'dump']],
    ['a refused drop slides back', ['wait 3', 'drag 294 333.5 159 336', 'dump', 'wait 0.6', 'dump']],
    ['the hint and undo buttons', ['wait 3', 'tap 96 25', 'wait 0.5', 'dump', 'tap 69 356',
      'wait 0.6', 'tap 224 25', 'wait 0.6', 'dump']],
    ['the play menu: opened, cancelled, retry', ['wait 3', 'tap 160 25', 'wait 0.5', 'dump',
      'tap 160 75', 'wait 0.5', 'dump', 'tap 160 25', 'wait 0.5', 'tap 160 125', 'wait 3', 'dump']],
    ['the options screen, changes applied on close', ['wait 3', 'tap 288 25', 'wait 1', 'dump',
      'tap 280 494.9', 'tap 280 358.9', 'tap 280 290.9', 'dump', 'tap 80 548.9', 'wait 0.5', 'dump',
      'tap 240 548.9', 'wait 1.5', 'dump']],
    ['the help screen scrolled, closed by the back key', ['wait 3', 'tap 32 25', 'wait 1', 'dump',
      'drag 160 100 160 500', 'wait 1', 'dump', 'key back', 'wait 1.5', 'dump']],
    ['the keyboard shortcuts', ['wait 3', 'tap 294 457', 'wait 0.6', 'tap 294 457', 'wait 0.6',
      'key ctrl+z', 'wait 0.5', 'dump', 'key h', 'wait 0.3', 'dump', 'key f1', 'wait 1', 'dump',
      'key back', 'wait 1.5', 'key ctrl+,', 'wait 1', 'dump', 'key back', 'wait 1.5', 'dump',
      'key ctrl+r', 'wait 3', 'dump', 'key ctrl+n', 'wait 3', 'dump']],
  ];
  for (const [name, lines] of cases) {
    it(name, () => shared.withGame({}, (game) => compareWithDesktop(game, lines)));
  }
});

describe('numbered deals', () => {
  it('deals ?deal=N as the desktop deals --deal N, and says when it is lost', () =>
    shared.withGame({ seed: null, deal: 14 }, async (game) => {
      const [dump] = await compareWithDesktop(game, ['wait 5', 'dump'], { extra: ['--deal', '14'] });
      assert.equal(dump.deal.number, 14);
      assert.equal(dump.deal.lost, true, 'deal 14 is lost from the start');
    }));
});

describe('going hidden and visible', () => {
  const setVisibility = (game, state) => game.page.evaluate((s) => {
    Object.defineProperty(document, 'visibilityState', { value: s, configurable: true });
    Object.defineProperty(document, 'hidden', { value: s === 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, state);
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

  // Polls the page's dump until check accepts it (the page runs on its own clock here).
  async function until(game, check, what, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const dump = await game.dump();
      if (check(dump)) return dump;
      if (Date.now() > end) assert.fail(`${what}: not within ${seconds} s: ${JSON.stringify(dump.scene)}`);
      await sleep(100);
    }
  }

  it('stops the clock when hidden and runs it on when visible again',
     () => shared.withGame({ testClock: false }, async (game) => {
       await until(game, (d) => d.scene.state === 3, 'the deal is over');
       await game.play('tap 69 356');
       const playing = await until(game, (d) => d.scene.time >= 1, 'the clock runs in play');
       await setVisibility(game, 'hidden');
       const hidden = (await game.dump()).scene.time;
       assert.ok(hidden >= playing.scene.time);
       await sleep(1500);
       assert.equal((await game.dump()).scene.time, hidden, 'stopped while hidden');
       const stored = await game.page.evaluate(() => localStorage.getItem('klondike/settings.txt'));
       assert.match(stored, /^klondike-settings 1\n/, 'the store was written on going hidden');
       await setVisibility(game, 'visible');
       const back = (await game.dump()).scene.time;
       assert.ok(back < hidden + 0.5, `the time away does not count: ${hidden} s, then ${back} s`);
       await until(game, (d) => d.scene.time >= hidden + 1, 'the clock runs on');
     }));
});

describe('the store in localStorage', () => {
  it('tries an entry that a full localStorage refuses again on a back-off, with one line',
     () => shared.withGame({}, async (game) => {
       await game.play('wait 3');
       await game.page.evaluate(() => {
         // Fills the quota, in smaller pieces towards its end.
         for (const size of [256 * 1024, 1024, 1]) {
           for (let i = 0; ; i++) {
             try {
               localStorage.setItem(`filler/${size}/${i}`, 'x'.repeat(size));
             } catch (e) {
               break;
             }
           }
         }
       });
       game.console.length = 0;
       // Three draws: each changes the game's entry, which localStorage cannot take now.
       for (const line of ['tap 294 457', 'wait 1', 'tap 294 457', 'wait 1', 'tap 294 457',
                           'wait 3']) {
         await game.play(line);
       }
       const refused = game.console.filter((line) => line.includes('localStorage refused'));
       assert.equal(refused.length, 1, `one line for the refusals:\n${refused.join('\n')}`);
       // With room again the entry is written at the next try, a few seconds later at most.
       await game.page.evaluate(() => {
         for (const key of Object.keys(localStorage)) {
           if (key.startsWith('filler/')) localStorage.removeItem(key);
         }
       });
       let saved = '';
       for (let i = 0; i < 40 && !/\nhistory 3\n/.test(saved); i++) {
         await new Promise((resolve) => setTimeout(resolve, 250));
         await game.play('wait 0.1');
         saved = await game.page.evaluate(() => localStorage.getItem('klondike/game.txt') ?? '');
       }
       assert.match(saved, /\nhistory 3\n/, 'the game of three draws is kept');
       assert.ok(game.console.some((line) => line.includes('localStorage took klondike/game.txt')));
     }));

  it('keeps every byte of an entry it cannot read aside, a NUL at its start too',
     () => shared.withGame({ settings: null }, async (game) => {
       const damaged = '\0not a settings file\n';
       await game.page.evaluate((text) => {
         localStorage.clear();
         localStorage.setItem('klondike/settings.txt', text);
       }, damaged);
       await game.reload();
       await game.play('wait 3');
       const aside = await game.page.evaluate(() => localStorage.getItem('klondike/settings.txt.corrupt'));
       assert.equal(aside, damaged, 'the entry kept aside as it was');
     }));

  it('keeps the settings and records over a reload', () => shared.withGame({
    settings: { StartUpCount: 3, BestTime: 95, BestScore: 7368, ClearCount: 2, GameCount: 5,
                SingleGameCount: 7, SingleClearCount: 1 },
  }, async (game) => {
    // Draw one (the third option row) and the winning ratio on, applied on close.
    await game.play('wait 3');
    for (const line of ['tap 288 25', 'wait 1', 'tap 280 358.9', 'tap 280 222.9', 'tap 240 548.9',
                        'wait 1.5']) {
      await game.play(line);
    }
    const played = await game.dump();
    const before = played.store;
    assert.notEqual(before.settingFlag, 76, 'the options changed the setting flag');
    const saved = await game.page.evaluate(() => localStorage.getItem('klondike/game.txt'));
    assert.ok(saved, 'the game in progress is kept in an entry of its own');
    await game.reload();
    await game.play('wait 3');
    const after = await game.dump();
    assert.equal(after.store.settingFlag, before.settingFlag, 'the options after a reload');
    assert.equal(after.store.StartUpCount, before.StartUpCount + 1, 'one more start');
    for (const key of ['BestTime', 'BestScore', 'ClearCount', 'SingleClearCount', 'GameCount',
                       'SingleGameCount']) {
      assert.equal(after.store[key], before[key], `the record ${key}`);
    }
    assert.deepEqual(after.table.columns.map((c) => c.map((card) => card.id)),
                     played.table.columns.map((c) => c.map((card) => card.id)),
                     'the game in progress carried on');
  }));

  it('reads an unreadable entry as defaults, keeps it aside and logs it as the desktop does',
     () => shared.withGame({ settings: null }, async (game) => {
       const damaged = 'not a settings file\n';
       await game.page.evaluate((text) => {
         localStorage.clear();
         localStorage.setItem('klondike/settings.txt', text);
       }, damaged);
       game.console.length = 0;
       await game.reload();
       await game.play('wait 3');
       const dump = await game.dump();
       assert.equal(dump.store.settingFlag ?? 76, 76, 'the default options');
       assert.equal(dump.store.GameCount ?? 0, 0, 'no records');
       const aside = await game.page.evaluate(() => localStorage.getItem('klondike/settings.txt.corrupt'));
       assert.equal(aside, damaged, 'the unreadable entry kept aside under another key');
       const lines = dump.log.filter((line) => line.startsWith('settings store:'));
       assert.match(lines.at(-1) ?? '', /damaged.*kept as \/store\/settings\.txt\.corrupt/);
       for (const line of lines) {
         assert.equal(game.console.filter((l) => l === line).length, 1, `on the console: ${line}`);
       }
       // The desktop says the same of the same file (its folder aside).
       const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'web-test-damaged-'));
       fs.writeFileSync(path.join(folder, 'settings.txt'), damaged);
       const run = spawnSync(process.env.KLONDIKE, ['--seed', '18', '--store', folder, '--script', '-'],
                             { input: 'wait 3\ndump\n', encoding: 'utf8' });
       fs.rmSync(folder, { recursive: true, force: true });
       const desktopLines = JSON.parse(run.stdout.split('\n').find((l) => l.startsWith('{'))).log
         .filter((line) => line.startsWith('settings store:'))
         .map((line) => line.split(folder).join('/store'));
       assert.deepEqual(lines, desktopLines, 'the desktop\'s lines for the same file');
       await game.reload();
       await game.play('wait 3');
       const again = await game.dump();
       assert.deepEqual(again.log.filter((line) => line.startsWith('settings store:')), [],
                        'the next start reads a good entry');
     }));
});

describe('the host bridge', () => {
  it('records the calls in the dump, as the desktop does, and logs them on the console', () => {
    const settings = { StartUpCount: 25 };  // the review request, answered yes
    return shared.withGame({ settings }, async (game) => {
      const [, answered] = await compareWithDesktop(
        game, ['wait 1', 'dump', 'tap 93 242', 'wait 1', 'dump'], { settings });
      assert.deepEqual(answered.host, ['jumpToReview()']);
      assert.ok(game.console.includes('host: jumpToReview()'), 'on the console');
    });
  });
});

describe('sound', () => {
  it('plays after the first touch: the music decoded and looping, the effects decoded',
     () => shared.withGame({ settings: { StartUpCount: 3, SoundSetting: 3 } }, async (game) => {
       const audio = () => game.page.evaluate(async () => {
         const a = Module.klondikeAudio;
         // The context runs a moment after the touch that allows it (its end): up to 2 s.
         for (let i = 0; i < 40 && a.context?.state === 'suspended'; i++) {
           await new Promise((resolve) => setTimeout(resolve, 50));
         }
         const buffers = {};
         for (const [file, decoded] of a.buffers) buffers[file] = (await decoded)?.duration ?? null;
         return { state: a.context?.state, music: a.music?.path ?? null,
                  loops: a.music?.source.loop ?? null, buffers };
       });
       await game.play('wait 3');
       await game.play('tap 294 457');
       await game.play('wait 0.5');
       const after = await audio();
       assert.equal(after.state, 'running', 'the sound runs after the first touch');
       assert.equal(after.music, '/pack/ogg/main.ogg');
       assert.equal(after.loops, true);
       for (const [file, seconds] of Object.entries(after.buffers)) {
         assert.ok(seconds > 0, `${file} decoded by the browser`);
       }
       assert.deepEqual((await game.dump()).audio, { music: 'ogg/main.ogg', effects: ['audio/SE_flip.wav'] });
     }));
});

describe('one finger', () => {
  it('ignores a second finger during a drag', () => shared.withGame({}, async (game) => {
    const lines = ['wait 3', 'drag 204 326 24 366', 'wait 0.6', 'dump'];
    const expected = desktopRun(lines);
    await game.play('wait 3');
    const [x1, y1] = await game.point(204, 326);
    const [x2, y2] = await game.point(24, 366);
    const [sx, sy] = await game.point(294, 457);  // the stock
    const touch = game.page.touchscreen;
    const first = await touch.touchStart(x1, y1);
    await game.script('wait 0.0833');
    for (let i = 1; i <= 18; i++) {
      const t = i / 18;
      await first.move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
      if (i === 6) {
        const second = await touch.touchStart(sx, sy);
        await second.move(sx - 40, sy - 40);
        await second.end();
      }
    }
    await first.end();
    await game.play('wait 0.6');
    const dump = await game.dump();
    assert.deepEqual(dump.table, expected[0].table, 'the drag alone counted');
    assert.deepEqual(dump.scene, expected[0].scene);
  }));
});

describe('a whole game', () => {
  it('is won by touches, as on the desktop', () => shared.withGame({}, async (game) => {
    const lines = winningLines(['--seed', '18', '--set', 'StartUpCount=3']);
    const [web] = await compareWithDesktop(game, [...lines, 'wait 2', 'dump']);
    assert.equal(web.scene.state, 5, 'won');
    assert.equal(web.table.foundations.flat().length, 52);
  }));
});

describe('two tabs', () => {
  it('plays in one; another says the game is open elsewhere and starts once that one closes',
     async () => {
       const first = await WebGame.open(shared.browser, shared.base, {});
       try {
         await first.play('wait 3');
         const second = await first.context.newPage();
         const lines = [];
         second.on('console', (message) => lines.push(message.text()));
         await second.goto(first.url);
         await second.waitForFunction(() => document.getElementById('elsewhere') !== null);
         const started = await second.evaluate(() => Promise.race([
           window.klondike.ready.then(() => true),
           new Promise((resolve) => setTimeout(() => resolve(false), 1500)),
         ]));
         assert.equal(started, false, 'the second tab waits');
         assert.ok(lines.some((line) => line.includes('open in another tab')), lines.join('\n'));
         const kept = await first.page.evaluate(() => localStorage.getItem('klondike/settings.txt'));
         await first.page.close();
         await second.evaluate(() => window.klondike.ready);
         assert.equal(await second.evaluate(() => document.getElementById('elsewhere')), null,
                      'the note is gone');
         await second.evaluate(() => window.klondike.script('wait 3'));
         const dump = JSON.parse(await second.evaluate(() => window.klondike.script('dump')));
         assert.equal(dump.store.StartUpCount,
                      Number(/i StartUpCount (\d+)/.exec(kept)[1]) + 1, 'it starts on the kept store');
       } finally {
         await first.close();
       }
     });
});
