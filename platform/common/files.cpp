// files.cpp - folders, files and the append-only log file, over POSIX.
//
// Everything here is a thin wrapper that reports failure as false (or
// nullptr) and never throws; the reason of the last failure is kept for
// LastFileError. A few calls go further than the C library:
//   WriteFileAtomically  writes beside the target, syncs, and renames over it,
//                        so a crash mid-write leaves the old or the new file,
//                        never half of one (Setup.ini, nuscores.dat);
//   LineFile             hands every line to the kernel before returning, so
//                        the log of a run that dies keeps its last line;
//   every write          goes into a regular file of its own: a symbolic link
//                        or a second hard link planted at the path is replaced,
//                        never written through, and a FIFO or device is refused;
//   every read           opens only regular files, without blocking on a FIFO.
#include "platform/platform.h"

#include <cerrno>      // Required for: errno and its values
#include <climits>     // Required for: PATH_MAX
#include <cstdio>      // Required for: std::rename
#include <cstdlib>     // Required for: mkstemp
#include <cstring>     // Required for: strerror
#include <dirent.h>    // Required for: opendir, readdir (ListFolder)
#include <fcntl.h>     // Required for: open and its flags
#include <sys/stat.h>  // Required for: stat, lstat, fchmod
#include <unistd.h>    // Required for: read, write, close, fsync, getcwd, chdir, unlink

namespace platform {

namespace {

std::string lastFileError;

// Keeps the reason of a failure in the few words a message shows.
bool Fail(const std::string& reason) {
  lastFileError = reason;
  return false;
}

bool FailWithErrno(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return Fail("disk full");
    case EROFS:
      return Fail("read-only");
    case EACCES:
    case EPERM:
      return Fail("permission denied");
    case ENOENT:
      return Fail("no such file or folder");
    case EISDIR:
      return Fail("is a folder");
    case ENXIO:
    case ELOOP:
      return Fail("not a regular file");
    default:
      break;
  }
  std::string text = std::strerror(error);
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = char(text[0] - 'A' + 'a');
  return Fail(text);
}

// Writes all of bytes, retrying after signals and short writes.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FailWithErrno(errno);
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The directory entry of a rename is only durable once its folder is synced;
// failure here is harmless (the data itself is already on disk).
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Opens path for writing as a regular file that is this path's alone: a
// symbolic link there, or a file with a second hard link, is unlinked and a
// fresh file made in its place, so nothing outside is ever written or
// emptied; a FIFO, socket or device is refused (O_NONBLOCK keeps a FIFO
// without a reader from blocking the open). -1 on failure.
// The file is emptied only after these checks, never before.
int OpenOwnRegularFile(const std::string& path, int extraFlags) {
  const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | extraFlags;
  for (int attempt = 0; attempt < 2; ++attempt) {
    int fd = ::open(path.c_str(), flags | (attempt > 0 ? O_EXCL : 0), 0644);
    if (fd < 0) {
      if (errno != ELOOP || attempt > 0) return FailWithErrno(errno), -1;
      if (::unlink(path.c_str()) != 0) return FailWithErrno(errno), -1;  // a link: drop it
      continue;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      ::close(fd);
      return Fail("not a regular file"), -1;
    }
    if (info.st_nlink > 1) {  // the same file is reachable from elsewhere
      ::close(fd);
      if (attempt > 0 || ::unlink(path.c_str()) != 0) return Fail("not a regular file"), -1;
      continue;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (::ftruncate(fd, 0) != 0) {
      FailWithErrno(errno);
      ::close(fd);
      return -1;
    }
    return fd;
  }
  return Fail("not a regular file"), -1;
}

bool IsTemporarySuffix(const std::string& suffix) {
  if (suffix.size() != 7 || suffix[0] != '.') return false;
  for (size_t i = 1; i < suffix.size(); ++i) {
    const char c = suffix[i];
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) return false;
  }
  return true;
}

}  // namespace

std::string LastFileError() { return lastFileError; }

std::string CurrentFolder() {
  char buffer[PATH_MAX];
  if (!::getcwd(buffer, sizeof buffer)) return "./";
  std::string folder = buffer;
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

bool ChangeFolder(const std::string& path) { return !path.empty() && ::chdir(path.c_str()) == 0; }

PathKind KindOfPath(const std::string& path) {
  struct stat info;
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return PathKind::None;
  if (S_ISDIR(info.st_mode)) return PathKind::Folder;
  if (S_ISREG(info.st_mode)) return PathKind::File;
  return PathKind::Other;
}

bool PathExists(const std::string& path) { return KindOfPath(path) != PathKind::None; }

bool CreateEmptyFile(const std::string& path) {
  int fd = OpenOwnRegularFile(path, 0);
  if (fd < 0) return false;
  return ::close(fd) == 0 || FailWithErrno(errno);
}

bool DeletePath(const std::string& path) {
  if (KindOfPath(path) == PathKind::Folder) return ::rmdir(path.c_str()) == 0;
  return ::unlink(path.c_str()) == 0;
}

std::vector<std::string> ListFolder(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, size_t maxBytes) {
  bytes.clear();
  // O_NONBLOCK: a FIFO without a writer must not hold the program up; it is
  // refused below with everything else that is not a regular file.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return FailWithErrno(errno);
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return FailWithErrno(error);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return Fail(S_ISDIR(info.st_mode) ? "is a folder" : "not a regular file");
  }
  if (uint64_t(info.st_size) > maxBytes) {
    ::close(fd);
    return Fail("too large");
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (info.st_size > 0) bytes.reserve(size_t(info.st_size));
  char chunk[65536];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      bytes.clear();
      return FailWithErrno(error);
    }
    if (n == 0) break;
    // A file that grows while it is read is held to the same limit.
    if (bytes.size() + size_t(n) > maxBytes) {
      ::close(fd);
      bytes.clear();
      return Fail("too large");
    }
    bytes.append(chunk, size_t(n));
  }
  ::close(fd);
  return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes,
                         const std::string& permissionsOf) {
  if (path.empty()) return Fail("no file name");
  // Only a regular file (or a link, which the rename replaces) is ever
  // replaced; a folder, FIFO or device at the path is left alone.
  struct stat there;
  if (::lstat(path.c_str(), &there) == 0 && !S_ISREG(there.st_mode) && !S_ISLNK(there.st_mode)) {
    return Fail(S_ISDIR(there.st_mode) ? "is a folder" : "not a regular file");
  }
  std::string temp = path + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return FailWithErrno(errno);
  // mkstemp makes the file private; give it the permissions of the file it
  // replaces (or copies), so a private file stays private.
  struct stat old;
  const std::string& modeSource = permissionsOf.empty() ? path : permissionsOf;
  ::fchmod(fd, ::stat(modeSource.c_str(), &old) == 0 ? (old.st_mode & 0777) : 0644);
  bool ok = WriteAll(fd, bytes.data(), bytes.size());
  if (ok && ::fsync(fd) != 0) ok = FailWithErrno(errno);
  if (::close(fd) != 0 && ok) ok = FailWithErrno(errno);
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = FailWithErrno(errno);
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(FolderOf(path));
  return true;
}

int RemoveLeftoverTemporaries(const std::string& folder, const std::vector<std::string>& names) {
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  int removed = 0;
  for (const std::string& entry : ListFolder(folder)) {
    if (entry.size() < 8 || !IsTemporarySuffix(entry.substr(entry.size() - 7))) continue;
    bool ours = false;
    for (const std::string& name : names) {
      if (entry.size() == name.size() + 7 && entry.compare(0, name.size(), name) == 0) ours = true;
    }
    struct stat info;
    const std::string full = prefix + entry;
    if (!ours || ::lstat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (::unlink(full.c_str()) == 0) ++removed;
  }
  return removed;
}

bool RenamePath(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// The log is written with plain write(2) calls, unbuffered in the process, so
// nothing is lost when the program dies without closing it.
struct LineFile {
  int fd = -1;
};

LineFile* OpenLineFile(const std::string& path) {
  int fd = OpenOwnRegularFile(path, O_APPEND);
  if (fd < 0) return nullptr;
  return new LineFile{fd};
}

bool WriteToLineFile(LineFile* file, const std::string& bytes) {
  if (!file) return false;
  return WriteAll(file->fd, bytes.data(), bytes.size());
}

void CloseLineFile(LineFile* file) {
  if (!file) return;
  ::close(file->fd);
  delete file;
}

}  // namespace platform
