// The page side of the web host: the canvas's size, touches (one finger), the back key (Escape
// and the browser's Back while a screen or menu is open), hidden and visible, Web Audio, canvas
// text, the loading screen and the message where WebGL is missing, the service worker that
// keeps the page for visits without a network, and window.klondike for scripts and tests. The
// game itself is klondike.js + klondike.wasm + klondike.data.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const started = performance.now();
  let ready = null;
  const readyPromise = new Promise((resolve) => { ready = resolve; });

  // The page in the device's language: English, or Japanese on a Japanese device.
  const japanese = (navigator.language || '').toLowerCase().startsWith('ja');
  const texts = japanese ? {
    title: 'クロンダイク',
    loading: '読み込み中…',
    noWebglTitle: 'このブラウザではゲームを表示できません',
    noWebglText: 'クロンダイクはWebGLで描画しますが、このブラウザにはWebGLがないか、オフになっています。' +
                 'ブラウザの設定でハードウェアアクセラレーションをオンにするか、別のブラウザで開いてください。',
  } : {
    title: 'Klondike',
    loading: 'Loading…',
  };
  document.documentElement.lang = japanese ? 'ja' : 'en';
  // The manifest of the language, linked here so that the browser reads no other first.
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = japanese ? 'manifest-ja.webmanifest' : 'manifest.webmanifest';
  document.head.appendChild(manifest);
  if (japanese) {
    document.title = texts.title;
    document.getElementById('loading-title').textContent = texts.title;
    document.getElementById('loading-status').textContent = texts.loading;
    document.getElementById('no-webgl-title').textContent = texts.noWebglTitle;
    document.getElementById('no-webgl-text').textContent = texts.noWebglText;
  }

  // The loading screen: the pack's download as it arrives, until the first frame is drawn.
  const loading = {
    cover: document.getElementById('loading'),
    bar: document.querySelector('#progress > div'),
    status: document.getElementById('loading-status'),
    shown: 0,  // percent
    progress(percent) {
      if (percent < this.shown) return;
      this.shown = percent;
      this.bar.style.width = `${percent}%`;
      this.bar.parentElement.setAttribute('aria-valuenow', String(percent));
      this.status.textContent = `${texts.loading} ${percent} %`;
    },
    done() { this.cover.hidden = true; },
  };
  function noWebgl() {
    loading.done();
    document.getElementById('no-webgl').hidden = false;
  }
  // The game's WebGL context, made before anything of the game is fetched: where the browser
  // gives none, the page says so instead of fetching it; where it does, the game takes this one
  // over (Module.preinitializedWebGLContext), so that the start pays for one context, not two.
  // WebGL 1 without alpha, depth, stencil or antialiasing; the drawing buffer is kept, since the
  // game draws only the frames that changed.
  function makeWebgl() {
    try {
      return canvas.getContext('webgl', { alpha: false, antialias: false, depth: false,
                                          stencil: false, preserveDrawingBuffer: true });
    } catch (e) {
      return null;
    }
  }

  // The canvas in device pixels: the viewport times devicePixelRatio.
  function frameSize() {
    const ratio = window.devicePixelRatio || 1;
    return [Math.max(1, Math.round(window.innerWidth * ratio)),
            Math.max(1, Math.round(window.innerHeight * ratio))];
  }
  function fitCanvas() {
    const [w, h] = frameSize();
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
      return true;
    }
    return false;
  }
  fitCanvas();

  // Label text: measured and drawn with the canvas's text.
  const textCanvas = document.createElement('canvas');
  const text2d = textCanvas.getContext('2d', { willReadFrequently: true });
  function lineMetrics(font) {
    text2d.font = font;
    const m = text2d.measureText('Mg\u65e5');
    const ascent = Math.ceil(m.fontBoundingBoxAscent);
    const descent = Math.ceil(m.fontBoundingBoxDescent);
    return { ascent, descent, height: ascent + descent };
  }
  function measureText(text, font) {
    const lines = text.split('\n');
    const metrics = lineMetrics(font);
    let width = 0;
    for (const line of lines) width = Math.max(width, text2d.measureText(line).width);
    const height = lines.length === 1 ? metrics.height : lines.length * metrics.height;
    return [Math.ceil(width), height];
  }
  // The text as white coverage, lines centred: {width, height, alpha: Uint8ClampedArray}.
  function drawText(text, font) {
    const [width, height] = measureText(text, font);
    if (width <= 0 || height <= 0) return null;
    textCanvas.width = width;
    textCanvas.height = height;
    const metrics = lineMetrics(font);
    text2d.font = font;
    text2d.fillStyle = '#fff';
    text2d.textBaseline = 'alphabetic';
    text2d.textAlign = 'center';
    text.split('\n').forEach((line, i) => {
      text2d.fillText(line, width / 2, i * metrics.height + metrics.ascent);
    });
    return { width, height, pixels: text2d.getImageData(0, 0, width, height).data };
  }

  // The part of the pack that the first frame does not need (klondike-later.json lists its
  // files in klondike-later.data), fetched once that frame is shown and written into the pack's
  // folder, where the game finds it; a failed fetch is tried again a few times.
  let laterDone = null;
  const laterPack = {
    arrived: false,
    started: false,
    done: new Promise((resolve) => { laterDone = resolve; }),  // true when it arrived
    attempts: 4,
    async fetchOnce() {
      const [index, data] = await Promise.all([
        fetch('klondike-later.json').then((r) => (r.ok ? r.json() : Promise.reject(r.status))),
        fetch('klondike-later.data').then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(r.status))),
      ]);
      for (const file of index) {
        const path = '/pack/' + file.name;
        Module.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
        // The file's start may be there already (a picture's size is known from it).
        if (Module.FS.analyzePath(path).exists) Module.FS.unlink(path);
        Module.FS.writeFile(path, new Uint8Array(data, file.offset, file.bytes));
      }
    },
    async start() {
      if (this.started) return;
      this.started = true;
      for (let attempt = 1; ; attempt++) {
        try {
          await this.fetchOnce();
          break;
        } catch (e) {
          console.log(`klondike: the rest of the pack did not arrive (${e}), attempt ${attempt}`);
          if (attempt >= this.attempts) {
            Module._klondike_later_done();
            laterDone(false);
            return;
          }
          await new Promise((resolve) => setTimeout(resolve, 1000 * attempt));
        }
      }
      this.arrived = true;
      Module._klondike_later_done();
      laterDone(true);
    },
  };

  // Sound: Web Audio, started on the first touch or key.
  const audio = {
    context: null,
    buffers: new Map(),   // path -> Promise of an AudioBuffer (null when it cannot decode)
    music: null,          // {path, source}
    wantedMusic: null,    // {path, loop}
    musicGain: null,
    effectsVolume: 1,
    effects: new Set(),
    ensure() {
      if (!this.context) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return null;
        this.context = new Context();
        this.musicGain = this.context.createGain();
        this.musicGain.connect(this.context.destination);
      }
      return this.context;
    },
    unlock() {
      const context = this.ensure();
      if (context && context.state === 'suspended') context.resume();
    },
    // The file's bytes, or null; a file of the pack's later part once that has arrived.
    async read(path) {
      const exists = () => Module.FS.analyzePath(path).exists;
      if (!exists() && !laterPack.arrived) await laterPack.done;
      if (!exists()) {
        console.log('sound: cannot read ' + path);
        return null;
      }
      return Module.FS.readFile(path);
    },
    load(path) {
      if (!this.buffers.has(path)) {
        const context = this.ensure();
        this.buffers.set(path, this.read(path).then((bytes) => {
          if (!bytes || !context) return null;
          return context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset,
                                                            bytes.byteOffset + bytes.length))
            .catch((e) => { console.log('sound: cannot decode ' + path + ': ' + e); return null; });
        }));
      }
      return this.buffers.get(path);
    },
    playMusic(path, loop) {
      this.stopMusic(false);
      this.wantedMusic = { path, loop };
      this.load(path).then((buffer) => {
        if (!buffer || !this.wantedMusic || this.wantedMusic.path !== path) return;
        const source = this.context.createBufferSource();
        source.buffer = buffer;
        source.loop = loop;
        source.connect(this.musicGain);
        source.start();
        this.music = { path, source };
      });
    },
    stopMusic(release) {
      if (this.music) {
        this.music.source.stop();
        if (release) this.buffers.delete(this.music.path);
      }
      this.music = null;
      this.wantedMusic = null;
    },
    setMusicVolume(volume) {
      if (this.ensure()) this.musicGain.gain.value = volume;
    },
    setEffectsVolume(volume) { this.effectsVolume = volume; },
    playEffect(path, loop, pitch, pan, gain) {
      this.load(path).then((buffer) => {
        if (!buffer) return;
        const context = this.context;
        const source = context.createBufferSource();
        source.buffer = buffer;
        source.loop = loop;
        source.playbackRate.value = pitch;
        const panner = context.createStereoPanner();
        panner.pan.value = Math.max(-1, Math.min(1, pan));
        const volume = context.createGain();
        volume.gain.value = gain * this.effectsVolume;
        source.connect(panner).connect(volume).connect(context.destination);
        this.effects.add(source);
        source.onended = () => this.effects.delete(source);
        source.start();
      });
    },
    stopAllEffects() {
      for (const source of this.effects) source.stop();
      this.effects.clear();
    },
  };

  // The browser's Back: while the game has a screen or menu open (the options, the help, the
  // play menu) an entry of ours lies on top of the page's history, pushed when the player opened
  // it, and Back takes it away and closes what is open, as the phone's back key does. Otherwise
  // Back is the page's own and leaves it, as it does in other games in a browser.
  const back = {
    pushed: false,    // our entry is on top
    leaving: false,   // our own history.back() is under way: its popstate is not the player's
    // Brings the history in line with the game: an entry while something is open, none else.
    sync() {
      if (!window.Module || !Module._klondike_back_closes) return;
      const open = Module._klondike_back_closes() !== 0;
      if (open && !this.pushed) {
        history.pushState({ klondike: 'open' }, '');
        this.pushed = true;
      } else if (!open && this.pushed && !this.leaving) {
        this.pushed = false;
        this.leaving = true;
        history.back();
      }
    },
    popped() {
      if (this.leaving) {
        this.leaving = false;
        this.sync();  // something opened again while it went
        return;
      }
      if (this.pushed) {
        this.pushed = false;
        Module._klondike_back(1);
        Module._klondike_back(0);
        this.sync();
      }
    },
  };
  // A reload with our entry on top: nothing is open yet, so it goes.
  if (history.state && history.state.klondike === 'open') {
    back.leaving = true;
    history.back();
  }

  const page = {
    frameSize,
    measureText,
    drawText,
    runtimeMs: null,  // when the WebAssembly module was ready and the game about to start
    firstFrameMs: null,
    frames: [],  // with ?frames: [began, update ms, draw ms] of each frame that did something
    laterPack,
    firstFrame() {
      page.firstFrameMs = performance.now();
      loading.done();
      ready();
      laterPack.start();
      registerServiceWorker();
    },
    noWebgl,
    // The game opened or closed a screen or menu by itself (a transition, a timer).
    backChanged() { back.sync(); },
  };

  // After the first frame, so that it competes with nothing the game needs to start.
  function registerServiceWorker() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.log(`service worker: ${error.message || error}`);
    });
  }

  // Touches: pointer events (touch, pen or mouse) in canvas pixels; one finger at a time, as
  // the game expects: while one is down, any other is ignored.
  let finger = null;
  function canvasPixel(event) {
    const rect = canvas.getBoundingClientRect();
    return [(event.clientX - rect.left) * canvas.width / rect.width,
            (event.clientY - rect.top) * canvas.height / rect.height];
  }
  function sendTouch(phase, event) {
    const [x, y] = canvasPixel(event);
    Module._klondike_touch(phase, x, y);
  }
  function listenForInput() {
    canvas.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      audio.unlock();
      if (finger !== null || !event.isPrimary) return;
      finger = event.pointerId;
      canvas.setPointerCapture(event.pointerId);
      sendTouch(0, event);
    });
    canvas.addEventListener('pointermove', (event) => {
      if (event.pointerId === finger) sendTouch(1, event);
    });
    canvas.addEventListener('pointerup', (event) => {
      // A touch is the user's only at its end: the sound may start there, not at its start, and
      // so may an entry in the history that the browser keeps.
      audio.unlock();
      if (event.pointerId !== finger) return;
      finger = null;
      sendTouch(2, event);
      back.sync();
    });
    // The mouse wheel (or a touchpad's two fingers) scrolls what scrolls, the help page.
    canvas.addEventListener('wheel', (event) => {
      event.preventDefault();
      const rect = canvas.getBoundingClientRect();
      const step = event.deltaMode === 1 ? 16 : event.deltaMode === 2 ? rect.height : 1;  // CSS px
      const [x, y] = canvasPixel(event);
      Module._klondike_wheel(x, y, event.deltaY * step * canvas.height / rect.height);
    }, { passive: false });
    canvas.addEventListener('pointercancel', (event) => {
      if (event.pointerId !== finger) return;
      finger = null;
      sendTouch(3, event);
    });
    // The back key: Escape, and the browser's Back while something is open (see back above).
    // The window's keyboard shortcuts (Ctrl+Z, Ctrl+N, Ctrl+R, H, F1, Ctrl+,) press the bar's
    // buttons here too: named as the game names them, Shift ignored and none with Alt or the
    // logo key held; a shortcut is kept from the browser (Ctrl+R does not reload), held down too.
    window.addEventListener('keydown', (event) => {
      audio.unlock();
      if (event.key === 'Escape') {
        if (!event.repeat) {
          event.preventDefault();
          Module._klondike_back(1);
        }
        return;
      }
      if (event.altKey || event.metaKey) return;
      const keys = (event.ctrlKey ? 'Ctrl+' : '') + event.key;
      if (Module.ccall('klondike_key', 'number', ['string', 'number'], [keys, event.repeat ? 1 : 0])) {
        event.preventDefault();
        back.sync();  // a screen the key opened: its entry, pushed while the key is the user's
      }
    });
    window.addEventListener('keyup', (event) => {
      if (event.key === 'Escape') {
        event.preventDefault();
        Module._klondike_back(0);
        back.sync();
      }
    });
    window.addEventListener('popstate', () => back.popped());
    // Hidden: the game goes to the background (the clock stops, the store is written).
    document.addEventListener('visibilitychange', () => {
      Module._klondike_visible(document.visibilityState === 'visible' ? 1 : 0);
    });
    window.addEventListener('pagehide', () => Module._klondike_visible(0));
    // A rotation, the URL bar coming and going, a resized window: the game lays itself out for
    // the new shape.
    const resized = () => {
      if (fitCanvas()) Module._klondike_resize(canvas.width, canvas.height);
    };
    window.addEventListener('resize', resized);
    window.addEventListener('orientationchange', resized);
  }

  // One tab plays: the game starts only while this page holds the store's lock. Another tab
  // says that the game is open elsewhere and starts once that one has closed, so that no tab
  // writes over records with a copy it loaded before another one played.
  const kLock = 'klondike/store';
  function playAlone() {
    if (!navigator.locks) return;  // no Web Locks: the page plays as it always did
    (Module.addRunDependency || window.addRunDependency)(kLock);
    navigator.locks.request(kLock, { ifAvailable: true }, (lock) => {
      if (lock) return holdUntilClosed(lock);
      const note = document.createElement('div');
      note.id = 'elsewhere';
      note.textContent = 'Klondike is open in another tab. Close it to play here.';
      note.style.cssText = 'position:fixed;inset:0;display:flex;align-items:center;' +
        'justify-content:center;padding:2em;color:#fff;font:20px sans-serif;text-align:center';
      document.body.appendChild(note);
      console.log('klondike: the game is open in another tab; this one waits for it to close');
      return navigator.locks.request(kLock, (held) => {
        note.remove();
        return holdUntilClosed(held);
      });
    });
  }
  // Lets the game start and keeps the lock for the page's life.
  function holdUntilClosed() {
    (Module.removeRunDependency || window.removeRunDependency)(kLock);
    return new Promise(() => {});
  }

  window.Module = {
    canvas,
    klondikePage: page,
    klondikeAudio: audio,
    print: (line) => console.log(line),
    printErr: (line) => console.log(line),
    preRun: [playAlone],
    onRuntimeInitialized() {
      page.runtimeMs = performance.now();
      listenForInput();
    },
    // The pack's download, as the file packager reports it: "Downloading data... (3/10)".
    setStatus(text) {
      const got = /\((\d+)\/(\d+)\)/.exec(text || '');
      if (got && Number(got[2]) > 0) {
        loading.progress(Math.min(100, Math.floor(100 * Number(got[1]) / Number(got[2]))));
      }
    },
  };

  // The game, where the browser can draw it.
  const webgl = makeWebgl();
  if (webgl) {
    Module.preinitializedWebGLContext = webgl;
    const code = document.createElement('script');
    code.src = 'klondike.js';
    code.async = true;
    document.body.appendChild(code);
  } else {
    noWebgl();
  }

  // For scripts and tests: the desktop script mode's lines, one at a time.
  window.klondike = {
    ready: readyPromise,
    started,
    page,
    script(line) {
      const out = Module.ccall('klondike_script', 'string', ['string'], [line]);
      return out;
    },
    dump() { return JSON.parse(window.klondike.script('dump')); },
    // The page point (CSS pixels) of a design point.
    pagePoint(x, y) {
      const [px, py] = JSON.parse(Module.ccall('klondike_pixel_of', 'string', ['number', 'number'], [x, y]));
      const rect = canvas.getBoundingClientRect();
      return [rect.left + px * rect.width / canvas.width, rect.top + py * rect.height / canvas.height];
    },
  };
})();
