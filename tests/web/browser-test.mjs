// The web build in a real browser: headless Chromium (Debian's) at a phone's
// size with touch, driven through puppeteer-core. Run by scripts/test-web,
// which builds the site, serves it and passes its address.
//
//   node browser-test.mjs URL [SHOTS_DIR]
//
// Checks: the page loads to the home screen (pixels); a touch on the play
// control starts a level and holding runs the crowd; a level won by the
// autoplayer (?autoplay&levels=1) is still won after a reload in the same
// profile; a damaged save in IndexedDB is moved aside and a fresh one begun.
// With SHOTS_DIR, screenshots are kept there (the autoplayed level every 3 s).
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {createRequire} from "node:module";

// puppeteer-core lives in the web cache, outside the tree (scripts/test-web).
const puppeteer = createRequire(path.join(process.env.CROWDRUN_NODE_MODULES, "/"))("puppeteer-core");

const [url, shotsDir] = process.argv.slice(2);
const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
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

async function waitFor(page, what, predicate, seconds) {
  try {
    await page.waitForFunction(predicate, {timeout: seconds * 1000, polling: 100});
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

async function savesWritten(page) {
  return waitFor(page, "the saves reach IndexedDB",
                 () => Module.savesWritten > 0 && Module.savesIdle(), 30);
}

async function openPage(browser, address) {
  const page = await browser.newPage();
  await page.emulate({viewport: phone, userAgent: (await browser.userAgent()) + " Mobile"});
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

const profile = fs.mkdtempSync(path.join(os.tmpdir(), "crowdrun-profile-"));
const browser = await puppeteer.launch({
  executablePath: process.env.CROWDRUN_CHROMIUM || "/usr/bin/chromium",
  headless: true,
  userDataDir: profile,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
         "--autoplay-policy=no-user-gesture-required", "--no-first-run"],
});

try {
  // 1. Fresh profile: the home screen, a touch on play, holding.
  {
    const {page, started} = await openPage(browser, url);
    if (await waitForHome(page)) {
      const seconds = (Date.now() - started) / 1000;
      console.log(`home screen after ${seconds.toFixed(1)} s`);
      await shoot(page, "home");
      const home = await pixels(page);
      check(colourCount(home) > 40, "the home screen draws a picture, not a flat fill");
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
} finally {
  await browser.close();
  fs.rmSync(profile, {recursive: true, force: true});
}

if (failures.length) {
  console.log("\nThe page's log:\n" + log.slice(-60).join("\n"));
  console.log(`\n${failures.length} web check(s) failed`);
  process.exit(1);
}
console.log("all web checks passed");
