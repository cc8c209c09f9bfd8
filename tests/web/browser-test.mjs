// The web build in a real browser: headless Chromium (Debian's) at a phone's
// size with touch, driven through puppeteer-core. Run by scripts/test-web,
// which builds the site; this test serves it with scripts/serve-web, which it
// stops to cut the network and starts again on a new build.
//
//   node browser-test.mjs SITE_DIR NATIVE_GAME [SHOTS_DIR]
//
// Checks: the page loads to the home screen (pixels) at the screen's own
// resolution (or the lower one the frame times asked for, with the reason);
// the first touch starts the sound (no autoplay allowance) and the load adds
// no history entry; a touch on the play control starts a level and holding
// runs the crowd; the quit question's yes leaves the page; a level won by
// the autoplayer (?autoplay&levels=1) is still won after a reload in the
// same profile; a damaged save in IndexedDB is moved aside and a fresh one
// begun; the manifest is valid and the service worker caches the site, so
// that with the server gone a reload still plays, and a new build replaces
// the cache; a hidden tab pauses a running race and its return counts down;
// every screen size shows an unsquashed picture, a phone held sideways the
// turn screen.
// Last, a headless autoplay of a seed in the page (?autoplay&headless)
// prints the same level lines as the desktop build's headless autoplay
// (NATIVE_GAME, the desktop program) of the same seed.
// With SHOTS_DIR, screenshots are kept there (the autoplayed level every 3 s).
import {execFile, spawn} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {createRequire} from "node:module";

// puppeteer-core lives in the web cache, outside the tree (scripts/test-web).
const puppeteer = createRequire(path.join(process.env.CROWDRUN_NODE_MODULES, "/"))("puppeteer-core");

const [siteDir, nativeGame, shotsDir] = process.argv.slice(2);
const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const serveWeb = path.join(path.dirname(new URL(import.meta.url).pathname), "../../scripts/serve-web");
const failures = [];
const log = [];

function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

async function shoot(page, name) {
  const png = await page.screenshot({type: "png"});
  if (shotsDir) fs.writeFileSync(path.join(shotsDir, `web-${name}.png`), png);
  return png;
}

// The screen's pixels at half its size in points, [r, g, b, a] each: read
// from a screenshot, since a WebGL canvas keeps no picture between frames.
async function pixels(page) {
  const png = await page.screenshot({encoding: "base64"});
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const copy = document.createElement("canvas");
    copy.width = Math.round(window.innerWidth / 2);
    copy.height = Math.round(window.innerHeight / 2);
    const context = copy.getContext("2d");
    context.drawImage(image, 0, 0, copy.width, copy.height);
    return {width: copy.width, height: copy.height,
            data: Array.from(context.getImageData(0, 0, copy.width, copy.height).data)};
  }, png);
}

function colourCount(image) {
  const seen = new Set();
  for (let i = 0; i < image.data.length; i += 4 * 37)
    seen.add((image.data[i] >> 4) * 256 + (image.data[i + 1] >> 4) * 16 + (image.data[i + 2] >> 4));
  return seen.size;
}

// Share of sampled pixels near `rgb`.
function share(image, rgb) {
  let near = 0, total = 0;
  for (let i = 0; i < image.data.length; i += 4 * 31) {
    total++;
    if (Math.abs(image.data[i] - rgb[0]) + Math.abs(image.data[i + 1] - rgb[1]) + Math.abs(image.data[i + 2] - rgb[2]) < 40) near++;
  }
  return near / total;
}

// Share of sampled pixels that changed clearly between two reads.
function changed(a, b) {
  let differ = 0, total = 0;
  for (let i = 0; i < a.data.length; i += 4 * 31) {
    total++;
    const d = Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) +
              Math.abs(a.data[i + 2] - b.data[i + 2]);
    if (d > 40) differ++;
  }
  return differ / total;
}

async function waitFor(page, what, predicate, seconds, ...args) {
  try {
    await page.waitForFunction(predicate, {timeout: seconds * 1000, polling: 100}, ...args);
    return true;
  } catch {
    return check(false, `${what} (waited ${seconds} s)`);
  }
}

// The game is drawing when the page's overlay is gone and its own loading
// screen has given way to a picture of many colours.
async function waitForHome(page) {
  if (!await waitFor(page, "the game starts", () => window.crowdrunStarted || window.crowdrunProblem, 90)) return false;
  const problem = await page.evaluate(() => window.crowdrunProblem);
  if (!check(!problem, `no start-up problem${problem ? ": " + problem : ""}`)) return false;
  const deadline = Date.now() + 60000;
  while (Date.now() < deadline) {
    await new Promise(r => setTimeout(r, 250));
    if (colourCount(await pixels(page)) > 40) return true;
  }
  return check(false, "the home screen draws");
}

// A read of the page that is not a gesture of the player's, as every
// puppeteer evaluate is.
async function quiet(page, expression) {
  const session = await page.createCDPSession();
  const {result} = await session.send("Runtime.evaluate", {expression, returnByValue: true, userGesture: false});
  await session.detach();
  return result.value;
}
async function quietWait(page, expression, seconds) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await quiet(page, expression);
    if (value || Date.now() > deadline) return value;
    await new Promise(r => setTimeout(r, 50));
  }
}

async function savesWritten(page) {
  return waitFor(page, "the saves reach IndexedDB",
                 () => Module.savesWritten > 0 && Module.savesIdle(), 30);
}

async function openPage(browser, address, viewport = phone) {
  const page = await browser.newPage();
  await page.emulate({viewport, userAgent: (await browser.userAgent()) + (viewport.isMobile ? " Mobile" : "")});
  page.on("console", m => log.push(m.text()));
  page.on("pageerror", e => log.push("pageerror: " + e.message));
  const started = Date.now();
  await page.goto(address, {waitUntil: "load"});
  return {page, started};
}

async function tap(page, x, y) {
  await page.touchscreen.touchStart(x, y);
  await new Promise(r => setTimeout(r, 120));
  await page.touchscreen.touchEnd();
}

// The site's server, on a port kept across restarts (the service worker
// belongs to the origin, port included).
let server = null;
let port = 0;
async function startServer(directory) {
  server = spawn("/usr/bin/python3", [serveWeb, "--port", String(port), "--directory", directory],
                 {stdio: ["ignore", "pipe", "inherit"]});
  const line = await new Promise((resolve, reject) => {
    server.stdout.once("data", d => resolve(String(d)));
    server.once("exit", code => reject(new Error(`serve-web ended (${code})`)));
  });
  port = Number(line.match(/:(\d+)\//)[1]);
  return `http://127.0.0.1:${port}/`;
}
async function stopServer() {
  const ended = new Promise(r => server.once("exit", r));
  server.kill();
  await ended;
  server = null;
}

// The canvas's pixels against its CSS box: a drawing buffer of another shape
// than its box would be a squashed picture (a round disc drawn as an oval).
async function canvasShape(page) {
  return page.evaluate(() => {
    const c = document.getElementById("canvas");
    return {width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight,
            squash: (c.width / c.height) / (c.clientWidth / c.clientHeight)};
  });
}

// The seeded autoplay both builds play, and the lines of its record that
// must agree: every ended level and the summary.
const seededPlay = {levels: 5, seed: 7};
const recordLine = /^(level|summary) /;
const recordOf = text => text.split("\n").filter(l => recordLine.test(l));

// The desktop build's record of the seeded play, from a save of its own,
// played while the browser's checks run.
function playNative() {
  const saves = fs.mkdtempSync(path.join(os.tmpdir(), "crowdrun-native-"));
  const args = ["--headless", "--autoplay", "--levels", String(seededPlay.levels), "--seed", String(seededPlay.seed),
                "--save-dir", saves];
  return new Promise(resolve => {
    execFile(nativeGame, args, {maxBuffer: 1 << 24}, (error, stdout, stderr) => {
      fs.rmSync(saves, {recursive: true, force: true});
      resolve({error: error && `${error.message}\n${stderr}`, lines: recordOf(stdout)});
    });
  });
}
const nativeRecord = playNative();

const url = await startServer(siteDir);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "crowdrun-profile-"));
// No autoplay allowance: the sound must start on the first touch, as on a phone.
const browser = await puppeteer.launch({
  executablePath: process.env.CROWDRUN_CHROMIUM || "/usr/bin/chromium",
  headless: true,
  userDataDir: profile,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
         "--no-first-run"],
});

try {
  // 1. Fresh profile, opened from another page: the home screen at the
  // screen's resolution, the first touch's sound, a touch on play, holding.
  {
    const page = await browser.newPage();
    await page.goto("about:blank");
    await page.emulate({viewport: phone, userAgent: (await browser.userAgent()) + " Mobile"});
    page.on("console", m => log.push(m.text()));
    page.on("pageerror", e => log.push("pageerror: " + e.message));
    const started = Date.now();
    await page.goto(url, {waitUntil: "load"});
    // Until the first touch the page is read without acting for the player
    // (puppeteer's own reads count as a gesture, which would start the sound).
    const soundBefore = await quietWait(page, "window.crowdrunStarted && Module.SDL2 && Module.SDL2.audioContext ? " +
                                              "Module.SDL2.audioContext.state : null", 90);
    check(soundBefore === "suspended", `no sound before the first touch (the sound is ${soundBefore})`);
    check(await quiet(page, "history.length") === 2, "the load adds no history entry");
    await tap(page, phone.width / 2, phone.height * 0.12);  // on the level's title, which does nothing
    const soundAfter = await quietWait(page, "Module.SDL2.audioContext.state === 'running' ? 'running' : null", 0.3);
    check(soundAfter === "running", "the first touch starts the sound within 0.3 s");
    check(await quiet(page, "history.length") === 3, "the first touch adds the back gesture's one entry");
    if (await waitForHome(page)) {
      const seconds = (Date.now() - started) / 1000;
      console.log(`home screen after ${seconds.toFixed(1)} s`);
      await shoot(page, "home");
      const home = await pixels(page);
      check(colourCount(home) > 40, "the home screen draws a picture, not a flat fill");

      const resolution = await page.evaluate(() => Module.crowdrunResolution);
      const first = resolution.first || [];
      check(first[0] === 1170 && first[1] === 2532,
            `at 390x844 and 3 pixels per point the game first draws 1170x2532 (${first.join("x")})`);
      const shape = await canvasShape(page);
      const ratio = resolution.ratio;
      check(Math.abs(shape.width - Math.round(390 * ratio)) <= 1 && Math.abs(shape.height - Math.round(844 * ratio)) <= 1,
            `the drawing buffer is ${shape.width}x${shape.height}, ${ratio.toFixed(2)} pixels per point: ${resolution.reason}`);
      // "TAP TO PLAY": the road in the middle of the screen, clear of the buttons.
      await tap(page, phone.width / 2, phone.height * 0.55);
      await new Promise(r => setTimeout(r, 1500));
      const started1 = await pixels(page);
      check(changed(home, started1) > 0.05, "a touch on the play control leaves the home screen");
      await page.touchscreen.touchStart(phone.width / 2, phone.height * 0.6);
      await new Promise(r => setTimeout(r, 400));
      const before = await pixels(page);
      for (let i = 0; i < 15; i++) {
        await new Promise(r => setTimeout(r, 100));
        await page.touchscreen.touchMove(phone.width / 2 + (i % 2 ? 30 : -30), phone.height * 0.6);
      }
      const after = await pixels(page);
      await shoot(page, "run");
      await page.touchscreen.touchEnd();
      check(changed(before, after) > 0.05, "holding runs the crowd down the road (the picture moves on)");
    }
    await page.close();
  }

  // The quit question's yes leaves the page the way the browser's back does.
  {
    const page = await browser.newPage();
    await page.goto("about:blank");
    await page.emulate({viewport: phone, userAgent: (await browser.userAgent()) + " Mobile"});
    page.on("console", m => log.push(m.text()));
    await page.goto(url, {waitUntil: "load"});
    if (await waitForHome(page)) {
      await page.keyboard.press("Escape");
      await new Promise(r => setTimeout(r, 1000));
      await shoot(page, "quit-question");
      // YES: the dialog's lower left, 210 and 75 canvas units off the centre.
      const unit = Math.min(phone.width / 1080, phone.height / 1920);
      await tap(page, phone.width / 2 - 210 * unit, phone.height / 2 + 75 * unit);
      await waitFor(page, "the page is left", () => location.href === "about:blank", 10);
      check(page.url() === "about:blank", `the quit question's yes leaves the game's page (${page.url()})`);
    }
    await page.close();
  }

  // 2. A won level survives a reload in the same profile.
  let firstNext = null;
  {
    const {page} = await openPage(browser, url + "?autoplay&levels=1&seed=1");
    if (await waitForHome(page)) {
      const deadline = Date.now() + 180000;
      let n = 0;
      while (Date.now() < deadline && !log.some(l => l.startsWith("summary levels=1"))) {
        await new Promise(r => setTimeout(r, 1000));
        if (shotsDir && ++n % 3 === 0) await shoot(page, `autoplay-${String(n).padStart(3, "0")}`);
      }
      const summary = log.filter(l => l.startsWith("summary levels=1")).pop();
      if (check(summary && summary.includes("won=1"), `the autoplayer wins a level (${summary || "no summary"})`)) {
        await shoot(page, "level-ended");
        firstNext = Number(summary.match(/next_level=(\d+)/)[1]);
        await savesWritten(page);
      }
    }
    await page.close();
  }
  if (firstNext !== null) {
    // The reloaded game's save, read back from IndexedDB before main ran,
    // holds the level the autoplayer reached.
    const {page} = await openPage(browser, url);
    if (await waitForHome(page)) {
      await shoot(page, "home-after-reload");
      const save = await page.evaluate(() => new TextDecoder("latin1").decode(Module.FS.readFile("/save/crowdrun/save.db")));
      const level = (save.match(/"currentLevelId":(\d+)/) || [0, -1])[1];
      check(Number(level) === firstNext, `after a reload the game goes on from the won level (level ${level}, expected ${firstNext})`);
    }
    await page.close();
  }

  // 3. A damaged save in IndexedDB is moved aside.
  {
    const {page} = await openPage(browser, url);
    if (await waitForHome(page)) {
      await page.evaluate(() => {
        Module.FS.writeFile("/save/crowdrun/save.db", "this is not a database, it is damage from outside".repeat(200));
        Module.crowdrunRequestSync();
      });
      await savesWritten(page);
      await new Promise(r => setTimeout(r, 500));
      await page.evaluate(() => Module.savesIdle());
    }
    await page.close();
    log.length = 0;
    const again = await openPage(browser, url);
    if (await waitForHome(again.page)) {
      const files = await again.page.evaluate(() => Module.FS.readdir("/save/crowdrun"));
      check(files.some(f => f.startsWith("save.db.broken-")), `the damaged save is moved aside (${files.join(" ")})`);
      check(files.includes("save.db"), "a fresh save is begun");
      check(log.some(l => l.includes("Broken save file")), "the game says so in its log");
    }
    await again.page.close();
  }
  // 4. Installable and offline: the manifest, the worker's cache, a reload
  // with the server gone, and a new build replacing the cache.
  {
    const {page} = await openPage(browser, url);
    if (await waitForHome(page)) {
      const manifest = await page.evaluate(async () => {
        const link = document.querySelector('link[rel="manifest"]');
        const body = await (await fetch(link.href)).json();
        const icons = await Promise.all((body.icons || []).map(async (icon) => {
          const image = new Image();
          image.src = new URL(icon.src, link.href).href;
          await image.decode();
          return {sizes: icon.sizes, width: image.naturalWidth, height: image.naturalHeight, type: icon.type};
        }));
        const apple = document.querySelector('link[rel="apple-touch-icon"]');
        return {body, icons, apple: apple ? (await fetch(apple.href)).ok : false};
      });
      const m = manifest.body;
      const iconOk = size => manifest.icons.some(i => i.sizes === `${size}x${size}` && i.width === size &&
                                                      i.height === size && i.type === "image/png");
      check(m.name && m.short_name && m.start_url && /^#[0-9a-f]{6}$/i.test(m.theme_color) &&
            /^#[0-9a-f]{6}$/i.test(m.background_color) && ["fullscreen", "standalone"].includes(m.display) &&
            m.orientation === "portrait" && iconOk(192) && iconOk(512) && manifest.apple,
            `the manifest is valid: names, colours, display ${m.display}, ${m.orientation}, icons ` +
            manifest.icons.map(i => `${i.width}x${i.height}`).join(" ") + (manifest.apple ? ", apple-touch icon" : ""));
      const cached = await page.evaluate(async () => {
        await window.crowdrunWorker;
        const names = await caches.keys();
        const cache = await caches.open(names[0]);
        return {state: navigator.serviceWorker.controller ? "controlling" : (await navigator.serviceWorker.ready).active.state,
                names, files: (await cache.keys()).map(r => new URL(r.url).pathname)};
      });
      const site = fs.readdirSync(siteDir).filter(f => !/\.(br|gz)$/.test(f) && f !== "sw.js" && f !== "index.html");
      check(cached.names.length === 1 && site.every(f => cached.files.includes("/" + f)) && cached.files.includes("/"),
            `the service worker installs (${cached.state}) and caches the site (${cached.files.length} files in ${cached.names[0]})`);
      await savesWritten(page);
    }
    await page.close();
  }
  await stopServer();
  {
    const {page} = await openPage(browser, url);
    check(await waitForHome(page), "with the server gone, a reload plays to the home screen");
    await page.close();
  }
  {
    // A new build: another worker (its cache named anew) and another page.
    const next = fs.mkdtempSync(path.join(os.tmpdir(), "crowdrun-next-site-"));
    for (const f of fs.readdirSync(siteDir)) if (!/\.(br|gz)$/.test(f)) fs.copyFileSync(path.join(siteDir, f), path.join(next, f));
    const worker = fs.readFileSync(path.join(next, "sw.js"), "utf8");
    const oldCache = worker.match(/"(crowdrun-[0-9a-f]+)"/)[1];
    fs.writeFileSync(path.join(next, "sw.js"), worker.replace(oldCache, oldCache + "next"));
    await startServer(next);
    const {page} = await openPage(browser, url);
    if (await waitForHome(page)) {
      const replaced = await waitFor(page, "the new build's cache replaces the old one", async (name) => {
        const names = await caches.keys();
        return names.length === 1 && names[0] === name;
      }, 30, oldCache + "next");
      if (replaced) check(true, `a new build's worker replaces the cache (${oldCache} -> ${oldCache}next)`);
    }
    await page.close();
    await stopServer();
    fs.rmSync(next, {recursive: true, force: true});
    await startServer(siteDir);
  }

  // 5. A hidden tab pauses a running race; shown again, it counts down and
  // runs on. The autoplayer races (it touches nothing while the game is
  // away); the game logs nothing once started, so the picture tells.
  {
    const {page} = await openPage(browser, url + "?autoplay&race&seed=1");
    if (await waitForHome(page)) {
      const setHidden = hidden => page.evaluate((value) => {
        Object.defineProperty(document, "hidden", {configurable: true, get: () => value});
        Object.defineProperty(document, "visibilityState", {configurable: true, get: () => value ? "hidden" : "visible"});
        document.dispatchEvent(new Event("visibilitychange"));
      }, hidden);
      let last = null;
      const moving = async () => {
        const a = await pixels(page);
        await new Promise(r => setTimeout(r, 700));
        last = await pixels(page);
        return changed(a, last);
      };
      // The race runs once its runners are counted on the blue loading card
      // and the countdown is over: the road then streams by (twice running,
      // to be sure), the card gone.
      const loadingCard = image => share(image, [33, 95, 184]);
      const deadline = Date.now() + 120000;
      let runs = 0;
      while (runs < 2 && Date.now() < deadline)
        runs = await moving() > 0.05 && loadingCard(last) < 0.2 ? runs + 1 : 0;
      if (check(runs === 2, "the race runs (the road streams by)")) {
        await setHidden(true);
        await new Promise(r => setTimeout(r, 1000));
        await shoot(page, "race-hidden");
        const still = await moving();
        await new Promise(r => setTimeout(r, 1500));
        const stillLater = await moving();
        check(still < 0.01 && stillLater < 0.01,
              `a hidden tab pauses the running race (${(100 * Math.max(still, stillLater)).toFixed(1)} % of the picture moves)`);
        await setHidden(false);
        const back = Date.now() + 30000;
        let again = 0;
        while (again < 0.05 && Date.now() < back) again = await moving();
        check(again > 0.05, "shown again, the race counts down and runs on");
      }
    }
    await page.close();
  }

  // 6. Every screen: the picture keeps its shape; a phone held sideways is
  // asked to turn; a desktop's wide window gets a portrait column.
  for (const screen of [{name: "390x844", width: 390, height: 844, deviceScaleFactor: 3},
                        {name: "360x640", width: 360, height: 640, deviceScaleFactor: 2},
                        {name: "375x548", width: 375, height: 548, deviceScaleFactor: 2},
                        {name: "844x390", width: 844, height: 390, deviceScaleFactor: 3},
                        {name: "desktop-1280x720", width: 1280, height: 720, deviceScaleFactor: 1, desktop: true}]) {
    const viewport = {width: screen.width, height: screen.height, deviceScaleFactor: screen.deviceScaleFactor,
                      isMobile: !screen.desktop, hasTouch: !screen.desktop};
    const {page} = await openPage(browser, url, viewport);
    if (await waitFor(page, `the game starts at ${screen.name}`, () => window.crowdrunStarted, 90)) {
      await new Promise(r => setTimeout(r, 4000));
      await shoot(page, `screen-${screen.name}`);
      const turn = await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display !== "none");
      const shape = await canvasShape(page);
      const sideways = screen.width > screen.height && !screen.desktop;
      if (sideways) check(turn, `at ${screen.name} (a phone held sideways) the turn screen shows`);
      else check(!turn && Math.abs(shape.squash - 1) < 0.05 && shape.cssWidth < shape.cssHeight,
                 `at ${screen.name} the picture is unsquashed and upright (${shape.width}x${shape.height} in ` +
                 `${shape.cssWidth}x${shape.cssHeight} points)`);
    }
    await page.close();
  }

  // 7. The seeded headless autoplay in a fresh profile (no save of the
  // checks above) prints what the desktop build prints.
  {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const lines = [];
    page.on("console", m => {
      log.push(m.text());
      if (recordLine.test(m.text())) lines.push(m.text());
    });
    page.on("pageerror", e => log.push("pageerror: " + e.message));
    const started = Date.now();
    await page.goto(`${url}?autoplay&headless&levels=${seededPlay.levels}&seed=${seededPlay.seed}`, {waitUntil: "load"});
    const deadline = Date.now() + 300000;
    while (Date.now() < deadline && !lines.some(l => l.startsWith("summary ")) &&
           !await page.evaluate(() => window.crowdrunProblem)) {
      await new Promise(r => setTimeout(r, 250));
    }
    const seconds = (Date.now() - started) / 1000;
    const native = await nativeRecord;
    const what = `--headless --autoplay --levels ${seededPlay.levels} --seed ${seededPlay.seed}`;
    console.log(`the web build's ${what} took ${seconds.toFixed(1)} s from the page's load`);
    if (check(!native.error, `the desktop build plays ${what} (${nativeGame})${native.error ? ": " + native.error : ""}`)) {
      const same = lines.length === native.lines.length && lines.every((l, i) => l === native.lines[i]);
      check(same && lines.length === seededPlay.levels + 1,
            `the web build's ${what} prints the desktop build's ${native.lines.length} level and summary lines`);
      if (same) console.log(`  ${lines.join("\n  ")}`);
      else console.log(`desktop:\n  ${native.lines.join("\n  ")}\nweb:\n  ${lines.join("\n  ")}`);
    }
    await context.close();
  }
} finally {
  await browser.close();
  if (server) await stopServer();
  fs.rmSync(profile, {recursive: true, force: true});
}

if (failures.length) {
  console.log("\nThe page's log:\n" + log.slice(-60).join("\n"));
  console.log(`\n${failures.length} web check(s) failed`);
  process.exit(1);
}
console.log("all web checks passed");
