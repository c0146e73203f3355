// The file operations of the registry store: reading a hive, taking its lock and replacing the hive
// file. The store makes them through the object installed here, the system's own by default, so
// that a test can watch their order or let any one of them fail.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace registryfiles {

// Each operation does what the system call of its name does; openDirectory opens a directory for
// reading, for the fsync that makes a rename in it lasting.
class Operations {
 public:
  virtual ~Operations() = default;
  virtual int open(const char* path, int flags, mode_t mode);
  virtual ssize_t read(int fd, void* data, std::size_t size);
  virtual int flock(int fd, int operation);
  virtual int mkostemp(char* pattern, int flags);
  virtual int openDirectory(const char* path);
  virtual int fchmod(int fd, mode_t mode);
  virtual ssize_t write(int fd, const void* data, std::size_t size);
  virtual int fsync(int fd);
  virtual int close(int fd);
  virtual int rename(const char* from, const char* to);
  virtual int unlink(const char* path);
};

// The operations in use.
Operations& operations();
// Puts replacement in use (null: the system's own) and returns the one it replaces. Only while no
// other thread uses the store.
Operations* install(Operations* replacement);

}  // namespace registryfiles
