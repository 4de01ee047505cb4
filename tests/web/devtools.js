// Headless chromium driven through its DevTools protocol over a pipe (--remote-debugging-pipe:
// the browser reads NUL-terminated JSON messages on its fd 3 and writes its own on fd 4), with
// node alone: a browser with contexts, pages with navigation, evaluation, emulation of a phone,
// touches, keys and screenshots.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawn } = require('node:child_process');
const { EventEmitter } = require('node:events');

const kTimeoutMs = 30000;

// What a browser under test wants: no background work or first-run screens, no throttling of
// pages in the background or of quick navigations, colours in sRGB, no scrollbars, no sound out.
const kFlags = [
  '--headless=new', '--hide-scrollbars', '--mute-audio', '--force-color-profile=srgb',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--disable-default-apps', '--disable-extensions', '--disable-breakpad',
  '--disable-crash-reporter', '--disable-client-side-phishing-detection',
  '--disable-component-extensions-with-background-pages', '--metrics-recording-only',
  '--password-store=basic', '--use-mock-keychain', '--disable-popup-blocking',
  '--disable-prompt-on-repost', '--disable-hang-monitor', '--disable-ipc-flooding-protection',
  '--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows',
  '--disable-renderer-backgrounding', '--disable-features=Translate,MediaRouter,OptimizationHints',
  '--enable-automation', '--allow-pre-commit-input',
];

// A promise that rejects after ms with what it was waiting for.
function withTimeout(promise, ms, what) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no answer within ${ms} ms`)), ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

// The protocol's messages over the pipe: commands with their answers, and events (emitted as
// `${sessionId}:${method}`, the browser's own with an empty session).
class Connection extends EventEmitter {
  constructor(toBrowser, fromBrowser) {
    super();
    this.toBrowser = toBrowser;
    this.nextId = 1;
    this.pending = new Map();
    this.closed = null;
    let buffered = [];
    fromBrowser.on('data', (chunk) => {
      let start = 0;
      for (let end = chunk.indexOf(0); end !== -1; end = chunk.indexOf(0, start)) {
        buffered.push(chunk.subarray(start, end));
        this.receive(Buffer.concat(buffered).toString('utf8'));
        buffered = [];
        start = end + 1;
      }
      if (start < chunk.length) buffered.push(chunk.subarray(start));
    });
  }

  receive(text) {
    const message = JSON.parse(text);
    if (message.id !== undefined) {
      const waiting = this.pending.get(message.id);
      if (!waiting) return;
      this.pending.delete(message.id);
      if (message.error) {
        waiting.reject(new Error(`${waiting.method}: ${message.error.message}` +
                                 (message.error.data ? ` (${message.error.data})` : '')));
      } else {
        waiting.resolve(message.result);
      }
      return;
    }
    this.emit(`${message.sessionId || ''}:${message.method}`, message.params);
  }

  send(method, params = {}, sessionId = undefined) {
    if (this.closed) return Promise.reject(new Error(`${method}: ${this.closed}`));
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.toBrowser.write(JSON.stringify(message) + '\0');
    });
  }

  // Fails every command still waiting (the browser went away).
  close(reason) {
    this.closed = reason;
    for (const waiting of this.pending.values()) waiting.reject(new Error(`${waiting.method}: ${reason}`));
    this.pending.clear();
  }
}

// What a page threw (the exception's description, with its stack).
function thrown(details) {
  return details.exception?.description || String(details.exception?.value ?? details.text);
}

// An expression that calls fn (a function or its source) with arguments given as JSON.
function callExpression(fn, args) {
  return `(${fn.toString()})(...${JSON.stringify(args)})`;
}

// Touch points with the browser's own ids; each finger is a handle that moves and ends.
class Touchscreen {
  constructor(page) {
    this.page = page;
    this.touches = [];
    this.nextId = 0;
  }

  async touchStart(x, y) {
    const point = { x: Math.round(x), y: Math.round(y), radiusX: 0.5, radiusY: 0.5, force: 0.5,
                    id: this.nextId++ };
    const touches = this.touches;
    const send = (type) => this.page.send('Input.dispatchTouchEvent', { type, touchPoints: [point] });
    const handle = {
      move: (mx, my) => {
        point.x = Math.round(mx);
        point.y = Math.round(my);
        return send('touchMove');
      },
      end: async () => {
        await send('touchEnd');
        touches.splice(touches.indexOf(handle), 1);
      },
    };
    await send('touchStart');
    touches.push(handle);
    return handle;
  }

  // The first finger still down.
  first() {
    if (this.touches.length === 0) throw new Error('no touch has started');
    return this.touches[0];
  }

  touchMove(x, y) {
    return this.first().move(x, y);
  }

  touchEnd() {
    return this.first().end();
  }
}

const kKeys = {
  escape: { key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 },
  f1: { key: 'F1', code: 'F1', windowsVirtualKeyCode: 112 },
  ',': { key: ',', code: 'Comma', windowsVirtualKeyCode: 188 },
};
const kModifiers = { alt: 1, ctrl: 2, meta: 4, shift: 8 };  // the protocol's bits

// A key as a person names it, in any case: "Escape", "H", "Ctrl+Z", "Alt+H", "Ctrl+,".
function keyOf(name) {
  const parts = name.split(/\+(?=.)/);
  const last = parts.pop();
  let modifiers = 0;
  for (const part of parts) {
    if (!kModifiers[part.toLowerCase()]) throw new Error(`no modifier ${part} in ${name}`);
    modifiers |= kModifiers[part.toLowerCase()];
  }
  const shifted = (modifiers & kModifiers.shift) !== 0;
  if (/^[a-z]$/i.test(last)) {
    const letter = last.toLowerCase();
    return { key: shifted ? letter.toUpperCase() : letter, code: `Key${letter.toUpperCase()}`,
             windowsVirtualKeyCode: letter.toUpperCase().charCodeAt(0), modifiers };
  }
  const key = kKeys[last.toLowerCase()];
  if (!key) throw new Error(`no key ${name}`);
  return { ...key, modifiers };
}

class Keyboard {
  constructor(page) {
    this.page = page;
  }

  // Presses and releases a key (named as keyOf names it); repeats: how many times the key is
  // repeated while held down, as a key held down is.
  async press(name, { repeats = 0 } = {}) {
    const key = keyOf(name);
    await this.page.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...key });
    for (let i = 0; i < repeats; i++) {
      await this.page.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', autoRepeat: true, ...key });
    }
    await this.page.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
  }
}

// A tab, attached with a session of its own.
class Page {
  constructor(connection, targetId, sessionId) {
    this.connection = connection;
    this.targetId = targetId;  // also the id of its main frame
    this.sessionId = sessionId;
    this.currentUrl = 'about:blank';
    this.listeners = new Map();
    this.touchscreen = new Touchscreen(this);
    this.keyboard = new Keyboard(this);
    this.events = new EventEmitter();
    this.subscribe('Page.frameNavigated', ({ frame }) => {
      if (!frame.parentId) this.currentUrl = frame.url + (frame.urlFragment || '');
    });
    this.subscribe('Page.navigatedWithinDocument', ({ frameId, url }) => {
      if (frameId === this.targetId) this.currentUrl = url;
    });
    this.subscribe('Runtime.consoleAPICalled', ({ args }) => {
      const text = args.map((a) => ('value' in a ? String(a.value) : a.description ?? a.type)).join(' ');
      this.events.emit('console', { text: () => text });
    });
    this.subscribe('Runtime.exceptionThrown', ({ exceptionDetails }) => {
      this.events.emit('pageerror', new Error(thrown(exceptionDetails)));
    });
  }

  static async attach(connection, targetId) {
    const { sessionId } = await connection.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(connection, targetId, sessionId);
    await Promise.all([page.send('Page.enable'), page.send('Runtime.enable'),
                      page.send('Page.setLifecycleEventsEnabled', { enabled: true })]);
    return page;
  }

  subscribe(method, listener) {
    const name = `${this.sessionId}:${method}`;
    this.connection.on(name, listener);
    this.listeners.set(listener, name);
  }

  detach() {
    for (const [listener, name] of this.listeners) this.connection.off(name, listener);
    this.listeners.clear();
  }

  // The next of these events (params checked by accept), or an error after the timeout.
  next(methods, what, accept = () => true) {
    const removers = [];
    const promise = new Promise((resolve) => {
      for (const method of methods) {
        const name = `${this.sessionId}:${method}`;
        const listener = (params) => {
          if (accept(method, params)) resolve(params);
        };
        this.connection.on(name, listener);
        removers.push(() => this.connection.off(name, listener));
      }
    });
    return withTimeout(promise, kTimeoutMs, what).finally(() => removers.forEach((r) => r()));
  }

  send(method, params = {}) {
    return this.connection.send(method, params, this.sessionId);
  }

  on(event, listener) {
    this.events.on(event, listener);
  }

  url() {
    return this.currentUrl;
  }

  // Runs command (one that starts a navigation of the main frame) and waits for the load event
  // of the document it brings: the one of the loader the command names, or else of any loader
  // other than the current document's.
  async navigation(command, what) {
    const { frameTree } = await this.send('Page.getFrameTree');
    const before = frameTree.frame.loaderId;
    const loads = new Set();
    let wanted;  // undefined until the command has answered
    let arrived;
    const done = new Promise((resolve) => { arrived = resolve; });
    const check = () => {
      if (wanted ? loads.has(wanted) : [...loads].some((id) => id !== before)) arrived();
    };
    const listener = ({ frameId, loaderId, name }) => {
      if (name !== 'load' || frameId !== this.targetId) return;
      loads.add(loaderId);
      if (wanted !== undefined) check();
    };
    const event = `${this.sessionId}:Page.lifecycleEvent`;
    this.connection.on(event, listener);
    try {
      const result = await command();
      if (result?.errorText) throw new Error(`${what}: ${result.errorText}`);
      wanted = result?.loaderId || null;
      check();
      await withTimeout(done, kTimeoutMs, what);
    } finally {
      this.connection.off(event, listener);
    }
  }

  goto(url) {
    return this.navigation(() => this.send('Page.navigate', { url }), `loading ${url}`);
  }

  reload() {
    return this.navigation(() => this.send('Page.reload'), 'reloading');
  }

  // One step back in the tab's history, waiting for the navigation (in the document or not);
  // null when there is no step back.
  async goBack() {
    const { currentIndex, entries } = await this.send('Page.getNavigationHistory');
    const entry = entries[currentIndex - 1];
    if (!entry) return null;
    const navigated = this.next(['Page.navigatedWithinDocument', 'Page.frameNavigated'], 'going back',
                                (method, params) => (method === 'Page.frameNavigated'
                                  ? !params.frame.parentId : params.frameId === this.targetId));
    try {
      await this.send('Page.navigateToHistoryEntry', { entryId: entry.id });
    } catch (error) {
      navigated.catch(() => {});
      throw error;
    }
    return navigated;
  }

  // fn(...args) run in the page, its promise awaited; the result as JSON gives it.
  async evaluate(fn, ...args) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', {
      expression: callExpression(fn, args), awaitPromise: true, returnByValue: true,
      userGesture: false,
    });
    if (exceptionDetails) throw new Error(`evaluation failed: ${thrown(exceptionDetails)}`);
    return result.value;
  }

  evaluateOnNewDocument(fn, ...args) {
    return this.send('Page.addScriptToEvaluateOnNewDocument', { source: callExpression(fn, args) });
  }

  // Waits until fn(...args) gives a true value in the page, asking every 50 ms.
  async waitForFunction(fn, ...args) {
    const end = Date.now() + kTimeoutMs;
    for (;;) {
      const value = await this.evaluate(fn, ...args);
      if (value) return value;
      if (Date.now() > end) throw new Error(`waiting for ${fn}: not within ${kTimeoutMs} ms`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  // A phone: the viewport ({width, height, deviceScaleFactor, isMobile, hasTouch}) and the
  // browser's name.
  async emulate({ viewport, userAgent }) {
    await this.send('Emulation.setDeviceMetricsOverride', {
      width: viewport.width, height: viewport.height, deviceScaleFactor: viewport.deviceScaleFactor,
      mobile: Boolean(viewport.isMobile),
      screenOrientation: viewport.width > viewport.height
        ? { angle: 90, type: 'landscapePrimary' } : { angle: 0, type: 'portraitPrimary' },
    });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: Boolean(viewport.hasTouch) });
    if (userAgent) await this.send('Emulation.setUserAgentOverride', { userAgent });
  }

  // The visible viewport as PNG bytes, in device pixels.
  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot',
                                     { format: 'png', captureBeyondViewport: false });
    return Buffer.from(data, 'base64');
  }

  async close() {
    this.detach();
    await this.connection.send('Target.closeTarget', { targetId: this.targetId });
  }
}

// A browser context: a profile of its own (storage, cookies) in the one browser.
class BrowserContext {
  constructor(connection, id) {
    this.connection = connection;
    this.id = id;
    this.pages = [];
  }

  async newPage() {
    const target = { url: 'about:blank' };
    if (this.id !== undefined) target.browserContextId = this.id;
    const { targetId } = await this.connection.send('Target.createTarget', target);
    const page = await Page.attach(this.connection, targetId);
    this.pages.push(page);
    return page;
  }

  async close() {
    for (const page of this.pages) page.detach();
    const pages = this.pages;
    this.pages = [];
    if (this.id === undefined) {
      // The browser's own profile stays; only its tabs go.
      await Promise.all(pages.map((page) => this.connection.send('Target.closeTarget',
                                                                   { targetId: page.targetId })));
      return;
    }
    await this.connection.send('Target.disposeBrowserContext', { browserContextId: this.id });
  }
}

class Browser {
  constructor(child, connection, profile) {
    this.child = child;
    this.connection = connection;
    this.profile = profile;
  }

  async createBrowserContext() {
    const { browserContextId } = await this.connection.send('Target.createBrowserContext');
    return new BrowserContext(this.connection, browserContextId);
  }

  // The browser's own profile (not an incognito one), where a page can be installed.
  defaultBrowserContext() {
    return new BrowserContext(this.connection, undefined);
  }

  async close() {
    const exited = new Promise((resolve) => {
      if (this.child.exitCode !== null || this.child.signalCode !== null) resolve();
      else this.child.once('exit', resolve);
    });
    await this.connection.send('Browser.close').catch(() => {});
    await withTimeout(exited, 10000, 'closing the browser').catch(() => this.child.kill('SIGKILL'));
    await exited;
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

// Starts chromium (executablePath) headless with a fresh profile, the flags above and args.
async function launch({ executablePath, args = [] }) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'chromium-profile-'));
  const child = spawn(executablePath,
                      [...kFlags, ...args, '--remote-debugging-pipe', `--user-data-dir=${profile}`,
                       'about:blank'],
                      { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  let errors = '';
  child.stderr.on('data', (chunk) => {
    errors = (errors + chunk.toString('utf8')).slice(-4000);
  });
  const connection = new Connection(child.stdio[3], child.stdio[4]);
  const started = new Promise((resolve, reject) => {
    child.once('error', reject);
    child.once('exit', (code, signal) => {
      connection.close(`the browser exited (${signal || code}): ${errors}`);
      reject(new Error(`the browser exited (${signal || code}): ${errors}`));
    });
  });
  child.stdio[3].on('error', () => {});
  child.stdio[4].on('error', () => {});
  started.catch(() => {});
  const browser = new Browser(child, connection, profile);
  try {
    await Promise.race([withTimeout(connection.send('Browser.getVersion'), kTimeoutMs, 'starting the browser'),
                        started]);
  } catch (error) {
    child.kill('SIGKILL');
    fs.rmSync(profile, { recursive: true, force: true });
    throw error;
  }
  return browser;
}

module.exports = { launch };
