// setup_file_test.cpp - Setup.ini read, written and survived; the field splitter;
// the audio driver choice.
//
// Each test runs in its own scratch folder laid out like the program's:
// <scratch>/Files/ (Setup.ini, Debug.txt) and <scratch>/Files/<game folder>/.
#include <gtest/gtest.h>

#include <unistd.h>  // Required for: getpid, to keep parallel runs apart

#include <array>       // Required for: snapshots of the tables
#include <climits>     // Required for: INT_MAX, INT_MIN
#include <filesystem>  // Required for: scratch folders
#include <fstream>     // Required for: writing fixtures, reading results
#include <optional>    // Required for: "no file" cases
#include <random>      // Required for: seeded junk
#include <set>         // Required for: folder listings

#include "controls/bindings.h"
#include "platform/headless/headless.h"
#include "settings/setting_table.h"
#include "settings/setup_file.h"
#include "settings/text.h"
#include "engine/save_report.h"  // Required for: ResetSaveReports
#include "engine/state.h"
#include "shell/startup.h"  // Required for: ResetSharedState

namespace {

namespace fs = std::filesystem;
namespace headless = platform::headless;
using crownlift::Bindings;
using crownlift::FieldOf;
using crownlift::Settings;

// Binary mode keeps every CR in the bytes, so tests can compare CR LF line ends exactly.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A literal that may hold zero bytes.
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
  // N - 1 drops only the literal's closing zero, so zeros inside it stay; Bytes("a\0b") is three
  // bytes long where std::string("a\0b") would stop at one.
  return std::string(literal, N - 1);
}

// Truncation replaces whatever an earlier case wrote, and binary mode writes each "\n" as one
// byte, so the reader sees exactly the test's line ends.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Start-up's defaults: everything 0 but the size and the volumes.
void ResetState() {
  // Mirrors the values start-up gives; TheTablesDefaultsAreStartUps checks this against
  // ResetSharedState, so the default file below stays what start-up would write.
  Settings.fill(0);
  Settings[crownlift::Width] = 800;
  Settings[crownlift::Height] = 600;
  Settings[crownlift::MasterVolume] = 50;
  Settings[crownlift::SoundVolume] = 50;
  Settings[crownlift::MusicVolume] = 50;
  // Bindings, the setup file's own state and the save reports are reset too, because the looped
  // cases call this between reads and compare whole tables afterwards.
  crownlift::ResetBindings();
  crownlift::ResetSetupFile();
  crownlift::ResetSaveReports();
}

// Each test gets a scratch tree <temp>/crownlift-setup-<pid>-<test>/Files/<game folder>/, with
// Files/ current and Debug.txt open as the log.
class SetupFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The headless platform offers the drivers A and B, with OpenAL available; the default file
    // and several writes below depend on exactly these two names.
    headless::Reset();
    headless::SetAudioDrivers({"A", "B"}, true);
    // Kept so TearDown can leave the scratch tree before deleting it.
    original_ = fs::current_path();
    // The process id and the test name keep parallel runs and separate tests out of each other's
    // folders.
    const char* name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    root_ =
        fs::temp_directory_path() / ("crownlift-setup-" + std::to_string(getpid()) + "-" + name);
    // Clears what a run that died before TearDown left behind.
    fs::remove_all(root_);
    fs::create_directories(root_ / "Files" / CROWNLIFT_GAME_FOLDER);
    // canonical needs the folders to exist, so it comes after they are made; it resolves links in
    // the temp path so folder strings compare equal to platform::CurrentFolder.
    root_ = fs::canonical(root_);
    files_ = root_ / "Files";
    game_ = files_ / CROWNLIFT_GAME_FOLDER;
    // Reads run with Files/ current, the folder ReadFromText writes Setup.ini into.
    ASSERT_TRUE(platform::ChangeFolder(files_.string()));
    RestartLog();
    ResetState();
  }

  // The log is closed before the tree holding Debug.txt is removed, and the old folder is made
  // current first so no current folder is deleted.
  void TearDown() override {
    crownlift::CloseLog();
    platform::ChangeFolder(original_.string());
    fs::remove_all(root_);
    headless::Reset();
  }

  // The reading cases call this before each read and expect only that read's lines in LogLines, so
  // the log must start empty each time it is opened here.
  void RestartLog() {
    crownlift::CloseLog();
    crownlift::OpenLog((files_ / "Debug.txt").string());
  }

  // Debug.txt split into lines; every line must end in CR LF.
  std::vector<std::string> LogLines() {
    // A missing Debug.txt reads as an empty string and so as no lines.
    std::string bytes = ReadBytes(files_ / "Debug.txt");
    std::vector<std::string> lines;
    size_t start = 0;
    // start moves two bytes past each CR LF; for "a\r\nb" the loop yields {"a"} and stops with
    // start 3.
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
      lines.push_back(bytes.substr(start, end - start));
    }
    // With start 3 and four bytes in "a\r\nb", the trailing "b" without CR LF fails here.
    EXPECT_EQ(start, bytes.size()) << "the log ends in the middle of a line";
    return lines;
  }

  // Writes Setup.ini into Files/ and reads it from the current folder, so after WriteAndFetch has
  // made the game folder current, a test must change back before reading again.
  void ReadFromText(const std::string& bytes) {
    WriteBytes(files_ / "Setup.ini", bytes);
    crownlift::ReadSetupFile();
  }

  // Writes as the program does: from the game folder.
  std::string WriteAndFetch() {
    // The writer is expected to reach Files/ from the game folder and come back;
    // WritingFromTheGameFolderLandsInFilesAndReturns checks both.
    EXPECT_TRUE(platform::ChangeFolder(game_.string()));
    crownlift::WriteSetupFile();
    // Fetched from Files/, where the file is meant to land whatever folder was current.
    return ReadBytes(files_ / "Setup.ini");
  }

  fs::path original_, root_, files_, game_;
};

// ---- FieldOf ----------------------------------------------------------------------

TEST(FieldOfTest, SplitsAsTheReaderAndScoreFileExpect) {
  struct Case {
    std::string text, separator;
    int n;
    std::string field;
  };
  // The cases pin the splitter's rules: a field past the end is "-+-"; text without the separator
  // is both field 1 and field 2; blanks are trimmed from the whole text but not from inside a
  // field ("a = b" gives " b"); a field number of 0 or below gives field 1; an empty separator
  // gives the whole text.
  const Case cases[] = {
      {"a=b", "=", 1, "a"},
      {"a=b", "=", 2, "b"},
      {"a=b", "=", 3, "-+-"},
      {"abc", "=", 1, "abc"},
      {"abc", "=", 2, "abc"},
      {"abc", "=", 3, "-+-"},
      {"a = b", "=", 2, " b"},
      {"a = b", "=", 1, "a "},
      {"  a=b \t", "=", 2, "b"},
      {"a=", "=", 2, ""},
      {"a=  ", "=", 2, ""},
      {"=b", "=", 1, ""},
      {"=b", "=", 2, "b"},
      {"a=b=c", "=", 2, "b"},
      {"a=b=c", "=", 3, "c"},
      {"a=b=c", "=", 4, "-+-"},
      {"x==y", "=", 2, ""},
      {"x==y", "=", 3, "y"},
      {"a|b|c", "|", 3, "c"},
      {"a||c", "|", 2, ""},
      {"a|b|c", "|", 99, "-+-"},
      {"a-+-b", "-+-", 1, "a"},
      {"a-+-b", "-+-", 2, "+-b"},
      {"a-+-b-+-c", "-+-", 2, "+-b"},
      {"a-+-b-+-c", "-+-", 3, "+-c"},
      {"a=b", "==", 2, "a=b"},
      {"", "=", 1, ""},
      {"", "=", 2, ""},
      {"", "=", 3, "-+-"},
      {"   ", "=", 1, ""},
      {"a,b", "", 1, "a,b"},
      {"a,b", "", 2, "a,b"},
      {"a=b", "=", 0, "a"},
      {"a=b", "=", -5, "a"},
      {"\xE9"
       "a=b\xE9",
       "=", 1,
       "\xE9"
       "a"},
      {"a=b\xE9", "=", 2, "b\xE9"},  // bytes above 127 are not blanks
      {"\x01\x1F"
       "a=b\x7F ",
       "=", 2, "b\x7F"},
  };
  for (const Case& c : cases) {
    // The message names field, text and separator, so a failing case can be found in the table.
    EXPECT_EQ(FieldOf(c.text, c.separator, c.n), c.field)
        << "field " << c.n << " of \"" << c.text << "\" at \"" << c.separator << "\"";
  }
}

// A field number of INT_MAX must be answered without stepping INT_MAX times.
TEST(FieldOfTest, HugeFieldNumberEndsQuickly) {
  EXPECT_EQ(FieldOf("a,b,c", ",", INT_MAX), "-+-");
  // 100000 commas split into 100001 empty fields, so field 100001 is "" and field 100002 is past
  // the end.
  EXPECT_EQ(FieldOf(std::string(100000, ','), ",", 100001), "");
  EXPECT_EQ(FieldOf(std::string(100000, ','), ",", 100002), "-+-");
}

// ---- The leading-integer reader ---------------------------------------------------

TEST(LeadingIntegerTest, ReadsSignAndDigitsAndSaturates) {
  struct Case {
    std::string text;
    int value;
    int magnitude;
  };
  // Leading blanks are skipped, one sign is taken, then digits until the first other byte; values
  // saturate at INT_MAX and INT_MIN. The magnitude saturates at INT_MAX, so "-2147483648" reads as
  // INT_MIN but its magnitude as INT_MAX, since 2147483648 does not fit an int.
  const Case cases[] = {
      {"", 0, 0},
      {"abc", 0, 0},
      {"42", 42, 42},
      {"  \t42", 42, 42},
      {"-17x", -17, 17},
      {"+5", 5, 5},
      {"- 5", 0, 0},
      {"12 34", 12, 12},
      {"640 ; wide", 640, 640},
      {"007", 7, 7},
      {"--3", 0, 0},
      {"0x10", 0, 0},
      {"$10", 0, 0},
      {"1e3", 1, 1},
      {"3.9", 3, 3},
      {"2147483647", INT_MAX, INT_MAX},
      {"2147483648", INT_MAX, INT_MAX},
      {"-2147483647", -INT_MAX, INT_MAX},
      {"-2147483648", INT_MIN, INT_MAX},
      {"99999999999999999999999999", INT_MAX, INT_MAX},
      {"-99999999999999999999999999", INT_MIN, INT_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(crownlift::LeadingInteger(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(crownlift::LeadingMagnitude(c.text), c.magnitude) << '"' << c.text << '"';
  }
}

// ---- Reading Setup.ini --------------------------------------------------------------

TEST_F(SetupFileTest, LinesChangeExactlyWhatTheyName) {
  using Pairs = std::vector<std::pair<int, int>>;
  struct Case {
    std::string text;
    // The expected state is built by overwriting only these slots in a copy of the defaults, so
    // any other change fails the whole-table compare.
    Pairs settings;                // slot, value; every other slot keeps its default
    Pairs bindings;                // entry, code; every other entry keeps its default
    std::vector<std::string> log;  // after "\tReading Setup File"
  };
  using namespace crownlift;
  // Logged for every ESS line, whatever its value.
  const std::string kEss = "\tAssuming Emergency Slow System values.";
  // Keys ignore case and blanks around "=", but not blanks inside ("GFX  Engine", "Wid th");
  // number settings store the magnitude ("-640" gives 640, "-2147483648" gives INT_MAX); only on
  // and true switch Fullscreen on; a Key line whose entry is 100 or does not fit an int changes
  // nothing; a zero byte cuts "640" short to 6.
  const Case cases[] = {
      {"fullscreen = on", {{Fullscreen, 1}}, {}, {"\tSetting to Fullscreen"}},
      {"FULLSCREEN=TRUE", {{Fullscreen, 1}}, {}, {"\tSetting to Fullscreen"}},
      {"Fullscreen = True", {{Fullscreen, 1}}, {}, {"\tSetting to Fullscreen"}},
      {"Fullscreen = yes", {}, {}, {}},
      {"Fullscreen = False", {}, {}, {}},
      {"GFXENGINE=dx9", {{GfxEngine, 1}}, {}, {"\tDirectX 9 Mode"}},
      {"GFX Engine = DX7", {{GfxEngine, 2}}, {}, {"\tDirectX 7 Mode"}},
      {"gfx engine = OpenGL", {}, {}, {}},
      {"GFX  Engine = DX9", {}, {}, {}},
      {"ESS=0", {{SlowSystem, 1}}, {}, {kEss}},
      {"ESS=1 ; This is a slow system", {{SlowSystem, 1}}, {}, {kEss}},
      {"ess", {{SlowSystem, 1}}, {}, {kEss}},  // no "=": the line is the key
      {"Width= 640 ; wide", {{Width, 640}}, {}, {}},
      {"Width=-640", {{Width, 640}}, {}, {}},
      {"width = +1024", {{Width, 1024}}, {}, {}},
      {"Width=abc", {{Width, 0}}, {}, {}},
      {"Width", {{Width, 0}}, {}, {}},  // key and value are both "Width"
      {"Width=99999999999", {{Width, INT_MAX}}, {}, {}},
      {"Width=-2147483648", {{Width, INT_MAX}}, {}, {}},
      {"Width = 1 = 2", {{Width, 1}}, {}, {}},
      {"\tHEIGHT\t=\t480px ", {{Height, 480}}, {}, {}},
      {"Master = 250", {{MasterVolume, 250}}, {}, {}},
      {"SOUND=7", {{SoundVolume, 7}}, {}, {}},
      {"music=-12", {{MusicVolume, 12}}, {}, {}},
      {"Key=0,87", {}, {{0, 87}}, {}},
      {"key = 10 , 65", {}, {{10, 65}}, {}},
      {"Key=-3,40", {}, {{3, 40}}, {}},
      {"Key=99,-7", {}, {{99, 7}}, {}},
      {"Key=5", {}, {{5, 5}}, {}},  // field 2 of a text without "," is the whole text
      {"Key=20,330,9", {}, {{20, 330}}, {}},
      {"Key=100,38", {}, {}, {}},
      {"Key=2147483648,38", {}, {}, {}},
      {"Key=-2147483648,38", {}, {}, {}},
      {"Key=", {}, {{0, 0}}, {}},  // both fields empty: entry 0 cleared
      {"[Graphics]", {}, {}, {}},
      {"; Width=1", {}, {}, {}},
      {"Wid th=5", {}, {}, {}},
      {"=Width", {}, {}, {}},
      {"Width=1\nWidth=2", {{Width, 2}}, {}, {}},
      {"Width=640\r\nHeight=480\r\n", {{Width, 640}, {Height, 480}}, {}, {}},
      {"Wi\rdth=6\r40\r", {{Width, 640}}, {}, {}},  // every CR is dropped
      {Bytes("Width=6\0"
             "40\nHeight=7"),
       {{Width, 6}, {Height, 7}},
       {},
       {}},
      {Bytes("\0\0Master=1\0"), {{MasterVolume, 1}}, {}, {}},
      {"", {}, {}, {}},
      {"\n\n\n", {}, {}, {}},
      {"[Graphics]\nFullscreen = on\nESS=1\n[Controls]\nKey=8,83\n",
       {{Fullscreen, 1}, {SlowSystem, 1}},
       {{8, 83}},
       {"\tSetting to Fullscreen", kEss}},
  };
  // Each case starts from start-up's defaults and a fresh log, so earlier cases cannot hide or
  // cause a difference.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.text << '"');
    ResetState();
    auto settings = Settings;
    auto bindings = Bindings;
    for (auto [slot, value] : c.settings) settings[slot] = value;
    for (auto [entry, code] : c.bindings) bindings[entry] = code;
    RestartLog();
    ReadFromText(c.text);
    EXPECT_EQ(Settings, settings);
    EXPECT_EQ(Bindings, bindings);
    // Every read that finds a file logs this header before anything the lines add.
    std::vector<std::string> log = {"\tReading Setup File"};
    log.insert(log.end(), c.log.begin(), c.log.end());
    EXPECT_EQ(LogLines(), log);
  }
}

// Without a file not even the header is logged, yet the driver list is still taken from the
// platform and no driver counts as named in the file.
TEST_F(SetupFileTest, MissingFileKeepsDefaultsAndLogsNothing) {
  auto settings = Settings;
  auto bindings = Bindings;
  crownlift::ReadSetupFile();
  EXPECT_EQ(Settings, settings);
  EXPECT_EQ(Bindings, bindings);
  EXPECT_TRUE(LogLines().empty());
  EXPECT_EQ(crownlift::AudioDrivers, (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(crownlift::DriverNamedInFile);
}

TEST_F(SetupFileTest, FolderNamedSetupIniCountsAsNoFile) {
  // A folder in place of the file must be treated like no file, not read as one.
  fs::create_directory(files_ / "Setup.ini");
  auto settings = Settings;
  crownlift::ReadSetupFile();
  EXPECT_EQ(Settings, settings);
  EXPECT_TRUE(LogLines().empty());
}

// ---- Hostile files --------------------------------------------------------------------

// Whatever the file held, the reader stores only non-negative numbers in the
// places it owns, and the flags stay flags.
void ExpectSaneState() {
  // Reading stores magnitudes, so no slot or binding may end up negative.
  for (int value : Settings) EXPECT_GE(value, 0);
  for (int code : Bindings) EXPECT_GE(code, 0);
  // Entry 100 lies outside what Key lines may set (the "Key=100,38" case is ignored), so it must
  // stay 0 whatever the junk held.
  EXPECT_EQ(Bindings[100], 0);
  EXPECT_LE(Settings[crownlift::Fullscreen], 1);
  EXPECT_LE(Settings[crownlift::GfxEngine], 2);
  EXPECT_LE(Settings[crownlift::SlowSystem], 1);
  // With the drivers A and B the index must be 0 or 1, so the junk can never select a driver that
  // is not listed.
  EXPECT_LT(Settings[crownlift::AudioDriver], int(crownlift::AudioDrivers.size()));
}

TEST_F(SetupFileTest, TenMegabyteLinesAreRead) {
  // 10 << 20 is ten mebibytes per line.
  const size_t kTen = 10u << 20;
  // Ten million nines saturate to INT_MAX, and the line after the huge one is still read.
  ReadFromText("Width=" + std::string(kTen, '9') + "\nHeight=480");
  EXPECT_EQ(Settings[crownlift::Width], INT_MAX);
  EXPECT_EQ(Settings[crownlift::Height], 480);
  ResetState();
  // A huge line of x's names no key; the huge Key line holds only commas, so both of its fields
  // are empty and entry 0 is cleared.
  ReadFromText(std::string(kTen, 'x') + "\nKey=" + std::string(kTen, ',') + "\nMaster=3");
  EXPECT_EQ(Settings[crownlift::MasterVolume], 3);
  EXPECT_EQ(Bindings[0], 0);  // "Key=,,,,": both fields empty
  ExpectSaneState();
}

// A file of one line over and over: the log says it 100 times and then only
// how many more times it came, instead of growing by a line per line.
TEST_F(SetupFileTest, OneLineRepeatedIsLoggedAHundredTimesAndThenCounted) {
  std::string text;
  // 100000 identical lines, each one logging the same slow-system message.
  for (int i = 0; i < 100000; ++i) text += "ESS=1\r\n";
  ReadFromText(text + "Fullscreen = on\r\n");
  crownlift::LogLine("after");
  const std::vector<std::string> lines = LogLines();
  // 1 header + 100 repeats + 1 count line + the Fullscreen line + "after" = 104 lines; the count
  // is 100000 - 100 = 99900.
  ASSERT_EQ(lines.size(), 1u + 100u + 1u + 1u + 1u);
  EXPECT_EQ(lines[0], "\tReading Setup File");
  for (size_t i = 1; i <= 100; ++i) ASSERT_EQ(lines[i], "\tAssuming Emergency Slow System values.");
  EXPECT_EQ(lines[101], "(the line above came 99900 more times)");
  EXPECT_EQ(lines[102], "\tSetting to Fullscreen");
  // "after" is logged once the read is over, and the count line already comes before it and before
  // the Fullscreen line, so the count is written as soon as a different line arrives.
  EXPECT_EQ(lines[103], "after");
  EXPECT_EQ(Settings[crownlift::SlowSystem], 1);
  EXPECT_EQ(Settings[crownlift::Fullscreen], 1);
}

// Past 32 MB a file is not a settings file: nothing of it is read, the log
// says why, and no save replaces it (its settings were never in memory).
TEST_F(SetupFileTest, AFileOfMoreThan32MegabytesIsNotReadNorReplaced) {
  // One setting line plus 32 << 20 newlines puts the file just past 32 MiB.
  const std::string big = "Master = 7\r\n" + std::string(size_t(32) << 20, '\n');
  ReadFromText(big);
  EXPECT_EQ(Settings[crownlift::MasterVolume], 50);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
                            "\tReading Setup File",
                            "Setup.ini not read: too large; it will not be replaced (Files)"}));
  // The refused file must come back byte for byte, since a save from defaults would lose settings
  // that were never read.
  EXPECT_EQ(WriteAndFetch(), big);
  EXPECT_EQ(LogLines().back(),
            "Settings not saved: the old file could not be read, too large (Files)");
}

// Every round starts from defaults, and only the sanity rules are checked, because the junk has no
// single right reading.
TEST_F(SetupFileTest, BinaryJunkIsSurvived) {
  // Junk from pieces the reader looks for, mixed with random bytes.
  const std::string pieces[] = {"Key=",
                                "Width=",
                                "Height=",
                                "ESS",
                                "Fullscreen=on",
                                "GFXENGINE=dx9",
                                "AudioDriver=",
                                "Master=",
                                ",",
                                "-",
                                "=",
                                "\r",
                                "\n",
                                std::string(1, '\0'),
                                "2147483648",
                                "99"};
  // The fixed seed makes every run read the same junk, so a failure can be repeated.
  std::mt19937 random(270);
  for (int round = 0; round < 20; ++round) {
    std::string junk;
    // At least 64 KiB per round, each step adding either a piece the reader looks for or one
    // random byte, chosen half the time each.
    while (junk.size() < 64 * 1024) {
      if (random() % 2) {
        junk += pieces[random() % std::size(pieces)];
      } else {
        junk += static_cast<char>(random() % 256);
      }
    }
    ResetState();
    ReadFromText(junk);
    ExpectSaneState();
  }
  std::string allBytes;
  // Every byte value 0 to 255 in order, read twice over so the first copy's last bytes run into
  // the second.
  for (int b = 0; b < 256; ++b) allBytes += static_cast<char>(b);
  ReadFromText(allBytes + allBytes);
  ExpectSaneState();
}

// ---- Writing Setup.ini ------------------------------------------------------------------

const char* const kDefaultFile =
    "[Graphics]\r\n"
    "Fullscreen = False\r\n"
    "GFX Engine = OpenGL\r\n"
    "Width=800\r\n"
    "Height=600\r\n"
    "\r\n"
    "[Audio]\r\n"
    "Master = 50\r\n"
    "Sound = 50\r\n"
    "Music = 50\r\n"
    "AudioDriver = A\r\n"
    "; AudioDriver = A\r\n"
    "; AudioDriver = B\r\n"
    "\r\n"
    "[Controls]\r\n"
    "Key=0,38\r\n"
    "Key=3,37\r\n"
    "Key=5,39\r\n"
    "Key=8,40\r\n"
    "Key=10,90\r\n"
    "Key=11,88\r\n"
    "Key=12,67\r\n"
    "Key=13,86\r\n";

TEST_F(SetupFileTest, WritesTheDefaultsByteForByte) {
  // With no Setup.ini the read only takes the drivers A and B; ChooseAudioDriver then picks index
  // 0, because neither name is one it prefers, which is what writes "AudioDriver = A".
  crownlift::ReadSetupFile();
  crownlift::ChooseAudioDriver();
  EXPECT_EQ(WriteAndFetch(), kDefaultFile);
}

// Besides the two noted slots, this pins what is left out: the ESS line while SlowSystem is 0,
// bindings set to 0 or below, and entry 100 at any value.
TEST_F(SetupFileTest, WritesSlowSystemFullscreenAndEveryBindingAboveZero) {
  // Read first so the driver list is A and B and index 1 writes "AudioDriver = B".
  crownlift::ReadSetupFile();
  using namespace crownlift;
  Settings[Fullscreen] = 1;
  Settings[SlowSystem] = 1;
  Settings[GfxEngine] = 1;
  Settings[Width] = 1024;
  Settings[Height] = 768;
  Settings[MasterVolume] = 250;
  Settings[SoundVolume] = 0;
  Settings[MusicVolume] = 7;
  Settings[AudioDriver] = 1;
  Settings[Widescreen] = 1;  // not stored
  Settings[ModeIndex] = 3;   // not stored
  Bindings[Up] = 87;
  Bindings[Action4] = 0;
  Bindings[Action3] = -4;
  Bindings[20] = 38;
  Bindings[99] = 330;
  Bindings[100] = 5;  // never stored
  EXPECT_EQ(WriteAndFetch(),
            "[Graphics]\r\n"
            "Fullscreen = True\r\n"
            "GFX Engine = DX9\r\n"
            "Width=1024\r\n"
            "Height=768\r\n"
            "ESS=1 ; This is a slow system, and things must run a wee bit slower for it.  "
            "Awww..\r\n"
            "\r\n"
            "[Audio]\r\n"
            "Master = 250\r\n"
            "Sound = 0\r\n"
            "Music = 7\r\n"
            "AudioDriver = B\r\n"
            "; AudioDriver = A\r\n"
            "; AudioDriver = B\r\n"
            "\r\n"
            "[Controls]\r\n"
            "Key=0,87\r\n"
            "Key=3,37\r\n"
            "Key=5,39\r\n"
            "Key=8,40\r\n"
            "Key=10,90\r\n"
            "Key=11,88\r\n"
            "Key=20,38\r\n"
            "Key=99,330\r\n");
}

// With no drivers at all the line is still written, with an empty name, and the [Controls] section
// follows as usual.
TEST_F(SetupFileTest, NoDriversWritesAnEmptyName) {
  headless::SetAudioDrivers({}, false);
  crownlift::ReadSetupFile();
  crownlift::ChooseAudioDriver();
  std::string written = WriteAndFetch();
  EXPECT_NE(written.find("\r\nAudioDriver = \r\n\r\n[Controls]\r\n"), std::string::npos) << written;
}

TEST_F(SetupFileTest, WritingFromTheGameFolderLandsInFilesAndReturns) {
  crownlift::ReadSetupFile();
  WriteAndFetch();
  // The writer must leave the game folder current as it found it.
  EXPECT_EQ(platform::CurrentFolder(), game_.string() + "/");
  EXPECT_FALSE(fs::exists(game_ / "Setup.ini"));
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(files_)) {
    names.insert(entry.path().filename().string());
  }
  // Exactly these three names: nothing written into the game folder and no temporary file left
  // beside Setup.ini.
  EXPECT_EQ(names, (std::set<std::string>{CROWNLIFT_GAME_FOLDER, "Debug.txt",
                                          "Setup.ini"}));  // no temp left
}

TEST_F(SetupFileTest, UnwritableFileLeavesStateAndFolderAlone) {
  crownlift::ReadSetupFile();
  // A folder named Setup.ini cannot be replaced by a file, so the save fails.
  fs::create_directory(files_ / "Setup.ini");  // cannot be replaced by a file
  auto settings = Settings;
  ASSERT_TRUE(platform::ChangeFolder(game_.string()));
  // The failed save must keep memory, the current folder and the Files/ listing as they were.
  crownlift::WriteSetupFile();
  EXPECT_EQ(platform::CurrentFolder(), game_.string() + "/");
  EXPECT_TRUE(fs::is_directory(files_ / "Setup.ini"));
  EXPECT_EQ(Settings, settings);
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(files_)) {
    names.insert(entry.path().filename().string());
  }
  EXPECT_EQ(names, (std::set<std::string>{CROWNLIFT_GAME_FOLDER, "Debug.txt", "Setup.ini"}));
}

TEST_F(SetupFileTest, WrittenFileReadsBackToTheSameState) {
  using namespace crownlift;
  // Meant to reach every kind of value: Height=-720 reads as 720, a bare ESS sets the slow flag,
  // and Key=42,301 sets a binding above the defaults.
  ReadFromText(
      "Key=0,87\nMaster = 250\nGFXENGINE=dx7\nESS\nfullscreen=on\nWidth=1280\n"
      "Height=-720\nAudioDriver = B\nKey=42,301\n");
  ChooseAudioDriver();
  auto settings = Settings;
  auto bindings = Bindings;
  std::string first = WriteAndFetch();
  // Confirms the values read are the ones written out, before the file is read back.
  EXPECT_NE(first.find("\r\nKey=0,87\r\n"), std::string::npos);
  EXPECT_NE(first.find("\r\nMaster = 250\r\n"), std::string::npos);

  ResetState();
  // WriteAndFetch left the game folder current; the read needs Files/.
  ASSERT_TRUE(platform::ChangeFolder(files_.string()));
  ReadSetupFile();
  ChooseAudioDriver();
  EXPECT_EQ(Settings, settings);
  EXPECT_EQ(Bindings[0], 87);
  EXPECT_EQ(Bindings[42], 301);
  EXPECT_EQ(Bindings, bindings);
  // A second save of an unchanged state must equal the first byte for byte.
  EXPECT_EQ(WriteAndFetch(), first);  // closed and reopened without changes
}

// A number too large for an int is used as INT_MAX, and the file keeps it as
// written until the setting is changed: no save changes what was not touched.
TEST_F(SetupFileTest, NumbersTooLargeForASettingAreWrittenBackAsRead) {
  using namespace crownlift;
  // "Music=0002147483647" fits an int and is written as 2147483647; the others do not fit, read as
  // INT_MAX, and are expected back as their digits without sign, leading zeros or comment.
  ReadFromText(
      "Sound=2147483648\nMaster = -99999999999999999999 ; loud\nMusic=0002147483647\n"
      "Width=4294967296\nHeight=600\n");
  EXPECT_EQ(Settings[SoundVolume], INT_MAX);
  EXPECT_EQ(Settings[MasterVolume], INT_MAX);
  EXPECT_EQ(Settings[Width], INT_MAX);
  const std::string written = WriteAndFetch();
  for (const char* line :
       {"\r\nSound = 2147483648\r\n", "\r\nMaster = 99999999999999999999\r\n",
        "\r\nMusic = 2147483647\r\n", "\r\nWidth=4294967296\r\n", "\r\nHeight=600\r\n"}) {
    EXPECT_NE(written.find(line), std::string::npos) << line << " in " << written;
  }
  // Once a setting changes, its line carries the new value, while the untouched oversized Master
  // line is still written as read.
  Settings[SoundVolume] = 80;  // the overlay's slider moved
  const std::string changed = WriteAndFetch();
  EXPECT_NE(changed.find("\r\nSound = 80\r\n"), std::string::npos);
  EXPECT_NE(changed.find("\r\nMaster = 99999999999999999999\r\n"), std::string::npos);
}

// The table's defaults are start-up's, the ones the default file above is
// written from.
TEST_F(SetupFileTest, TheTablesDefaultsAreStartUps) {
  auto expected = Settings;
  // Running start-up's reset over the fixture's defaults must leave every slot as it was.
  crownlift::ResetSharedState();
  EXPECT_EQ(Settings, expected);
}

// Every setting of the table, written with each kind of value it can hold,
// reads back from start-up's defaults to that value and changes nothing else;
// one that is not stored leaves the file as it was.
TEST_F(SetupFileTest, EverySettingOfTheTableReadsBackWhatWasWritten) {
  using namespace crownlift;
  // The bytes written from plain defaults are the baseline a setting that is not stored must
  // reproduce.
  crownlift::ReadSetupFile();  // takes the drivers A and B
  const std::string defaults = WriteAndFetch();
  for (const SettingEntry& entry : kSettingTable) {
    std::vector<int> values;
    // Values per format: numbers from 0 to INT_MAX; word and flag settings 0 and every word index
    // the table can read; markers and the driver index 0 and 1 (the two drivers); settings that
    // are not stored 1 and 3.
    switch (entry.format) {
      case SettingFormat::Number:
        values = {0, 7, 1024, INT_MAX};
        break;
      case SettingFormat::Words:
      case SettingFormat::Flag:
        values.push_back(0);
        for (int v = 1; v < kSettingWordCount; ++v) {
          if (entry.readWords[v]) values.push_back(v);
        }
        break;
      case SettingFormat::Marker:
      case SettingFormat::AudioDriver:
        values = {0, 1};
        break;
      case SettingFormat::Unstored:
        values = {1, 3};
        break;
    }
    for (int value : values) {
      ResetState();
      ASSERT_TRUE(platform::ChangeFolder(files_.string()));
      // Removed so the read only takes the drivers and every value is set on top of start-up's
      // defaults.
      fs::remove(files_ / "Setup.ini");
      ReadSetupFile();
      Settings[entry.slot] = value;
      const auto written = Settings;
      const std::string bytes = WriteAndFetch();
      if (entry.format == SettingFormat::Unstored) {
        EXPECT_EQ(bytes, defaults) << "slot " << entry.slot << " is not stored";
        continue;
      }
      ResetState();
      ASSERT_TRUE(platform::ChangeFolder(files_.string()));
      // The written file is read back from defaults, and the whole table must match, so a value
      // leaking into another slot also fails.
      ReadSetupFile();
      EXPECT_EQ(Settings, written) << entry.key << " " << value << ":\n" << bytes;
    }
  }
}

// ---- The audio driver --------------------------------------------------------------------

TEST_F(SetupFileTest, ChoosesAndSetsTheAudioDriver) {
  struct Case {
    const char* what;
    std::vector<std::string> drivers;
    bool openAL;
    std::optional<std::string> file;
    int index;
    std::optional<std::string> current;  // none: the platform's default stays current
  };
  // Without a file the cases pin the preference order among names; a name in the file wins if
  // offered, matched with its case, the last of several lines or of equal names winning; an
  // unmatched name gives index 0; with OpenAL unavailable the index is still chosen but the driver
  // is left as it was.
  const Case cases[] = {
      {"free before openal", {"Free Sound", "OpenAL Default", "Null"}, true, {}, 0, "Free Sound"},
      {"first openal or free",
       {"Null", "OpenAL Default", "Free Sound"},
       true,
       {},
       1,
       "OpenAL Default"},
      {"last direct", {"OpenAL Default", "Direct One", "Direct Two"}, true, {}, 2, "Direct Two"},
      {"prefix any case", {"Null", "openal soft"}, true, {}, 1, "openal soft"},
      {"nothing known", {"Null"}, true, {}, 0, "Null"},
      {"nothing known, later", {"Null", "Other"}, true, {}, 0, "Null"},
      {"openal unavailable", {"Null", "OpenAL Default", "Free Sound"}, false, {}, 1, {}},
      {"file names one", {"OpenAL Default", "Null"}, true, "AudioDriver = Null", 1, "Null"},
      {"file name not offered", {"Null", "OpenAL Default"}, true, "AudioDriver = Gone", 0, "Null"},
      {"file name case matters",
       {"OpenAL Default", "Null"},
       true,
       "audiodriver = null",
       0,
       "OpenAL Default"},
      {"two lines in order", {"A", "B"}, true, "AudioDriver = B\nAudioDriver = A", 0, "A"},
      {"two lines reversed", {"A", "B"}, true, "AudioDriver = A\nAudioDriver = B", 1, "B"},
      {"equal names, last wins", {"X", "X"}, true, "AudioDriver = X", 1, "X"},
      {"no drivers", {}, false, {}, 0, {}},
      {"file without driver line", {"Null", "Free Sound"}, true, "Width=640", 1, "Free Sound"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reset per case so each case's driver list and availability start clean.
    headless::Reset();
    headless::SetAudioDrivers(c.drivers, c.openAL);
    ResetState();
    fs::remove(files_ / "Setup.ini");
    if (c.file) WriteBytes(files_ / "Setup.ini", *c.file);
    RestartLog();
    // Kept for the cases that expect the driver to be left unchanged.
    std::string before = platform::CurrentAudioDriver();
    crownlift::ReadSetupFile();
    crownlift::ChooseAudioDriver();
    EXPECT_EQ(Settings[crownlift::AudioDriver], c.index);
    EXPECT_EQ(platform::CurrentAudioDriver(), c.current.value_or(before));
    if (!c.openAL) {
      EXPECT_NE(platform::CurrentAudioDriver(), "OpenAL Default");
    }
    std::vector<std::string> log = LogLines();
    // Every choice, even with no drivers, must end the log with these three lines, the last one
    // empty.
    std::vector<std::string> tail = {"Setting Audio Driver", "Set Audio Driver", ""};
    ASSERT_GE(log.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()), tail);
  }
}

}  // namespace
