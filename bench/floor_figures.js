// The page against a bare WebGL page in headless chromium on 127.0.0.1, one run (not a test: it
// prints what it measures). For each of RUNS loads on fresh profiles, taken in turn after one of
// each that is not counted: the time from navigation to the end of the first frame drawn, and the
// files fetched by then; after the game has sat 3 s, every file fetched. Sizes are of the files
// on disk, raw and gzip -9.
//   node bench/floor_figures.js   (bench/floor_figures.sh builds the page and runs it)
// Environment: KLONDIKE_WEB_DIR (the web build), RUNS (default 7).
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { serve, launch, phone, WebGame } = require('../tests/web/harness');

const webDir = process.env.KLONDIKE_WEB_DIR;
const runs = Number(process.env.RUNS || 7);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kib = (bytes) => (bytes / 1024).toFixed(1);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The floor: a canvas of the phone's size, a WebGL context and one frame cleared in it.
const floorPage = `<!doctype html><html><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>html, body { margin: 0; height: 100%; } canvas { display: block; width: 100vw; height: 100vh; }</style>
</head><body><canvas id="canvas"></canvas><script>
const canvas = document.getElementById('canvas');
canvas.width = Math.round(innerWidth * devicePixelRatio);
canvas.height = Math.round(innerHeight * devicePixelRatio);
const gl = canvas.getContext('webgl');
window.floorReady = new Promise((resolve) => requestAnimationFrame(() => {
  gl.clearColor(0, 0.4, 0.2, 1);
  gl.clear(gl.COLOR_BUFFER_BIT);
  resolve(performance.now());
}));
</script></body></html>`;

const sizes = new Map();
function fileSize(name) {
  if (!sizes.has(name)) {
    const file = path.join(webDir, name);
    const body = fs.existsSync(file) ? fs.readFileSync(file) : Buffer.alloc(0);
    sizes.set(name, { raw: body.length, gzip: zlib.gzipSync(body, { level: 9 }).length });
  }
  return sizes.get(name);
}
function total(names) {
  return names.reduce((sum, name) => ({ raw: sum.raw + fileSize(name).raw,
                                        gzip: sum.gzip + fileSize(name).gzip }), { raw: 0, gzip: 0 });
}

// The files the page fetched (its own document first), those done by time `by` if given.
function fetched(page, by) {
  return page.evaluate((limit) => {
    const name = (url) => new URL(url).pathname.split('/').pop() || 'index.html';
    const entries = performance.getEntriesByType('resource')
      .filter((e) => limit === null || e.responseEnd <= limit);
    return [name(location.href), ...entries.map((e) => name(e.name))];
  }, by === undefined ? null : by);
}

async function loadOurs(browser, base) {
  const game = await WebGame.open(browser, base, { testClock: false });
  const { page } = game;
  const ms = await page.evaluate(() => window.klondike.page.firstFrameMs);
  const started = await page.evaluate(() => window.klondike.page.runtimeMs);
  const before = await fetched(page, ms);
  await sleep(3000);
  const all = await fetched(page);
  await game.close();
  return { ms, inside: ms - started, before, all };
}

async function loadFloor(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  await page.goto(`${base}/floor`);
  const ms = await page.evaluate(() => window.floorReady);
  await context.close();
  return { ms, bytes: Buffer.byteLength(floorPage), gzip: zlib.gzipSync(floorPage, { level: 9 }).length };
}

(async () => {
  const { server, base } = await serve({ pages: { '/floor': floorPage } });
  const browser = await launch();
  const ours = [];
  const floor = [];
  try {
    // The browser's first pages start its GPU process and compile caches: not counted.
    await loadFloor(browser, base);
    await loadOurs(browser, base);
    for (let i = 0; i < runs; i++) {
      floor.push(await loadFloor(browser, base));
      ours.push(await loadOurs(browser, base));
    }
  } finally {
    await browser.close();
    server.close();
  }
  const first = ours[ours.length - 1];
  const before = [...new Set(first.before)];
  const all = [...new Set(first.all)];
  const later = all.filter((name) => !before.includes(name));
  console.log('before the first frame (raw KiB, gzip KiB):');
  for (const name of before) console.log(`  ${name.padEnd(18)} ${kib(fileSize(name).raw).padStart(9)} ${kib(fileSize(name).gzip).padStart(9)}`);
  console.log('after it:');
  for (const name of later) console.log(`  ${name.padEnd(18)} ${kib(fileSize(name).raw).padStart(9)} ${kib(fileSize(name).gzip).padStart(9)}`);
  const sumBefore = total(before);
  const sumAll = total(all);
  const oursMs = median(ours.map((r) => r.ms));
  const floorMs = median(floor.map((r) => r.ms));
  const mibOf = (bytes) => bytes / 1048576;
  console.log(`download: ${kib(sumBefore.gzip)} KiB gzip before the first frame (${kib(sumBefore.raw)} KiB raw),` +
              ` ${kib(sumAll.gzip)} KiB gzip in all (${kib(sumAll.raw)} KiB raw); the floor page ${floor[0].gzip} bytes gzip`);
  console.log(`first frame: ours ${oursMs.toFixed(0)} ms (${ours.map((r) => r.ms.toFixed(0)).join(' ')}),` +
              ` the floor ${floorMs.toFixed(0)} ms (${floor.map((r) => r.ms.toFixed(0)).join(' ')}), median of ${runs}`);
  console.log(`  of which from the module ready to the first frame (the game's start, its pictures decoded and` +
              ` drawn): ${median(ours.map((r) => r.inside)).toFixed(0)} ms (${ours.map((r) => r.inside.toFixed(0)).join(' ')})`);
  const ratio = oursMs / floorMs;
  console.log(`ratios: first frame ${ratio.toFixed(2)} x the floor`);
  const met = (ok) => (ok ? 'met' : 'not met');
  console.log(`goals: at most 1 MiB gzip before the first frame: ${met(mibOf(sumBefore.gzip) <= 1)};` +
              ` at most 2 MiB in all: ${met(mibOf(sumAll.gzip) <= 2)}; first frame at most 2 x the floor: ${met(ratio <= 2)}`);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
