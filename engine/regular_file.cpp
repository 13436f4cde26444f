// SPDX-License-Identifier: MIT
#include "engine/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace toydeck {

namespace {

// Tells regular files from other things and reads them whole, up to a size limit. One check goes
// by path and the reader goes by its open descriptor, but both word a refusal through
// not_regular(), so the messages agree. This conversion exists because fstat gives a mode where
// that wording takes a file_type.
std::filesystem::file_type type_of(mode_t mode) {
  using T = std::filesystem::file_type;
  if (S_ISREG(mode)) return T::regular;
  if (S_ISDIR(mode)) return T::directory;
  if (S_ISFIFO(mode)) return T::fifo;
  if (S_ISCHR(mode)) return T::character;
  if (S_ISBLK(mode)) return T::block;
  if (S_ISSOCK(mode)) return T::socket;
  return T::unknown;
}

std::string not_regular(std::filesystem::file_type type) {
  return "not a regular file (" + kind_of_file(type) + ")";
}

// Whole mebibytes only, so the limit is never rounded: 3145728 gives "3 MiB", 3145729 gives
// "3145729 bytes".
std::string size_text(std::uintmax_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

std::string kind_of_file(std::filesystem::file_type type) {
  using T = std::filesystem::file_type;
  switch (type) {
    case T::directory:
      return "a folder";
    case T::fifo:
      return "a pipe";
    case T::character:
    case T::block:
      return "a device";
    case T::socket:
      return "a socket";
    default:
      return "not a file";
  }
}

std::string not_a_readable_file(const std::filesystem::path& path) {
  // With an error_code, a failed look comes back in the status type instead of as an exception.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::regular) return {};
  if (status.type() == std::filesystem::file_type::not_found ||
      status.type() == std::filesystem::file_type::none)
    return "no such file";
  return not_regular(status.type());
}

FileBytes read_regular_file(const std::filesystem::path& path, std::uintmax_t most) {
  FileBytes out;
  // O_NONBLOCK: opening a pipe with no writer would otherwise wait for one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // ENOTDIR means that a step along the path is not a folder, so nothing can stand at its end.
    out.error = errno == ENOENT || errno == ENOTDIR ? "no such file" : std::strerror(errno);
    return out;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    out.error = std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    out.error = not_regular(type_of(info.st_mode));
  } else if (static_cast<std::uintmax_t>(info.st_size) > most) {
    out.error = "larger than " + size_text(most);
  } else {
    out.bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    // A read may return fewer bytes than asked for, so it repeats until the size seen by fstat is
    // reached. Bytes added to the file since then are left out.
    while (got < out.bytes.size()) {
      const ssize_t n = ::read(fd, out.bytes.data() + got, out.bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        out.error = std::string("cannot be read: ") + std::strerror(errno);
        break;
      }
      if (n == 0) break;  // shorter now than when it was looked at
      got += static_cast<std::size_t>(n);
    }
    // A file that shrank yields the bytes that were there, with no error.
    out.bytes.resize(got);
  }
  ::close(fd);
  // A failure partway leaves no partial data beside the error.
  if (!out.error.empty()) out.bytes.clear();
  return out;
}

}  // namespace toydeck
