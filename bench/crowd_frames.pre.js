// Under node the benchmark's saves stay in memory: the page's write of them
// to IndexedDB (engine/app/web/Browser.js), which each committed save asks
// for, has nothing to do.
Module["crowdrunRequestSync"] = function() {};
