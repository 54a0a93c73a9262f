// Plays the web build in headless Chromium with touch emulation, as a phone would, and
// prints the figures of the page. Usage: node play.mjs BUILD_DIR (scripts/test-web runs it).
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';

const root = path.resolve(process.argv[2] || 'build/web');
const require = createRequire(path.join(process.env.SKYSTACK_WEB_NODE_MODULES, 'x.js'));
const puppeteer = require('puppeteer-core');
const chromium = process.env.SKYSTACK_CHROMIUM || 'chromium';

const WIDTH = 540;
const HEIGHT = 960;
// Places on the 540 x 960 menus, clear of their labels: the Meadow card, its play circle and
// level 1's card.
const WORLD_CARD = { x: 120, y: 400 };
const WORLD_PLAY = { x: 404, y: 421 };
const LEVEL_ONE = { x: 105, y: 450 };
// The title's sky below the name, where the world menu has a white card.
const TITLE_SKY = { x: 270, y: 560 };
// Hues of the four blocks (#FF5A5F, #3A86FF, #FFBE0B, #2EC4B6), degrees.
const BLOCK_HUES = [358, 217, 44, 175];

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function serve(folder) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(folder, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(folder + path.sep)) { response.writeHead(403).end(); return; }
    fs.readFile(file, (error, body) => {
      if (error) { response.writeHead(404).end(); return; }
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      response.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function findChromium() {
  if (chromium.includes('/')) return chromium;
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, chromium);
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error(`no ${chromium} on PATH; set SKYSTACK_CHROMIUM`);
}

const results = [];
function check(name, ok, detail = '') {
  results.push(ok);
  console.log(`${ok ? 'ok' : 'FAILED'}: ${name}${detail ? ' (' + detail + ')' : ''}`);
}

/// A page of the game with its console gathered; `errors` holds console errors and page errors.
async function openGame(browser, base, query = '', viewport = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, isMobile: true,
                           hasTouch: true, ...viewport });
  const game = { page, lines: [], errors: [] };
  page.on('console', (message) => {
    game.lines.push(message.text());
    if (message.type() === 'error') game.errors.push(message.text());
  });
  page.on('pageerror', (error) => game.errors.push(String(error)));
  page.on('requestfailed', (request) => game.errors.push('request failed: ' + request.url()));
  await page.evaluateOnNewDocument(() => {
    window.skystackStart = performance.now();
    window.skystackFrames = 0;
    const count = () => { window.skystackFrames += 1; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  });
  await page.goto(base + '/index.html' + query);
  await page.waitForFunction(() => window.skystackFirstFrame !== undefined, { timeout: 30000 });
  return game;
}

/// Waits for a console line matching `pattern` from line `from` on.
async function waitForLine(game, from, pattern, timeoutMs) {
  const start = Date.now();
  while (Date.now() - start < timeoutMs) {
    if (game.lines.slice(from).some((line) => pattern.test(line))) return true;
    await sleep(50);
  }
  return false;
}

const shots = process.env.SKYSTACK_WEB_SHOTS || path.join(os.tmpdir(), 'skystack-web-shots');
fs.mkdirSync(shots, { recursive: true });

/// The screenshot's pixels, decoded by the page itself; also kept as shots/<name>.png.
async function pixels(page, name) {
  const png = await page.screenshot({ encoding: 'base64' });
  fs.writeFileSync(path.join(shots, name + '.png'), Buffer.from(png, 'base64'));
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return { width: image.width, data: Array.from(context.getImageData(0, 0, image.width, image.height).data) };
  }, png);
}

function colourAt(shot, { x, y }) {
  const i = 4 * (y * shot.width + x);
  return [shot.data[i], shot.data[i + 1], shot.data[i + 2]];
}

function near(rgb, hex, tolerance = 24) {
  const target = [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
  return rgb.every((v, i) => Math.abs(v - target[i]) <= tolerance);
}

/// Pixels below `fromY` in the hue of a block (red, blue, yellow or teal), saturated, as the
/// vignette and shading leave them; the sky, the character and the clouds are not.
function countBlockPixels(shot, fromY) {
  let count = 0;
  for (let i = 4 * fromY * shot.width; i < shot.data.length; i += 4) {
    const [r, g, b] = [shot.data[i] / 255, shot.data[i + 1] / 255, shot.data[i + 2] / 255];
    const max = Math.max(r, g, b);
    const min = Math.min(r, g, b);
    if (max < 0.35 || (max - min) / max < 0.55) continue;
    let hue = max === r ? (g - b) / (max - min) : max === g ? 2 + (b - r) / (max - min) : 4 + (r - g) / (max - min);
    hue = (hue * 60 + 360) % 360;
    if (BLOCK_HUES.some((h) => Math.min(Math.abs(hue - h), 360 - Math.abs(hue - h)) < 12)) count += 1;
  }
  return count;
}

async function tap(page, point, times = 1, gapMs = 250) {
  for (let i = 0; i < times; ++i) {
    await page.touchscreen.tap(point.x, point.y);
    await sleep(gapMs);
  }
}

async function framesPerSecond(page, seconds) {
  const before = await page.evaluate(() => [window.skystackFrames, performance.now()]);
  await sleep(seconds * 1000);
  const after = await page.evaluate(() => [window.skystackFrames, performance.now()]);
  return (after[0] - before[0]) / ((after[1] - before[1]) / 1000);
}

function gzipSize(file) {
  return zlib.gzipSync(fs.readFileSync(path.join(root, file)), { level: 9 }).length;
}

const server = await serve(root);
const base = `http://127.0.0.1:${server.address().port}`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skystack-chromium-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
              '--disable-background-networking', '--disable-component-update', '--disable-sync',
              // Software WebGL, which headless machines have, is opt-in from Chromium 137 on.
              '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true,
                                         userDataDir: profile, args });
try {
  // The menus, a level started by touch, blocks dropped by taps.
  const game = await openGame(browser, base);
  const firstFrame = await game.page.evaluate(() => window.skystackFirstFrame - window.skystackStart);
  await sleep(1500);
  const title = await pixels(game.page, 'title');
  check('the page opens on the title', near(colourAt(title, TITLE_SKY), '#9EE4FF', 24),
        colourAt(title, TITLE_SKY).join(','));
  await tap(game.page, { x: WIDTH / 2, y: HEIGHT / 2 });
  // The shutter closes, the game loads behind it, the wheel opens: the world card shows.
  let menu = await pixels(game.page, 'worlds');
  for (let waited = 0; waited < 15000 && !near(colourAt(menu, WORLD_CARD), '#FFFFFF', 16); waited += 500) {
    await sleep(500);
    menu = await pixels(game.page, 'worlds');
  }
  await sleep(500);  // the menu's buttons take presses once laid out
  menu = await pixels(game.page, 'worlds');
  check('the world card is white', near(colourAt(menu, WORLD_CARD), '#FFFFFF', 16),
        colourAt(menu, WORLD_CARD).join(','));
  check('the world card has its blue play button', near(colourAt(menu, WORLD_PLAY), '#3A86FF', 40),
        colourAt(menu, WORLD_PLAY).join(','));
  await tap(game.page, WORLD_CARD);
  await sleep(800);
  const levels = await pixels(game.page, 'levels');
  check('a tap on the world card opens its level cards', near(colourAt(levels, LEVEL_ONE), '#FFFFFF', 16),
        colourAt(levels, LEVEL_ONE).join(','));
  const started = game.lines.length;
  await tap(game.page, LEVEL_ONE);
  check('a tap on a level card starts the level',
        await waitForLine(game, started, /^INFO: highscore : /, 5000));
  await sleep(500);
  const before = countBlockPixels(await pixels(game.page, 'play-start'), 150);
  await tap(game.page, { x: WIDTH / 2, y: 700 }, 6, 220);
  const after = countBlockPixels(await pixels(game.page, 'play-dropped'), 150);
  check('taps drop blocks', after > before + 500, `${before} -> ${after} block pixels`);
  const fps = await framesPerSecond(game.page, 3);
  check('no console errors while playing', game.errors.length === 0, game.errors.slice(0, 3).join(' | '));
  await game.page.close();

  // A win by the built-in player survives a reload. The page runs on real frame times, so on
  // a machine too busy for smooth frames the built-in player may lose: it gets three tries.
  let winner = null;
  let won = false;
  for (let attempt = 0; attempt < 3 && !won; ++attempt) {
    if (winner) await winner.page.close();
    winner = await openGame(browser, base, '?level=Meadow_1&autoplay&mute');
    const outcome = await winner.page.waitForFunction(() => {
      try { return FS.readFile('/skystack/preferences.json', { encoding: 'utf8' }).includes('levels_completed__Meadow_1'); }
      catch (e) { return false; }
    }, { timeout: 45000 }).then(() => 'won', () => 'lost');
    won = outcome === 'won';
  }
  check('the built-in player wins Meadow_1', won);
  await sleep(1500);  // IndexedDB is written after the save
  await winner.page.goto(base + '/index.html');  // the menus, nobody playing
  await winner.page.waitForFunction(() => window.skystackFirstFrame !== undefined, { timeout: 30000 });
  const kept = await winner.page.evaluate(() => {
    try { return FS.readFile('/skystack/preferences.json', { encoding: 'utf8' }); } catch (e) { return ''; }
  });
  check('a reload keeps the win', /"levels_completed__Meadow_1":\s*1/.test(kept), kept.replace(/\s+/g, ' ').slice(0, 80));
  check('no console errors in the won run', winner.errors.length === 0, winner.errors.slice(0, 3).join(' | '));
  await winner.page.close();

  // The page's figures: first frame at a pixel ratio of 2, frame rate in play at 540 x 960.
  const sharp = await openGame(browser, base, '?level=Meadow_2&mute', { deviceScaleFactor: 3 });
  const sharpFirstFrame = await sharp.page.evaluate(() => window.skystackFirstFrame - window.skystackStart);
  const backing = await sharp.page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  check('the pixel ratio is capped at 2', backing[0] === 2 * WIDTH && backing[1] === 2 * HEIGHT, backing.join('x'));
  await sharp.page.close();

  console.log(`web wasm_kb: ${(fs.statSync(path.join(root, 'index.wasm')).size / 1024).toFixed(0)}` +
              ` wasm_gzip_kb: ${(gzipSize('index.wasm') / 1024).toFixed(0)}` +
              ` data_gzip_kb: ${(gzipSize('index.data') / 1024).toFixed(0)}` +
              ` first_frame_s: ${(firstFrame / 1000).toFixed(2)}` +
              ` first_frame_ratio2_s: ${(sharpFirstFrame / 1000).toFixed(2)}` +
              ` fps_540x960: ${fps.toFixed(1)}`);
  // Without WebGL the page says so instead of starting.
  const plain = await puppeteer.launch({ executablePath: findChromium(), headless: true,
                                         userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'skystack-chromium-')),
                                         args: [...args, '--disable-3d-apis'] });
  try {
    const page = await plain.newPage();
    await page.goto(base + '/index.html');
    const said = await page.waitForFunction(
      () => /needs WebGL/.test(document.getElementById('message').textContent), { timeout: 15000 })
      .then(() => true, () => false);
    check('without WebGL the page says the game needs it', said);
  } finally {
    await plain.close();
  }
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
const failed = results.filter((ok) => !ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
