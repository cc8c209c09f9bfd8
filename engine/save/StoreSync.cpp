#include "engine/save/StoreSync.h"

#include "engine/save/Database.h"

namespace rt {

void StoreSync::Attach(Database& database) {
    // WAL: a commit appends to save.db-wal, so an interrupted save leaves the
    // previous records intact. synchronous=NORMAL writes each commit to the WAL
    // before COMMIT returns but leaves the fsync to checkpoints. A killed
    // process (the phone reclaiming a backgrounded game) loses nothing, since
    // the written pages are already with the operating system; only a power
    // cut or kernel crash can drop the last few saves, and even then the file
    // stays consistent. FULL would fsync on every save, and saves happen on the
    // main thread mid-run (a key picked up), where a flash fsync is a hitch.
    database.Exec("PRAGMA journal_mode = WAL");
    database.Exec("PRAGMA synchronous = NORMAL");
}

}  // namespace rt
