// The browser test (scripts/web --check): serves build/web/site with web/serve.mjs and plays it
// in headless Chromium as a phone player does, with a finger only (touch events through the
// DevTools protocol on a 390x844 screen at a device-pixel ratio of 3; the game is never called
// for input, its state is only read). It taps the settings gear and toggles sound and haptics,
// plays level 1 with drags, taps past the result panel's prompt, Claim and Next, dismisses the
// level-2 offer with "No, thanks", plays on through level 3, and reloads to see level and money
// kept. Every tap must change what it should, read from the page's state (app/web_state.cpp).
// Around that: the download (pre-compressed, bytes counted at the server), the first frame,
// the back buffer's cap, sound on the first touch and off while hidden, hiding pausing and
// saving, the web app (manifest, service worker, offline after one visit), a download failure
// offering "Try again", storage that is blocked or full, frame figures at DPR 1, 2 and 3, a
// mouse on a computer, no console error, and a browser without WebGL 2. One line per check
// and a closing count; exits 1 when any check fails.
//   node web/check.mjs [--site DIR] [--shots DIR] [--chromium PATH]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';
import { decodePng, colourVariety } from './png.mjs';
import { serve } from './serve.mjs';
import { COMPRESSED } from './site.mjs';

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

const PAGE_FILES = ['index.html', 'game.js', 'game.wasm', 'game.data', 'sw.js',
  'manifest.webmanifest'];
const VIEWPORT = { width: 390, height: 844 };
const PHONE = { viewport: VIEWPORT, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const FIRST_VISIT_GOAL = 3 * 1048576;  // bytes a first visit may cost
const LOAD_TIMEOUT_MS = 120000;
const LEVEL_TIMEOUT_MS = 150000;     // a level played by weaving, on a software renderer
const TAP_TIMEOUT_MS = 6000;         // for what a tap changes to show
const BUTTON_TIMEOUT_MS = 20000;     // for a button to appear
const MIN_COLOURS = 64;              // a drawn scene has gradients, text and models
const MAX_COMMONEST_SHARE = 0.9;     // no colour covers nearly the whole page
const MIN_STEER = 0.3;               // world units a drag moves the runner at least
const DPR_INTERVAL_GOAL = 1.5;       // DPR 3's frame interval at most this times DPR 1's
const STORAGE_NOTE = "Progress can't be saved in this browser";
// WebGL 2 on the CPU (no GPU here), and none of the browser's own network traffic.
const BROWSER_ARGS = ['--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--disable-quic'];

function findChromium() {
  if (options.chromium) return options.chromium;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'])
      .toString().trim();
  } catch {
    throw new Error('no chromium on PATH; install Debian\'s chromium or pass --chromium PATH');
  }
}

// Chromium's own sandbox needs a user other than root.
const launchOptions = (extraArgs = []) => ({
  executablePath: findChromium(),
  headless: true,
  chromiumSandbox: process.getuid?.() !== 0,
  args: [...BROWSER_ARGS, ...extraArgs],
});

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const mib = (n) => (n / 1048576).toFixed(2) + ' MiB';

const results = [];
// Console errors, uncaught exceptions and failed requests of the pages that must have none.
const problems = [];
// The engine's lines on those pages' consoles, by the level they were shown at.
const consoleLevels = { debug: 0, warning: 0, error: 0, misplaced: [] };
const LINE_LEVELS = [[/^debug: /, 'debug'], [/^warning: /, 'warning'], [/^error: /, 'error']];
function watchConsole(page) {
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
    for (const [mark, level] of LINE_LEVELS) {
      if (!mark.test(message.text())) continue;
      consoleLevels[level]++;
      if (message.type() !== level) consoleLevels.misplaced.push(`${message.type()}: ${message.text()}`);
    }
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

async function waitFor(page, test, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const s = await state(page);
    if (test(s) || Date.now() > end) return s;
    await sleep(100);
  }
}

async function screenshot(page, name) {
  const file = path.join(options.shots, name);
  const image = decodePng(await page.screenshot({ path: file }));
  return { file, ...colourVariety(image) };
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
// over a given time, lifted; a tap is a press and a lift a moment later at the same spot.
class Touchscreen {
  constructor(cdp) {
    this.cdp = cdp;
    this.fingers = new Map();
  }
  static async on(context, page) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    return new Touchscreen(cdp);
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
  async tap(x, y) {
    await this.press(9, x, y);
    await sleep(60);
    await this.lift(9);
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

const centre = (b) => ({ x: b.x + b.width / 2, y: b.y + b.height / 2 });
const row = VIEWPORT.height * 0.7;
const at = (share) => VIEWPORT.width * share;

// A finger taps the named button once it is on the screen; the check passes when `changed`
// (old state, new state) comes true. Resolves to the new state, or null when it failed.
async function tapButton(page, screen, name, what, changed) {
  const shown = await waitFor(page, (s) => s.buttons?.[name], BUTTON_TIMEOUT_MS);
  if (!shown.buttons?.[name]) {
    check(what, false, `no "${name}" button came up in ${BUTTON_TIMEOUT_MS / 1000} s`);
    return null;
  }
  await sleep(250);  // the last of a pop's growth
  const before = await state(page);
  const button = before.buttons?.[name] ?? shown.buttons[name];
  const spot = centre(button);
  await screen.tap(spot.x, spot.y);
  const after = await waitFor(page, (s) => changed(before, s), TAP_TIMEOUT_MS);
  const ok = changed(before, after);
  check(what, ok, `finger tap at (${spot.x.toFixed(0)}, ${spot.y.toFixed(0)}) CSS px` +
    (ok ? '' : `: nothing changed in ${TAP_TIMEOUT_MS / 1000} s`));
  return ok ? after : null;
}

// Holds a finger down to start the run and weaves across the road until the level ends.
async function playLevel(page, screen, level) {
  const before = await state(page);
  await screen.press(0, at(0.5), row);
  const started = await waitFor(page, (s) => s.run_started, 10000);
  if (!started.run_started) {
    await screen.lift(0);
    check(`level ${level}: a finger starts the run`, false, 'the run did not start');
    return null;
  }
  const end = Date.now() + LEVEL_TIMEOUT_MS;
  let side = 0.8;
  let now = started;
  while (!now.result_panel && !now.run_finished && Date.now() < end) {
    await screen.move(0, at(side), row, 900);
    side = side > 0.5 ? 0.2 : 0.8;
    now = await state(page);
  }
  await screen.lift(0);
  const won = await waitFor(page, (s) => s.result_panel, 15000);
  check(`level ${level} is played to the result panel with finger drags`, won.result_panel,
    `money ${before.money} -> ${won.money}, ${won.frames - started.frames} frames`);
  return won.result_panel ? { started, won } : null;
}

// The result panel by finger: a tap past the prompt, then Claim, then Next.
async function leaveResultPanel(page, screen, level) {
  let s = await waitFor(page, (st) => st.tap_to_continue || st.buttons?.claim, BUTTON_TIMEOUT_MS);
  if (s.tap_to_continue && !s.buttons?.claim) {
    await sleep(250);
    await screen.tap(at(0.5), VIEWPORT.height * 0.25);
    s = await waitFor(page, (st) => st.buttons?.claim, BUTTON_TIMEOUT_MS);
    check(`level ${level}: a tap past the result panel's prompt brings up Claim`,
      !!s.buttons?.claim, s.buttons?.claim ? '' : 'no claim button after the tap');
    if (!s.buttons?.claim) return null;
  }
  const claimed = await tapButton(page, screen, 'claim', `level ${level}: a finger taps Claim`,
    (a, b) => b.claimed && !a.claimed);
  if (!claimed) return null;
  const paid = await waitFor(page, (st) => st.money > s.money, 5000);
  check(`level ${level}: the claim pays`, paid.money > s.money, `money ${s.money} -> ${paid.money}`);
  // The level counter rose when the level ended; Next loads the next level's scene.
  return tapButton(page, screen, 'next', `level ${level}: a finger taps Next`,
    (a, b) => a.result_panel && !b.result_panel && !b.run_started);
}

async function storedAll(page) {
  let kept = await state(page);
  for (let tries = 0; tries < 50; tries++) {
    await page.waitForFunction(() => Module.wingrunStorage.idle(), null, { timeout: 20000 });
    const again = await state(page);
    if (again.money === kept.money && again.level === kept.level) break;
    kept = again;
  }
  return kept;
}

// The phone session: the first visit and its figures, the settings, three levels by finger,
// hiding, a reload, then the same page offline.
async function playAsPhone(browser, server, url) {
  const context = await browser.newContext(PHONE);
  try {
    const page = await context.newPage();
    watchConsole(page);
    await page.goto(url);
    const load = await waitForGame(page);
    const loaded = check('the page loads into the game', load.fault === null && load.started &&
      load.progress === 1, load.fault ? `the page says: ${load.fault}` :
      `first frame after ${Math.round(load.startedAt)} ms`);
    if (!loaded) return;
    const controlled = await page.evaluate(() => navigator.serviceWorker.ready.then(() =>
      new Promise((resolve) => {
        if (navigator.serviceWorker.controller) return resolve(true);
        navigator.serviceWorker.addEventListener('controllerchange', () => resolve(true));
        setTimeout(() => resolve(!!navigator.serviceWorker.controller), 20000);
      })));
    const firstVisit = server.bytesSent;
    const encodings = Object.fromEntries(COMPRESSED.map((file) => [file,
      server.requests.find((r) => r.url === `/${file}`)?.encoding ?? 'none']));
    check('the large files arrive pre-compressed', COMPRESSED.every((f) => encodings[f] === 'br'),
      COMPRESSED.map((f) => `${f} ${encodings[f]}`).join(', '));
    check('the first visit, the service worker\'s copies included, is within 3 MiB',
      firstVisit <= FIRST_VISIT_GOAL, `${mib(firstVisit)} transferred in ` +
      `${server.requests.length} responses`);
    check('the service worker controls the page after the first visit', controlled);
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const body = await (await fetch(link.href)).json();
      const icons = await Promise.all((body.icons || []).map(async (icon) => {
        const response = await fetch(new URL(icon.src, link.href));
        const bitmap = response.ok ? await createImageBitmap(await response.blob()) : null;
        return { sizes: icon.sizes, purpose: icon.purpose || 'any',
                 actual: bitmap ? `${bitmap.width}x${bitmap.height}` : 'missing' };
      }));
      return { body, icons };
    });
    const m = manifest.body;
    const iconSizes = manifest.icons.filter((i) => i.actual === i.sizes).map((i) => i.sizes);
    check('the manifest has what installing needs',
      m.name && m.short_name && m.start_url && m.display === 'standalone' &&
      m.orientation === 'portrait' && m.theme_color && m.background_color &&
      iconSizes.includes('192x192') && iconSizes.includes('512x512') &&
      manifest.icons.some((i) => i.purpose === 'maskable' && i.actual === i.sizes),
      `"${m.name}", ${m.display}, ${m.orientation}, icons ` +
      manifest.icons.map((i) => `${i.sizes} ${i.purpose} (${i.actual})`).join(', '));

    const backbuffer = (await state(page)).backbuffer;
    const limits = await page.evaluate(() => Module.wingrunRenderLimits);
    const ratio = Math.min(PHONE.deviceScaleFactor, limits.maxPixelRatio);
    const fits = (size, width, height) => size.width === Math.round(width * ratio) &&
      size.height === Math.round(height * ratio);
    check(`the back buffer is capped at the page's ${limits.maxPixelRatio} pixels a CSS pixel ` +
      'on a DPR 3 screen', fits(backbuffer, VIEWPORT.width, VIEWPORT.height),
      `${backbuffer.width}x${backbuffer.height} for ${VIEWPORT.width}x${VIEWPORT.height} CSS px ` +
      `on ${await page.evaluate(() => webgl2.renderer)}`);
    const start = await screenshot(page, '1-start.png');
    check('the first screenshot is a drawn scene',
      start.colours >= MIN_COLOURS && start.commonestShare <= MAX_COMMONEST_SHARE,
      `${start.colours} colours, the commonest on ${(start.commonestShare * 100).toFixed(0)}% ` +
      `of the page; ${start.file}`);

    const screen = await Touchscreen.on(context, page);
    await playByFinger(page, screen, load);
    await hideAndShow(page);

    const kept = await storedAll(page);
    await page.reload();
    const reload = await waitForGame(page);
    const after = await state(page);
    await screenshot(page, '6-after-reload.png');
    check('level and money survive a reload', reload.fault === null &&
      after.level === kept.level && after.money === kept.money,
      `level ${kept.level}, money ${kept.money} stored; level ${after.level}, money ` +
      `${after.money} after the reload`);

    await page.setViewportSize({ width: VIEWPORT.height, height: VIEWPORT.width });
    await page.waitForFunction((w) => document.getElementById('canvas').width === w,
      Math.round(VIEWPORT.height * ratio), { timeout: 10000 }).catch(() => {});
    const landscape = await screenshot(page, '7-landscape.png');
    const turned = await state(page);
    check('turned to landscape, the page redraws at the new size',
      fits(turned.backbuffer, VIEWPORT.height, VIEWPORT.width) && landscape.colours >= MIN_COLOURS,
      `${turned.backbuffer.width}x${turned.backbuffer.height} pixels; ${landscape.file}`);
    await page.setViewportSize(VIEWPORT);

    await playOffline(page, screen, server);
  } finally {
    await context.close();
  }
}

async function playByFinger(page, screen, load) {
  // The settings: the gear opens the panel, each switch flips (and back, for the sound that
  // the rest of the test listens to), the gear closes it.
  const opened = await tapButton(page, screen, 'settings', 'a finger tap on the gear opens the settings',
    (a, b) => b.settings_open && !a.settings_open);
  if (opened) {
    await tapButton(page, screen, 'sound', 'a finger tap switches the sound off',
      (a, b) => a.sound_on === true && b.sound_on === false);
    await tapButton(page, screen, 'sound', 'a finger tap switches the sound back on',
      (a, b) => a.sound_on === false && b.sound_on === true);
    await tapButton(page, screen, 'haptics', 'a finger tap switches haptics off',
      (a, b) => a.haptics_on === true && b.haptics_on === false);
    await tapButton(page, screen, 'haptics', 'a finger tap switches haptics back on',
      (a, b) => a.haptics_on === false && b.haptics_on === true);
    await tapButton(page, screen, 'settings', 'a finger tap on the gear closes the settings',
      (a, b) => a.settings_open && !b.settings_open);
  }

  // Level 1: the first press starts the run, and the sound with it, before any lift.
  const before = await state(page);
  await screen.press(0, at(0.5), row);
  const started = await waitFor(page, (s) => s.run_started, 10000);
  const sound = await page.evaluate(() => new Promise((resolve) => {
    setTimeout(() => {
      const audio = Module.wingrunAudio;
      if (!audio) return resolve(null);
      const from = audio.currentTime;
      setTimeout(() => resolve({ state: audio.state, advanced: audio.currentTime - from,
                                 path: Module.wingrunAudioPath }), 500);
    }, 300);
  }));
  check('the first press starts the sound, the finger still down', sound !== null &&
    sound.state === 'running' && sound.advanced > 0, sound ?
    `audio ${sound.state} through the ${sound.path}, ${sound.advanced.toFixed(2)} s played` :
    'no audio context after the press');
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
  // A second finger does not steer while the first is down.
  await screen.press(1, at(0.3), row);
  await screen.move(1, at(0.9), row, 700);
  await sleep(300);
  const twoFingers = await state(page);
  await screen.lift(1);
  check('a second finger does not steer while the first is down',
    Math.abs(twoFingers.runner_x - left.runner_x) < MIN_STEER,
    `x ${left.runner_x?.toFixed(2)} -> ${twoFingers.runner_x?.toFixed(2)}`);
  const frameTimes = await frameIntervals(page, 120);
  const running = await screenshot(page, '2-running.png');
  check('the running screenshot is a drawn scene', running.colours >= MIN_COLOURS,
    `${running.colours} colours; ${running.file}`);
  await screen.lift(0);
  const playing = await state(page);
  console.log(`check: first frame ${Math.round(load.startedAt)} ms after the page was asked for; ` +
    `frames every ${frameTimes.mean.toFixed(1)} ms (95% within ${frameTimes.p95.toFixed(1)} ms) ` +
    `at DPR 3; the game's work ${playing.frame_ms_mean.toFixed(2)} ms a frame, of it rendering ` +
    `${playing.render_ms_mean.toFixed(2)} ms, over ${playing.frames} frames`);

  // The rest of level 1 with the finger down again, then on through level 3.
  for (let level = 1; level <= 3; level++) {
    // Levels 2 and 3 open with their first offers; a player who wants to play declines.
    if (level >= 2) {
      const offer = await waitFor(page, (s) => s.offer_open, 15000);
      if (level === 2 && !check('level 2 opens with an offer', offer.offer_open)) return;
      if (offer.offer_open && !await tapButton(page, screen, 'no_thanks',
        `a finger tap on "No, thanks" dismisses the level-${level} offer`,
        (a, b) => !b.offer_open)) return;
    }
    const played = await playLevel(page, screen, level);
    if (!played) return;
    if (level === 1) await screenshot(page, '3-result-panel.png');
    const next = await leaveResultPanel(page, screen, level);
    if (!next) return;
    if (level === 1) await screenshot(page, '4-level-2.png');
  }
  const finished = await state(page);
  check('three levels played by finger, each raising the level', finished.level >= before.level + 3,
    `level ${before.level} -> ${finished.level}, money ${before.money} -> ${finished.money}`);
  await screenshot(page, '5-level-4.png');
}

// Headless Chromium keeps its pages visible: the page is told it is hidden as a browser tells
// it (document.hidden, then the event), and shown again the same way.
async function hideAndShow(page) {
  const storage = () => page.evaluate(() => ({
    writes: Module.wingrunStorage.requested(), stores: Module.wingrunStorage.stored(),
    audio: Module.wingrunAudio ? Module.wingrunAudio.state : 'none',
  }));
  const beforeHiding = await storage();
  await setHidden(page, true);
  await page.waitForFunction(() => Module.wingrunStorage.idle(), null, { timeout: 20000 });
  await sleep(300);
  const hidden = await state(page);
  const afterHiding = await storage();
  await setHidden(page, false);
  const shown = await waitFor(page, (s) => !s.paused && s.frames > hidden.frames + 5, 10000);
  await sleep(300);
  const afterShowing = await storage();
  check('hiding the page pauses, saves and stores the game, showing it resumes',
    hidden.paused && afterHiding.writes > beforeHiding.writes &&
    afterHiding.stores > beforeHiding.stores && !shown.paused && shown.frames > hidden.frames,
    `paused ${hidden.paused}, ${afterHiding.writes - beforeHiding.writes} write(s) and ` +
    `${afterHiding.stores - beforeHiding.stores} store(s) on hiding, ` +
    `${shown.frames - hidden.frames} frames after showing`);
  check('the sound is suspended while the page is hidden and resumes when shown',
    afterHiding.audio === 'suspended' && afterShowing.audio === 'running',
    `audio ${beforeHiding.audio} -> ${afterHiding.audio} (hidden) -> ${afterShowing.audio}`);
}

// With the server gone, a reload starts the game from the service worker's copies, and a finger
// plays it (past the offer that may open the level first).
async function playOffline(page, screen, server) {
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
  const requestsBefore = server.requests.length;
  await page.reload();
  const load = await waitForGame(page);
  const running = await state(page);
  const ticking = await waitFor(page, (s) => s.frames > running.frames + 30, 10000);
  const controlled = await page.evaluate(() => !!navigator.serviceWorker.controller);
  if (!check('with the server down, a reload starts the game from the service worker',
    load.fault === null && load.started && controlled && ticking.frames > running.frames + 30,
    load.fault ? `the page says: ${load.fault}` : `first frame after ${Math.round(load.startedAt)} ` +
    `ms, ${server.requests.length - requestsBefore} requests reaching a server`)) return;
  const offer = await waitFor(page, (s) => s.offer_open, 5000);
  if (offer.offer_open && !await tapButton(page, screen, 'no_thanks',
    'offline, a finger tap on "No, thanks" dismisses the offer', (a, b) => !b.offer_open)) return;
  await screen.press(0, at(0.5), row);
  const started = await waitFor(page, (s) => s.run_started, 10000);
  await screen.move(0, at(0.8), row, 700);
  await sleep(300);
  const later = await state(page);
  await screen.lift(0);
  check('offline, a finger starts the run and steers', started.run_started &&
    Math.abs(later.runner_x - started.runner_x) >= MIN_STEER,
    `x ${started.runner_x?.toFixed(2)} -> ${later.runner_x?.toFixed(2)}`);
}

// Frame figures at DPR 1, 2 and 3 while a run is on, side by side: one page for each ratio,
// measured in turns over a few rounds while the other two are hidden (a hidden game draws
// nothing), so the machine's changing load falls on every ratio alike.
const RATIO_ROUNDS = 3;
const RATIO_FRAMES = 40;

async function openAtRatio(browser, url, ratio) {
  const context = await browser.newContext({ ...PHONE, deviceScaleFactor: ratio });
  const page = await context.newPage();
  await page.goto(url);
  await waitForGame(page);
  const screen = await Touchscreen.on(context, page);
  await screen.press(0, at(0.5), row);
  await waitFor(page, (s) => s.run_started, 10000);
  await setHidden(page, true);
  return { ratio, context, page, screen, gaps: [], work: 0, frames: 0 };
}

async function measureTurn(run) {
  const { page } = run;
  await setHidden(page, false);
  await run.screen.move(0, at(run.frames % 2 ? 0.3 : 0.7), row, 400);
  const from = await state(page);
  const gaps = await page.evaluate((count) => new Promise((resolve) => {
    const times = [];
    function tick(t) {
      times.push(t);
      if (times.length <= count) return requestAnimationFrame(tick);
      resolve(times.slice(1).map((v, i) => v - times[i]));
    }
    requestAnimationFrame(tick);
  }), RATIO_FRAMES);
  const to = await state(page);
  await setHidden(page, true);
  run.gaps.push(...gaps);
  run.work += to.frame_ms_mean * to.frames - from.frame_ms_mean * from.frames;
  run.frames += to.frames - from.frames;
  run.backbuffer = to.backbuffer;
}

async function checkRatios(browser, url) {
  const runs = [];
  try {
    for (const ratio of [1, 2, 3]) runs.push(await openAtRatio(browser, url, ratio));
    for (let round = 0; round < RATIO_ROUNDS; round++) {
      for (const run of runs) await measureTurn(run);
    }
    // The HUD at DPR 3, at the screen's own pixels, to look at its text.
    await setHidden(runs[2].page, false);
    await runs[2].page.screenshot({ path: path.join(options.shots, '8-dpr3-hud.png'),
      clip: { x: 0, y: 0, width: VIEWPORT.width, height: VIEWPORT.height * 0.3 } });
  } finally {
    for (const run of runs) await run.context.close();
  }
  const figures = runs.map((run) => {
    const gaps = [...run.gaps].sort((a, b) => a - b);
    return { ratio: run.ratio, backbuffer: run.backbuffer,
             mean: gaps.reduce((a, b) => a + b, 0) / gaps.length,
             p95: gaps[Math.floor(gaps.length * 0.95)], work: run.work / Math.max(1, run.frames) };
  });
  for (const f of figures) {
    console.log(`check: DPR ${f.ratio}: back buffer ${f.backbuffer.width}x${f.backbuffer.height} ` +
      `${f.backbuffer.antialias ? 'multisampled' : 'not multisampled'}, ` +
      `frames every ${f.mean.toFixed(1)} ms (95% within ${f.p95.toFixed(1)} ms), the game's ` +
      `work ${f.work.toFixed(2)} ms a frame`);
  }
  const [one, , three] = figures;
  check(`at DPR 3 frames come within ${DPR_INTERVAL_GOAL}x the interval of DPR 1`,
    three.mean <= DPR_INTERVAL_GOAL * one.mean,
    `${three.mean.toFixed(1)} ms against ${one.mean.toFixed(1)} ms: ` +
    `${(three.mean / one.mean).toFixed(2)}x`);
}

// A new build replaces the old one whole: the page that started on the old build keeps it
// while the new build's worker fills its own cache, and the first visit after that page has
// closed runs the new build with only the new cache left. The new build here is a copy of the
// site with a changed page and worker version.
async function checkNewBuild(browser) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'wingrun-builds-'));
  fs.cpSync(options.site, folder, { recursive: true });
  const server = await serve(folder);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const context = await browser.newContext(PHONE);
  const build = (page) => page.evaluate(async () => ({
    marked: document.documentElement.outerHTML.includes('<!-- the next build -->'),
    caches: await caches.keys(),
  }));
  try {
    let page = await context.newPage();
    await page.goto(url);
    await waitForGame(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 20000 });
    const first = await build(page);
    await page.close();
    const worker = fs.readFileSync(path.join(folder, 'sw.js'), 'utf8');
    fs.writeFileSync(path.join(folder, 'sw.js'), worker.replace(/const VERSION = '([^']*)'/,
      "const VERSION = '$1-next'"));
    const index = fs.readFileSync(path.join(folder, 'index.html'), 'utf8');
    fs.writeFileSync(path.join(folder, 'index.html'),
      index.replace('</body>', '<!-- the next build -->\n</body>'));
    page = await context.newPage();
    await page.goto(url);
    await waitForGame(page);
    const during = await build(page);
    const waiting = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      for (let i = 0; i < 200 && !registration.waiting && registration.installing; i++) {
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      return !!registration.waiting;
    });
    await page.close();
    page = await context.newPage();
    await page.goto(url);
    await waitForGame(page);
    const after = await build(page);
    check('a new build replaces the old one whole', !first.marked && !during.marked && waiting &&
      after.marked && after.caches.length === 1 && after.caches[0].endsWith('-next'),
      `first visit on cache ${first.caches.join(', ')}; while the old page was open the new ` +
      `build ${waiting ? 'waited' : 'did not wait'} and the page kept the old one: ` +
      `${!during.marked}; the next visit runs the new build: ${after.marked}, caches ` +
      `${after.caches.join(', ')}`);
  } finally {
    await context.close();
    server.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// A download that fails says so with "Try again", and a finger on it loads the game.
async function checkDownloadFailure(browser, url) {
  const context = await browser.newContext(PHONE);
  try {
    const page = await context.newPage();
    await page.route('**/game.data', (route) => route.abort('internetdisconnected'));
    await page.goto(url);
    await page.waitForFunction(() => window.wingrunLoad.fault !== null, null, { timeout: 30000 })
      .catch(() => {});
    const shown = await page.evaluate(() => {
      const retry = document.getElementById('retry');
      const box = retry.getBoundingClientRect();
      return { text: document.getElementById('status').textContent,
               retry: getComputedStyle(retry).display !== 'none' ? retry.textContent : null,
               box: { x: box.x, y: box.y, width: box.width, height: box.height } };
    });
    const offered = check('a failed download says so and offers "Try again"',
      /could not be downloaded/.test(shown.text) && shown.retry === 'Try again',
      `"${shown.text}" [${shown.retry}]`);
    if (!offered) return;
    await page.unroute('**/game.data');
    const screen = await Touchscreen.on(context, page);
    const spot = centre(shown.box);
    await Promise.all([page.waitForEvent('load'), screen.tap(spot.x, spot.y)]);
    const load = await waitForGame(page);
    check('a finger on "Try again" loads the game', load.fault === null && load.started,
      load.fault ? `the page says: ${load.fault}` : '');
  } finally {
    await context.close();
  }
}

// Storage the browser refuses: a profile that blocks site data, and a quota of one byte. The
// game plays, the page says once that progress can't be saved, and every store ends.
async function checkStorageRefused(url) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wingrun-blocked-'));
  fs.mkdirSync(path.join(profile, 'Default'));
  fs.writeFileSync(path.join(profile, 'Default', 'Preferences'), JSON.stringify({
    profile: { default_content_setting_values: { cookies: 2 } },
  }));
  const blocked = await chromium.launchPersistentContext(profile, { ...launchOptions(), ...PHONE });
  try {
    await checkStorageOn(blocked, url, 'with site data blocked', null);
  } finally {
    await blocked.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  const browser = await chromium.launch(launchOptions());
  try {
    const context = await browser.newContext(PHONE);
    await checkStorageOn(context, url, 'with a storage quota of one byte', async (page) => {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(url).origin, quotaSize: 1 });
    });
  } finally {
    await browser.close();
  }
}

async function checkStorageOn(context, url, how, prepare) {
  const page = await context.newPage();
  if (prepare) await prepare(page);
  await page.goto(url);
  const load = await waitForGame(page);
  if (!check(`${how}, the game still starts`, load.fault === null && load.started,
    load.fault ? `the page says: ${load.fault}` : '')) return;
  await setHidden(page, true);  // saves and stores at once
  const settled = await page.waitForFunction(() => Module.wingrunStorage.idle() &&
    Module.wingrunStorage.requested() > 0, null, { timeout: 30000 }).then(() => true, () => false);
  await setHidden(page, false);
  const seen = await page.evaluate(() => ({
    stored: Module.wingrunStorage.stored(), failed: Module.wingrunStorage.failed(),
    loadFailed: Module.wingrunStorage.loadFailed(),
  }));
  const note = await page.evaluate(() => {
    const n = document.getElementById('note');
    return n.classList.contains('hidden') ? null : n.textContent;
  });
  const after = await waitFor(page, (s) => s.frames > 10, 5000);
  await screenshot(page, `9-storage-${prepare ? 'quota' : 'blocked'}.png`);
  check(`${how}, every store ends, the failures are counted and the page says so`,
    settled && seen.failed > 0 && note === STORAGE_NOTE && !after.paused,
    `${seen.stored} stored, ${seen.failed} failed, reading ${seen.loadFailed ? 'failed' : 'worked'}; ` +
    `the page shows "${note}"`);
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
  const browser = await chromium.launch(launchOptions(['--disable-webgl2']));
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
      console.error(`check: ${path.join(options.site, file)} is missing; run scripts/web`);
      return 1;
    }
  }
  fs.mkdirSync(options.shots, { recursive: true });
  const size = (f) => fs.statSync(path.join(options.site, f)).size;
  console.log('check: the large files, plain / brotli: ' + COMPRESSED.map((f) =>
    `${f} ${mib(size(f))} / ${mib(size(`${f}.br`))}`).join(', '));

  const phoneServer = await serve(path.resolve(options.site));
  const port = phoneServer.address().port;
  const url = `http://127.0.0.1:${port}/`;
  const browser = await chromium.launch(launchOptions());
  try {
    await playAsPhone(browser, phoneServer, url);
  } finally {
    await browser.close();
  }
  // The phone session ends offline; the rest has a server again, on the same address.
  const server = await serve(path.resolve(options.site), port);
  try {
    const others = await chromium.launch(launchOptions());
    try {
      await checkRatios(others, url);
      await checkNewBuild(others);
      await checkDownloadFailure(others, url);
      await checkMouse(others, url);
    } finally {
      await others.close();
    }
    await checkStorageRefused(url);
    check('the console shows no error', problems.length === 0, problems.slice(0, 5).join('; '));
    check('the engine\'s lines reach the console at their own level',
      consoleLevels.misplaced.length === 0 && consoleLevels.debug > 0,
      `${consoleLevels.debug} debug, ${consoleLevels.warning} warning, ${consoleLevels.error} ` +
      `error lines; ${consoleLevels.misplaced.slice(0, 3).join('; ') || 'none misplaced'}`);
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
