// The web host's figures in headless chromium on 127.0.0.1 (not a test: it prints what it
// measures): the download, navigation to the first frame, the frames of a whole won game played
// by touches in real time at 720 x 1280 (360 x 640 at device pixel ratio 2), and the memory.
//   node bench/web_figures.js   (bench/web_figures.sh builds what it needs and runs it)
// Environment: KLONDIKE_WEB_DIR (the web build), KLONDIKE (the desktop program, whose player
// finds the winning touches).
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { serve, launch, WebGame, winningLines } = require('../tests/web/harness');

const webDir = process.env.KLONDIKE_WEB_DIR;
const starts = 7;
const frameBudget = 1000 / 60;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const mib = (bytes) => (bytes / 1048576).toFixed(2);

function download() {
  let raw = 0;
  let gzip = 0;
  console.log('download             raw KiB   gzip KiB');
  const files = JSON.parse(fs.readFileSync(path.join(webDir, 'files.json'), 'utf8'));
  for (const name of files.map((f) => f.name)) {
    const body = fs.readFileSync(path.join(webDir, name));
    const packed = zlib.gzipSync(body, { level: 9 }).length;
    raw += body.length;
    gzip += packed;
    console.log(`  ${name.padEnd(16)} ${(body.length / 1024).toFixed(1).padStart(9)} ${(packed / 1024).toFixed(1).padStart(10)}`);
  }
  console.log(`  ${'total'.padEnd(16)} ${(raw / 1024).toFixed(1).padStart(9)} ${(gzip / 1024).toFixed(1).padStart(10)}` +
              `   (${mib(raw)} MiB raw, ${mib(gzip)} MiB gzip)`);
}

// The phone's page of seed 18 after a later start (no dialog), on the page's own clock.
const openGame = (browser, base, query = {}) => WebGame.open(browser, base, { testClock: false, query });

async function firstFrame(browser, base) {
  const times = [];
  for (let i = 0; i < starts; i++) {
    const game = await openGame(browser, base);
    times.push(await game.page.evaluate(() => window.klondike.page.firstFrameMs));
    await game.close();
  }
  console.log(`first frame          ${median(times).toFixed(0)} ms after navigation (median of ${starts};` +
              ` ${Math.min(...times).toFixed(0)} to ${Math.max(...times).toFixed(0)} ms)`);
}

// The won game played by touches on the page's own clock, waits and drags in real time.
async function wonGame(browser, base) {
  const lines = winningLines(['--seed', '18', '--set', 'StartUpCount=3']);
  const game = await openGame(browser, base, { frames: '' });
  const { page } = game;
  const point = (x, y) => page.evaluate((a, b) => window.klondike.pagePoint(a, b), x, y);
  const touch = page.touchscreen;
  await page.evaluate(() => { window.klondike.page.frames.length = 0; });
  const began = Date.now();
  for (const line of lines) {
    const [command, ...rest] = line.split(/\s+/);
    const n = rest.map(Number);
    if (command === 'wait') {
      await sleep(n[0] * 1000);
    } else if (command === 'tap') {
      const [x, y] = await point(n[0], n[1]);
      await touch.touchStart(x, y);
      await sleep(frameBudget);  // a frame between, as a finger gives
      await touch.touchEnd();
    } else if (command === 'drag') {
      const [x1, y1] = await point(n[0], n[1]);
      const [x2, y2] = await point(n[2], n[3]);
      await touch.touchStart(x1, y1);
      await sleep(100);
      const steps = Math.round((n.length > 4 ? n[4] : 0.3) * 60);
      for (let i = 1; i <= steps; i++) {
        await touch.touchMove(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
        await sleep(frameBudget);
      }
      await touch.touchEnd();
    }
  }
  await sleep(2000);
  const state = await page.evaluate(() => JSON.parse(window.klondike.script('dump')).scene.state);
  const frames = await page.evaluate(() => window.klondike.page.frames);
  const work = frames.map(([, update, draw]) => update + draw);
  const gaps = frames.slice(1).map(([at], i) => at - frames[i][0]);
  const slowest = Math.max(...work);
  const slow = work.map((w, i) => [w, i]).filter(([w]) => w > frameBudget)
    .map(([w, i]) => `frame ${i + 1} at ${((frames[i][0] - frames[0][0]) / 1000).toFixed(1)} s: ${w.toFixed(1)} ms`);
  console.log(`won game             ${state === 5 ? 'won' : `NOT won (state ${state})`} in` +
              ` ${((Date.now() - began) / 1000).toFixed(1)} s, ${frames.length} frames that stepped or drew`);
  console.log(`  frame work         slowest ${slowest.toFixed(2)} ms, median ${median(work).toFixed(2)} ms,` +
              ` ${slow.length} over 16.7 ms${slow.length ? ` (${slow.join(', ')})` : ''}`);
  console.log(`  update, draw       slowest ${Math.max(...frames.map((f) => f[1])).toFixed(2)} ms,` +
              ` ${Math.max(...frames.map((f) => f[2])).toFixed(2)} ms`);
  const moving = gaps.filter((g) => g < 100);  // gaps while something moved (idle waits aside)
  console.log(`  frame to frame     slowest ${Math.max(...moving).toFixed(1)} ms while moving,` +
              ` ${moving.filter((g) => g > frameBudget * 1.5).length} gaps over 25 ms`);
  const memory = await page.evaluate(() => ({
    heap: performance.memory ? performance.memory.usedJSHeapSize : 0,
    total: performance.memory ? performance.memory.totalJSHeapSize : 0,
    wasm: Module.HEAPU8.length,
  }));
  const metrics = (await page.send('Performance.enable')
    .then(() => page.send('Performance.getMetrics')).catch(() => ({ metrics: [] }))).metrics;
  console.log(`memory               JS heap ${mib(memory.heap)} MiB used (${mib(memory.total)} MiB total),` +
              ` wasm memory ${mib(memory.wasm)} MiB` +
              (metrics.length ? `, DOM nodes ${metrics.find((m) => m.name === 'Nodes')?.value}` : ''));
  await game.close();
}

(async () => {
  download();
  const { server, base } = await serve();
  const browser = await launch();
  try {
    await firstFrame(browser, base);
    await wonGame(browser, base);
  } finally {
    await browser.close();
    server.close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
