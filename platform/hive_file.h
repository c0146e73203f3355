// Reading a hive file, as the registry store reads it and as the tools that show the store read it.
// Only a regular file (or a symbolic link to one) is read: anything else in the hive's place, such as
// a directory, a pipe or a device, is refused before it is read, and the file is opened so that
// opening it never waits. A file larger than kMaxHiveFileSize (regedit_text.h) is refused before it is
// read. Header-only, like the text format it carries.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string>

#include "platform/regedit_text.h"  // kMaxHiveFileSize

namespace regedit {

struct FileText {
  enum class Outcome { read, missing, notRegular, tooLarge, failed };
  Outcome outcome = Outcome::missing;
  std::string text;  // the file's bytes when read
  int error = 0;     // the system's error when failed
  // What the file's status said: the descriptor's that it was read through once it was opened (read,
  // tooLarge, and a failure while reading), else the name's; zero when there is no file.
  struct stat status {};
};

// The system's own file calls, for readFile.
struct SystemFiles {
  int open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
  ssize_t read(int fd, void* data, std::size_t size) { return ::read(fd, data, size); }
  int close(int fd) { return ::close(fd); }
};

// Reads the file at path through files (open, read and close as the system's calls do them). The
// descriptor is closed on every way out, also when memory for the text runs out (std::bad_alloc).
template <typename Files>
FileText readFile(Files& files, const std::string& path) {
  FileText result;
  const auto failed = [&result](int error) {
    result.outcome = error == ENOENT ? FileText::Outcome::missing : FileText::Outcome::failed;
    result.error = error;
    return result;
  };
  if (::stat(path.c_str(), &result.status) != 0) return failed(errno);
  if (!S_ISREG(result.status.st_mode)) {
    result.outcome = FileText::Outcome::notRegular;
    return result;
  }
  const int fd = files.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
  if (fd < 0) return failed(errno);
  struct Closer {
    Files& files;
    int fd;
    ~Closer() { files.close(fd); }
  } const closer{files, fd};
  // The name may have come to mean something else since it was looked at.
  if (::fstat(fd, &result.status) != 0) return failed(errno);
  if (!S_ISREG(result.status.st_mode)) {
    result.outcome = FileText::Outcome::notRegular;
    return result;
  }
  const auto tooLarge = [&result] {
    result.outcome = FileText::Outcome::tooLarge;
    result.text.clear();
    return result;
  };
  if (static_cast<std::size_t>(result.status.st_size) > kMaxHiveFileSize) return tooLarge();
  result.text.reserve(static_cast<std::size_t>(result.status.st_size));
  char chunk[65536];
  while (true) {
    const ssize_t got = files.read(fd, chunk, sizeof chunk);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      result.outcome = FileText::Outcome::failed;  // whatever the error, the file is there
      result.error = errno;
      result.text.clear();
      return result;
    }
    // A file that grew past the bound while it was read.
    if (static_cast<std::size_t>(got) > kMaxHiveFileSize - result.text.size()) return tooLarge();
    result.text.append(chunk, static_cast<std::size_t>(got));
  }
  result.outcome = FileText::Outcome::read;
  return result;
}

}  // namespace regedit
