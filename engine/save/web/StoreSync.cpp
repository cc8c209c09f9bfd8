#include "engine/save/StoreSync.h"

#include "engine/save/Database.h"

#include <emscripten/emscripten.h>
#include <sqlite3.h>

namespace rt {
namespace {

// The page's script (crowdrun-pre.js) writes the in-memory save folder to
// IndexedDB; asked from inside a commit, it waits for the commit to finish
// (the end of this call into the program) and folds a burst into one write.
EM_JS(void, RequestSaveSync, (), { Module.crowdrunRequestSync(); });

int OnCommit(void*) {
    RequestSaveSync();
    return 0;  // 0: let the commit go ahead
}

}  // namespace

void StoreSync::Attach(Database& database) {
    // The save folder lives in memory (IDBFS) and reaches IndexedDB as whole
    // files when synced, after each commit and when the page is hidden. A
    // rollback journal leaves a complete save.db after every commit, and a
    // sync caught mid-transaction carries the journal that undoes it; there
    // is no shared memory for WAL, and fsync means nothing in memory.
    database.Exec("PRAGMA journal_mode = DELETE");
    database.Exec("PRAGMA synchronous = OFF");
    sqlite3_commit_hook(database.Handle(), OnCommit, nullptr);
}

}  // namespace rt
