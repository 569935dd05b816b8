// The page around the web engine: loading, the start screen, the loop, keys, scaling, sound,
// the saves in the browser's storage, and (with "?test") the hook that browser tests drive.
(function () {
  'use strict';
  const testing = new URLSearchParams(location.search).has('test');
  const canvas = document.getElementById('screen');
  const frame = document.getElementById('frame');
  const start = document.getElementById('start');
  const failure = document.getElementById('failure');
  const message = document.getElementById('message');
  const controls = document.getElementById('controls');
  const context = canvas.getContext('2d');

  let engine = null;      // the emscripten module
  let gameName = '';
  let savePath = '';
  let seed = 0;
  let running = false;    // the real clock and keys drive the game
  let lastTime = null;
  let audio = null;       // the AudioContext, made on the first gesture
  let music = null;       // the looping source of the music
  const sounds = new Map();  // path -> AudioBuffer promise
  let syncing = Promise.resolve();
  let sinceSavesCheck = 0;
  let firstFrameMs = null;

  class StartFailure extends Error {}

  // One sentence in place of the game, never a blank page.
  function fail(reason) {
    running = false;
    frame.hidden = true;
    controls.hidden = true;
    start.hidden = true;
    failure.hidden = false;
    failure.textContent = 'Das Spiel kann nicht starten, weil ' + reason + '.';
  }

  function say(line) {
    message.textContent = line;
  }

  // ----- scaling -------------------------------------------------------------------------
  function fit() {
    const room = document.fullscreenElement ? 0 : 80;
    const k = Math.max(1, Math.floor(Math.min(innerWidth / canvas.width, (innerHeight - room) / canvas.height)));
    canvas.style.width = canvas.width * k + 'px';
    canvas.style.height = canvas.height * k + 'px';
  }
  addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  document.getElementById('fullscreen').addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else (frame.requestFullscreen ? frame.requestFullscreen() : Promise.reject()).catch(() => {});
    canvas.focus();
  });
  fit();

  // ----- drawing -------------------------------------------------------------------------
  function paint() {
    const w = engine._zv_width(), h = engine._zv_height();
    const ptr = engine._zv_pixels();
    const pixels = new Uint8ClampedArray(engine.HEAPU8.buffer, ptr, w * h * 4);
    context.putImageData(new ImageData(new Uint8ClampedArray(pixels), w, h), 0, 0);
  }

  function loop(time) {
    if (running) {
      const elapsed = lastTime === null ? 0 : time - lastTime;
      lastTime = time;
      engine._zv_frame(elapsed);
      paint();
      sinceSavesCheck += elapsed;
      if (sinceSavesCheck >= 250) {
        sinceSavesCheck = 0;
        storeSavesIfChanged();
      }
      if (engine._zv_quit()) {
        running = false;
        say('Das Spiel ist beendet. Neu laden, um es wieder zu spielen.');
      }
    }
    requestAnimationFrame(loop);
  }

  // ----- keys ----------------------------------------------------------------------------
  const gameKeys = new Set(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Space', 'Enter',
                            'NumpadEnter', 'Escape', 'Backspace']);
  function key(e, down) {
    if (!running || !engine) return;
    if (e.target && e.target.tagName === 'SELECT') return;
    if (gameKeys.has(e.code) || (down && e.key && e.key.length === 1)) e.preventDefault();
    engine.ccall('zv_key', null, ['string', 'string', 'number', 'number'],
                 [e.code || '', e.key && e.key.length === 1 ? e.key : '', down ? 1 : 0, e.repeat ? 1 : 0]);
  }
  addEventListener('keydown', (e) => key(e, true));
  addEventListener('keyup', (e) => key(e, false));
  // Keys held when the page loses the keyboard would never come up.
  const releaseAll = () => { if (engine) engine._zv_release_all(); };
  addEventListener('blur', releaseAll);
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      releaseAll();
      storeSavesIfChanged();
    }
  });

  // ----- sound ---------------------------------------------------------------------------
  function decoded(path) {
    if (!sounds.has(path)) {
      let bytes = engine.FS.readFile(path);
      // MIDI music was rendered to audio beside it when the game was exported.
      if (bytes.length >= 4 && bytes[0] === 0x4D && bytes[1] === 0x54 && bytes[2] === 0x68 && bytes[3] === 0x64)
        bytes = engine.FS.readFile(path + '.ogg');
      sounds.set(path, audio.decodeAudioData(bytes.slice().buffer));
    }
    return sounds.get(path);
  }

  function playSound(path, isMusic) {
    if (isMusic && music) {
      music.stop();
      music = null;
    }
    if (!audio || !path) return;
    let request;
    try {
      request = decoded(path);
    } catch (e) {
      console.log('Kein Ton: ' + path);
      return;
    }
    request.then((buffer) => {
      const source = audio.createBufferSource();
      source.buffer = buffer;
      source.connect(audio.destination);
      if (isMusic) {
        if (music) music.stop();
        source.loop = true;
        music = source;
      }
      source.start();
    }, () => console.log('Kein Ton: ' + path));
  }

  // ----- saves ---------------------------------------------------------------------------
  function sync(populate) {
    syncing = syncing.then(() => new Promise((resolve) => {
      engine.FS.syncfs(populate, (error) => {
        if (error) say('Die Spielstände konnten im Browser nicht gespeichert werden.');
        resolve();
      });
    }));
    return syncing;
  }

  function storeSavesIfChanged() {
    if (engine && engine._zv_saves_changed()) return sync(false);
    return syncing;
  }

  function slot() {
    return Number(document.getElementById('slot').value);
  }

  document.getElementById('download').addEventListener('click', () => {
    const ptr = engine.ccall('zv_slot_export', 'number', ['number'], [slot()]);
    const size = engine._zv_result_size();
    if (!size) return say('Spielstand ' + slot() + ' ist leer.');
    const blob = new Blob([engine.HEAPU8.slice(ptr, ptr + size)], { type: 'application/octet-stream' });
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = gameName + '-spielstand' + slot() + '.zvsave';
    a.click();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  });
  const uploadFile = document.getElementById('uploadFile');
  document.getElementById('upload').addEventListener('click', () => uploadFile.click());
  uploadFile.addEventListener('change', async () => {
    const file = uploadFile.files[0];
    uploadFile.value = '';
    if (!file) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    const ptr = engine._malloc(bytes.length);
    engine.HEAPU8.set(bytes, ptr);
    const error = engine.ccall('zv_slot_import', 'string', ['number', 'number', 'number'], [ptr, bytes.length, slot()]);
    engine._free(ptr);
    if (error) return say(error);
    storeSavesIfChanged();
    say('Spielstand ' + slot() + ' ist aus der Datei übernommen: im Spielmenü unter „Laden“.');
  });

  // ----- starting ------------------------------------------------------------------------
  async function fetchBytes(name) {
    let response;
    try {
      response = await fetch(name);
    } catch (e) {
      throw new StartFailure(name + ' nicht geladen werden konnte (die Seite muss über einen Webserver geöffnet werden)');
    }
    if (!response.ok) throw new StartFailure(name + ' nicht geladen werden konnte');
    return new Uint8Array(await response.arrayBuffer());
  }

  async function boot() {
    if (typeof WebAssembly !== 'object') throw new StartFailure('dieser Browser kein WebAssembly ausführen kann');
    if (location.protocol === 'file:')
      throw new StartFailure('die Seite über einen Webserver geöffnet werden muss, nicht als Datei (siehe LIESMICH.txt)');
    if (typeof ZarveniaEngine !== 'function') throw new StartFailure('die Spiel-Engine (zarvenia.js) fehlt');
    const [module, pack, font] = await Promise.all([
      ZarveniaEngine({
        print: (line) => console.log(line),
        printErr: (line) => console.log(line),
        zvSound: (path, isMusic) => playSound(path, isMusic),
        zvDebug: (line) => { console.log(line); if (line.startsWith('Fehler')) say(line); },
      }).catch(() => { throw new StartFailure('die Spiel-Engine (zarvenia.wasm) nicht geladen werden konnte'); }),
      fetchBytes('spiel.pack'),
      fetchBytes('DejaVuSans.ttf'),
    ]);
    engine = module;
    engine.FS.mkdir('/fonts');
    engine.FS.writeFile('/fonts/DejaVuSans.ttf', font);
    const ptr = engine._malloc(pack.length);
    engine.HEAPU8.set(pack, ptr);
    const opened = engine.ccall('zv_open_pack', 'string', ['number', 'number'], [ptr, pack.length]);
    engine._free(ptr);
    if (opened.startsWith('!')) throw new StartFailure('die Spieldaten (spiel.pack) beschädigt sind');
    gameName = opened;
    // Each game keeps its saves in a store of its own.
    savePath = '/spielstaende-' + (gameName.replace(/[^A-Za-z0-9_-]/g, '_') || 'spiel');
    engine.FS.mkdir(savePath);
    engine.FS.mount(engine.IDBFS, {}, savePath);
    await sync(true);
    // Players begin on the start menu, as in zarvenia-player; the test hook plays as
    // zarvenia-tool play does, from "autoexec.skr" at once.
    const error = engine.ccall('zv_start', 'string', ['string', 'number', 'number'], [savePath, seed, testing ? 0 : 1]);
    if (error) throw new StartFailure('das Spiel nicht beginnen kann: ' + error);
    paint();
    firstFrameMs = performance.now();
    requestAnimationFrame(loop);
  }

  function begin() {
    if (running) return;
    start.hidden = true;
    // Browsers let a page make sound only after the player's first gesture.
    try {
      audio = audio || new (window.AudioContext || window.webkitAudioContext)();
      audio.resume();
    } catch (e) {
      audio = null;
    }
    lastTime = null;
    running = true;
    canvas.focus();
  }

  const ready = boot().then(() => {
    if (testing) return;
    start.hidden = false;
    const once = (e) => {
      // The key that starts the game is not also a key of the game.
      if (e.type === 'keydown') {
        e.preventDefault();
        e.stopImmediatePropagation();
      }
      removeEventListener('keydown', once, true);
      start.removeEventListener('click', once);
      begin();
    };
    addEventListener('keydown', once, true);
    start.addEventListener('click', once);
  }, (e) => {
    fail(e instanceof StartFailure ? e.message : 'die Spiel-Engine nicht startet (' + e + ')');
    throw e instanceof StartFailure ? e.message : String(e);
  });

  // ----- the test hook -------------------------------------------------------------------
  if (testing) {
    const world = () => JSON.parse(engine.ccall('zv_world', 'string', [], []));
    window.zarvenia = {
      ready,
      // Plays an input script from where the game stands; resolves to the world afterwards.
      play: async (text, options = {}) => {
        await ready;
        // Another seed starts the game afresh with it: the random source is seeded at the start.
        if (options.seed !== undefined && options.seed !== seed) {
          seed = options.seed;
          const error = engine.ccall('zv_start', 'string', ['string', 'number', 'number'], [savePath, seed, 0]);
          if (error) throw new Error(error);
        }
        const steps = options.steps === undefined ? 0 : options.steps;
        const result = JSON.parse(engine.ccall('zv_play', 'string', ['string', 'number', 'number'],
                                               [text, steps, options.untilIdle ? 1 : 0]));
        paint();
        await storeSavesIfChanged();
        if (result.error) throw new Error(result.error);
        return result;
      },
      world: () => world(),
      // Benchmarks (not part of the tests): the milliseconds from the page's start to its first
      // frame, and frames of the real loop (steps and drawing, then the canvas) timed in turn.
      firstFrameMs: () => firstFrameMs,
      timeFrames: (frames) => {
        const times = [];
        for (let i = 0; i < frames; ++i) {
          const t0 = performance.now();
          engine._zv_frame(1000 / 60);
          paint();
          times.push(performance.now() - t0);
        }
        times.sort((a, b) => a - b);
        return { mean: times.reduce((a, b) => a + b, 0) / frames, median: times[frames >> 1], max: times[frames - 1] };
      },
      // The real clock and keys drive the game, or stop again.
      realtime: (on) => {
        if (on) begin();
        else {
          running = false;
          releaseAll();
        }
      },
    };
  }
})();
