// save_failures_test.cpp - the whole engine on the headless backend, saving
// where a save cannot go, and started among files that are not what they
// seem. A failed save is said on screen, in Debug.txt and on standard error;
// the data stays in memory and the next save that works writes it and says
// so; at the end a save that still fails is named on the farewell screen and
// in the exit status. Links planted where the program writes change nothing
// outside, damaged score files are all kept, and start-up clears away what a
// killed save left behind.
#include <gtest/gtest.h>

#include <climits>     // Required for: INT_MAX
#include <filesystem>  // Required for: folders and links in the way
#include <fcntl.h>     // Required for: open, for the first copy's hold on Files/
#include <fstream>     // Required for: planting files
#include <map>         // Required for: a folder's files and bytes
#include <string>
#include <sys/file.h>  // Required for: flock
#include <sys/stat.h>  // Required for: mkfifo
#include <sys/wait.h>  // Required for: waitpid
#include <unistd.h>    // Required for: fork, pipe
#include <vector>

#include "tests/support/frames.h"
#include "audio/effects.h"
#include "engine/frame_end.h"
#include "scores/replays.h"
#include "scores/scores.h"
#include "settings/setup_file.h"
#include "engine/save_report.h"
#include "shell/shutdown.h"
#include "shell/startup.h"
#include "engine/state.h"
#include "tests/support/started_program.h"
#include "tests/scores/reference_encoder.h"

namespace {
using namespace frontend_testing;
using testing_support::ReadFile;
namespace fs = std::filesystem;
namespace hl = platform::headless;

int RunShutDown() {
  hl::AtTime(platform::ClockMillis() + 100, hl::KeyPress(platform::KeyOfLetter('A')));
  return crownlift::ShutDownAndRun();
}

// Tab, as a player presses it: the overlay opens and both files are saved.
void PressTab() {
  Press(platform::kKeyTab);
  crownlift::EndTestFrame(crownlift::kPointerHidden);
  Release(platform::kKeyTab);
  crownlift::EndTestFrame(crownlift::kPointerHidden);
}

void RecordRunNamed(const std::string& name) {
  crownlift::PlayerName = name;
  crownlift::RecordRun(4321, 0, {}, 0, 1, 0, false);
}

std::vector<std::string> RunNames(const std::string& gameFolder) {
  // Read back as the next start would, from a copy so nothing is set aside.
  const std::string copy = gameFolder + "../copy/";
  fs::remove_all(copy);
  fs::create_directories(copy);
  fs::copy_file(gameFolder + "nuscores.dat", copy + "nuscores.dat");
  const std::string here = platform::CurrentFolder();
  platform::ChangeFolder(copy);
  const auto kept = crownlift::LocalScores;
  crownlift::CreateScoreLists();
  crownlift::LoadScores();
  std::vector<std::string> names;
  for (const auto& run : crownlift::LocalScores) names.push_back(run.Name);
  crownlift::LocalScores = kept;
  platform::ChangeFolder(here);
  fs::remove_all(copy);
  return names;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Tests that plant their own files before start-up, in a folder of their
// own; start-up's images, fonts and sounds still go with the test.
using OwnStartUp = StartUpUnloadedAfter;
using UnreadableFilesTest = OwnStartUp;
using PlantedLinksTest = OwnStartUp;
using SecondCopyTest = OwnStartUp;
using FailedLoadsTest = OwnStartUp;
using StartUpVolumeTest = OwnStartUp;

class SaveFailuresTest : public StartedProgram {
 protected:
  std::string Game(const std::string& name = "") {
    return folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/" + name);
  }
  std::string Log() { return ReadFile(folder.Path("Files/Debug.txt")); }
};

// A save that cannot be written, for each of the two files, with what the
// player and a maintainer are told then and after the folder is mended.
struct FailureCase {
  const char* name;
  const char* path;    // under the program folder; a folder is put in its way
  const char* failed;  // the report of the failed save
  const char* saved;   // the report of the save that worked later
  bool failsOnRun;     // a finished run tries the save (scores); else Tab does (settings)
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class SaveFailureCases : public SaveFailuresTest,
                         public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SaveFailureCases, AreReportedKeptInMemoryAndSavedByTheNextSaveThatWorks) {
  const FailureCase& c = GetParam();
  const std::string path = folder.Path(c.path);
  fs::remove(path);
  fs::create_directories(path + "/in the way");
  crownlift::Settings[crownlift::Width] = 1024;

  testing::internal::CaptureStderr();
  if (c.failsOnRun)
    RecordRunNamed("Kept");
  else
    PressTab();
  const std::string err = testing::internal::GetCapturedStderr();

  // Standard error, the log, the message log: one line each.
  EXPECT_TRUE(Has(err, std::string("crownlift: ") + c.failed + "\n")) << err;
  EXPECT_TRUE(Has(Log(), std::string(c.failed) + "\r\n"));
  ASSERT_FALSE(crownlift::MessageLog.empty());
  EXPECT_EQ(crownlift::MessageLog.back().txt, c.failed);
  crownlift::EndTestFrame(crownlift::kPointerHidden);
  EXPECT_EQ(Texts(hl::DrawsOfLastFrame(), c.failed).size(), 1u) << "not drawn in the message log";
  EXPECT_TRUE(fs::is_directory(path));  // nothing replaced what was there

  // The folder is mended; the next Tab writes what was kept, and says so.
  fs::remove_all(path);
  testing::internal::CaptureStderr();
  PressTab();
  const std::string later = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(Has(later, std::string("crownlift: ") + c.saved + "\n")) << later;
  EXPECT_TRUE(Has(Log(), std::string(c.saved) + "\r\n"));
  EXPECT_EQ(crownlift::MessageLog.back().txt, c.saved);
  EXPECT_TRUE(Has(ReadFile(folder.Path("Files/Setup.ini")), "Width=1024\r\n"));
  if (c.failsOnRun) {
    EXPECT_EQ(RunNames(Game()), std::vector<std::string>{"Kept"});
  }
  EXPECT_TRUE(crownlift::UnsavedNotes().empty());

  // Everything is on disk: the way out is the ordinary one.
  EXPECT_EQ(RunShutDown(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    BothFiles, SaveFailureCases,
    ::testing::Values(FailureCase{"Scores", "Files/" CROWNLIFT_GAME_FOLDER "/nuscores.dat",
                                  "Scores not saved: is a folder (Files/" CROWNLIFT_GAME_FOLDER ")",
                                  "Scores saved (Files/" CROWNLIFT_GAME_FOLDER ")", true},
                      FailureCase{"Settings", "Files/Setup.ini",
                                  "Settings not saved: is a folder (Files)",
                                  "Settings saved (Files)", false}),
    [](const ::testing::TestParamInfo<FailureCase>& p) { return std::string(p.param.name); });

// A run's replay that cannot be saved (a file where its folder goes) is
// reported as the score file's failures are, kept in memory (still
// watchable), saved by Tab once the folder can be made, and at the end
// named in the exit status if it never could.
TEST_F(SaveFailuresTest, AReplayThatCannotBeSavedIsReportedKeptAndSavedLater) {
  const std::string replays = Game("replays");
  for (const bool mended : {true, false}) {
    fs::remove_all(replays);
    std::ofstream(replays) << "in the way";
    testing::internal::CaptureStderr();
    crownlift::KeepReplay(123, "recorded bytes");
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string failed =
        "Replays not saved: not a folder (Files/" CROWNLIFT_GAME_FOLDER "/replays)";
    EXPECT_TRUE(Has(err, "crownlift: " + failed + "\n")) << err;
    EXPECT_TRUE(Has(Log(), failed + "\r\n"));
    EXPECT_EQ(crownlift::MessageLog.back().txt, failed);
    EXPECT_TRUE(crownlift::ReplayKept(123));
    std::string bytes;
    EXPECT_TRUE(crownlift::ReadReplay(123, bytes));
    EXPECT_EQ(bytes, "recorded bytes");
    EXPECT_EQ(ReadFile(replays), "in the way");
    if (!mended) {
      testing::internal::CaptureStderr();
      EXPECT_EQ(RunShutDown(), crownlift::kUnsavedExitStatus);
      EXPECT_TRUE(Has(testing::internal::GetCapturedStderr(), "status 74: " + failed + "\n"));
      break;
    }
    fs::remove(replays);
    PressTab();
    EXPECT_EQ(crownlift::MessageLog.back().txt,
              "Replays saved (Files/" CROWNLIFT_GAME_FOLDER "/replays)");
    EXPECT_EQ(ReadFile(Game("replays/123.clrp")), "recorded bytes");
    EXPECT_TRUE(crownlift::UnsavedNotes().empty());
  }
}

// Replays may be planted by anyone who can write the folder, so no link is
// followed to one: a replays/ folder that is a link is neither listed,
// cleaned, read nor written through (its saves fail as "is a link"), and a
// replay that is itself a link is not read.
TEST_F(SaveFailuresTest, NoLinkIsFollowedToAReplayOrItsFolder) {
  const std::string replays = Game("replays");
  const std::string outside = folder.Path("outside");
  fs::create_directories(outside);
  std::ofstream(outside + "/123.clrp") << "planted";
  std::ofstream(outside + "/123.clrp.tmp-a1B2c3") << "someone else's";
  fs::remove_all(replays);
  fs::create_directory_symlink(outside, replays);
  crownlift::ResetReplays();
  crownlift::RemoveReplayTemporaries();
  crownlift::FindReplays();
  EXPECT_FALSE(crownlift::ReplayKept(123));
  std::string bytes;
  EXPECT_FALSE(crownlift::ReadReplay(123, bytes));
  EXPECT_EQ(platform::LastFileError(), "is a link");
  EXPECT_TRUE(fs::exists(outside + "/123.clrp.tmp-a1B2c3"));
  testing::internal::CaptureStderr();
  crownlift::KeepReplay(124, "recorded bytes");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(crownlift::MessageLog.back().txt, "Replays not saved: is a link (Files/270/replays)");
  EXPECT_FALSE(fs::exists(outside + "/124.clrp"));

  // The folder made a folder again: the pending replay is saved into it, and
  // a replay there that is a link to a file outside is not read.
  fs::remove(replays);
  fs::create_directory(replays);
  PressTab();
  EXPECT_EQ(ReadFile(Game("replays/124.clrp")), "recorded bytes");
  fs::create_symlink(outside + "/123.clrp", Game("replays/123.clrp"));
  EXPECT_FALSE(crownlift::ReadReplay(123, bytes));
  EXPECT_EQ(platform::LastFileError(), "is a link");
  EXPECT_TRUE(crownlift::ReadReplay(124, bytes));
}

TEST_F(SaveFailuresTest, ASaveStillFailingAtTheEndIsNamedOnTheFarewellScreenAndInTheStatus) {
  fs::create_directories(Game("nuscores.dat/in the way"));
  fs::create_directories(folder.Path("Files/Setup.ini/in the way"));
  RecordRunNamed("Lost");
  hl::ClearDraws();
  testing::internal::CaptureStderr();
  const int status = RunShutDown();
  const std::string err = testing::internal::GetCapturedStderr();

  EXPECT_EQ(status, crownlift::kUnsavedExitStatus);
  EXPECT_EQ(status, 74);
  const std::string settings = "Settings not saved: is a folder (Files)";
  const std::string scores = "Scores not saved: is a folder (Files/" CROWNLIFT_GAME_FOLDER ")";
  EXPECT_TRUE(Has(err, "crownlift: exiting with status 74: " + settings + "\n")) << err;
  EXPECT_TRUE(Has(err, "crownlift: exiting with status 74: " + scores + "\n")) << err;
  // Both named on the farewell frame, in the warning colour, above the logos.
  const auto frame = hl::DrawsOfLastFrame();
  for (const std::string& note : {settings, scores}) {
    const auto drawn = Texts(frame, note);
    ASSERT_EQ(drawn.size(), 1u) << note;
    EXPECT_EQ(drawn[0].r, 255);
    EXPECT_EQ(drawn[0].g, 120);
    EXPECT_LT(drawn[0].y, 100);
  }
  EXPECT_EQ(Texts(frame, "Thanks for Playing").size(), 1u);
  // The log names them before its farewell lines.
  const std::string log = Log();
  EXPECT_LT(log.find(scores), log.find("Closing Up"));
}

// A file that is there but cannot be read (here: larger than any such file,
// all holes) holds what the program does not: start-up says so once, the
// program plays on the defaults, every save of it fails and says why, the
// end names it with status 74, and the file is never replaced.
struct UnreadableCase {
  const char* name;
  const char* path;  // under the program folder
  uintmax_t size;
  const char* notRead;  // said once at start-up
  const char* unsaved;  // said by every save, and at the end
};

TEST_F(UnreadableFilesTest, AreSaidOnceNeverReplacedAndEverySaveSaysWhy) {
  const UnreadableCase cases[] = {
      {"Setup.ini", "Files/Setup.ini", uintmax_t(33) << 20,
       "Setup.ini not read: too large; it will not be replaced (Files)",
       "Settings not saved: the old file could not be read, too large (Files)"},
      {"nuscores.dat", "Files/" CROWNLIFT_GAME_FOLDER "/nuscores.dat", uintmax_t(257) << 20,
       "nuscores.dat not read: too large; it will not be replaced (Files/" CROWNLIFT_GAME_FOLDER
       ")",
       "Scores not saved: the old file could not be read, too large (Files/" CROWNLIFT_GAME_FOLDER
       ")"},
  };
  for (const UnreadableCase& c : cases) {
    SCOPED_TRACE(c.name);
    hl::Reset();
    testing_support::ProgramFolder folder;
    const std::string path = folder.Path(c.path);
    std::ofstream(path) << "";
    fs::resize_file(path, c.size);
    hl::SetRecordDraws(false);
    testing::internal::CaptureStderr();
    crownlift::RunStartup();
    EXPECT_EQ(crownlift::Settings[crownlift::Width], 800);  // the defaults
    crownlift::WriteSetupFile();
    RecordRunNamed("Kept");
    EXPECT_EQ(crownlift::MessageLog.back().txt, c.unsaved);
    EXPECT_EQ(crownlift::LocalScores.size(), 1u);  // the run is kept in memory
    EXPECT_EQ(RunShutDown(), crownlift::kUnsavedExitStatus);
    const std::string err = testing::internal::GetCapturedStderr();
    size_t said = 0;
    for (size_t at = err.find(c.notRead); at != std::string::npos; at = err.find(c.notRead, at + 1))
      ++said;
    EXPECT_EQ(said, 1u) << err;
    EXPECT_TRUE(Has(err, "crownlift: " + std::string(c.unsaved) + "\n")) << err;
    EXPECT_TRUE(Has(err, "crownlift: exiting with status 74: " + std::string(c.unsaved) + "\n"))
        << err;
    EXPECT_EQ(fs::file_size(path), c.size);
    EXPECT_TRUE(Has(ReadFile(folder.Path("Files/Debug.txt")), c.notRead));
    crownlift::UnloadGameAssets();
    crownlift::UnloadCommonAssets();
    crownlift::UnloadSoundEffects();
  }
}

// ---- Links and special files where the program writes -------------------------------------------

TEST_F(PlantedLinksTest, NothingOutsideIsChangedOrExposed) {
  testing_support::ProgramFolder folder;
  const std::string outside = folder.Path("outside/");
  fs::create_directories(outside);
  const auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
  // A private score file elsewhere, damaged so that a backup copy is made.
  crownlift::BuildTitleKey();
  const std::string privateScores =
      reference::Encode("|", crownlift::GameCode) + "\r\n" +
      reference::Encode("9|Private|0|5|0|0|0|0", reference::TitleKey()) + "\r\n0BAD\r\n";
  std::ofstream(outside + "scores") << privateScores;
  fs::permissions(outside + "scores", ownerOnly);
  for (const char* name : {"log", "crash", "setup"}) std::ofstream(outside + name) << "keep me";
  fs::create_symlink(outside + "log", folder.Path("Files/Debug.txt"));
  fs::create_symlink(outside + "crash", folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/crash.dat"));
  fs::create_symlink(outside + "setup", folder.Path("Files/Setup.ini"));
  fs::create_symlink(outside + "scores",
                     folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/nuscores.dat"));

  hl::SetRecordDraws(false);
  crownlift::RunStartup();
  RecordRunNamed("Mine");
  EXPECT_EQ(RunShutDown(), 0);

  for (const char* name : {"log", "crash", "setup"})
    EXPECT_EQ(ReadFile(outside + name), "keep me") << name;
  EXPECT_EQ(ReadFile(outside + "scores"), privateScores);
  EXPECT_EQ(fs::status(outside + "scores").permissions(), ownerOnly);
  // The program's own files are regular files now; what came from the
  // private file stays private.
  for (const char* name :
       {"Files/Debug.txt", "Files/Setup.ini", "Files/" CROWNLIFT_GAME_FOLDER "/nuscores.dat"}) {
    EXPECT_EQ(fs::symlink_status(folder.Path(name)).type(), fs::file_type::regular) << name;
  }
  EXPECT_TRUE(Has(ReadFile(folder.Path("Files/Debug.txt")), "Finished Loading\r\n"));
  EXPECT_EQ(ReadFile(folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/nuscores.dat.bad")),
            privateScores);
  EXPECT_EQ(
      fs::status(folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/nuscores.dat.bad")).permissions(),
      ownerOnly);
  EXPECT_EQ(fs::status(folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/nuscores.dat")).permissions(),
            ownerOnly);
}

// ---- Damaged score files and leftovers of killed saves
// -----------------------------------------------

TEST_F(SaveFailuresTest, EveryDamagedScoreFileIsKeptOnceAndTheFirstIsNeverReplaced) {
  const std::string first = reference::Encode("|", crownlift::GameCode) + "\r\nFIRST0BAD\r\n";
  const std::string second = reference::Encode("|", crownlift::GameCode) + "\r\nSECOND0BAD\r\n";
  const auto load = [&](const std::string& bytes) {
    std::ofstream(Game("nuscores.dat"), std::ios::binary) << bytes;
    crownlift::CreateScoreLists();
    crownlift::LoadScores();
  };
  load(first);
  load(second);
  load(second);  // the same damage again is already kept
  load(first);
  EXPECT_EQ(ReadFile(Game("nuscores.dat.bad")), first);
  EXPECT_EQ(ReadFile(Game("nuscores.dat.bad2")), second);
  EXPECT_FALSE(fs::exists(Game("nuscores.dat.bad3")));
}

TEST(LeftoverTemporariesTest, StartUpRemovesOnlyWhatItsOwnSavesLeave) {
  testing_support::ProgramFolder folder;
  const std::vector<std::string> leftovers = {
      "Files/Setup.ini.tmp-a1B2c3", "Files/" CROWNLIFT_GAME_FOLDER "/nuscores.dat.tmp-Zz09Yy",
      "Files/" CROWNLIFT_GAME_FOLDER "/nuscores.dat.bad.tmp-Qq11Qq",
      "Files/" CROWNLIFT_GAME_FOLDER "/nuscores.dat.bad2.tmp-x0x0x0",
      "Files/" CROWNLIFT_GAME_FOLDER "/replays/65150590565.clrp.tmp-k4k4k4"};
  // The player's own backups, and the six-letter names older versions gave
  // their temporaries: nothing proves those ours, so they stay.
  const std::vector<std::string> others = {
      "Files/Setup.ini.backup",
      "Files/" CROWNLIFT_GAME_FOLDER "/nuscores.dat.backup",
      "Files/" CROWNLIFT_GAME_FOLDER "/nuscores.dat.before",
      "Files/Setup.ini.a1B2c3",
      "Files/" CROWNLIFT_GAME_FOLDER "/nuscores.dat.Zz09Yy",
      "Files/Setup.ini.keep",
      "Files/Setup.ini.tmp-a1B2c3d",
      "Files/Debug.txt.tmp-a1B2c3",
      "Files/" CROWNLIFT_GAME_FOLDER "/nuscores.dat.tmp-Zz09Y",
      "Files/" CROWNLIFT_GAME_FOLDER "/other.dat.tmp-Zz09Yy",
      "Files/Common/Setup.ini.tmp-a1B2c3",
      "Files/" CROWNLIFT_GAME_FOLDER "/Setup.ini.tmp-a1B2c3",
      "Files/nuscores.dat.tmp-Zz09Yy",
      "Files/" CROWNLIFT_GAME_FOLDER "/replays/65150590565.clrp",
      "Files/" CROWNLIFT_GAME_FOLDER "/replays/notes.txt.tmp-k4k4k4"};
  fs::create_directories(folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/replays"));
  for (const auto& name : leftovers) std::ofstream(folder.Path(name)) << "half";
  for (const auto& name : others) std::ofstream(folder.Path(name)) << "other";
  hl::SetRecordDraws(false);
  crownlift::RunStartup();
  for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(folder.Path(name))) << name;
  for (const auto& name : others) EXPECT_EQ(ReadFile(folder.Path(name)), "other") << name;
  // The replay that stayed is found; a temporary never counts as one.
  EXPECT_TRUE(crownlift::ReplayKept(65150590565));
}

// ---- A second copy started from the same folder ------------------------------------------------

// Every file under root with its bytes.
std::map<std::string, std::string> FilesUnder(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files[entry.path().string()] = ReadFile(entry.path().string());
  }
  return files;
}

// The first copy: another process holding a folder until told to end.
class HeldFolder {
 public:
  explicit HeldFolder(const std::string& folder) {
    int locked[2];
    if (pipe(locked) != 0 || pipe(release_) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(release_[1]);
      const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
      const char held = flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
      if (write(locked[1], &held, 1) != 1) _exit(1);
      char ignored;
      while (read(release_[0], &ignored, 1) > 0) {
      }
      _exit(0);
    }
    close(release_[0]);
    char held = 0;
    holding_ = read(locked[0], &held, 1) == 1 && held == 'y';
    close(locked[0]);
    close(locked[1]);
  }
  ~HeldFolder() { Release(); }
  bool Holding() const { return holding_; }
  void Release() {
    if (pid_ <= 0) return;
    close(release_[1]);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  int release_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool holding_ = false;
};

// Another copy holds Files/, or the game folder that this copy's own game
// folder links to (a second program folder sharing the first one's scores): either
// way this one is refused before it touches a file, and starts once the
// other has ended.
TEST_F(SecondCopyTest, IsRefusedBeforeItTouchesAnyFileAndStartsOnceTheFirstHasEnded) {
  for (const bool sharedGameFolder : {false, true}) {
    SCOPED_TRACE(sharedGameFolder ? "the game folder shared through a link" : "Files/ held");
    hl::Reset();
    testing_support::ProgramFolder folder;
    const std::string files = folder.Path("Files/");
    std::ofstream(files + "Debug.txt") << "the first copy's log\r\n";
    std::ofstream(files + "Setup.ini.tmp-a1B2c3") << "the first copy's save in progress";
    std::string held = files;
    if (sharedGameFolder) {
      held = folder.Path("first/Files/" CROWNLIFT_GAME_FOLDER);
      fs::create_directories(folder.Path("first/Files"));
      fs::rename(files + CROWNLIFT_GAME_FOLDER, held);
      fs::create_directory_symlink(held, files + CROWNLIFT_GAME_FOLDER);
      // The first folder's common assets, which the game folder's parent holds.
      fs::create_directory_symlink(files + "Common", folder.Path("first/Files/Common"));
    }
    HeldFolder first(held);
    ASSERT_TRUE(first.Holding());

    const auto before = FilesUnder(folder.Root());
    crownlift::RunStartup();
    EXPECT_EQ(crownlift::ExitStatus(), crownlift::kAlreadyRunningExitStatus);
    EXPECT_EQ(FilesUnder(folder.Root()), before);
    ASSERT_EQ(hl::MessageBoxes().size(), 1u);
    EXPECT_NE(hl::MessageBoxes()[0].find("Crownlift is already running from " + folder.Root()),
              std::string::npos)
        << hl::MessageBoxes()[0];

    first.Release();
    hl::SetRecordDraws(false);
    crownlift::RunStartup();
    EXPECT_FALSE(fs::exists(files + "Setup.ini.tmp-a1B2c3"));
    EXPECT_TRUE(Has(ReadFile(files + "Debug.txt"), "Finished Loading\r\n"));
    crownlift::UnloadGameAssets();
    crownlift::UnloadCommonAssets();
    crownlift::UnloadSoundEffects();
  }
}

// ---- Fonts and sounds that fail to load ----------------------------------------------------

TEST_F(FailedLoadsTest, EachFontAndSoundIsNamedOnceInTheLogAfterItsStep) {
  testing_support::ProgramFolder folder;
  std::ofstream(folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/002.wav")) << "RIFF not really";
  ASSERT_EQ(mkfifo(folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/003.wav").c_str(), 0644), 0);
  ASSERT_EQ(mkfifo(folder.Path("Files/Common/Blue Highway.ttf").c_str(), 0644), 0);
  hl::SetRecordDraws(false);
  crownlift::RunStartup();  // a FIFO must not hold start-up up
  const std::string log = ReadFile(folder.Path("Files/Debug.txt"));
  EXPECT_TRUE(Has(log,
                  "\tDefault Fonts\r\n\tFont not loaded: SVBasicManual.ttf (missing)\r\n"
                  "\tFont not loaded: Blue Highway.ttf (not a regular file)\r\n"));
  EXPECT_TRUE(Has(log,
                  "\tSFX(2)\r\n\tSound not loaded: 002.wav (not a sound that can be used: "
                  "damaged, too large or too long)\r\n"));
  EXPECT_TRUE(Has(log, "\tSFX(3)\r\n\tSound not loaded: 003.wav (not a regular file)\r\n"));
  size_t count = 0;
  for (size_t at = log.find("Blue Highway.ttf"); at != std::string::npos;
       at = log.find("Blue Highway.ttf", at + 1)) {
    ++count;
  }
  EXPECT_EQ(count, 1u);  // one line per file, though 10 sizes of it failed
}

// ---- Volumes from the file, at the ends of their range
// -------------------------------------------------------

TEST_F(SaveFailuresTest, VolumesMultiplyWithoutOverflowAndAsBeforeInRange) {
  // Every pair the overlay allows gives the same volume as the 32-bit product did.
  for (int sound = 0; sound <= 100; sound += 1) {
    for (int master = 0; master <= 100; master += 3) {
      crownlift::Settings[crownlift::SoundVolume] = sound;
      crownlift::Settings[crownlift::MasterVolume] = master;
      crownlift::EffectCursor = crownlift::kRingFirst;  // always the same ring entry
      crownlift::PlayEffect(98, 1, 1, 0);
      if (sound == 0) continue;
      ASSERT_EQ(hl::Channels().size(), 1u);
      const auto played = hl::Channels().back();
      ASSERT_EQ(played.volume, static_cast<float>(sound * master) / 100.0f / 100.0f)
          << sound << " x " << master;
    }
  }
  // Sound=2147483648 and Master=-7 from the file read as INT_MAX and 7: the
  // product no longer overflows (the sanitizer build would stop here).
  crownlift::Settings[crownlift::SoundVolume] = INT_MAX;
  crownlift::Settings[crownlift::MasterVolume] = 7;
  crownlift::EffectCursor = crownlift::kRingFirst;
  crownlift::PlayEffect(98, 1, 0.5f, 0);
  EXPECT_EQ(hl::Channels().back().volume,
            static_cast<float>(int64_t(INT_MAX) * 7) / 100.0f / 100.0f * 0.5f);
  EXPECT_GT(hl::Channels().back().volume, 7e5f);
}

TEST_F(StartUpVolumeTest, TheStartUpSoundTakesHugeVolumesFromTheFileWithoutOverflow) {
  testing_support::ProgramFolder folder;
  std::ofstream(folder.Path("Files/Setup.ini"))
      << "[Audio]\r\nMaster = -7\r\nSound = 2147483648\r\n";
  testing_support::ProgramFolder::WriteTestWave(folder.Path("Files/Common/open.ogg"), 100);
  hl::SetRecordDraws(false);
  crownlift::RunStartup();
  bool found = false;
  for (const auto& channel : hl::Channels()) {
    if (channel.sound != "open.ogg") continue;
    found = true;
    EXPECT_EQ(channel.volume, static_cast<float>(int64_t(INT_MAX) * 7) / 100 / 100);
  }
  EXPECT_TRUE(found);
}

}  // namespace
