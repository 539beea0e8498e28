// files.cpp - folders, files and the append-only log file, over POSIX.
//
// Everything here is a thin wrapper that reports failure as false (or
// nullptr) and never throws; the reason of the last failure is kept for
// LastFileError. A few calls go further than the C library:
//   WriteFileAtomically  writes beside the target (name + ".tmp-" + six letters
//                        or digits), syncs, and renames over it, so a crash
//                        mid-write leaves the old or the new file, never half
//                        of one (Setup.ini, nuscores.dat);
//   WriteNewFile         only ever creates: a name already taken, by anything
//                        at all, is refused (screenshots);
//   LockFolder           marks folders as one process's, without a file;
//   LineFile             hands every line to the kernel before returning, so
//                        the log of a run that dies keeps its last line;
//   every write          goes into a regular file of its own: a symbolic link
//                        or a second hard link planted at the path is replaced,
//                        never written through, and a FIFO or device is refused;
//   every read           opens only regular files, without blocking on a FIFO;
//   every new file       is created with mode 0666 for the kernel to mask with
//                        the player's umask; a file replaced keeps its mode.
#include "platform/platform.h"

#include <cerrno>      // Required for: errno and its values
#include <climits>     // Required for: PATH_MAX
#include <chrono>      // Required for: a fallback seed for the names of temporaries
#include <cstdio>      // Required for: std::rename
#include <cstdlib>     // Required for: getenv (UserDataFolder)
#include <cstring>     // Required for: strerror
#include <dirent.h>    // Required for: opendir, readdir (ListFolder)
#include <fcntl.h>     // Required for: open and its flags
#include <sys/file.h>  // Required for: flock (LockFolder)
#if !defined(__EMSCRIPTEN__)
#include <sys/random.h>  // Required for: getrandom (names of temporaries)
#endif
#include <sys/stat.h>  // Required for: stat, lstat, fchmod, mkdir
#include <unistd.h>    // Required for: read, write, close, fsync, getcwd, chdir, unlink

namespace platform {

namespace {

// Each thread's own: threads that read files side by side (replay_check's)
// each say why their own read failed.
thread_local std::string lastFileError;

// New files are created with this mode and the kernel takes the player's
// umask (or the folder's default ACL) off it, as for any other program.
constexpr mode_t kNewFileMode = 0666;
// What sets a temporary of ours apart from anything a player would name a
// file: Setup.ini.tmp-a1B2c3.
constexpr char kTemporaryMarker[] = ".tmp-";
constexpr size_t kTemporaryMarkerLength = sizeof kTemporaryMarker - 1;
constexpr size_t kTemporaryTagLength = 6;
// The folders LockFolder holds, each open for as long as the process lives.
std::vector<int> lockedFolders;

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
    case EEXIST:
      return Fail("name taken");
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
    int fd = ::open(path.c_str(), flags | (attempt > 0 ? O_EXCL : 0), kNewFileMode);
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

bool IsTagCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// ".tmp-" and six letters or digits.
bool IsTemporarySuffix(const std::string& suffix) {
  if (suffix.size() != kTemporaryMarkerLength + kTemporaryTagLength ||
      suffix.compare(0, kTemporaryMarkerLength, kTemporaryMarker) != 0) {
    return false;
  }
  for (size_t i = kTemporaryMarkerLength; i < suffix.size(); ++i) {
    if (!IsTagCharacter(suffix[i])) return false;
  }
  return true;
}

std::string RandomTag() {
  static const char kTagCharacters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char noise[kTemporaryTagLength] = {};
#if defined(__EMSCRIPTEN__)
  const bool random = false;  // the browser's C library has no getrandom
#else
  const bool random = ::getrandom(noise, sizeof noise, GRND_NONBLOCK) == ssize_t(sizeof noise);
#endif
  if (!random) {
    // No entropy: the clock and the process still make clashes rare, and a
    // clash only costs another try.
    uint64_t seed = uint64_t(::getpid()) * 0x9E3779B97F4A7C15ull ^
                    uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    for (unsigned char& byte : noise) {
      seed = seed * 6364136223846793005ull + 1442695040888963407ull;
      byte = static_cast<unsigned char>(seed >> 56);
    }
  }
  std::string tag;
  for (unsigned char byte : noise) tag += kTagCharacters[byte % (sizeof kTagCharacters - 1)];
  return tag;
}

// Creates a fresh temporary beside path for writing; -1 on failure, with
// temp set to the name it made.
int CreateTemporaryBeside(const std::string& path, std::string& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = path + kTemporaryMarker + RandomTag();
    int fd =
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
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

std::string UserDataFolder() {
  // A relative $XDG_DATA_HOME is ignored, as the XDG base directory rules ask.
  auto absoluteFolder = [](const char* value) -> std::string {
    if (!value || value[0] != '/') return "";
    const std::string folder = value;
    return folder.back() == '/' ? folder : folder + '/';
  };
  const std::string data = absoluteFolder(std::getenv("XDG_DATA_HOME"));
  if (!data.empty()) return data;
  const std::string home = absoluteFolder(std::getenv("HOME"));
  return home.empty() ? "" : home + ".local/share/";
}

bool CreateFolder(const std::string& path) {
  if (path.empty()) return Fail("no such file or folder");
  // From the top down: each missing folder is made, each one there is kept.
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string part = path.substr(0, end);
    if (!part.empty() && part.back() != '/' && ::mkdir(part.c_str(), 0777) != 0) {
      const int error = errno;
      if (KindOfPath(part) != PathKind::Folder) {
        return error == EEXIST ? Fail("not a folder") : FailWithErrno(error);
      }
    }
    if (end == std::string::npos) return true;
  }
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

namespace {

// Opens a path for reading with none of its own parts a symbolic link: each
// folder a relative path names, and the file itself, is opened from the one
// before it without following a link. -1 with the reason kept on failure.
int OpenWithoutLinks(const std::string& path, int flags) {
  if (path.empty()) return Fail("no such file or folder"), -1;
  int folder = path[0] == '/' ? ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : AT_FDCWD;
  if (folder == -1) return FailWithErrno(errno), -1;
  size_t at = path[0] == '/' ? 1 : 0;
  for (;;) {
    const size_t slash = path.find('/', at);
    const std::string part = path.substr(at, slash == std::string::npos ? slash : slash - at);
    const bool last = slash == std::string::npos;
    const int fd =
        ::openat(folder, part.c_str(),
                 last ? flags | O_NOFOLLOW : O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int error = errno;
    if (folder != AT_FDCWD) ::close(folder);
    if (fd < 0) {
      // ELOOP: the part is a link (ENOTDIR: a link where a folder should be).
      if (error == ELOOP || (error == ENOTDIR && !last)) {
        struct stat info;
        const std::string named = path.substr(0, last ? path.size() : slash);
        if (::lstat(named.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
          return Fail("is a link"), -1;
      }
      return FailWithErrno(error), -1;
    }
    if (last) return fd;
    folder = fd;
    at = slash + 1;
  }
}

bool ReadOpened(int fd, std::string& bytes, size_t maxBytes) {
  if (fd < 0) return false;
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

}  // namespace

// O_NONBLOCK: a FIFO without a writer must not hold the program up; it is
// refused with everything else that is not a regular file.
bool ReadWholeFile(const std::string& path, std::string& bytes, size_t maxBytes) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return FailWithErrno(errno);
  return ReadOpened(fd, bytes, maxBytes);
}

bool ReadOwnFile(const std::string& path, std::string& bytes, size_t maxBytes) {
  bytes.clear();
  return ReadOpened(OpenWithoutLinks(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC), bytes, maxBytes);
}

bool IsLink(const std::string& path) {
  struct stat info;
  return !path.empty() && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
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
  std::string temp;
  int fd = CreateTemporaryBeside(path, temp);
  if (fd < 0) return FailWithErrno(errno);
  // A new file keeps the mode the umask gave it; one that replaces (or
  // copies) a file takes that file's mode (through a link, the mode of what
  // its bytes came from), so a private file stays private.
  struct stat old;
  const std::string& modeSource = permissionsOf.empty() ? path : permissionsOf;
  if (::stat(modeSource.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    ::fchmod(fd, old.st_mode & 0777);
  }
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
  const size_t suffixLength = kTemporaryMarkerLength + kTemporaryTagLength;
  int removed = 0;
  for (const std::string& entry : ListFolder(folder)) {
    if (entry.size() <= suffixLength) continue;
    const size_t nameLength = entry.size() - suffixLength;
    if (!IsTemporarySuffix(entry.substr(nameLength))) continue;
    bool ours = false;
    for (const std::string& name : names) {
      if (name.size() == nameLength && entry.compare(0, nameLength, name) == 0) ours = true;
    }
    struct stat info;
    const std::string full = prefix + entry;
    if (!ours || ::lstat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (::unlink(full.c_str()) == 0) ++removed;
  }
  return removed;
}

bool WriteNewFile(const std::string& path, const std::string& bytes) {
  if (path.empty()) return Fail("no file name");
  // O_EXCL refuses every name already taken, a link or a FIFO included,
  // without following or opening it.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                  kNewFileMode);
  if (fd < 0) return FailWithErrno(errno);
  bool ok = WriteAll(fd, bytes.data(), bytes.size());
  if (::close(fd) != 0 && ok) ok = FailWithErrno(errno);
  if (!ok) ::unlink(path.c_str());  // made by this call, so ours to take back
  return ok;
}

FolderLock LockFolder(const std::string& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return FailWithErrno(errno), FolderLock::kFailed;
  // The same folder reached again (a link to it, or its own path) is held
  // already: a second lock on it would only meet the first.
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    FailWithErrno(errno);
    ::close(fd);
    return FolderLock::kFailed;
  }
  for (int held : lockedFolders) {
    struct stat heldInfo;
    if (::fstat(held, &heldInfo) == 0 && heldInfo.st_dev == info.st_dev &&
        heldInfo.st_ino == info.st_ino) {
      ::close(fd);
      return FolderLock::kTaken;
    }
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return FolderLock::kHeldElsewhere;
    // A file system that cannot mark folders (ENOLCK, EOPNOTSUPP, ...).
    if (error == ENOLCK || error == EOPNOTSUPP || error == EINVAL) {
      Fail("this file system cannot lock folders");
    } else {
      FailWithErrno(error);
    }
    return FolderLock::kFailed;
  }
  lockedFolders.push_back(fd);
  return FolderLock::kTaken;
}

void UnlockFolders() {
  for (int fd : lockedFolders) ::close(fd);
  lockedFolders.clear();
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
