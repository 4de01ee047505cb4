// The screen matrix: every screen (the deal, a hint, the play menu, options, help at its top and
// bottom, the win with records, the first-run and review dialogs) on every shape of screen, in the
// browser (headless chromium, WebGL) and in the desktop program (its software and GPU renderers):
// every control of the screen lies inside the visible frame and answers a touch at its centre,
// and no row or column of the picture is left in the clear colour. The pictures are kept, in
// English and Japanese, in KLONDIKE_WEB_SHOTS/matrix/.
'use strict';

const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { browserForTests, pngCodec, WebGame } = require('./harness');
const { screens, controlsOf, clearBands, desktopScript, winningTouches, started } = require('./screen_matrix');

const program = process.env.KLONDIKE;
const shotsDir = path.join(process.env.KLONDIKE_WEB_SHOTS || fs.mkdtempSync('/tmp/matrix-'), 'matrix');

// The browser's viewports (CSS pixels and device pixel ratio) and the desktop's profiles of the
// same shapes, and a 20:9 phone.
const viewports = [
  { width: 320, height: 480, deviceScaleFactor: 2 },
  { width: 360, height: 640, deviceScaleFactor: 2 },
  { width: 412, height: 915, deviceScaleFactor: 2 },
  { width: 768, height: 1024, deviceScaleFactor: 2 },
  { width: 1024, height: 768, deviceScaleFactor: 2 },
  { width: 1366, height: 768, deviceScaleFactor: 1 },
  { width: 640, height: 360, deviceScaleFactor: 2 },
];
const profileOf = (v) => `android-${v.width * v.deviceScaleFactor}x${v.height * v.deviceScaleFactor}`;
const profiles = [...viewports.map(profileOf), 'android-1440x3200'];
const counts = { deal: 5, hint: 5, 'play-menu': 3, options: 9, 'help-top': 1, 'help-bottom': 2, win: 1,
                 'first-run-dialog': 2, 'review-dialog': 2 };

const shared = browserForTests();
const codec = () => pngCodec(shared.browser);

// The winning touches of each profile, found once.
const wins = new Map();
function winLinesOf(profile) {
  if (!wins.has(profile)) wins.set(profile, winningTouches(program, profile));
  return wins.get(profile);
}

function checkControlsInside(where, found, expected) {
  assert.equal(found.controls.length, expected, `${where}: the controls found (${found.controls.map((c) => c.name)})`);
  for (const c of found.controls) {
    const [x, y] = c.at;
    assert.ok(x > 0 && x < found.width && y > 0 && y < found.height,
              `${where}: the ${c.name} at (${x.toFixed(1)}, ${y.toFixed(1)}) lies outside the frame ` +
              `(${found.width.toFixed(1)} x ${found.height.toFixed(1)} units)`);
  }
}

function checkDrawnWhole(where, picture, file) {
  const bands = clearBands(picture);
  assert.deepEqual(bands, { rows: [], columns: [] }, `${where}: rows or columns left in the clear colour, see ${file}`);
}

async function keep(file, picture) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, await (await codec()).encode(picture));
}

for (const profile of profiles) {
  describe(`the desktop at ${profile}`, () => {
    for (const screen of screens) {
      it(screen.name, async () => {
        const settings = screen.settings || started;
        const lines = screen.lines(() => winLinesOf(profile));
        const [tree, dump] = desktopScript(program, profile, [...lines, 'tree', 'dump'], { settings });
        const found = controlsOf(screen, tree, dump);
        checkControlsInside(`${profile} ${screen.name}`, found, counts[screen.name]);
        for (const c of found.controls) {
          const [, after] = desktopScript(program, profile,
                                          [...lines, 'dump', `tap ${c.at[0]} ${c.at[1]}`, `wait ${c.wait || 0.6}`, 'dump'],
                                          { settings });
          assert.ok(c.effect(after), `${profile} ${screen.name}: a touch on the ${c.name} did nothing`);
        }
        for (const language of ['en', 'ja']) {
          for (const renderer of ['software', 'gles']) {
            const file = path.join(shotsDir, 'desktop', profile, `${screen.name}-${language}-${renderer}.png`);
            fs.mkdirSync(path.dirname(file), { recursive: true });
            desktopScript(program, profile, [...lines, `shot ${file}`], { settings, language, renderer });
            checkDrawnWhole(`${profile} ${screen.name} (${language}, ${renderer})`,
                            await (await codec()).decode(fs.readFileSync(file)), file);
          }
        }
      });
    }
  });
}

for (const viewport of viewports) {
  const size = `${viewport.width}x${viewport.height}`;
  const phone = { ...viewport, isMobile: true, hasTouch: true };
  describe(`the browser at ${size}`, () => {
    for (const screen of screens) {
      it(screen.name, async () => {
        const settings = screen.settings || started;
        const lines = screen.lines(() => winLinesOf(profileOf(viewport)));
        const open = async (language) => {
          const game = await WebGame.open(shared.browser, shared.base, { settings, viewport: phone, language });
          for (const line of lines) await game.play(line);
          return game;
        };
        for (const language of ['en-US', 'ja-JP']) {
          const game = await open(language);
          try {
            const picture = await game.screenshot();
            const file = path.join(shotsDir, 'browser', size, `${screen.name}-${language.slice(0, 2)}.png`);
            await keep(file, picture);
            checkDrawnWhole(`${size} ${screen.name} (${language})`, picture, file);
            if (language !== 'en-US') continue;
            const found = controlsOf(screen, JSON.parse(await game.script('tree')), await game.dump());
            checkControlsInside(`${size} ${screen.name}`, found, counts[screen.name]);
            for (const c of found.controls) {
              // On the page: the control's centre is within the window.
              const [px, py] = await game.point(c.at[0], c.at[1]);
              assert.ok(px > 0 && px < viewport.width && py > 0 && py < viewport.height,
                        `${size} ${screen.name}: the ${c.name} is off the page at (${px}, ${py})`);
              const fresh = found.controls[0] === c ? game : await open(language);
              try {
                await fresh.dump();
                await fresh.play(`tap ${c.at[0]} ${c.at[1]}`);
                await fresh.play(`wait ${c.wait || 0.6}`);
                assert.ok(c.effect(await fresh.dump()), `${size} ${screen.name}: a touch on the ${c.name} did nothing`);
                assert.deepEqual(fresh.errors, []);
              } finally {
                if (fresh !== game) await fresh.close();
              }
            }
          } finally {
            assert.deepEqual(game.errors, [], 'no error in the page');
            await game.close();
          }
        }
      });
    }
  });
}
