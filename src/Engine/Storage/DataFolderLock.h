#pragma once
#include <filesystem>

namespace Engine {

// An exclusive lock on a data folder (flock on "<folder>/.lock"), held while the object lives, so
// that two copies of the game never write one store. The lock goes with the process, however it
// ends; the file itself stays.
class DataFolderLock {
public:
    // Tries once, without waiting.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool Held() const { return _file >= 0; }
    // Why the lock is not held: another process has it, or the file could not be opened.
    bool HeldByAnother() const { return _heldByAnother; }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
    int _file = -1;
    bool _heldByAnother = false;
};

}  // namespace Engine
