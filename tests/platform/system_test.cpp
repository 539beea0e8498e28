// system_test.cpp - calendar texts, the random generator and the file calls.
#include "platform/common/datetime.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <algorithm>   // Required for: std::sort, std::min, std::max
#include <climits>     // Required for: INT32_MAX, INT32_MIN
#include <cmath>       // Required for: std::nextafter
#include <cstdlib>     // Required for: mkdtemp
#include <filesystem>  // Required for: listing a test folder, planting links
#include <fstream>     // Required for: writing planted files
#include <functional>  // Required for: the writers of a table
#include <set>         // Required for: values a generator produced
#include <sys/stat.h>  // Required for: mkfifo, umask
#include <sys/wait.h>  // Required for: waitpid
#include <unistd.h>    // Required for: fork

namespace {

std::tm When(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

TEST(DateTimeTest, FormatsDateAndTime) {
  struct Case {
    std::tm when;
    const char* date;
    const char* time;
  };
  const Case cases[] = {
      {When(2010, 3, 5, 14, 3, 22), "05 Mar 2010", "14:03:22"},
      {When(1999, 12, 31, 23, 59, 59), "31 Dec 1999", "23:59:59"},
      {When(2024, 1, 1, 0, 0, 0), "01 Jan 2024", "00:00:00"},  // midnight
      {When(2021, 9, 9, 9, 5, 7), "09 Sep 2021", "09:05:07"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::FormatDate(c.when), c.date);
    EXPECT_EQ(platform::FormatTime(c.when), c.time);
  }
}

TEST(DateTimeTest, EveryMonthHasItsEnglishAbbreviation) {
  const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(platform::FormatDate(When(2000, m, 15, 0, 0, 0)),
              std::string("15 ") + months[m - 1] + " 2000");
  }
}

std::vector<int> Draw(int64_t seed, int count) {
  platform::SeedRandom(seed);
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(platform::RandomInt(0, 1000000));
  return values;
}

TEST(RandomTest, SameSeedRepeatsAndAnotherSeedDiffers) {
  EXPECT_EQ(Draw(42, 50), Draw(42, 50));
  EXPECT_NE(Draw(42, 50), Draw(43, 50));
  EXPECT_NE(Draw(0, 50), Draw(-1, 50));
}

TEST(RandomTest, IntCoversBothEndsInclusively) {
  platform::SeedRandom(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = platform::RandomInt(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LE(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 7u);
}

TEST(RandomTest, IntAcceptsSwappedArgumentsAndExtremes) {
  platform::SeedRandom(9);
  std::set<int> seen;
  for (int i = 0; i < 500; ++i) {
    int v = platform::RandomInt(5, 2);
    ASSERT_GE(v, 2);
    ASSERT_LE(v, 5);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(platform::RandomInt(4, 4), 4);
  // The full range must not overflow, and must reach both halves.
  bool negative = false, positive = false;
  for (int i = 0; i < 100; ++i) {
    int v = platform::RandomInt(INT32_MAX, INT32_MIN);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
  for (int i = 0; i < 100; ++i) {
    EXPECT_GE(platform::RandomInt(INT32_MAX - 1, INT32_MAX), INT32_MAX - 1);
  }
}

TEST(RandomTest, RealStaysInHalfOpenRange) {
  platform::SeedRandom(11);
  double low = 1e9, high = -1e9;
  for (int i = 0; i < 5000; ++i) {
    double v = platform::RandomReal(-2.0, 3.0);
    ASSERT_GE(v, -2.0);
    ASSERT_LT(v, 3.0);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  EXPECT_LT(low, -1.9);  // the whole range is used, not a corner of it
  EXPECT_GT(high, 2.9);
  // A range so narrow that rounding would reach hi still stays below it.
  double hi = std::nextafter(1.0, 2.0);
  for (int i = 0; i < 1000; ++i) ASSERT_LT(platform::RandomReal(1.0, hi), hi);
  EXPECT_EQ(platform::RandomReal(5.0, 5.0), 5.0);
}

// A fresh folder per test, removed afterwards.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/crownlift-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = std::string(pattern) + "/";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string dir_;
};

TEST_F(FilesTest, KindsCreateReadDeleteRename) {
  EXPECT_EQ(platform::KindOfPath(dir_), platform::PathKind::Folder);
  EXPECT_EQ(platform::KindOfPath(dir_ + "none"), platform::PathKind::None);
  EXPECT_FALSE(platform::PathExists(""));

  ASSERT_TRUE(platform::CreateEmptyFile(dir_ + "crash.dat"));
  EXPECT_EQ(platform::KindOfPath(dir_ + "crash.dat"), platform::PathKind::File);
  std::string bytes = "stale";
  ASSERT_TRUE(platform::ReadWholeFile(dir_ + "crash.dat", bytes));
  EXPECT_EQ(bytes, "");
  EXPECT_FALSE(platform::ReadWholeFile(dir_, bytes));  // a folder is not a file
  EXPECT_FALSE(platform::ReadWholeFile(dir_ + "none", bytes));

  ASSERT_TRUE(platform::RenamePath(dir_ + "crash.dat", dir_ + "moved.dat"));
  EXPECT_FALSE(platform::PathExists(dir_ + "crash.dat"));
  EXPECT_TRUE(platform::DeletePath(dir_ + "moved.dat"));
  EXPECT_FALSE(platform::DeletePath(dir_ + "moved.dat"));
}

// A file read as one's own: no part of its path may be a link, whether the
// file itself or a folder on the way; everything else reads as ReadWholeFile.
TEST_F(FilesTest, ReadOwnFileFollowsNoLink) {
  namespace fs = std::filesystem;
  fs::create_directories(dir_ + "real/inner");
  std::ofstream(dir_ + "real/inner/run.clrp") << "bytes";
  fs::create_symlink(dir_ + "real/inner/run.clrp", dir_ + "real/inner/linked.clrp");
  fs::create_directory_symlink(dir_ + "real/inner", dir_ + "real/via");
  fs::create_directory_symlink(dir_ + "real", dir_ + "top");
  ASSERT_EQ(::mkfifo((dir_ + "real/fifo").c_str(), 0600), 0);
  std::ofstream(dir_ + "real/big") << std::string(100, 'x');
  struct Case {
    const char* path;   // relative to dir_
    const char* error;  // empty: read
  };
  const Case cases[] = {
      {"real/inner/run.clrp", ""},        {"real/inner/linked.clrp", "is a link"},
      {"real/via/run.clrp", "is a link"}, {"top/inner/run.clrp", "is a link"},
      {"real/inner", "is a folder"},      {"real/fifo", "not a regular file"},
      {"real/big", "too large"},          {"real/none", "no such file or folder"},
  };
  const std::string before = platform::CurrentFolder();
  ASSERT_TRUE(platform::ChangeFolder(dir_));
  for (const Case& c : cases) {
    std::string bytes = "stale";
    const bool read = platform::ReadOwnFile(c.path, bytes, 99);
    EXPECT_EQ(read, *c.error == '\0') << c.path;
    if (read) {
      EXPECT_EQ(bytes, "bytes") << c.path;
    } else {
      EXPECT_EQ(platform::LastFileError(), c.error) << c.path;
    }
    // ReadWholeFile follows the links.
    if (std::string(c.error) == "is a link") {
      EXPECT_TRUE(platform::ReadWholeFile(c.path, bytes, 99)) << c.path;
    }
  }
  EXPECT_TRUE(platform::IsLink("top"));
  EXPECT_FALSE(platform::IsLink("real"));
  EXPECT_FALSE(platform::IsLink("none"));
  ASSERT_TRUE(platform::ChangeFolder(before));
}

TEST_F(FilesTest, ChangeFolderMovesCurrentFolderAndFailureKeepsIt) {
  std::string before = platform::CurrentFolder();
  ASSERT_EQ(before.back(), '/');
  ASSERT_TRUE(platform::ChangeFolder(dir_));
  EXPECT_EQ(std::filesystem::canonical(platform::CurrentFolder()),
            std::filesystem::canonical(dir_));
  EXPECT_FALSE(platform::ChangeFolder(dir_ + "missing/"));
  EXPECT_EQ(std::filesystem::canonical(platform::CurrentFolder()),
            std::filesystem::canonical(dir_));
  ASSERT_TRUE(platform::ChangeFolder(before));
}

TEST_F(FilesTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
  const std::string path = dir_ + "Setup.ini";
  std::string big(200000, 'x');  // larger than one write, to cross buffer sizes
  ASSERT_TRUE(platform::WriteFileAtomically(path, "old contents\r\n"));
  ASSERT_TRUE(platform::WriteFileAtomically(path, big));
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(path, bytes));
  EXPECT_EQ(bytes, big);
  EXPECT_EQ(Entries(), std::vector<std::string>{"Setup.ini"});

  // A write that cannot finish leaves what was there and no temporary behind:
  // here the temporary is written but cannot replace a folder.
  std::filesystem::create_directory(dir_ + "sub");
  ASSERT_TRUE(platform::WriteFileAtomically(dir_ + "sub/keep", "kept"));
  EXPECT_FALSE(platform::WriteFileAtomically(dir_ + "sub", "x"));
  EXPECT_FALSE(platform::WriteFileAtomically(dir_ + "missing/Setup.ini", "x"));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Setup.ini", "sub"}));
  ASSERT_TRUE(platform::ReadWholeFile(dir_ + "sub/keep", bytes));
  EXPECT_EQ(bytes, "kept");
}

// Sets the process's umask for one scope.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(old_); }

 private:
  mode_t old_;
};

TEST_F(FilesTest, AtomicWriteKeepsTargetPermissions) {
  const std::string path = dir_ + "nuscores.dat";
  ScopedUmask shared(022);
  ASSERT_TRUE(platform::WriteFileAtomically(path, "a"));
  auto perms = std::filesystem::status(path).permissions();
  EXPECT_NE(perms & std::filesystem::perms::others_read, std::filesystem::perms::none);
  std::filesystem::permissions(
      path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_TRUE(platform::WriteFileAtomically(path, "b"));
  EXPECT_EQ(std::filesystem::status(path).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(FilesTest, LineFileBytesReachDiskBeforeClose) {
  const std::string path = dir_ + "Debug.txt";
  ASSERT_TRUE(platform::WriteFileAtomically(path, "from the last run\r\n"));
  platform::LineFile* log = platform::OpenLineFile(path);
  ASSERT_NE(log, nullptr);
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(path, bytes));
  EXPECT_EQ(bytes, "");  // emptied on open
  ASSERT_TRUE(platform::WriteToLineFile(log, "Starting\r\n"));
  ASSERT_TRUE(platform::WriteToLineFile(log, "\tstep\r\n"));
  // Another reader sees every line while the file is still open, as a
  // crashed run would leave it.
  ASSERT_TRUE(platform::ReadWholeFile(path, bytes));
  EXPECT_EQ(bytes, "Starting\r\n\tstep\r\n");
  platform::CloseLineFile(log);
  platform::CloseLineFile(nullptr);
  EXPECT_FALSE(platform::WriteToLineFile(nullptr, "x"));
  EXPECT_EQ(platform::OpenLineFile(dir_ + "missing/Debug.txt"), nullptr);
}

std::string Slurp(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(platform::ReadWholeFile(path, bytes)) << path;
  return bytes;
}

// Every call that writes, with a link, a second hard link or a FIFO planted
// where it writes: nothing outside is written, emptied or followed, and the
// path ends up a regular file of its own (or the write is refused).
TEST_F(FilesTest, WritesNeverGoThroughLinksOrIntoSpecialFiles) {
  struct Writer {
    const char* name;
    std::function<bool(const std::string&)> write;  // true when it wrote
    const char* expected;                           // what the path then holds
    bool createsOnly = false;                       // refuses any name already taken
  };
  const std::vector<Writer> writers = {
      {"CreateEmptyFile", [](const std::string& p) { return platform::CreateEmptyFile(p); }, ""},
      {"OpenLineFile",
       [](const std::string& p) {
         platform::LineFile* log = platform::OpenLineFile(p);
         const bool ok = log && platform::WriteToLineFile(log, "log line\r\n");
         platform::CloseLineFile(log);
         return ok;
       },
       "log line\r\n"},
      {"WriteFileAtomically",
       [](const std::string& p) { return platform::WriteFileAtomically(p, "new\r\n"); }, "new\r\n"},
      {"WriteNewFile", [](const std::string& p) { return platform::WriteNewFile(p, "png"); }, "png",
       true},
  };
  enum class Plant { SymbolicLink, DanglingLink, HardLink, Fifo };
  for (const Writer& w : writers) {
    for (Plant plant : {Plant::SymbolicLink, Plant::DanglingLink, Plant::HardLink, Plant::Fifo}) {
      SCOPED_TRACE(std::string(w.name) + " over plant " + std::to_string(int(plant)));
      std::filesystem::remove_all(dir_);
      std::filesystem::create_directories(dir_ + "outside");
      const std::string target = dir_ + "outside/secret";
      const std::string path = dir_ + "Debug.txt";
      std::ofstream(target) << "private bytes";
      std::filesystem::permissions(
          target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
      switch (plant) {
        case Plant::SymbolicLink:
          std::filesystem::create_symlink(target, path);
          break;
        case Plant::DanglingLink:
          std::filesystem::create_symlink(dir_ + "outside/new", path);
          break;
        case Plant::HardLink:
          std::filesystem::create_hard_link(target, path);
          break;
        case Plant::Fifo:
          ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
          break;
      }
      const auto planted = std::filesystem::symlink_status(path).type();
      const bool wrote = w.write(path);  // a FIFO without a reader must not block this
      EXPECT_EQ(Slurp(target), "private bytes");
      EXPECT_EQ(std::filesystem::status(target).permissions(),
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
      EXPECT_FALSE(std::filesystem::exists(dir_ + "outside/new"));
      const auto status = std::filesystem::symlink_status(path);
      if (w.createsOnly) {
        EXPECT_FALSE(wrote);
        EXPECT_EQ(platform::LastFileError(), "name taken");
        EXPECT_EQ(status.type(), planted);  // left as it was
      } else if (plant == Plant::Fifo) {
        EXPECT_FALSE(wrote);
        EXPECT_EQ(platform::LastFileError(), "not a regular file");
        EXPECT_EQ(status.type(), std::filesystem::file_type::fifo);
      } else {
        EXPECT_TRUE(wrote);
        EXPECT_EQ(status.type(), std::filesystem::file_type::regular);
        EXPECT_EQ(std::filesystem::hard_link_count(path), 1u);
        EXPECT_EQ(Slurp(path), w.expected);
      }
    }
  }
}

TEST_F(FilesTest, ReadsTakeOnlyRegularFilesOfTheirSize) {
  const std::string fifo = dir_ + "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  std::string bytes = "stale";
  EXPECT_FALSE(platform::ReadWholeFile(fifo, bytes));  // returns at once: no writer is waited for
  EXPECT_EQ(platform::LastFileError(), "not a regular file");
  EXPECT_EQ(platform::KindOfPath(fifo), platform::PathKind::Other);
  EXPECT_TRUE(bytes.empty());

  std::ofstream(dir_ + "ten") << "0123456789";
  EXPECT_TRUE(platform::ReadWholeFile(dir_ + "ten", bytes, 10));
  EXPECT_EQ(bytes, "0123456789");
  EXPECT_FALSE(platform::ReadWholeFile(dir_ + "ten", bytes, 9));
  EXPECT_EQ(platform::LastFileError(), "too large");
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(platform::ReadWholeFile(dir_ + "none", bytes));
  EXPECT_EQ(platform::LastFileError(), "no such file or folder");
}

TEST_F(FilesTest, AtomicWriteTakesThePermissionsOfTheFileItCopies) {
  const std::string original = dir_ + "nuscores.dat";
  std::ofstream(original) << "damaged";
  const auto ownerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
  std::filesystem::permissions(original, ownerOnly);
  ASSERT_TRUE(platform::WriteFileAtomically(dir_ + "nuscores.dat.bad", "damaged", original));
  EXPECT_EQ(std::filesystem::status(dir_ + "nuscores.dat.bad").permissions(), ownerOnly);
  // A folder in the way is refused by name, not written into.
  std::filesystem::create_directory(dir_ + "Setup.ini");
  EXPECT_FALSE(platform::WriteFileAtomically(dir_ + "Setup.ini", "x"));
  EXPECT_EQ(platform::LastFileError(), "is a folder");
}

TEST_F(FilesTest, LeftoverTemporariesOfTheNamedFilesAloneAreRemoved) {
  // Only name + ".tmp-" + six letters or digits is ours; a player's backups
  // of six letters, and the temporaries of other files, stay.
  for (const char* name :
       {"Setup.ini.tmp-Ab12Cd", "Setup.ini.tmp-zzzzzz", "nuscores.dat.tmp-000000",
        "Setup.ini.backup", "nuscores.dat.backup", "nuscores.dat.before", "Setup.ini.Ab12Cd",
        "Setup.ini.tmp-Ab12C", "Setup.ini.tmp-Ab12Cde", "Setup.ini.tmp-Ab-2Cd", "Setup.ini",
        "Setup.ini.tmp.Ab12Cd", "Other.ini.tmp-Ab12Cd", "Debug.txt.tmp-Ab12Cd"}) {
    std::ofstream(dir_ + name) << "x";
  }
  std::filesystem::create_directory(dir_ + "Setup.ini.tmp-Folder");
  std::filesystem::create_symlink(dir_ + "Setup.ini", dir_ + "Setup.ini.tmp-Linked");
  EXPECT_EQ(platform::RemoveLeftoverTemporaries(dir_, {"Setup.ini", "nuscores.dat"}), 3);
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{
                "Debug.txt.tmp-Ab12Cd", "Other.ini.tmp-Ab12Cd", "Setup.ini", "Setup.ini.Ab12Cd",
                "Setup.ini.backup", "Setup.ini.tmp-Ab-2Cd", "Setup.ini.tmp-Ab12C",
                "Setup.ini.tmp-Ab12Cde", "Setup.ini.tmp-Folder", "Setup.ini.tmp-Linked",
                "Setup.ini.tmp.Ab12Cd", "nuscores.dat.backup", "nuscores.dat.before"}));
}

// Every call that makes a file, under two umasks: a new file is 0666 less
// the umask, a file that was there keeps its mode, a copy takes its source's.
TEST_F(FilesTest, NewFilesTakeTheUmaskAndOldFilesKeepTheirMode) {
  using std::filesystem::perms;
  struct Maker {
    const char* name;
    std::function<bool(const std::string&)> make;
    bool replaces;  // may write over a file that is there
  };
  const std::vector<Maker> makers = {
      {"CreateEmptyFile", [](const std::string& p) { return platform::CreateEmptyFile(p); }, true},
      {"OpenLineFile",
       [](const std::string& p) {
         platform::LineFile* log = platform::OpenLineFile(p);
         platform::CloseLineFile(log);
         return log != nullptr;
       },
       true},
      {"WriteFileAtomically",
       [](const std::string& p) { return platform::WriteFileAtomically(p, "x"); }, true},
      {"WriteNewFile", [](const std::string& p) { return platform::WriteNewFile(p, "x"); }, false},
  };
  const struct {
    mode_t umask;
    perms expected;
  } masks[] = {
      {077, perms::owner_read | perms::owner_write},
      {022, perms::owner_read | perms::owner_write | perms::group_read | perms::others_read},
      {002, perms::owner_read | perms::owner_write | perms::group_read | perms::group_write |
                perms::others_read}};
  const perms chosen = perms::owner_read | perms::owner_write | perms::group_read;
  for (const auto& mask : masks) {
    ScopedUmask scoped(mask.umask);
    for (const Maker& m : makers) {
      SCOPED_TRACE(std::string(m.name) + " under umask 0" + std::to_string(mask.umask / 8) +
                   std::to_string(mask.umask % 8));
      const std::string path = dir_ + "made";
      std::filesystem::remove(path);
      ASSERT_TRUE(m.make(path));
      EXPECT_EQ(std::filesystem::status(path).permissions(), mask.expected);
      if (!m.replaces) continue;
      std::filesystem::permissions(path, chosen);
      ASSERT_TRUE(m.make(path));
      EXPECT_EQ(std::filesystem::status(path).permissions(), chosen);
    }
    // A copy of a file takes its mode; a copy of a file that is gone, the umask's.
    std::filesystem::permissions(dir_ + "made", chosen);
    ASSERT_TRUE(platform::WriteFileAtomically(dir_ + "copy", "x", dir_ + "made"));
    EXPECT_EQ(std::filesystem::status(dir_ + "copy").permissions(), chosen);
    std::filesystem::remove(dir_ + "copy");
    ASSERT_TRUE(platform::WriteFileAtomically(dir_ + "copy", "x", dir_ + "gone"));
    EXPECT_EQ(std::filesystem::status(dir_ + "copy").permissions(), mask.expected);
    std::filesystem::remove(dir_ + "copy");
  }
}

TEST_F(FilesTest, WriteNewFileCreatesAndNeverReplaces) {
  ASSERT_TRUE(platform::WriteNewFile(dir_ + "shot.png", "first"));
  EXPECT_FALSE(platform::WriteNewFile(dir_ + "shot.png", "second"));
  EXPECT_EQ(platform::LastFileError(), "name taken");
  EXPECT_EQ(Slurp(dir_ + "shot.png"), "first");
  EXPECT_FALSE(platform::WriteNewFile(dir_ + "missing/shot.png", "x"));
  EXPECT_EQ(platform::LastFileError(), "no such file or folder");
  EXPECT_EQ(Entries(), std::vector<std::string>{"shot.png"});
}

// What another process gets from LockFolder: run in a child, its answer is
// its exit status. The child lets go of the copies of this process's holds
// it inherited first (they would share this process's locks).
platform::FolderLock LockInAnotherProcess(const std::string& folder) {
  const pid_t child = ::fork();
  if (child == 0) {
    platform::UnlockFolders();
    ::_exit(int(platform::LockFolder(folder)));
  }
  int status = -1;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? platform::FolderLock(WEXITSTATUS(status)) : platform::FolderLock(-1);
}
bool LockedInAnotherProcess(const std::string& folder) {
  return LockInAnotherProcess(folder) == platform::FolderLock::kHeldElsewhere;
}

TEST_F(FilesTest, LockFolderHoldsFoldersForOneProcessWithoutAFile) {
  using platform::FolderLock;
  std::filesystem::create_directories(dir_ + "first");
  std::filesystem::create_directories(dir_ + "second");
  std::filesystem::create_directory_symlink(dir_ + "second", dir_ + "link");
  EXPECT_FALSE(LockedInAnotherProcess(dir_ + "first"));  // a child's lock ends with it
  ASSERT_EQ(platform::LockFolder(dir_ + "first"), FolderLock::kTaken);
  EXPECT_TRUE(LockedInAnotherProcess(dir_ + "first"));
  EXPECT_EQ(platform::LockFolder(dir_ + "first"), FolderLock::kTaken);  // held already
  EXPECT_TRUE(LockedInAnotherProcess(dir_ + "first/../first"));
  // A second folder is held beside the first, and one reached through a
  // link is the folder itself, both here and in another process.
  ASSERT_EQ(platform::LockFolder(dir_ + "link"), FolderLock::kTaken);
  EXPECT_EQ(platform::LockFolder(dir_ + "second"), FolderLock::kTaken);
  EXPECT_TRUE(LockedInAnotherProcess(dir_ + "first"));
  EXPECT_TRUE(LockedInAnotherProcess(dir_ + "second"));
  platform::UnlockFolders();
  EXPECT_FALSE(LockedInAnotherProcess(dir_ + "first"));
  EXPECT_FALSE(LockedInAnotherProcess(dir_ + "second"));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"first", "link", "second"}));
  EXPECT_TRUE(std::filesystem::is_empty(dir_ + "second"));
  // What cannot be held says why, and holds nothing.
  EXPECT_EQ(platform::LockFolder(dir_ + "missing"), FolderLock::kFailed);
  EXPECT_EQ(platform::LastFileError(), "no such file or folder");
}

// A folder this user may write in and enter but not read (mode 0300) cannot
// be opened to be locked: the caller hears so instead of a lock that holds
// nothing.
TEST_F(FilesTest, LockFolderSaysWhenAFolderCannotBeRead) {
  if (::geteuid() == 0) {
    // Root reads every folder: the same folder, seen by an unprivileged
    // child, must say it.
    std::filesystem::create_directories(dir_ + "closed");
    ::chmod(dir_.c_str(), 0755);
    ::chmod((dir_ + "closed").c_str(), 0300);
    const pid_t child = ::fork();
    if (child == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(9);
      const platform::FolderLock lock = platform::LockFolder(dir_ + "closed");
      ::_exit(lock == platform::FolderLock::kFailed &&
                      platform::LastFileError() == "permission denied"
                  ? 0
                  : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    ::chmod((dir_ + "closed").c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 9) GTEST_SKIP() << "cannot become an unprivileged user";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    return;
  }
  std::filesystem::create_directories(dir_ + "closed");
  ::chmod((dir_ + "closed").c_str(), 0300);
  EXPECT_EQ(platform::LockFolder(dir_ + "closed"), platform::FolderLock::kFailed);
  EXPECT_EQ(platform::LastFileError(), "permission denied");
  ::chmod((dir_ + "closed").c_str(), 0755);
}

TEST(MemoryTest, InUseFollowsAllocationsAndCollectionFreesNothing) {
  const int64_t before = platform::MemoryInUse();
  auto* block = new std::vector<char>(16 << 20, 1);
  const int64_t during = platform::MemoryInUse();
  volatile char seen = (*block)[12345];  // keeps the block from being optimised away
  EXPECT_EQ(seen, 1);
  delete block;
  const int64_t after = platform::MemoryInUse();
  EXPECT_GE(during - before, 15 << 20);
  EXPECT_LE(after, during - (15 << 20));
  EXPECT_EQ(platform::CollectMemory(), 0);
}

}  // namespace
