// The browser test (scripts/web --check): serves build/web/site on 127.0.0.1, opens it in
// headless Chromium as a phone (390x844 CSS pixels at a device-pixel ratio of 2, touch), and
// checks that the page loads into the game at the full pixel density, that it draws a picture,
// that a touch drag steers the runner both ways and a second finger only once the first has
// lifted, that the first touch starts the sound, that hiding the page pauses and saves it, that
// money earned is still there after a reload, that a turn to landscape letterboxes the view,
// that a mouse steers on a computer, that the console shows no error, and that a browser
// without WebGL 2 gets the page's message. Prints the page's download size, load time and
// frame times, one line per check and a closing count; exits 1 when any check fails.
//   node web/check.mjs [--site DIR] [--shots DIR] [--chromium PATH]
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';
import { decodePng, colourVariety } from './png.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const options = {
  site: path.join(here, '..', 'build', 'web', 'site'),
  shots: path.join(here, '..', 'build', 'web', 'shots'),
  chromium: process.env.CHROMIUM || '',
};
for (let i = 2; i < process.argv.length; i += 2) {
  const name = process.argv[i].replace(/^--/, '');
  if (!(name in options) || process.argv[i + 1] === undefined) {
    console.error(`check: unknown option ${process.argv[i]}; use --site, --shots or --chromium`);
    process.exit(2);
  }
  options[name] = process.argv[i + 1];
}

const PAGE_FILES = ['index.html', 'game.js', 'game.wasm', 'game.data'];
const VIEWPORT = { width: 390, height: 844 };
const LOAD_TIMEOUT_MS = 120000;
const MIN_COLOURS = 64;           // a drawn scene has gradients, text and models
const MAX_COMMONEST_SHARE = 0.9;  // no colour covers nearly the whole page
const MIN_STEER = 0.3;            // world units a drag moves the runner at least
const MONEY_TIMEOUT_MS = 90000;
// WebGL 2 on the CPU (no GPU here), and none of the browser's own network traffic.
const BROWSER_ARGS = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--disable-quic'];

const MIME = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

function findChromium() {
  if (options.chromium) return options.chromium;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'])
      .toString().trim();
  } catch {
    throw new Error('no chromium on PATH; install Debian\'s chromium or pass --chromium PATH');
  }
}

// A static server of the site folder on a free loopback port.
function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name === '/' ? 'index.html' : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': MIME[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const results = [];
// Console errors, uncaught exceptions and failed requests of every page the test opens.
const problems = [];
function watchConsole(page) {
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));
}

function check(name, ok, detail) {
  results.push({ name, ok });
  console.log(`check: ${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ` (${detail})` : ''}`);
  return ok;
}

async function state(page) {
  return page.evaluate(() => JSON.parse(Module.ccall('wingrun_web_state', 'string', [], [])));
}

async function waitForGame(page) {
  await page.waitForFunction(
    () => window.wingrunLoad.fault !== null ||
      (window.wingrunLoad.started && typeof Module.ccall === 'function' &&
       JSON.parse(Module.ccall('wingrun_web_state', 'string', [], []))?.frames > 30),
    null, { timeout: LOAD_TIMEOUT_MS, polling: 100 });
  return page.evaluate(() => ({ ...window.wingrunLoad }));
}

async function screenshot(page, name) {
  const file = path.join(options.shots, name);
  const image = decodePng(await page.screenshot({ path: file }));
  return { file, barsAtSides: barsAtSides(image), ...colourVariety(image) };
}

// Whether the outer tenth on each side of a picture is one plain colour, as the letterbox's
// bars beside a portrait view in a wide page are.
function barsAtSides(image) {
  const { width, height, channels, pixels } = image;
  const band = Math.floor(width / 10);
  const first = pixels.readUIntBE(0, 3);
  for (let y = 0; y < height; y += 4) {
    for (const x0 of [0, width - band]) {
      for (let x = x0; x < x0 + band; x += 4) {
        if (pixels.readUIntBE((y * width + x) * channels, 3) !== first) return false;
      }
    }
  }
  return true;
}

async function setHidden(page, hidden) {
  await page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
    Object.defineProperty(document, 'visibilityState', {
      configurable: true, get: () => (value ? 'hidden' : 'visible'),
    });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Fingers on the touch screen (DevTools protocol touch events): pressed, moved in small steps
// over a given time, lifted.
class Touchscreen {
  constructor(cdp) {
    this.cdp = cdp;
    this.fingers = new Map();
  }
  async send(type, ids) {
    const touchPoints = ids.map((id) => ({ id, ...this.fingers.get(id) }));
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
  async press(id, x, y) {
    this.fingers.set(id, { x, y });
    await this.send('touchStart', [...this.fingers.keys()]);
  }
  async move(id, x, y, ms) {
    const steps = Math.max(1, Math.round(ms / 25));
    const from = this.fingers.get(id);
    for (let i = 1; i <= steps; i++) {
      this.fingers.set(id, { x: from.x + ((x - from.x) * i) / steps,
                             y: from.y + ((y - from.y) * i) / steps });
      await this.send('touchMove', [...this.fingers.keys()]);
      await sleep(ms / steps);
    }
  }
  // The protocol's end event names the fingers that lift.
  async lift(id) {
    await this.send('touchEnd', [id]);
    this.fingers.delete(id);
  }
}

async function waitFor(page, test, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const s = await state(page);
    if (test(s) || Date.now() > end) return s;
    await sleep(100);
  }
}

// Milliseconds between animation frames over `frames` frames: mean and 95th percentile.
async function frameIntervals(page, frames) {
  return page.evaluate((count) => new Promise((resolve) => {
    const times = [];
    function tick(t) {
      times.push(t);
      if (times.length <= count) {
        requestAnimationFrame(tick);
        return;
      }
      const gaps = times.slice(1).map((v, i) => v - times[i]).sort((a, b) => a - b);
      resolve({ mean: gaps.reduce((a, b) => a + b, 0) / gaps.length,
                p95: gaps[Math.floor(gaps.length * 0.95)] });
    }
    requestAnimationFrame(tick);
  }), frames);
}

// On a computer (no touch screen, one CSS pixel a device pixel) the mouse holds the same
// single pointer: pressing starts the run and dragging steers.
async function checkMouse(browser, url) {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  try {
    const page = await context.newPage();
    watchConsole(page);
    await page.goto(url);
    await waitForGame(page);
    await page.mouse.move(270, 670);
    await page.mouse.down();
    const pressed = await waitFor(page, (s) => s.run_started, 10000);
    await page.mouse.move(500, 670, { steps: 25 });
    await sleep(300);
    const dragged = await state(page);
    await page.mouse.up();
    check('a mouse drag steers the runner too', pressed.run_started &&
      Math.abs(dragged.runner_x - pressed.runner_x) >= MIN_STEER,
      `x ${pressed.runner_x?.toFixed(2)} -> ${dragged.runner_x?.toFixed(2)}`);
  } finally {
    await context.close();
  }
}

// A browser without WebGL 2 gets the page's message and no attempt to start the game.
async function checkWithoutWebGL2(url) {
  const browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: [...BROWSER_ARGS, '--disable-webgl2'],
  });
  try {
    const page = await browser.newPage();
    watchConsole(page);
    await page.goto(url);
    await page.waitForFunction(() => window.wingrunLoad.fault !== null, null, { timeout: 20000 });
    const shown = await page.evaluate(() => ({
      text: document.getElementById('status').textContent,
      visible: !document.getElementById('cover').classList.contains('hidden'),
      loaded: typeof Module.ccall === 'function',
    }));
    check('without WebGL 2 the page says so and does not start the game',
      shown.visible && /WebGL 2/.test(shown.text) && !shown.loaded, `"${shown.text}"`);
  } finally {
    await browser.close();
  }
}

async function main() {
  for (const file of PAGE_FILES) {
    if (!fs.existsSync(path.join(options.site, file))) {
      console.error(`check: ${path.join(options.site, file)} is missing; build the web preset`);
      return 1;
    }
  }
  fs.mkdirSync(options.shots, { recursive: true });
  const sizes = Object.fromEntries(
    PAGE_FILES.map((f) => [f, fs.statSync(path.join(options.site, f)).size]));
  const total = Object.values(sizes).reduce((a, b) => a + b, 0);
  const mib = (n) => (n / 1048576).toFixed(2) + ' MiB';
  console.log(`check: download ${mib(total)}: ` +
    PAGE_FILES.map((f) => `${f} ${mib(sizes[f])}`).join(', '));

  const server = await serve(path.resolve(options.site));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: BROWSER_ARGS,
  });
  try {
    const context = await browser.newContext({
      viewport: VIEWPORT, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
    });
    const page = await context.newPage();
    watchConsole(page);

    await page.goto(url);
    const load = await waitForGame(page);
    const loadMs = await page.evaluate(() => window.wingrunLoad.startedAt);
    const loaded = check('the page loads into the game', load.fault === null && load.started &&
      load.progress === 1, load.fault ? `the page says: ${load.fault}` :
      `progress bar reached ${Math.round(load.progress * 100)}%, first frame after ${Math.round(loadMs)} ms`);
    if (!loaded) return 1;
    const backing = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height };
    });
    check('the canvas draws at the device-pixel ratio',
      backing.width === VIEWPORT.width * 2 && backing.height === VIEWPORT.height * 2,
      `${backing.width}x${backing.height} pixels for ${VIEWPORT.width}x${VIEWPORT.height} CSS pixels`);

    const start = await screenshot(page, '1-start.png');
    check('the first screenshot is a drawn scene',
      start.colours >= MIN_COLOURS && start.commonestShare <= MAX_COMMONEST_SHARE,
      `${start.colours} colours, the commonest on ${(start.commonestShare * 100).toFixed(0)}% ` +
      `of the page; ${start.file}`);

    const cdp = await context.newCDPSession(page);
    const screen = new Touchscreen(cdp);
    const before = await state(page);
    const row = VIEWPORT.height * 0.7;
    const at = (share) => VIEWPORT.width * share;
    await screen.press(0, at(0.5), row);
    const started = await waitFor(page, (s) => s.run_started, 10000);
    await screen.move(0, at(0.8), row, 700);
    await sleep(300);
    const right = await state(page);
    await screen.move(0, at(0.2), row, 1400);
    await sleep(300);
    const left = await state(page);
    const firstMove = right.runner_x - started.runner_x;
    const secondMove = left.runner_x - right.runner_x;
    check('a touch drag steers the runner one way and back',
      started.run_started && Math.abs(firstMove) >= MIN_STEER && Math.abs(secondMove) >= MIN_STEER &&
      Math.sign(firstMove) === -Math.sign(secondMove),
      `x ${started.runner_x?.toFixed(2)} -> ${right.runner_x?.toFixed(2)} (drag right) -> ` +
      `${left.runner_x?.toFixed(2)} (drag left)`);

    // The first finger down is the pointer: a second one dragging does not steer until the
    // first lifts, then it does.
    await screen.press(1, at(0.3), row);
    await screen.move(1, at(0.9), row, 700);
    await sleep(300);
    const twoFingers = await state(page);
    await screen.lift(0);
    await screen.move(1, at(0.3), row, 700);
    await sleep(300);
    const handedOver = await state(page);
    await screen.move(1, at(0.9), row, 700);
    await sleep(300);
    const secondSteers = await state(page);
    check('a second finger steers only once the first has lifted',
      Math.abs(twoFingers.runner_x - left.runner_x) < MIN_STEER &&
      Math.abs(secondSteers.runner_x - handedOver.runner_x) >= MIN_STEER,
      `x ${left.runner_x?.toFixed(2)} -> ${twoFingers.runner_x?.toFixed(2)} while the second ` +
      `finger dragged, ${handedOver.runner_x?.toFixed(2)} -> ${secondSteers.runner_x?.toFixed(2)} ` +
      'when it dragged alone');

    // Weave across the road until money is picked up.
    const moneyEnd = Date.now() + MONEY_TIMEOUT_MS;
    let side = 0.2;
    let now = secondSteers;
    while (!(now.money > before.money) && Date.now() < moneyEnd) {
      await screen.move(1, at(side), row, 900);
      side = side > 0.5 ? 0.2 : 0.8;
      now = await state(page);
    }
    const running = await screenshot(page, '2-running.png');
    await screen.lift(1);
    const sound = await page.evaluate(() => new Promise((resolve) => {
      const audio = Module.wingrunAudio;
      if (!audio) return resolve(null);
      const from = audio.currentTime;
      setTimeout(() => resolve({ state: audio.state, advanced: audio.currentTime - from }), 500);
    }));
    check('the first touch starts the sound', sound !== null && sound.state === 'running' &&
      sound.advanced > 0, sound ? `audio ${sound.state}, ${sound.advanced.toFixed(2)} s played` :
      'no audio context after the touch');
    // The money the browser holds once every write so far has been stored.
    let kept = await state(page);
    for (let tries = 0; tries < 50; tries++) {
      await page.waitForFunction(() => Module.wingrunStorage.idle(), null, { timeout: 10000 });
      const again = await state(page);
      if (again.money === kept.money) break;
      kept = again;
    }
    const frameTimes = await frameIntervals(page, 120);
    const playing = await state(page);

    // Headless Chromium keeps its pages visible: the page is told it is hidden as a browser
    // tells it (document.hidden, then the event), and shown again the same way.
    const storage = () => page.evaluate(() => ({
      writes: Module.wingrunStorage.requested(), stores: Module.wingrunStorage.stored(),
    }));
    const beforeHiding = await storage();
    await setHidden(page, true);
    await page.waitForFunction(() => Module.wingrunStorage.idle(), null, { timeout: 10000 });
    const hidden = await state(page);
    const afterHiding = await storage();
    await setHidden(page, false);
    const shown = await waitFor(page, (s) => !s.paused && s.frames > hidden.frames + 5, 10000);
    check('hiding the page pauses, saves and stores the game, showing it resumes',
      hidden.paused && afterHiding.writes > beforeHiding.writes &&
      afterHiding.stores > beforeHiding.stores && !shown.paused && shown.frames > hidden.frames,
      `paused ${hidden.paused}, ${afterHiding.writes - beforeHiding.writes} write(s) and ` +
      `${afterHiding.stores - beforeHiding.stores} store(s) on hiding, ` +
      `${shown.frames - hidden.frames} frames after showing`);

    await page.reload();
    const reload = await waitForGame(page);
    const after = await state(page);
    const restored = await screenshot(page, '3-after-reload.png');
    check('money earned survives a reload',
      reload.fault === null && kept.money > before.money && after.money >= kept.money,
      `money ${before.money} at the start, ${kept.money} stored, ${after.money} after the reload`);
    await page.setViewportSize({ width: VIEWPORT.height, height: VIEWPORT.width });
    await page.waitForFunction(() => document.getElementById('canvas').width === innerWidth * 2,
      null, { timeout: 10000 }).catch(() => {});
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const landscape = await screenshot(page, '4-landscape.png');
    const turned = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height };
    });
    check('turned to landscape, the page redraws at the new size with the view letterboxed',
      turned.width === VIEWPORT.height * 2 && turned.height === VIEWPORT.width * 2 &&
      landscape.barsAtSides && landscape.colours >= MIN_COLOURS,
      `${turned.width}x${turned.height} pixels, bars at the sides: ${landscape.barsAtSides}; ` +
      landscape.file);
    check('the screenshots after playing and reloading are drawn scenes',
      running.colours >= MIN_COLOURS && restored.colours >= MIN_COLOURS &&
      restored.commonestShare <= MAX_COMMONEST_SHARE,
      `${running.colours} and ${restored.colours} colours; ${running.file}, ${restored.file}`);

    console.log(`check: load ${Math.round(loadMs)} ms to the first frame; frames every ` +
      `${frameTimes.mean.toFixed(1)} ms (95% within ${frameTimes.p95.toFixed(1)} ms); the game's ` +
      `work ${playing.frame_ms_mean.toFixed(2)} ms a frame, of it rendering ` +
      `${playing.render_ms_mean.toFixed(2)} ms, over ${playing.frames} frames`);
    await checkMouse(browser, url);
  } finally {
    await browser.close();
  }
  check('the console shows no error', problems.length === 0, problems.slice(0, 5).join('; '));
  try {
    await checkWithoutWebGL2(url);
  } finally {
    server.close();
  }
  const failed = results.filter((r) => !r.ok).length;
  console.log(`check: ${results.length - failed} passed, ${failed} failed`);
  return failed === 0 ? 0 : 1;
}

main().then((code) => process.exit(code), (error) => {
  console.error(`check: ${error.stack || error}`);
  process.exit(1);
});
