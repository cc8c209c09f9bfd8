// The browser's side of the web build, run inside crowdrun.js before the
// program starts: saves on IndexedDB, the command line from the page's
// address, the back gesture, and the canvas's pixel ratio.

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
    else Module["savesWritten"]++;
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

document.addEventListener("visibilitychange", function() {
  if (document.visibilityState === "hidden") crowdrunWriteSaves();
});
window.addEventListener("pagehide", crowdrunWriteSaves);

// The command line, from the address: ?autoplay&levels=3&seed=7. Only these
// options: an address is anyone's to write, and it picks nothing else, such
// as where saves go.
Module["arguments"] = (function() {
  var params = new URLSearchParams(location.search);
  var args = [];
  if (params.has("autoplay")) args.push("--autoplay");
  ["levels", "frames", "seed"].forEach(function(name) {
    var value = params.get(name);
    if (value !== null && /^\d{1,9}$/.test(value)) args.push("--" + name, value);
  });
  return args;
})();

// The back gesture (or button) is the game's back key: one history entry of
// our own is always there to go back from, and going back presses Escape,
// which SDL reads by its key code.
history.pushState({crowdrun: true}, "");
window.addEventListener("popstate", function() {
  history.pushState({crowdrun: true}, "");
  ["keydown", "keyup"].forEach(function(type) {
    var event = new KeyboardEvent(type, {key: "Escape", code: "Escape", bubbles: true});
    Object.defineProperty(event, "keyCode", {get: function() { return 27; }});
    Object.defineProperty(event, "which", {get: function() { return 27; }});
    window.dispatchEvent(event);
  });
});

// A phone's screen may have three or four pixels per point; drawing them all
// costs fill rate the game's look does not need. SDL sizes the canvas by the
// device's pixel ratio, so the page caps what it reports.
(function() {
  var maxPixelRatio = 2;
  var own = Object.getOwnPropertyDescriptor(window, "devicePixelRatio");
  var inherited = Object.getOwnPropertyDescriptor(Object.getPrototypeOf(window), "devicePixelRatio");
  var real = own || inherited;
  if (!real || !real.get) return;
  Object.defineProperty(window, "devicePixelRatio", {
    configurable: true,
    get: function() { return Math.min(real.get.call(window), maxPixelRatio); },
  });
})();
