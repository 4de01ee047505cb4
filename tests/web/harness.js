// What the browser tests and figures stand on: a static server for the web build, headless
// chromium with a phone's viewport and touch, touches at design points, and the desktop program
// running the same script lines for comparison or finding the touches that win a deal.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const devtools = require('./devtools');
const { Picture, PngCodec } = require('./pictures');

const webDir = process.env.KLONDIKE_WEB_DIR;
const desktop = process.env.KLONDIKE;
const chromium = process.env.KLONDIKE_CHROMIUM || '/usr/bin/chromium';

// The phone: 360 x 640 CSS pixels at device pixel ratio 2 (the desktop's android-720x1280).
const phone = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const frame = 1 / 60;
const dragHold = 0.1;  // a script's drag holds still this long before it moves
const dragSeconds = 0.3;

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.json': 'application/json', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json' };

// Serves the web build on 127.0.0.1 at a free port; /prepare is an empty page of the same origin
// where a test writes localStorage before the game's first start; pages maps more paths to pages
// of their own (HTML text). hold(name), when given, may return a promise that a file's answer
// waits for (a slow network). server.overrides (file name -> text) serves another version of a
// file; with server.down set every request is dropped, as a network that is gone;
// server.requests counts the requests by file name.
function serve({ pages = {}, hold = () => null } = {}) {
  const own = { '/prepare': '<!doctype html><title>prepare</title>', ...pages };
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    if (server.down) {
      request.socket.destroy();
      return;
    }
    if (Object.hasOwn(own, url.pathname)) {
      response.writeHead(200, { 'Content-Type': 'text/html' });
      response.end(own[url.pathname]);
      return;
    }
    const name = url.pathname === '/' ? 'index.html' : path.basename(url.pathname);
    server.requests.set(name, (server.requests.get(name) || 0) + 1);
    const type = { 'Content-Type': types[path.extname(name)] || 'application/octet-stream' };
    if (server.overrides.has(name)) {
      response.writeHead(200, type);
      response.end(server.overrides.get(name));
      return;
    }
    const file = path.join(webDir, name);
    Promise.resolve(hold(name)).then(() => fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, type);
      response.end(body);
    }));
  });
  server.overrides = new Map();
  server.down = false;
  server.requests = new Map();
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, base: `http://127.0.0.1:${server.address().port}` }));
  });
}

async function launch() {
  if (!webDir || !fs.existsSync(path.join(webDir, 'klondike.wasm'))) {
    throw new Error('no web build in KLONDIKE_WEB_DIR (scripts/web --build-only makes it)');
  }
  return devtools.launch({
    executablePath: chromium,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-dev-shm-usage'],
  });
}

// The server and the browser that a test file's cases share, started before them and closed
// after them (serveOptions as serve takes them). Its members server, base and browser are set once
// the cases run; withGame(options, body) opens a game (WebGame.open's options), runs body with it
// and closes it, and an error in the page fails the case.
function browserForTests(serveOptions) {
  const { before, after } = require('node:test');
  const assert = require('node:assert/strict');
  const suite = {
    async withGame(options, body) {
      const game = await WebGame.open(suite.browser, suite.base, options);
      try {
        await body(game);
        assert.deepEqual(game.errors, [], 'no error in the page');
      } finally {
        await game.close();
      }
    },
  };
  before(async () => {
    ({ server: suite.server, base: suite.base } = await serve(serveOptions));
    suite.browser = await launch();
  });
  after(async () => {
    await suite.browser?.close();
    suite.server?.close();
  });
  return suite;
}

// The PNG reader and writer of a browser, opened on first use.
const codecs = new WeakMap();
function pngCodec(browser) {
  if (!codecs.has(browser)) codecs.set(browser, PngCodec.open(browser));
  return codecs.get(browser);
}

// A store file as the settings store writes it, for integer settings.
function storeText(settings) {
  const keys = Object.keys(settings).sort();
  return 'klondike-settings 1\n' + keys.map((k) => `i ${k} ${settings[k]}\n`).join('') +
         `end ${keys.length}\n`;
}

// One game in a page of its own (a fresh profile: nothing stored but settings).
class WebGame {
  // viewport: the phone unless given; profile: the browser's own profile (as an installed app
  // runs) instead of one of its own; beforeLoad(page): run before the first navigation; query:
  // more parameters of the address (name -> value).
  static async open(browser, base, { seed = 18, settings = { StartUpCount: 3 }, testClock = true,
                                     language, deal, viewport = phone, profile = false,
                                     beforeLoad, query: more = {} } = {}) {
    const context = profile ? browser.defaultBrowserContext() : await browser.createBrowserContext();
    const page = await context.newPage();
    const game = new WebGame(browser, context, page, base);
    page.on('console', (message) => game.console.push(message.text()));
    page.on('pageerror', (error) => game.errors.push(error.message));
    await page.emulate({ viewport, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
    if (beforeLoad) await beforeLoad(page);
    if (language) {
      await page.evaluateOnNewDocument((lang) => {
        Object.defineProperty(navigator, 'language', { get: () => lang });
      }, language);
    }
    if (settings) {
      await page.goto(`${base}/prepare`);
      await page.evaluate((text) => localStorage.setItem('klondike/settings.txt', text),
                          storeText(settings));
    }
    const query = new URLSearchParams();
    if (seed !== null) query.set('seed', String(seed));
    if (deal) query.set('deal', String(deal));
    if (testClock) query.set('clock', 'test');
    for (const [name, value] of Object.entries(more)) query.set(name, value);
    game.url = `${base}/index.html?${query}`;
    await game.load();
    return game;
  }

  constructor(browser, context, page, base) {
    this.browser = browser;
    this.context = context;
    this.page = page;
    this.base = base;
    this.console = [];
    this.errors = [];
  }

  async load() {
    await this.page.goto(this.url);
    await this.page.evaluate(() => window.klondike.ready);
  }

  async reload() {
    await this.page.reload();
    await this.page.evaluate(() => window.klondike.ready);
  }

  async close() {
    await this.context.close();
  }

  // A script line run by the page (the desktop's script mode reads the same lines).
  async script(line) {
    const out = await this.page.evaluate((l) => window.klondike.script(l), line);
    if (out.startsWith('{"error"')) throw new Error(`${line}: ${out}`);
    return out;
  }

  async dump() {
    return JSON.parse(await this.script('dump'));
  }

  async point(x, y) {
    return this.page.evaluate((a, b) => window.klondike.pagePoint(a, b), x, y);
  }

  // Plays a script line with the page's touch screen and keyboard where the line is a touch or a
  // key, as the desktop plays it (each touch phase is followed by one frame with the test clock);
  // other lines go to the page's script.
  async play(line) {
    const words = line.trim().split(/\s+/);
    const n = words.slice(1).map(Number);
    const touch = this.page.touchscreen;
    switch (words[0]) {
      case 'tap': {
        const [x, y] = await this.point(n[0], n[1]);
        await touch.touchStart(x, y);
        await touch.touchEnd();
        return '';
      }
      case 'drag': {
        const seconds = words.length > 5 ? n[4] : dragSeconds;
        const [x1, y1] = await this.point(n[0], n[1]);
        const [x2, y2] = await this.point(n[2], n[3]);
        await touch.touchStart(x1, y1);  // and one frame
        await this.script(`wait ${dragHold - frame}`);
        const steps = Math.max(1, Math.round(seconds / frame));
        for (let i = 1; i <= steps; i++) {
          const t = i / steps;
          await touch.touchMove(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
        }
        await touch.touchEnd();
        return '';
      }
      case 'key':  // key back, or a keyboard shortcut: key ctrl+z
        await this.page.keyboard.press(words[1] === 'back' ? 'Escape' : words[1]);
        return '';
      default:
        return this.script(line);
    }
  }

  // The page's picture in device pixels.
  async screenshot() {
    return (await pngCodec(this.browser)).decode(await this.page.screenshot());
  }
}

// Runs script lines in the desktop program; the JSON lines it printed, parsed.
function desktopRun(lines, { seed = 18, settings = { StartUpCount: 3 }, extra = [], env = {} } = {}) {
  if (!desktop) throw new Error('KLONDIKE (the desktop program) is not set');
  const store = fs.mkdtempSync(path.join(os.tmpdir(), 'web-test-store-'));
  try {
    const args = ['--seed', String(seed), '--store', store, '--script', '-', ...extra];
    for (const [key, value] of Object.entries(settings || {})) args.push('--set', `${key}=${value}`);
    const run = spawnSync(desktop, args, { input: lines.join('\n') + '\n', encoding: 'utf8',
                                           env: { ...process.env, SDL_AUDIODRIVER: 'dummy', ...env } });
    if (run.status !== 0) throw new Error(`desktop run failed (${run.status}): ${run.stderr}`);
    return run.stdout.split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
  } finally {
    fs.rmSync(store, { recursive: true, force: true });
  }
}

// The touches that win a deal in a desktop program (the desktop's by default), as the screens'
// player finds them; args: the program's options (seed, profile, settings), comments left out.
function winningLines(args, program = desktop) {
  if (!program) throw new Error('KLONDIKE (the desktop program) is not set');
  const store = fs.mkdtempSync(path.join(os.tmpdir(), 'web-test-player-'));
  try {
    const player = path.join(__dirname, '..', '..', 'scripts', 'lib', 'screens-player');
    const run = spawnSync(player, [program, '--store', store, ...args],
                          { encoding: 'utf8', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
    if (run.status !== 0) {
      throw new Error(`the player did not win (${args.join(' ')}): ${run.stderr.slice(-2000)}`);
    }
    return run.stdout.split('\n').filter((l) => l.trim() !== '' && !l.startsWith('#'));
  } finally {
    fs.rmSync(store, { recursive: true, force: true });
  }
}

// Pixels of a and b (pictures of one size) that differ by more than tolerance in a channel.
function pixelsBeyond(a, b, tolerance) {
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  }
  let beyond = 0;
  const diff = new Picture(a.width, a.height);
  for (let i = 0; i < a.data.length; i += 4) {
    let worst = 0;
    for (let c = 0; c < 3; c++) worst = Math.max(worst, Math.abs(a.data[i + c] - b.data[i + c]));
    const off = worst > tolerance;
    if (off) beyond++;
    diff.data[i] = off ? 255 : a.data[i] / 3;
    diff.data[i + 1] = off ? 0 : a.data[i + 1] / 3;
    diff.data[i + 2] = off ? 0 : a.data[i + 2] / 3;
    diff.data[i + 3] = 255;
  }
  return { beyond, share: beyond / (a.width * a.height), diff };
}

module.exports = { serve, launch, browserForTests, pngCodec, WebGame, desktopRun, winningLines,
                   pixelsBeyond, storeText, phone };
