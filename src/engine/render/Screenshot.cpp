/*
 * Encodes a target's pixels as PNG in memory and then writes them to a file in one go.
 */
#include "engine/render/Screenshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/sdl/SdlRenderTarget.h"

namespace engine {

namespace {

// Writes every byte and closes, or says why not; a file this call made is removed again
// so a failed screenshot leaves nothing behind.
bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string* why) {
    struct stat st {};
    // Asked before open, which creates the file; afterwards a new file could not be told from an
    // old one, which must not be unlinked.
    bool existed = ::stat(path.c_str(), &st) == 0;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        *why = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    int err = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the call before it wrote anything: try the same bytes again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so a full disk is reported rather than looping for
            // ever.
            err = n < 0 ? errno : ENOSPC;
            break;
        }
        done += (size_t)n;
    }
    // Closing can report a delayed write error; an earlier error is kept.
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0) return true;
    *why = std::strerror(err);
    if (!existed) ::unlink(path.c_str());
    return false;
}

}  // namespace

bool Screenshot::Save(RenderTarget& target, const std::string& path, std::string* err) {
    auto fail = [&](const std::string& why) {
        if (err) *err = why;
        return false;
    };
    if (path.empty()) return fail("the screenshot needs a file name");
    if (path.find('\0') != std::string::npos)
        return fail("the screenshot's file name holds a NUL byte");
    auto* sdl = dynamic_cast<SdlRenderTarget*>(&target);
    if (!sdl) return fail("this render target keeps no pixels to save");
    std::vector<unsigned char> png;
    // Encoding ends before the file is opened, so a failure here leaves an existing file
    // untouched.
    if (!sdl->EncodePNG(&png, err)) return false;
    std::string why;
    if (!WriteFile(path, png, &why)) return fail("cannot write " + path + ": " + why);
    return true;
}

}  // namespace engine
