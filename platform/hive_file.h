// Reading a hive file, as the registry store reads it and as the tools that show the store read it.
// Only a regular file (or a symbolic link to one) is read: anything else in the hive's place, such as
// a directory, a pipe or a device, is refused before it is read, and the file is opened so that
// opening it never waits. Header-only, like the text format it carries.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace regedit {

struct FileText {
  enum class Outcome { read, missing, notRegular, failed };
  Outcome outcome = Outcome::missing;
  std::string text;  // the file's bytes when read
  int error = 0;     // the system's error when failed
};

// The system's own file calls, for readFile.
struct SystemFiles {
  int open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
  ssize_t read(int fd, void* data, std::size_t size) { return ::read(fd, data, size); }
  int close(int fd) { return ::close(fd); }
};

// Reads the file at path through files (open, read and close as the system's calls do them).
template <typename Files>
FileText readFile(Files& files, const std::string& path) {
  FileText result;
  const auto failed = [&result](int error) {
    result.outcome = error == ENOENT ? FileText::Outcome::missing : FileText::Outcome::failed;
    result.error = error;
    return result;
  };
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return failed(errno);
  if (!S_ISREG(status.st_mode)) {
    result.outcome = FileText::Outcome::notRegular;
    return result;
  }
  const int fd = files.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
  if (fd < 0) return failed(errno);
  // The name may have come to mean something else since it was looked at.
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) {
    const int error = errno;
    files.close(fd);
    return failed(error);
  }
  if (!S_ISREG(opened.st_mode)) {
    files.close(fd);
    result.outcome = FileText::Outcome::notRegular;
    return result;
  }
  char chunk[65536];
  while (true) {
    const ssize_t got = files.read(fd, chunk, sizeof chunk);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      result.outcome = FileText::Outcome::failed;  // whatever the error, the file is there
      result.error = errno;
      result.text.clear();
      files.close(fd);
      return result;
    }
    result.text.append(chunk, static_cast<std::size_t>(got));
  }
  files.close(fd);
  result.outcome = FileText::Outcome::read;
  return result;
}

}  // namespace regedit
