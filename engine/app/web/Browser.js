// The browser's side of the web build, run inside crowdrun.js before the
// program starts: saves on IndexedDB (kept for good once there is one), the
// command line from the page's address, the back gesture and leaving the
// page, and the canvas's pixel ratio.

// The save folder: $XDG_DATA_HOME/crowdrun on IDBFS, an in-memory folder that
// is filled from IndexedDB before main runs and written back when asked:
// after every committed save (engine/save/web/StoreSync.cpp) and when the page
// is hidden or closed.
var crowdrunSaveRoot = "/save";

Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function() {
  ENV["XDG_DATA_HOME"] = crowdrunSaveRoot;
  FS.mkdir(crowdrunSaveRoot);
  FS.mount(IDBFS, {}, crowdrunSaveRoot);
  addRunDependency("crowdrun-saves");
  FS.syncfs(true, function(error) {
    if (error) console.error("crowdrun: could not read the saves from IndexedDB", error);
    removeRunDependency("crowdrun-saves");
  });
});

// One write to IndexedDB at a time; requests that arrive meanwhile fold into
// one more. Requests from inside a commit run once the program's current
// call has returned, with the commit complete. savesWritten counts the
// finished writes (the browser test waits on it).
Module["savesWritten"] = 0;
var crowdrunSync = {running: false, again: false, queued: false};

function crowdrunWriteSaves() {
  if (crowdrunSync.running) {
    crowdrunSync.again = true;
    return;
  }
  crowdrunSync.running = true;
  FS.syncfs(false, function(error) {
    crowdrunSync.running = false;
    if (error) console.error("crowdrun: could not write the saves to IndexedDB", error);
    else if (Module["savesWritten"]++ === 0) crowdrunKeepSaves();
    if (crowdrunSync.again) {
      crowdrunSync.again = false;
      crowdrunWriteSaves();
    }
  });
}

Module["crowdrunRequestSync"] = function() {
  if (crowdrunSync.queued) return;
  crowdrunSync.queued = true;
  setTimeout(function() {
    crowdrunSync.queued = false;
    crowdrunWriteSaves();
  }, 0);
};
Module["savesIdle"] = function() {
  return !crowdrunSync.running && !crowdrunSync.again && !crowdrunSync.queued;
};

// A browser may clear a site's storage when space runs short, unless the
// site's storage is marked persistent: asked once the first save is written,
// when there is something to keep. The answer is the browser's (it may ask
// the player, or decide by how the site is used); the game plays on either way.
function crowdrunKeepSaves() {
  if (!navigator.storage || !navigator.storage.persist) return;
  navigator.storage.persist().then(function(kept) {
    Module["savesPersistent"] = kept;
    if (!kept) console.log("crowdrun: the browser keeps the saves only while it has room");
  });
}

document.addEventListener("visibilitychange", function() {
  if (document.visibilityState === "hidden") crowdrunWriteSaves();
});
window.addEventListener("pagehide", crowdrunWriteSaves);

// Sound starts on the first touch. A browser lets a page's sound start only
// from an event that counts as the player's own act (a key, a click, a
// finger lifted: not the finger's first contact, which SDL waits for), so
// SDL's suspended audio is resumed here on those.
(function() {
  var acts = ["touchend", "pointerup", "keydown", "click"];
  function startSound() {
    var context = Module["SDL2"] && Module["SDL2"].audioContext;
    if (!context || context.state !== "suspended") return;
    context.resume().then(function() {
      acts.forEach(function(type) { document.removeEventListener(type, startSound, true); });
    });
  }
  acts.forEach(function(type) { document.addEventListener(type, startSound, true); });
})();

// The command line, from the address: ?autoplay&levels=3&seed=7 (&race;
// &headless plays without drawing, on the fixed frame step and as fast as
// the machine goes, as the desktop's --headless does). Only these options:
// an address is anyone's to write, and it picks nothing else, such as where
// saves go.
Module["arguments"] = (function() {
  var params = new URLSearchParams(location.search);
  var args = [];
  ["autoplay", "race", "headless"].forEach(function(name) {
    if (params.has(name)) args.push("--" + name);
  });
  ["levels", "frames", "seed"].forEach(function(name) {
    var value = params.get(name);
    if (value !== null && /^\d{1,9}$/.test(value)) args.push("--" + name, value);
  });
  return args;
})();

// The back gesture (or button) is the game's back key: one history entry of
// our own is there to go back from, and going back presses Escape, which SDL
// reads by its key code. The entry is added on the first touch or key, not
// at load: a browser's back skips entries a page adds before the player's
// first act (a finger lifted, a key), so it is added on that act, once only
// (a reload finds it already there).
var crowdrunHistory = {leaving: false};

function crowdrunAddBackEntry() {
  if (!(history.state && history.state.crowdrun)) history.pushState({crowdrun: true}, "");
}
["pointerup", "keydown"].forEach(function(type) {
  window.addEventListener(type, crowdrunAddBackEntry, {once: true, capture: true});
});

window.addEventListener("popstate", function() {
  if (crowdrunHistory.leaving) return;
  history.pushState({crowdrun: true}, "");
  ["keydown", "keyup"].forEach(function(type) {
    var event = new KeyboardEvent(type, {key: "Escape", code: "Escape", bubbles: true});
    Object.defineProperty(event, "keyCode", {get: function() { return 27; }});
    Object.defineProperty(event, "which", {get: function() { return 27; }});
    window.dispatchEvent(event);
  });
});

// A page cannot quit: the game's quit leaves it as the browser's back would,
// past our own entry. Opened straight at the game, there is nothing to go
// back to and the page stays, the game running on.
Module["crowdrunLeave"] = function() {
  crowdrunHistory.leaving = true;
  history.go(history.state && history.state.crowdrun ? -2 : -1);
  setTimeout(function() {
    crowdrunHistory.leaving = false;
    crowdrunAddBackEntry();
  }, 1000);
};

// The canvas is drawn at the screen's own resolution (SDL sizes it by the
// device's pixel ratio) unless the frames say the device cannot keep up:
// when the median frame time stays over 25 ms (under 40 frames a second)
// for two measures of two seconds in a row, the ratio the page reports drops
// by a quarter, down to half the screen's ratio and never under one pixel
// per CSS pixel, and SDL is told the size changed. It is not raised again in
// the visit. crowdrunResolution says where it stands and why.
(function() {
  var real = Object.getOwnPropertyDescriptor(window, "devicePixelRatio") ||
             Object.getOwnPropertyDescriptor(Object.getPrototypeOf(window), "devicePixelRatio");
  if (!real || !real.get) return;
  var screenRatio = function() { return real.get.call(window); };
  var slowFrameMs = 25, measureMs = 2000, step = 0.75;
  var state = {scale: 1, ratio: screenRatio(), reason: "the screen's own resolution", changes: []};
  Module["crowdrunResolution"] = state;
  Object.defineProperty(window, "devicePixelRatio", {
    configurable: true,
    get: function() { return screenRatio() * state.scale; },
  });

  var frames = [], begun = 0, last = 0, slowMeasures = 0;
  function restart() {
    frames = [];
    begun = last = 0;
  }
  function frame(now) {
    requestAnimationFrame(frame);
    if (!state.first) state.first = [Module["canvas"].width, Module["canvas"].height];
    if (last) frames.push(now - last);
    last = now;
    if (!begun) begun = now;
    if (now - begun < measureMs || frames.length < 10) return;
    frames.sort(function(a, b) { return a - b; });
    var median = frames[frames.length >> 1];
    restart();
    slowMeasures = median > slowFrameMs ? slowMeasures + 1 : 0;
    var floor = Math.max(1, screenRatio() / 2) / screenRatio();
    if (slowMeasures < 2 || state.scale <= floor) return;
    slowMeasures = 0;
    state.scale = Math.max(floor, state.scale * step);
    state.ratio = screenRatio() * state.scale;
    state.reason = "median frame " + median.toFixed(1) + " ms, over " + slowFrameMs + " ms twice running";
    state.changes.push({ratio: state.ratio, reason: state.reason});
    console.log("crowdrun: drawing at " + state.ratio.toFixed(2) + " pixels per CSS pixel: " + state.reason);
    window.dispatchEvent(new Event("resize"));
  }
  // Hidden, the page draws nothing; its first frames back say nothing of the device.
  document.addEventListener("visibilitychange", restart);
  Module["postRun"] = Module["postRun"] || [];
  Module["postRun"].push(function() { requestAnimationFrame(frame); });
})();
