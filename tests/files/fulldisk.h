// A small file system to fill for the tests of writes: a 64 KiB tmpfs mounted on a new folder,
// where this process may mount one (root, in its own mount namespace here; a user's machine
// refuses, and the tests skip). Unmounted when it goes.
#pragma once

#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tavrino::test {

class FullDisk {
public:
    explicit FullDisk(std::filesystem::path folder) : folder_(std::move(folder))
    {
        std::filesystem::create_directory(folder_);
        mounted_ = mount("tavrino-test", folder_.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~FullDisk()
    {
        if (mounted_)
            umount2(folder_.c_str(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::filesystem::path& Folder() const { return folder_; }

    // Fills what is left with the file "filler".
    void Fill() const
    {
        std::ofstream filler(folder_ / "filler", std::ios::binary);
        const std::string block(1024, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
};

}  // namespace tavrino::test
