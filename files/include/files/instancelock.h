// The lock that lets one copy of the program run at a time: an exclusive, non-blocking flock on
// the file "tavrino.exe". The system drops it when the process ends, also after a crash.
#pragma once

#include <filesystem>

namespace tavrino {

class InstanceLock {
public:
    enum class Status {
        Acquired,        // this copy holds the lock until the object goes
        AlreadyRunning,  // another process holds it
        Unavailable,     // no lock could be taken (the program runs without one)
    };

    // The lock file in RuntimeDirectory(), that directory made when missing.
    InstanceLock();
    // The lock file in the given directory, which must exist.
    explicit InstanceLock(const std::filesystem::path& directory);
    ~InstanceLock();

    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Status GetStatus() const { return status_; }

private:
    int fd_ = -1;
    Status status_ = Status::Unavailable;
};

}  // namespace tavrino
