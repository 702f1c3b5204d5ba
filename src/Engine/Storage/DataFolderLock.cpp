/*
 * Creates the lock file if needed and takes a non-blocking exclusive flock on it, keeping the
 * descriptor open for as long as the lock is held.
 */
#include "Engine/Storage/DataFolderLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) : _path(folder / ".lock") {
    const int file = ::open(_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) return;
    int result = 0;
    do {
        result = ::flock(file, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Must come before close, which may overwrite errno.
        _heldByAnother = errno == EWOULDBLOCK;
        ::close(file);
        return;
    }
    _file = file;
}

DataFolderLock::~DataFolderLock() {
    if (_file >= 0) ::close(_file);  // closing releases the lock
}

}  // namespace Engine
