#pragma once

namespace rt {

class Database;

// How the save store's commits reach lasting storage, which differs by
// platform: the journal a freshly opened store uses, and what follows each
// commit.
class StoreSync {
public:
    static void Attach(Database& database);
};

}  // namespace rt
