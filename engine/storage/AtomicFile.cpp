/*
 * Writes a file through a temporary sibling and a rename. Each step from the open to the rename
 * runs only if the one before it succeeded, and a failure in them leaves through one lambda that
 * reports errno and removes the temporary file.
 */
#include "engine/storage/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
bool WriteAll(int i_Fd, std::string_view i_Bytes)
{
    size_t written = 0;
    while (written < i_Bytes.size())
    {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        const ssize_t n = ::write(i_Fd, i_Bytes.data() + written, i_Bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<size_t>(n);
    }
    return true;
}
}

bool WriteFileAtomically(const std::string& i_Path, std::string_view i_Bytes, std::string* o_Error, unsigned i_Mode)
{
    const fs::path file(i_Path);
    const std::string temp = i_Path + ".tmp";
    std::error_code ec;
    // An error here is not checked; the open below then fails and gives the reason.
    if (file.has_parent_path())
        fs::create_directories(file.parent_path(), ec);
    const auto fail = [&](const char* i_Step) {
        if (o_Error)
            *o_Error = std::string(i_Step) + " failed (" + std::strerror(errno) + ")";
        ::unlink(temp.c_str());
        return false;
    };
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(i_Mode));
    if (fd < 0)
        return fail("creating the temporary file");
    if (!WriteAll(fd, i_Bytes) || ::fsync(fd) != 0)
    {
        // close may change errno, which fail reads for its message.
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return fail("writing the temporary file");
    }
    if (::close(fd) != 0)
        return fail("closing the temporary file");
    if (::rename(temp.c_str(), i_Path.c_str()) != 0)
        return fail("replacing the file");
    const std::string dir = file.has_parent_path() ? file.parent_path().string() : ".";
    // The new content is already in place, so a failed folder flush does not change the result.
    if (const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0)
    {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}
