#pragma once

#include <filesystem>
#include <string>

namespace rt {

// One game per save folder. Two copies writing the same save each keep their
// own records in memory and the last to save wins, so the second one must
// not start at all.
//
// The lock is a POSIX advisory write lock on folder/"crowdrun.lock", taken
// without waiting and held for the life of this object. The system drops it
// with the process however that ends (a kill included), so a lock file left
// behind never keeps the game out. Only the game takes it: the reminder
// deliverer, which writes nothing but reminder rows, works beside a running
// game through the database's own locking.
class SaveFolderLock {
public:
    enum class Outcome {
        Taken,
        HeldByAnother,  // a game is running on this folder
        Failed,         // the folder or the lock file cannot be made
    };

    // Creates the folder if needed and tries the lock once.
    explicit SaveFolderLock(const std::filesystem::path& folder);
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    Outcome outcome() const { return outcome_; }
    // Why it failed, or who holds it ("process 1234"); empty once taken.
    const std::string& detail() const { return detail_; }

private:
    // The lock file's descriptor; the web build, one page and no second process, holds none.
    [[maybe_unused]] int fd_ = -1;
    Outcome outcome_ = Outcome::Failed;
    std::string detail_;
};

}  // namespace rt
