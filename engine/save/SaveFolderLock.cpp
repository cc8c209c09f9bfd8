/*
 * Makes the save folder, opens the lock file in it and tries a whole-file write lock once, leaving
 * the result in the outcome and the detail text. The descriptor stays open only if the lock was
 * taken, because closing it gives the lock up.
 */
#include "engine/save/SaveFolderLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace rt {

SaveFolderLock::SaveFolderLock(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        detail_ = "cannot create save folder " + folder.string() + ": " + error.message();
        return;
    }
    const std::filesystem::path file = folder / "crowdrun.lock";
    // CLOEXEC: a program the game starts (the store page's browser) must not
    // inherit the descriptor. fcntl locks are not inherited across fork either.
    fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        detail_ = "cannot open " + file.string() + ": " + std::strerror(errno);
        return;
    }
    // Zeroed l_start and l_len cover the whole file, whatever its length, so an empty file will
    // do.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (fcntl(fd_, F_SETLK, &whole) == 0) {
        outcome_ = Outcome::Taken;
        return;
    }
    const int refused = errno;
    if (refused == EACCES || refused == EAGAIN) {
        outcome_ = Outcome::HeldByAnother;
        struct flock holder {};
        holder.l_type = F_WRLCK;
        holder.l_whence = SEEK_SET;
        // The holder may exit between the two calls; F_GETLK then reports F_UNLCK and the detail
        // stays empty.
        if (fcntl(fd_, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK)
            detail_ = "process " + std::to_string(holder.l_pid);
    } else {
        detail_ = "cannot lock " + file.string() + ": " + std::strerror(refused);
    }
    close(fd_);
    fd_ = -1;
}

SaveFolderLock::~SaveFolderLock() {
    if (fd_ >= 0) close(fd_);  // closing releases the lock
}

}  // namespace rt
