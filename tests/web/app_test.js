// The page as an app in headless chromium: its manifest and icons, the service worker that keeps
// the page so that a visit without a network plays and that takes a new version when one is
// served, the loading screen, the message where WebGL is missing, the page's language, the
// browser's Back, the keyboard shortcuts, the mouse wheel on the help page, and a rotation in the
// middle of a game.
'use strict';

const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const { browserForTests, pngCodec } = require('./harness');

const shared = browserForTests();

// Waits until the page is controlled by the active service worker (the first visit installs it
// after the first frame).
async function controlled(game) {
  await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null &&
                                        navigator.serviceWorker.controller.state === 'activated');
}

// The cards of the table as "id up" per pile: what a rotation must keep.
function cards(dump) {
  const pile = (p) => p.map((c) => `${c.id}${c.up ? '+' : '-'}`).join(' ');
  const t = dump.table;
  return { columns: t.columns.map(pile), foundations: t.foundations.map(pile), waste: pile(t.waste),
           stock: pile(t.stock) };
}

describe('the page installs', () => {
  it('has a valid manifest in the language of the device, icons of 192 and 512 pixels, and a service worker that controls it',
     async () => {
       for (const [language, name, lang] of [['en-US', 'Klondike', 'en'], ['ja-JP', 'クロンダイク', 'ja']]) {
         await shared.withGame({ profile: true, language }, async (game) => {
           const manifest = await game.page.send('Page.getAppManifest');
           assert.deepEqual(manifest.errors, [], `${lang}: the manifest parses without errors`);
           const data = JSON.parse(manifest.data);
           assert.equal(data.name, name);
           assert.equal(data.lang, lang);
           assert.ok(['standalone', 'fullscreen'].includes(data.display));
           assert.equal(data.orientation, 'portrait');
           assert.match(data.theme_color, /^#[0-9a-f]{6}$/);
           assert.match(data.background_color, /^#[0-9a-f]{6}$/);
           const codec = await pngCodec(shared.browser);
           for (const size of [192, 512]) {
             const icon = data.icons.find((i) => i.sizes === `${size}x${size}`);
             assert.ok(icon, `${lang}: an icon of ${size}`);
             const bytes = await game.page.evaluate(async (src) => {
               const response = await fetch(src);
               return response.ok ? Array.from(new Uint8Array(await response.arrayBuffer())) : null;
             }, icon.src);
             assert.ok(bytes, `${icon.src} is served`);
             const picture = await codec.decode(Buffer.from(bytes));
             assert.equal(picture.width, size);
             assert.equal(picture.height, size);
           }
           assert.equal(await game.page.evaluate(() => document.documentElement.lang), lang);
           const head = await game.page.evaluate(() => ({
             theme: document.querySelector('meta[name="theme-color"]')?.content,
             favicon: document.querySelector('link[rel="icon"]')?.href,
           }));
           assert.match(head.theme, /^#[0-9a-f]{6}$/);
           assert.ok(head.favicon.endsWith('.png'), 'a favicon of our own');
           await controlled(game);
           const { installabilityErrors } = await game.page.send('Page.getInstallabilityErrors');
           assert.deepEqual(installabilityErrors, [], `${lang}: nothing keeps the page from installing`);
         });
       }
     });

  it('plays a deal on a second visit with the network cut, and takes a new version when one is served',
     () => shared.withGame({ profile: true }, async (game) => {
       await controlled(game);
       const first = await game.page.evaluate(() => caches.keys());
       assert.equal(first.length, 1, 'one copy of the page kept');

       // No network at all: the browser's (DevTools) and the server's.
       await game.page.send('Network.enable');
       await game.page.send('Network.emulateNetworkConditions',
                            { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
       shared.server.down = true;
       try {
         const served = new Map(shared.server.requests);
         await game.reload();
         await game.script('wait 3');
         const dump = await game.dump();
         assert.equal(dump.scene.state, 3, 'in play');
         assert.equal(dump.table.columns.flat().length, 28, 'the deal is on the table');
         assert.deepEqual(shared.server.requests, served, 'nothing reached the server');
       } finally {
         shared.server.down = false;
         await game.page.send('Network.emulateNetworkConditions',
                              { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
       }

       // A new version on the server: the page says so in its title.
       const fs = require('node:fs');
       const path = require('node:path');
       const dir = process.env.KLONDIKE_WEB_DIR;
       const worker = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
       const page = fs.readFileSync(path.join(dir, 'index.html'), 'utf8');
       shared.server.overrides.set('sw.js', worker.replace(/const version = '([0-9a-f]+)'/, "const version = 'next$1'"));
       shared.server.overrides.set('index.html', page.replace('<title>Klondike</title>', '<title>Klondike next</title>'));
       try {
         await game.reload();  // the browser finds the new worker; it keeps the new files
         await game.page.waitForFunction(async () => {
           const names = await caches.keys();
           return names.length === 1 && names[0].startsWith('klondike-next');
         });
         await game.reload();
         assert.equal(await game.page.evaluate(() => document.title), 'Klondike next');
       } finally {
         shared.server.overrides.clear();
       }
     }));
});

describe('loading and missing WebGL', () => {
  it('shows the download\'s progress until the first frame', () => shared.withGame({
    beforeLoad: (page) => page.evaluateOnNewDocument(() => {
      window.progressSeen = [];
      new MutationObserver(() => {
        const bar = document.getElementById('progress');
        if (bar) window.progressSeen.push(Number(bar.getAttribute('aria-valuenow')));
      }).observe(document, { attributes: true, subtree: true, attributeFilter: ['aria-valuenow'] });
    }),
  }, async (game) => {
    const seen = await game.page.evaluate(() => window.progressSeen);
    assert.ok(seen.length > 0, 'the progress moved');
    assert.equal(seen[seen.length - 1], 100, 'to the end');
    assert.ok(seen.every((v, i) => i === 0 || v >= seen[i - 1]), `only forward: ${seen}`);
    assert.equal(await game.page.evaluate(() => document.getElementById('loading').hidden), true,
                 'gone at the first frame');
  }));

  it('says clearly, in the device\'s language, that the browser has no WebGL', async () => {
    for (const [language, words] of [['en-US', /WebGL/], ['ja-JP', /WebGL.*ブラウザ/]]) {
      const context = await shared.browser.createBrowserContext();
      try {
        const page = await context.newPage();
        const errors = [];
        page.on('pageerror', (error) => errors.push(error.message));
        await page.evaluateOnNewDocument((lang) => {
          Object.defineProperty(navigator, 'language', { get: () => lang });
          const get = HTMLCanvasElement.prototype.getContext;
          HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
            return /webgl/.test(kind) ? null : get.call(this, kind, ...rest);
          };
        }, language);
        await page.goto(`${shared.base}/index.html`);
        const shown = await page.waitForFunction(() => {
          const box = document.getElementById('no-webgl');
          return !box.hidden && document.getElementById('loading').hidden ? box.innerText : null;
        });
        assert.match(shown, words);
        const fetched = await page.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name));
        assert.ok(!fetched.some((name) => /klondike\.(js|wasm|data)$/.test(name)),
                  `the game is not fetched: ${fetched}`);
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    }
  });
});

describe('the browser\'s back', () => {
  it('closes the screen or menu that is open, and otherwise leaves the page', () => shared.withGame({}, async (game) => {
    const url = game.page.url();
    await game.play('wait 3');
    const cases = [
      ['options', 'tap 288 25', (d) => d.screen === 'options', (d) => d.screen === 'game'],
      ['help', 'tap 32 25', (d) => d.screen === 'help', (d) => d.screen === 'game'],
      ['play menu', 'tap 160 25', (d) => d.scene.playMenuOpen, (d) => !d.scene.playMenuOpen],
    ];
    for (const [name, open, isOpen, isClosed] of cases) {
      for (const how of ['Back', 'Escape']) {
        await game.play(open);
        await game.play('wait 1');
        assert.ok(isOpen(await game.dump()), `${name} (${how}): open`);
        if (how === 'Back') await game.page.goBack();
        else await game.page.keyboard.press('Escape');
        await game.play('wait 1.5');
        assert.ok(isClosed(await game.dump()), `${name}: ${how} closed it`);
        assert.equal(game.page.url(), url, `${name} (${how}): still on the page`);
        // Closed by Escape, the entry of the open screen has gone too: nothing is left to step
        // back through.
        await game.page.waitForFunction(() => history.state === null);
      }
    }
    // With nothing open, Back is the page's: it leaves the game (for the page before it).
    await game.page.goBack();
    assert.equal(new URL(game.page.url()).pathname, '/prepare');
  }));
});

describe('the keyboard shortcuts', () => {
  it('are the game\'s, as in the window, and kept from the browser (Ctrl+R deals again, no reload)', () => shared.withGame({}, async (game) => {
    const url = game.page.url();
    // Whether the browser's own action of each key was kept from it (a listener after the page's).
    await game.page.evaluate(() => {
      window.keptFromBrowser = [];
      window.addEventListener('keydown', (e) => window.keptFromBrowser.push([e.key, e.defaultPrevented]));
    });
    const kept = async () => game.page.evaluate(() => window.keptFromBrowser.splice(0));
    for (const line of ['wait 3', 'tap 294 457', 'wait 0.6', 'tap 294 457', 'wait 0.6']) await game.play(line);
    const dealt = await game.dump();
    assert.equal(dealt.scene.history, 2);

    // Held down, Ctrl+Z takes back one move, as one tap on Undo does.
    await game.page.keyboard.press('Ctrl+Z', { repeats: 3 });
    await game.play('wait 0.5');
    assert.equal((await game.dump()).scene.history, 1, 'one move taken back');
    assert.deepEqual(await kept(), [['z', true], ['z', true], ['z', true], ['z', true]],
                     'the repeats kept from the browser too');

    // With Alt or the logo key held a key is no shortcut; Shift makes no difference.
    for (const keys of ['Alt+H', 'Meta+H']) await game.page.keyboard.press(keys);
    await game.play('wait 0.3');
    assert.equal((await game.dump()).scene.hintShown, false, 'no hint with Alt or the logo key');
    assert.deepEqual(await kept(), [['h', false], ['h', false]], 'the browser keeps them');
    await game.page.keyboard.press('Shift+H');
    await game.play('wait 0.3');
    assert.equal((await game.dump()).scene.hintShown, true, 'a hint with Shift+H');

    await game.page.keyboard.press('Ctrl+R');
    await game.play('wait 3');
    const retried = await game.dump();
    assert.deepEqual(await kept(), [['H', true], ['r', true]], 'Shift+H and Ctrl+R kept from the browser');
    assert.equal(retried.scene.history, 0, 'the same deal again');
    assert.deepEqual(retried.table.columns.map((c) => c.map((card) => card.id)),
                     dealt.table.columns.map((c) => c.map((card) => card.id)));

    // A screen a key opened has its entry in the history, which the browser's Back takes away.
    await game.page.keyboard.press('F1');
    await game.play('wait 1');
    assert.equal((await game.dump()).screen, 'help');
    await game.page.goBack();
    await game.play('wait 1.5');
    assert.equal((await game.dump()).screen, 'game', 'Back closed the help screen');
    assert.equal(game.page.url(), url, 'still on the page');
  }));
});

describe('the mouse wheel', () => {
  it('scrolls the help page, within its ends', () => shared.withGame({}, async (game) => {
    for (const line of ['wait 3', 'tap 32 25', 'wait 1']) await game.play(line);
    // How far the help page is scrolled: its scroll view's content, from the top.
    const scrolled = async () => {
      const find = (node) => node.kind === 'scrollView' ? node : node.children.map(find).find(Boolean);
      const view = find(JSON.parse(await game.script('tree')).scene);
      return view.children[0].y - (view.size[1] - view.children[0].size[1]);
    };
    const wheel = async (deltaY) => {
      await game.page.send('Input.dispatchMouseEvent', { type: 'mouseWheel', x: 180, y: 320, deltaX: 0, deltaY });
      await game.play('wait 0.1');
      return scrolled();
    };
    assert.equal(await scrolled(), 0, 'at the top');
    const down = await wheel(300);
    assert.ok(down > 100, `down the page: ${down}`);
    assert.equal(await wheel(-100000), 0, 'back up to the top, no further');
    const end = await wheel(100000);
    assert.ok(end > 1000, `to the end: ${end}`);
    assert.equal(await wheel(300), end, 'no further than the end');
  }));
});

describe('a rotation', () => {
  it('keeps the game in the middle of play, laid out for the new frame, and the touches land', () => shared.withGame({}, async (game) => {
    // The first moves of seed 18: the stock, a card to its place.
    for (const line of ['wait 3', 'tap 294 457', 'wait 0.6', 'tap 69 356', 'wait 0.6']) await game.play(line);
    const portrait = await game.dump();
    const turn = async (viewport) => {
      await game.page.emulate({ viewport });
      // The canvas takes the new size at the page's resize event, and the game its new layout.
      await game.page.waitForFunction((w) => document.getElementById('canvas').width === w,
                                      viewport.width * viewport.deviceScaleFactor);
      await game.play('wait 0.5');
      return game.dump();
    };
    const landscape = await turn({ width: 640, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    assert.deepEqual(cards(landscape), cards(portrait), 'the same cards in the same piles');
    assert.equal(landscape.scene.moves, portrait.scene.moves);
    assert.equal(landscape.scene.score, portrait.scene.score);
    assert.equal(landscape.scene.history, portrait.scene.history);
    assert.equal(landscape.scene.state, 3);
    // Laid out for the 540 x 720 frame (a design 426.7 units high): the piles sit lower.
    const top = (d) => d.table.stock.length ? d.table.stock[0].y : d.table.waste[0].y;
    assert.ok(top(landscape) < top(portrait) - 100, `the stock at ${top(landscape)}, was ${top(portrait)}`);
    // The felt beside the frame, and a touch in the frame plays: the stock turns a card.
    const picture = await game.screenshot();
    const [r, g] = picture.data.slice(0, 2);  // the top left pixel, beside the frame
    assert.ok(g > r + 30, `green felt on the left of the frame, not ${r} ${g}`);
    const stock = landscape.table.stock[landscape.table.stock.length - 1];
    await game.play(`tap ${stock.x} ${stock.y}`);
    await game.play('wait 0.6');
    const tapped = await game.dump();
    assert.equal(tapped.table.stock.length, landscape.table.stock.length - 3, 'three cards drawn');
    const back = await turn({ width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    assert.equal(back.scene.state, 3);
    assert.equal(back.table.columns.flat().length, portrait.table.columns.flat().length);
  }));
});
