// The exported game in Debian's headless Chromium, driven through the page's test hook and its
// keys, against a static server on 127.0.0.1 that the test starts and stops.
// Usage: node browser_test.mjs TOOL SOURCE_DIR [--bench]
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, writeFileSync, cpSync, mkdirSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, extname, normalize } from 'node:path';
import { createRequire } from 'node:module';

const [tool, source] = process.argv.slice(2);
const bench = process.argv.includes('--bench');
const require = createRequire(join(source, 'package.json'));
const puppeteer = require('puppeteer-core');

const game = join(source, 'games', 'zarvenia');
const walkthrough = readFileSync(join(source, 'tests', 'play', 'zarvenia_walkthrough.txt'), 'utf8');
const work = mkdtempSync(join(tmpdir(), 'zv-web-'));
const site = join(work, 'site');
let server, base, browser;
const requests = [];

// A game whose start works and whose first key runs into an unknown command.
function makeFailingGame(folder, line = 'GIBTESNICHT 1') {
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, 'autoexec.skr'), 'BEGIN\r\nMSG "Hallo"\r\n' + line + '\r\nEND\r\n');
}

function exportGame(from, to) {
  execFileSync(tool, ['export-web', from, to], { stdio: 'pipe' });
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };

before(async () => {
  exportGame(game, join(site, 'spiel'));
  // The same export with one byte of its pack changed.
  cpSync(join(site, 'spiel'), join(site, 'kaputt'), { recursive: true });
  const pack = readFileSync(join(site, 'kaputt', 'spiel.pack'));
  pack[Math.floor(pack.length / 2)] ^= 0x40;
  writeFileSync(join(site, 'kaputt', 'spiel.pack'), pack);
  makeFailingGame(join(work, 'fehler'));
  exportGame(join(work, 'fehler'), join(site, 'fehler'));
  // An error whose text has an umlaut: FIGHTEND without a fight finds no temporary file.
  makeFailingGame(join(work, 'fehler2'), 'FIGHTEND');
  exportGame(join(work, 'fehler2'), join(site, 'fehler2'));

  server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = join(site, path.endsWith('/') ? path + 'index.html' : path);
    if (!file.startsWith(site) || !existsSync(file)) {
      res.writeHead(404);
      return res.end();
    }
    res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
    res.end(readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  base = `http://127.0.0.1:${server.address().port}`;
  browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--no-first-run', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--disable-default-apps', '--mute-audio'],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  rmSync(work, { recursive: true, force: true });
  for (const url of requests) assert.ok(url.startsWith(base + '/') || url.startsWith('data:') || url.startsWith('blob:'), url);
});

async function open(path, context) {
  const page = await (context || browser).newPage();
  page.on('request', (r) => requests.push(r.url()));
  await page.goto(base + path);
  return page;
}

function toolPlay(input, extra = []) {
  const r = spawnSync(tool, ['play', game, '--input', '-', ...extra], { input, encoding: 'utf8', maxBuffer: 1 << 26 });
  return { world: r.stdout ? JSON.parse(r.stdout) : null, status: r.status, stderr: r.stderr };
}

if (bench) {
  // Figures to compare with the desktop's (run by hand): node browser_test.mjs TOOL SOURCE --bench
  test('benchmark: page load to the first frame, and 600 frames in the village', async () => {
    const loads = [];
    for (let i = 0; i < 5; ++i) {
      const page = await open('/spiel/index.html?test');
      await page.evaluate(() => window.zarvenia.ready);
      loads.push(await page.evaluate(() => window.zarvenia.firstFrameMs()));
      if (i === 4) {
        await page.evaluate(() => window.zarvenia.play('type Alrik\nwait 1500\nkey Enter\nwait 100\nhold Right 500'));
        const frames = await page.evaluate(() => window.zarvenia.timeFrames(600));
        console.log(`village frame: mean ${frames.mean.toFixed(3)} ms, median ${frames.median.toFixed(3)} ms, max ${frames.max.toFixed(3)} ms`);
      }
      await page.close();
    }
    console.log(`page load to first frame: ${loads.map((t) => t.toFixed(0)).join(', ')} ms`);
  });
}

test('the walkthrough ends in the browser with the world zarvenia-tool play prints', async () => {
  for (const seed of [undefined, 7]) {
    const page = await open('/spiel/index.html?test');
    await page.evaluate(() => window.zarvenia.ready);
    const world = await page.evaluate((text, seed) => window.zarvenia.play(text, { seed }).catch((e) => e.message),
                                      walkthrough, seed);
    const tool = toolPlay(walkthrough, seed === undefined ? [] : ['--seed', String(seed)]);
    if (tool.status === 2) {
      // Another seed may lead elsewhere, where the walkthrough no longer fits: the browser
      // stops on the same line with the same words.
      assert.ok(tool.stderr.includes(world), `seed ${seed}: ${world} / ${tool.stderr}`);
    } else {
      assert.deepEqual(world, tool.world, `seed ${seed}`);
      assert.deepEqual(await page.evaluate(() => window.zarvenia.world()), tool.world);
    }
    await page.close();
  }
});

// The canvas's pixels and those of a PNG file, both as the page reads them: the PNG is decoded
// by the browser, losslessly.
async function differingPixels(page, pngFile) {
  const png = 'data:image/png;base64,' + readFileSync(pngFile).toString('base64');
  return page.evaluate(async (url) => {
    const image = new Image();
    image.src = url;
    await image.decode();
    const screen = document.getElementById('screen');
    const other = document.createElement('canvas');
    other.width = image.width;
    other.height = image.height;
    other.getContext('2d').drawImage(image, 0, 0);
    if (image.width !== screen.width || image.height !== screen.height) return -1;
    const a = screen.getContext('2d').getImageData(0, 0, screen.width, screen.height).data;
    const b = other.getContext('2d').getImageData(0, 0, image.width, image.height).data;
    let differing = 0;
    for (let i = 0; i < a.length; i += 4)
      if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++differing;
    return differing;
  }, png);
}

test('the canvas shows the frame play --shot writes, pixel for pixel', async () => {
  // The greeting over the village, the mayor's words half-way, and the walkthrough's end.
  const inputs = ['type Alrik\nwait 1500', walkthrough.split('\n').slice(0, 60).join('\n'), walkthrough];
  for (const input of inputs) {
    const page = await open('/spiel/index.html?test');
    await page.evaluate(() => window.zarvenia.ready);
    await page.evaluate((text) => window.zarvenia.play(text), input);
    const shot = join(work, 'shot.png');
    const r = spawnSync(tool, ['play', game, '--input', '-', '--shot', shot], { input, encoding: 'utf8', maxBuffer: 1 << 26 });
    assert.ok(r.status === 0 || r.status === 1, r.stderr);
    assert.equal(await differingPixels(page, shot), 0, input.slice(0, 60));
    await page.close();
  }
});

test('held arrow keys under realtime(true) walk the player', async () => {
  const page = await open('/spiel/index.html?test');
  await page.evaluate(() => window.zarvenia.ready);
  const before = await page.evaluate(() => window.zarvenia.play('type Alrik\nwait 1500\nkey Enter\nwait 100'));
  await page.evaluate(() => window.zarvenia.realtime(true));
  await page.keyboard.down('ArrowRight');
  await new Promise((r) => setTimeout(r, 900));
  await page.keyboard.up('ArrowRight');
  await new Promise((r) => setTimeout(r, 400));
  await page.evaluate(() => window.zarvenia.realtime(false));
  const now = await page.evaluate(() => window.zarvenia.world());
  assert.equal(now.PlayerY, before.PlayerY);
  assert.ok(now.PlayerX >= before.PlayerX + 2, `from ${before.PlayerX} to ${now.PlayerX}`);
  // With the clock still again the game stands.
  await new Promise((r) => setTimeout(r, 300));
  assert.equal((await page.evaluate(() => window.zarvenia.world())).Steps, now.Steps);
  await page.close();
});

test('a save survives a reload of the page', async () => {
  const context = await browser.createBrowserContext();
  const page = await open('/spiel/index.html?test', context);
  await page.evaluate(() => window.zarvenia.ready);
  const start = 'type Alrik\nwait 1500\nkey Enter\nwait 100\n';
  const saved = await page.evaluate((t) => window.zarvenia.play(t + 'hold Right 760\nwait 500\nkey Esc\nchoose 3\nchoose 1\nwait 100'), start);
  await page.reload();
  await page.evaluate(() => window.zarvenia.ready);
  const fresh = await page.evaluate((t) => window.zarvenia.play(t), start);
  assert.notEqual(fresh.PlayerX, saved.PlayerX);
  const loaded = await page.evaluate(() => window.zarvenia.play('key Esc\nchoose 4\nchoose 1\nwait 100'));
  for (const key of ['PlayerX', 'PlayerY', 'PlayerDirection', 'Party', 'Items', 'A', 'MapName'])
    assert.deepEqual(loaded[key], saved[key], key);
  await context.close();
});

test("a run's error shows its message", async () => {
  const cases = [['fehler', /^Fehler in autoexec\.skr, Zeile 3: Unbekannter Befehl!$/],
                 ['fehler2', /^Fehler in autoexec\.skr, Zeile 3: Fehler beim laden der Temporären Datei!$/]];
  for (const [name, message] of cases) {
    const page = await open('/' + name + '/index.html?test');
    await page.evaluate(() => window.zarvenia.ready);
    // A second of game time: the error is still on the screen, as the play window shows it.
    const world = await page.evaluate(() => window.zarvenia.play('key Enter\nwait 100', { steps: 100 }));
    const run = world.Runs.find((r) => r.Result === 'error');
    assert.ok(run, JSON.stringify(world.Runs));
    assert.match(run.Message, message);
    assert.equal(world.Screen.Notice, run.Message);
    assert.equal(await page.$eval('#message', (e) => e.textContent), run.Message);
    await page.close();
  }
});

test('a damaged pack shows one sentence instead of the game', async () => {
  const page = await open('/kaputt/index.html?test');
  const reason = await page.evaluate(() => window.zarvenia.ready.then(() => 'started', (e) => String(e)));
  assert.match(reason, /beschädigt/);
  const text = await page.$eval('#failure', (e) => (e.hidden ? '' : e.textContent));
  assert.equal(text, 'Das Spiel kann nicht starten, weil die Spieldaten (spiel.pack) beschädigt sind.');
  assert.equal(await page.$eval('#frame', (e) => e.hidden), true);
  await page.close();
});

test('without ?test the page opens on the start screen and has no hook', async () => {
  const page = await open('/spiel/index.html');
  await page.waitForSelector('#start:not([hidden])');
  assert.equal(await page.$eval('#start', (e) => e.textContent), 'Klicken oder Taste drücken zum Starten');
  assert.equal(await page.evaluate(() => typeof window.zarvenia), 'undefined');
  assert.deepEqual(await page.$eval('#screen', (c) => [c.width, c.height]), [640, 480]);
  await page.close();
});

// What the player sees of the frame (a screenshot, at one page pixel a canvas pixel): how many
// pixels differ from the canvas beneath, and how many outside the start sentence's box are not
// black, the start screen's own colour.
async function seenFrame(page) {
  const shot = 'data:image/png;base64,' + await (await page.$('#frame')).screenshot({ encoding: 'base64' });
  return page.evaluate(async (url) => {
    const image = new Image();
    image.src = url;
    await image.decode();
    const screen = document.getElementById('screen');
    if (image.width !== screen.width || image.height !== screen.height) return { size: [image.width, image.height] };
    const seen = document.createElement('canvas');
    seen.width = image.width;
    seen.height = image.height;
    seen.getContext('2d').drawImage(image, 0, 0);
    const a = seen.getContext('2d').getImageData(0, 0, image.width, image.height).data;
    const b = screen.getContext('2d').getImageData(0, 0, image.width, image.height).data;
    const frame = document.getElementById('frame').getBoundingClientRect();
    const range = document.createRange();
    range.selectNodeContents(document.getElementById('start'));
    const box = range.getBoundingClientRect();
    const inBox = (x, y) => x >= box.left - frame.left - 2 && x < box.right - frame.left + 2 &&
                            y >= box.top - frame.top - 2 && y < box.bottom - frame.top + 2;
    let differing = 0, litOutsideSentence = 0;
    for (let i = 0, p = 0; i < a.length; i += 4, ++p) {
      if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++differing;
      if ((a[i] || a[i + 1] || a[i + 2]) && !inBox(p % image.width, Math.floor(p / image.width))) ++litOutsideSentence;
    }
    return { differing, litOutsideSentence };
  }, shot);
}

test('the start screen hides the start menu until the first key, which shows the menu alone', async () => {
  const page = await open('/spiel/index.html');
  await page.setViewport({ width: 800, height: 600 });
  await page.waitForSelector('#start:not([hidden])');
  const before = await seenFrame(page);
  assert.equal(before.litOutsideSentence, 0, 'nothing of the menu shows around the sentence');
  assert.ok(before.differing > 0, 'the start screen is seen, not the canvas');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#start[hidden]');
  const after = await seenFrame(page);
  assert.equal(after.differing, 0, 'the menu as the engine drew it, with nothing over it');
  assert.ok(after.litOutsideSentence > 0, 'the menu shows');
  await page.close();
});
