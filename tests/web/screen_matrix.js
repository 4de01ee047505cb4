// Every screen a player meets, and the controls on it: how a script reaches each screen, where
// its controls are (found in the screen's node tree), what a touch on each one does, and the two
// checks of a picture of the screen (every control inside the visible frame, no band of the
// clear colour). The browser's and the desktop's matrices both stand on it.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { winningLines } = require('./harness');

const started = { StartUpCount: 3 };  // a later start: no dialog, the deal starts at once
const drawThreeWithRatio = 12;        // settingFlag: the win shows three rows of records

// The help page scrolled to its end: drags up, each short of the smallest screen's height.
const toHelpBottom = Array.from({ length: 8 }, () => 'drag 160 60 160 360 0.1');

// The desktop's script mode, run once with lines; what it printed.
function desktopScript(program, profile, lines, { settings = started, language = 'en', renderer = 'software',
                                                   seed = 18 } = {}) {
  const store = fs.mkdtempSync(path.join(os.tmpdir(), 'matrix-store-'));
  try {
    const args = ['--profile', profile, '--lang', language, '--seed', String(seed), '--store', store,
                  '--renderer', renderer, '--script', '-'];
    for (const [key, value] of Object.entries(settings)) args.push('--set', `${key}=${value}`);
    // The GPU context made with EGL, without a display; Mesa keeps allocations to the end of the
    // process that LeakSanitizer cannot be told to expect.
    const env = renderer === 'gles'
      ? { ...process.env, SDL_VIDEODRIVER: 'offscreen', ASAN_OPTIONS: 'detect_leaks=0' } : process.env;
    const run = spawnSync(program, args, { input: lines.join('\n') + '\n', encoding: 'utf8',
                                           env: { ...env, SDL_AUDIODRIVER: 'dummy' } });
    if (run.status !== 0) throw new Error(`${profile}: the script failed (${run.status}): ${run.stderr.slice(-2000)}`);
    return run.stdout.split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
  } finally {
    fs.rmSync(store, { recursive: true, force: true });
  }
}

// The touches that win seed 18 in draw-three mode on a profile, up to just after the win, found
// by the screens' player on that profile's own layout.
function winningTouches(program, profile) {
  return winningLines(['--profile', profile, '--seed', '18', '--set', 'StartUpCount=3',
                       '--set', `settingFlag=${drawThreeWithRatio}`], program);
}

// The nodes of a tree with their boxes in design units ({node, x0, y0, x1, y1}), visible ones
// only, in drawing order.
function boxes(tree) {
  const out = [];
  const walk = (node, ox, oy, scale) => {
    if (!node.visible) return;
    const sx = scale * node.scale[0];
    const sy = scale * node.scale[1];
    const x0 = ox + scale * node.x - node.anchor[0] * node.size[0] * sx;
    const y0 = oy + scale * node.y - node.anchor[1] * node.size[1] * sy;
    out.push({ node, x0, y0, x1: x0 + node.size[0] * sx, y1: y0 + node.size[1] * sy });
    for (const child of node.children) walk(child, x0, y0, sx);
  };
  walk(tree.scene, 0, 0, 1);
  return out;
}

const centre = (b) => [(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2];
const hasLog = (prefix) => (d) => d.log.some((line) => line.startsWith(prefix));

// The button bar's items by picture: what a touch on each does.
const barEffects = {
  'bt/help.png': ['help button', (d) => d.screen === 'help'],
  'bt/hint.png': ['hint button', hasLog('deck_pos_search')],
  'bt/game.png': ['game button', (d) => d.scene.playMenuOpen],
  'bt/redo.png': ['undo button', hasLog('called_redo')],
  'bt/setting.png': ['options button', (d) => d.screen === 'options'],
};
const playMenuEffects = {
  'bt/retry.png': ['retry', (d) => d.scene.state === 0 && !hasLog('save_game_count')(d)],
  'bt/new.png': ['new game', hasLog('save_game_count')],
  'bt/cancel.png': ['cancel', (d) => d.scene.state === 3 && !d.scene.playMenuOpen],
};

// The controls of a screen in its tree: [{name, at: [x, y], effect(dump after the touch)}].
function barControls(all) {
  return all.filter((b) => b.node.kind === 'menuItem' && barEffects[b.node.picture])
    .map((b) => ({ name: barEffects[b.node.picture][0], at: centre(b), effect: barEffects[b.node.picture][1] }));
}
function closeControl(all) {
  // The title bar's right half closes the screen.
  const bar = all.find((b) => b.node.tag === 1 && /howto\/(option|help)_bar/.test(b.node.picture || ''));
  if (!bar) return [];
  return [{ name: 'close', at: [bar.x0 + 0.75 * (bar.x1 - bar.x0), (bar.y0 + bar.y1) / 2],
            effect: (d) => d.screen === 'game', wait: 1 }];
}
function dialogControls(all, tag, state) {
  const dialog = all.find((b) => b.node.tag === tag);
  if (!dialog) return [];
  const y = dialog.y0 + 0.25 * (dialog.y1 - dialog.y0);  // the buttons: its lower half
  const answered = (d) => d.scene.state !== state;
  return [{ name: 'left button', at: [dialog.x0 + 0.25 * (dialog.x1 - dialog.x0), y], effect: answered },
          { name: 'right button', at: [dialog.x0 + 0.75 * (dialog.x1 - dialog.x0), y], effect: answered }];
}

// winLines(): the touches that win, for the screen that needs them.
const screens = [
  { name: 'deal', lines: () => ['wait 3'], controls: barControls },
  { name: 'hint', lines: () => ['wait 3', 'tap 96 25', 'wait 0.5'], controls: barControls },
  { name: 'play-menu', lines: () => ['wait 3', 'tap 160 25', 'wait 0.5'],
    controls: (all) => all.filter((b) => b.node.kind === 'menuItem' && playMenuEffects[b.node.picture])
      .map((b) => ({ name: playMenuEffects[b.node.picture][0], at: centre(b),
                     effect: playMenuEffects[b.node.picture][1] })) },
  { name: 'options', lines: () => ['wait 3', 'tap 288 25', 'wait 1'],
    controls: (all, before) => [
      ...all.filter((b) => b.node.kind === 'checkBox').map((b) => ({
        name: `box ${b.node.tag - 10}`, at: centre(b),
        effect: (d) => d.store.settingFlag !== before.store.settingFlag ||
                       d.store.SoundSetting !== before.store.SoundSetting ||
                       d.store.WinnableDeals !== before.store.WinnableDeals,
      })),
      ...closeControl(all)] },
  { name: 'help-top', lines: () => ['wait 3', 'tap 32 25', 'wait 1'], controls: (all) => closeControl(all) },
  { name: 'help-bottom', lines: () => ['wait 3', 'tap 32 25', 'wait 1', ...toHelpBottom, 'wait 1'],
    controls: (all) => [
      ...all.filter((b) => b.node.kind === 'menuItem' && /record_reset/.test(b.node.picture || ''))
        .map((b) => ({ name: 'reset records', at: centre(b), effect: hasLog('reset_button_pressed') })),
      ...closeControl(all)] },
  { name: 'win', settings: { ...started, settingFlag: drawThreeWithRatio },
    lines: (winLines) => [...winLines(), 'wait 2'],
    // A touch anywhere on the table deals again.
    controls: (all, before) => [{ name: 'the table', at: [160, before.height / 2],
                                  effect: (d) => d.scene.state !== before.scene.state }] },
  { name: 'first-run-dialog', settings: { StartUpCount: 0 }, lines: () => ['wait 0.6'],
    controls: (all) => dialogControls(all, 101, 7) },
  { name: 'review-dialog', settings: { StartUpCount: 25 }, lines: () => ['wait 0.6'],
    controls: (all) => dialogControls(all, 100, 11) },
];

// The controls of a screen from its tree and dump; each lies inside the design area (which the
// frame shows whole).
function controlsOf(screen, tree, dump) {
  const all = boxes(tree);
  const [width, height] = tree.scene.size;
  return { width, height, controls: screen.controls(all, { ...dump, height }) };
}

// Rows and columns of a picture ({width, height, data RGBA}) in which every pixel is the clear
// colour (black, within a step): a part of the frame that nothing drew.
function clearBands(picture) {
  const dark = (i) => picture.data[i] <= 2 && picture.data[i + 1] <= 2 && picture.data[i + 2] <= 2;
  const rows = [];
  const columns = [];
  for (let y = 0; y < picture.height; y++) {
    let all = true;
    for (let x = 0; x < picture.width && all; x++) all = dark((y * picture.width + x) * 4);
    if (all) rows.push(y);
  }
  for (let x = 0; x < picture.width; x++) {
    let all = true;
    for (let y = 0; y < picture.height && all; y++) all = dark((y * picture.width + x) * 4);
    if (all) columns.push(x);
  }
  return { rows, columns };
}

module.exports = { screens, controlsOf, clearBands, desktopScript, winningTouches, started };
