// folders_test.cpp - where the program reads its data and keeps the player's
// files: the choice for each layout, the user's data folder from the
// environment, making folders, and an installed program's start-up, saves,
// second copy and failures on the headless backend. The file-safety rules
// of the program folder hold in the per-user folder too.
#include <gtest/gtest.h>

#include <algorithm>   // Required for: std::sort
#include <cstdlib>     // Required for: setenv, unsetenv
#include <fcntl.h>     // Required for: open, for the first copy's hold on the folder
#include <filesystem>  // Required for: folders, links and modes
#include <fstream>     // Required for: planting files
#include <memory>      // Required for: the user's environment, swapped per user
#include <string>
#include <sys/file.h>  // Required for: flock
#include <sys/stat.h>  // Required for: umask
#include <sys/wait.h>  // Required for: waitpid
#include <unistd.h>    // Required for: fork, pipe
#include <vector>

#include "engine/save_report.h"
#include "scores/scores.h"
#include "settings/setup_file.h"
#include "shell/folders.h"
#include "shell/shutdown.h"
#include "tests/support/frames.h"
#include "tests/support/started_program.h"

namespace {
namespace fs = std::filesystem;
namespace hl = platform::headless;
using testing_support::ReadFile;

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Sets or removes an environment variable for one test and puts it back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : old_(umask(mask)) {}
  ~ScopedUmask() { umask(old_); }

 private:
  mode_t old_;
};

// ---- The choice ---------------------------------------------------------------------------------

TEST(ChooseFileFolders, EachLayoutGivesItsDataAndFilesRoots) {
  struct Case {
    const char* what;
    crownlift::FileLayout layout;
    const char* program;
    const char* userData;
    const char* data;
    const char* files;
  };
  const Case cases[] = {
      {"portable: both in Files/ beside the program",
       {},
       "/opt/game/",
       "/home/ann/.local/share/",
       "/opt/game/Files/",
       "/opt/game/Files/"},
      {"portable, folder given without its slash",
       {},
       "/opt/game",
       "",
       "/opt/game/Files/",
       "/opt/game/Files/"},
      {"installed: data relative to the program, files per user",
       {true, "../share/games/crownlift/", "crownlift/"},
       "/usr/games/",
       "/home/ann/.local/share/",
       "/usr/games/../share/games/crownlift/",
       "/home/ann/.local/share/crownlift/"},
      {"installed under another prefix",
       {true, "../share/games/crownlift/", "crownlift/"},
       "/tmp/stage/games/",
       "/srv/xdg/",
       "/tmp/stage/games/../share/games/crownlift/",
       "/srv/xdg/crownlift/"},
      {"installed with an absolute data folder",
       {true, "/usr/share/games/crownlift/", "crownlift/"},
       "/usr/games/",
       "/srv/xdg",
       "/usr/share/games/crownlift/",
       "/srv/xdg/crownlift/"},
      {"installed, no user data folder known",
       {true, "../share/games/crownlift/", "crownlift/"},
       "/usr/games/",
       "",
       "/usr/games/../share/games/crownlift/",
       ""},
  };
  for (const Case& c : cases) {
    const crownlift::FileFolders folders =
        crownlift::ChooseFileFolders(c.layout, c.program, c.userData);
    EXPECT_EQ(folders.data, c.data) << c.what;
    EXPECT_EQ(folders.files, c.files) << c.what;
  }
}

TEST(UserDataFolder, FollowsXdgDataHomeThenHome) {
  struct Case {
    const char* what;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"XDG_DATA_HOME wins", "/srv/data", "/home/ann", "/srv/data/"},
      {"XDG_DATA_HOME with its slash", "/srv/data/", "/home/ann", "/srv/data/"},
      {"a relative XDG_DATA_HOME is ignored", "data", "/home/ann", "/home/ann/.local/share/"},
      {"an empty XDG_DATA_HOME is ignored", "", "/home/ann/", "/home/ann/.local/share/"},
      {"unset: ~/.local/share", nullptr, "/home/ann", "/home/ann/.local/share/"},
      {"neither known", nullptr, nullptr, ""},
      {"a relative HOME is not a home", nullptr, "ann", ""},
  };
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(platform::UserDataFolder(), c.expected) << c.what;
  }
}

class CreateFolderTest : public ::testing::Test {
 protected:
  testing_support::ProgramFolder folder;
};

TEST_F(CreateFolderTest, MakesEveryMissingFolderWithTheUmaskAndKeepsWhatIsThere) {
  ScopedUmask mask(027);
  const std::string deep = folder.Path("a/b/c/");
  ASSERT_TRUE(platform::CreateFolder(deep));
  EXPECT_TRUE(fs::is_directory(deep));
  for (const char* made : {"a", "a/b", "a/b/c"}) {
    EXPECT_EQ(fs::status(folder.Path(made)).permissions(), fs::perms(0750)) << made;
  }
  // Already there, with a file in it and another mode: kept as it is.
  std::ofstream(folder.Path("a/b/c/keep")) << "kept";
  fs::permissions(folder.Path("a/b"), fs::perms(0700));
  EXPECT_TRUE(platform::CreateFolder(folder.Path("a/b/c")));
  EXPECT_EQ(ReadFile(folder.Path("a/b/c/keep")), "kept");
  EXPECT_EQ(fs::status(folder.Path("a/b")).permissions(), fs::perms(0700));
  // A folder reached through a link is a folder.
  fs::create_directory_symlink(folder.Path("a/b"), folder.Path("link"));
  EXPECT_TRUE(platform::CreateFolder(folder.Path("link/c/d")));
  EXPECT_TRUE(fs::is_directory(folder.Path("a/b/c/d")));
}

TEST_F(CreateFolderTest, AFileInTheWayIsRefusedAndNamed) {
  std::ofstream(folder.Path("plain")) << "a file";
  EXPECT_FALSE(platform::CreateFolder(folder.Path("plain")));
  EXPECT_EQ(platform::LastFileError(), "not a folder");
  EXPECT_FALSE(platform::CreateFolder(folder.Path("plain/below/")));
  EXPECT_EQ(platform::LastFileError(), "not a folder");
  EXPECT_EQ(ReadFile(folder.Path("plain")), "a file");
  EXPECT_FALSE(platform::CreateFolder(""));
}

// ---- An installed program
// -------------------------------------------------------------------------

// The test folder's Files/ stands for the installed data (given relative to
// the program's folder, as the package build does), and each user's data
// folder is a folder of the test's.
class InstalledLayoutTest : public frontend_testing::StartUpUnloadedAfter {
 protected:
  void SetUp() override {
    testing_support::ProgramFolder::WriteTestWave(
        folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/098.wav"), 60);
    hl::SetRecordDraws(false);
    crownlift::UseInstalledLayout("Files", "crownlift");
  }
  void TearDown() override {
    crownlift::UsePortableLayout();
    StartUpUnloadedAfter::TearDown();
  }
  // The user folder of a user whose $XDG_DATA_HOME is data/<user>/.
  std::string UserFolder(const std::string& user) {
    return folder.Path("data/" + user + "/crownlift/");
  }
  // The previous user's setting is put back first, then this one's made.
  void BecomeUser(const std::string& user) {
    xdg_.reset();
    xdg_ = std::make_unique<ScopedEnv>("XDG_DATA_HOME", folder.Path("data/" + user).c_str());
  }
  int StartUpStatus() {
    crownlift::RunStartup();
    return crownlift::ExitStatus();
  }
  int ShutDownStatus() {
    hl::AtTime(platform::ClockMillis() + 100, hl::KeyPress(platform::KeyOfLetter('A')));
    return crownlift::ShutDownAndRun();
  }
  static void RecordRunNamed(const std::string& name) {
    crownlift::PlayerName = name;
    crownlift::RecordRun(4321, 0, {}, 0, 1, 0, false);
    crownlift::SaveScores();
  }
  static std::vector<std::string> Listing(const std::string& root) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      names.push_back(fs::relative(entry.path(), root).string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  testing_support::ProgramFolder folder;
  // Whatever a test does, nothing reaches the real home of whoever runs it.
  ScopedEnv home_{"HOME", folder.Path("home").c_str()};
  std::unique_ptr<ScopedEnv> xdg_;
};

TEST_F(InstalledLayoutTest, KeepsEachUsersFilesInTheirOwnFolderAndOnlyReadsTheData) {
  ScopedUmask mask(077);
  const auto shipped = Listing(folder.Path("Files"));
  BecomeUser("ann");
  crownlift::RunStartup();
  const std::string ann = UserFolder("ann");
  EXPECT_TRUE(Has(ReadFile(ann + "Debug.txt"), "Finished Loading\r\n"));
  // Made as the umask says, the folders above it too.
  for (const std::string& made : {folder.Path("data/ann"), ann, ann + CROWNLIFT_GAME_FOLDER}) {
    EXPECT_EQ(fs::status(made).permissions(), fs::perms(0700)) << made;
  }
  EXPECT_TRUE(crownlift::WriteSetupFile());
  RecordRunNamed("Ann");
  EXPECT_TRUE(fs::is_regular_file(ann + "Setup.ini"));
  EXPECT_TRUE(Has(ReadFile(ann + CROWNLIFT_GAME_FOLDER "/nuscores.dat"), "\n")) << "no run saved";
  EXPECT_EQ(fs::status(ann + CROWNLIFT_GAME_FOLDER "/nuscores.dat").permissions(), fs::perms(0600));
  EXPECT_EQ(ShutDownStatus(), 0);

  // A second user starts with none of the first one's runs and settings.
  crownlift::UnloadGameAssets();
  crownlift::UnloadCommonAssets();
  crownlift::UnloadSoundEffects();
  BecomeUser("bob");
  crownlift::RunStartup();
  EXPECT_TRUE(crownlift::LocalScores.empty());
  RecordRunNamed("Bob");
  EXPECT_EQ(ShutDownStatus(), 0);
  EXPECT_NE(ReadFile(UserFolder("bob") + CROWNLIFT_GAME_FOLDER "/nuscores.dat"),
            ReadFile(ann + CROWNLIFT_GAME_FOLDER "/nuscores.dat"));

  // Nothing was written beside the data.
  EXPECT_EQ(Listing(folder.Path("Files")), shipped);
}

TEST_F(InstalledLayoutTest, ASecondCopyOfTheSameUserIsRefusedAndNamesTheirFolder) {
  BecomeUser("ann");
  const std::string ann = UserFolder("ann");
  fs::create_directories(ann + CROWNLIFT_GAME_FOLDER);
  std::ofstream(ann + "Debug.txt") << "the first copy's log\r\n";
  int locked[2], release[2];
  ASSERT_EQ(pipe(locked), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t first = fork();
  if (first == 0) {
    close(release[1]);
    const int fd = open(ann.c_str(), O_RDONLY | O_DIRECTORY);
    const char held = flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
    if (write(locked[1], &held, 1) != 1) _exit(1);
    char ignored;
    while (read(release[0], &ignored, 1) > 0) {
    }
    _exit(0);
  }
  close(release[0]);
  char held = 0;
  ASSERT_EQ(read(locked[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');

  EXPECT_EQ(StartUpStatus(), crownlift::kAlreadyRunningExitStatus);
  EXPECT_EQ(ReadFile(ann + "Debug.txt"), "the first copy's log\r\n");
  ASSERT_EQ(hl::MessageBoxes().size(), 1u);
  EXPECT_TRUE(Has(hl::MessageBoxes()[0], "Crownlift is already running from " + ann))
      << hl::MessageBoxes()[0];

  // Another user on the same machine is not held up.
  BecomeUser("bob");
  EXPECT_EQ(StartUpStatus(), -1);
  EXPECT_TRUE(Has(ReadFile(UserFolder("bob") + "Debug.txt"), "Finished Loading\r\n"))
      << ReadFile(UserFolder("bob") + "Debug.txt");
  close(release[1]);
  waitpid(first, nullptr, 0);
}

TEST_F(InstalledLayoutTest, LinksPlantedInTheUserFolderAreReplacedNotWrittenThrough) {
  BecomeUser("ann");
  const std::string ann = UserFolder("ann");
  fs::create_directories(ann + CROWNLIFT_GAME_FOLDER);
  const std::string outside = folder.Path("outside.txt");
  std::ofstream(outside) << "not the game's";
  fs::create_symlink(outside, ann + "Debug.txt");
  fs::create_symlink(outside, ann + "Setup.ini");
  fs::create_symlink(outside, ann + CROWNLIFT_GAME_FOLDER "/nuscores.dat");
  crownlift::RunStartup();
  EXPECT_TRUE(crownlift::WriteSetupFile());
  RecordRunNamed("Ann");
  EXPECT_EQ(ReadFile(outside), "not the game's");
  for (const char* file : {"Debug.txt", "Setup.ini", CROWNLIFT_GAME_FOLDER "/nuscores.dat"}) {
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(ann + file))) << file;
  }
}

TEST_F(InstalledLayoutTest, AFailedSaveNamesTheUserFolderAndEndsWithStatus74) {
  BecomeUser("ann");
  const std::string ann = UserFolder("ann");
  fs::create_directories(ann + CROWNLIFT_GAME_FOLDER
                         "/nuscores.dat");  // a folder where the scores go
  crownlift::RunStartup();
  RecordRunNamed("Ann");
  const std::string label = ann.substr(0, ann.size() - 1);
  EXPECT_TRUE(Has(ReadFile(ann + "Debug.txt"),
                  "Scores not saved: is a folder (" + label + "/" CROWNLIFT_GAME_FOLDER ")"));
  EXPECT_EQ(ShutDownStatus(), crownlift::kUnsavedExitStatus);
}

TEST_F(InstalledLayoutTest, AUserFolderThatCannotBeMadeEndsStartUpWithStatus1) {
  std::ofstream(folder.Path("plain")) << "a file";
  ScopedEnv xdg("XDG_DATA_HOME", folder.Path("plain").c_str());
  EXPECT_EQ(StartUpStatus(), 1);
  ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
  ScopedEnv noHome("HOME", nullptr);
  EXPECT_EQ(StartUpStatus(), 1);
  EXPECT_EQ(ReadFile(folder.Path("plain")), "a file");
  EXPECT_FALSE(fs::exists(folder.Path("Files/Debug.txt")));
}

}  // namespace
