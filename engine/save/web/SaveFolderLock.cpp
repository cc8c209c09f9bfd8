#include "engine/save/SaveFolderLock.h"

namespace rt {

// The page is the only copy: its save folder lives in the page's own memory
// and reaches IndexedDB as whole files, so there is no second process to keep
// out here.
SaveFolderLock::SaveFolderLock(const std::filesystem::path&) : outcome_(Outcome::Taken) {}

SaveFolderLock::~SaveFolderLock() = default;

}  // namespace rt
