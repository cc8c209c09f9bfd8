#include "engine/save/DiskFaults.h"

#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rt {

namespace {

sqlite3_vfs* disk = nullptr;  // the system's own files
sqlite3_vfs faulty;
std::string failWhile;
long killAtWrite = 0;
long writes = 0;

// A file's methods with its write replaced; the original is kept to hand on to.
struct Methods {
    sqlite3_io_methods patched;
    const sqlite3_io_methods* original;
};
std::vector<std::unique_ptr<Methods>> patches;  // one per kind of file; they live as long as the process

int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    if (killAtWrite > 0 && ++writes == killAtWrite) std::raise(SIGKILL);
    if (!failWhile.empty() && std::filesystem::exists(failWhile)) return SQLITE_FULL;
    const auto* methods = reinterpret_cast<const Methods*>(file->pMethods);
    return methods->original->xWrite(file, data, amount, offset);
}

const sqlite3_io_methods* Patched(const sqlite3_io_methods* original) {
    for (const auto& patch : patches)
        if (patch->original == original) return &patch->patched;
    auto patch = std::make_unique<Methods>(Methods{*original, original});
    patch->patched.xWrite = Write;
    patches.push_back(std::move(patch));
    return &patches.back()->patched;
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    const int result = disk->xOpen(disk, name, file, flags, outFlags);
    if (result == SQLITE_OK && file->pMethods) file->pMethods = Patched(file->pMethods);
    return result;
}

}  // namespace

void DiskFaults::InstallFromEnvironment() {
    const char* failText = std::getenv("CROWDRUN_SAVE_WRITES_FAIL_WHILE");
    const char* killText = std::getenv("CROWDRUN_SAVE_KILL_AT_WRITE");
    if ((!failText || !*failText) && (!killText || !*killText)) return;
    if (disk) return;
    failWhile = failText ? failText : "";
    killAtWrite = killText ? std::atol(killText) : 0;
    disk = sqlite3_vfs_find(nullptr);
    if (!disk) return;
    faulty = *disk;
    faulty.pNext = nullptr;
    faulty.zName = "crowdrun-disk-faults";
    faulty.xOpen = Open;
    sqlite3_vfs_register(&faulty, 1);  // 1: every connection opened from now on uses it
}

}  // namespace rt
