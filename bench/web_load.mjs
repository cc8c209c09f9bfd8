// Cold loads of the web build through scripts/serve-web on an emulated
// phone network: bytes on the wire and the time to the home screen, the
// median of three fresh profiles per network.
//
//   CROWDRUN_NODE_MODULES=~/.cache/crowdrun-web/node/node_modules node bench/web_load.mjs build/web/site
import {spawn} from "node:child_process";
import path from "node:path";
import {createRequire} from "node:module";

const puppeteer = createRequire(path.join(process.env.CROWDRUN_NODE_MODULES, "/"))("puppeteer-core");
const siteDir = process.argv[2] || "build/web/site";
const serveWeb = path.join(path.dirname(new URL(import.meta.url).pathname), "../scripts/serve-web");
const networks = [{name: "9 Mbit/s, 40 ms", bitsPerSecond: 9e6, latency: 40},
                  {name: "1.6 Mbit/s, 150 ms", bitsPerSecond: 1.6e6, latency: 150}];
const runs = 3;

const server = spawn("/usr/bin/python3", [serveWeb, "--port", "0", "--directory", siteDir], {stdio: ["ignore", "pipe", "inherit"]});
const url = await new Promise(r => server.stdout.once("data", d => r(String(d).match(/(http:\S+)/)[1])));
const browser = await puppeteer.launch({
  executablePath: process.env.CROWDRUN_CHROMIUM || "/usr/bin/chromium", headless: true,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"],
});

// The home screen is up once the page's overlay is gone and the game draws
// a picture of many colours (its own loading screen has few).
async function homeShown(page) {
  await page.waitForFunction(() => window.crowdrunStarted, {timeout: 300000, polling: 50});
  for (;;) {
    const colours = await page.evaluate(async (data) => {
      const image = new Image();
      image.src = "data:image/png;base64," + data;
      await image.decode();
      const c = document.createElement("canvas");
      c.width = 97; c.height = 211;
      const g = c.getContext("2d");
      g.drawImage(image, 0, 0, c.width, c.height);
      const d = g.getImageData(0, 0, c.width, c.height).data, seen = new Set();
      for (let i = 0; i < d.length; i += 4 * 7) seen.add((d[i] >> 4) * 256 + (d[i + 1] >> 4) * 16 + (d[i + 2] >> 4));
      return seen.size;
    }, await page.screenshot({encoding: "base64"}));
    if (colours > 40) return;
    await new Promise(r => setTimeout(r, 100));
  }
}

const median = values => [...values].sort((a, b) => a - b)[values.length >> 1];
try {
  for (const network of networks) {
    const times = [], bytes = [];
    for (let run = 0; run < runs; run++) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
      const cdp = await page.createCDPSession();
      await cdp.send("Network.enable");
      await cdp.send("Network.emulateNetworkConditions", {offline: false, latency: network.latency,
        downloadThroughput: network.bitsPerSecond / 8, uploadThroughput: network.bitsPerSecond / 8});
      let wire = 0;
      cdp.on("Network.loadingFinished", e => { wire += e.encodedDataLength; });
      const started = Date.now();
      await page.goto(url, {waitUntil: "load"});
      await homeShown(page);
      times.push((Date.now() - started) / 1000);
      bytes.push(wire);
      await context.close();
    }
    console.log(`${network.name}: home after ${median(times).toFixed(1)} s (median of ${times.map(t => t.toFixed(1)).join(", ")}), ` +
                `${(median(bytes) / 1e6).toFixed(3)} MB on the wire`);
  }
} finally {
  await browser.close();
  server.kill();
}
