// platform.h - the one door between Crownlift and the outside world.
//
// Everything the engine and the game need from the operating system is listed
// here: time, files, random numbers, input, audio, the display and 2D drawing.
// Engine and game code include this header and nothing else of the outside
// world (no SDL, GL or AL headers anywhere above platform/).
//
// Three backends implement it, and the choice is made when linking:
//   platform/sdl/       the real one: SDL2 window, OpenGL renderer, OpenAL Soft,
//                       OSS (/dev/dsp) or a silent audio driver.
//   platform/web/       the browser one: WebGL 2 and the page's events.
//   platform/headless/  the test one: a clock that moves only when the program
//                       sleeps, scripted input, recorded draws and channels.
// Pieces that must behave identically in all of them (PNG and font rasterising, image
// masks and the pixel-exact overlap test, sound decoding, files, the random
// generator, the input snapshot rule) live once in platform/common/.
//
// Conventions: positions are logical pixels (x right, y down); angles are
// degrees; colours are 0..255 per channel with alpha 0..1; key codes are the
// engine's virtual-key codes (8 Backspace, 9 Tab, 13 Return, 27 Escape,
// 32 Space, 37..40 arrows, 48..57 digits, 65..90 letters, 112..123 F1..F12,
// 160..165 left/right Shift, Control, Alt); mouse buttons are 1 left,
// 2 right, 3 middle. No call throws, except EndProcess in the headless
// backend, which unwinds to the test that is driving the program.
#pragma once

#include <cstddef>  // Required for: size_t
#include <cstdint>  // Required for: int64_t, uint8_t, uint32_t
#include <string>   // Required for: file names, texts
#include <vector>   // Required for: mode lists, driver lists, pixel buffers

#include "platform/key_codes.h"  // Required for: the names of the key codes

namespace platform {

// ---------------------------------------------------------------------------
// Lifecycle
// ---------------------------------------------------------------------------

// Names the program to the desktop before Init: the window's class (X11) and
// app id (Wayland) become id, the name of its desktop entry, so docks and
// task bars show the entry's icon. Nothing changes where there is no desktop.
void SetDesktopId(const std::string& id);
void Init();      // start the backend's subsystems; call once, first thing in main
void Shutdown();  // release everything Init and later calls acquired

// ---------------------------------------------------------------------------
// System: time, files, process, random numbers, memory
// ---------------------------------------------------------------------------

int64_t ClockMillis();     // milliseconds since Init; monotonic, never runs backwards
void SleepMillis(int ms);  // give up the CPU for about ms milliseconds
std::string DateText();    // local date, e.g. "05 Mar 2010" (11 characters)
std::string TimeText();    // local time, 24-hour, e.g. "14:03:22"

std::string ProgramFolder();                 // folder holding the program file, ending in "/"
std::string CurrentFolder();                 // the working directory, ending in "/"
bool ChangeFolder(const std::string& path);  // false (and nothing changes) on failure
// The folder for a user's own application data, ending in "/":
// $XDG_DATA_HOME when it is an absolute path, otherwise ~/.local/share/ (from
// $HOME); empty when neither is known.
std::string UserDataFolder();
// Makes path a folder, with every missing folder above it, each 0777 less the
// umask; true when it is (or already was) a folder. On failure LastFileError
// says why, e.g. "permission denied" or "not a folder".
bool CreateFolder(const std::string& path);

// A path names a regular file (a link is followed), a folder, something else
// (a FIFO, socket or device: never read or written here) or nothing.
enum class PathKind { None, File, Folder, Other };
PathKind KindOfPath(const std::string& path);
bool PathExists(const std::string& path);  // anything at all
// Why the last file call below that reported failure on this thread failed,
// in a few words a message can show: "disk full", "read-only", "permission
// denied", "not a regular file", "too large", "no such file or folder", ...
std::string LastFileError();
// Creates or empties a regular file of the path's own: a symbolic link or a
// second hard link at the path is replaced by a fresh file (0666 less the
// umask), never followed; a FIFO or device is refused; an existing file keeps
// its mode. The same holds for OpenLineFile.
bool CreateEmptyFile(const std::string& path);
bool DeletePath(const std::string& path);  // deletes a file; false when absent
std::vector<std::string> ListFolder(const std::string& folder);  // entry names, unsorted
// Reads a regular file (a link to one is followed) of at most maxBytes;
// anything else, or a larger file, is refused without blocking or allocating.
inline constexpr size_t kAnySize = ~size_t(0);
bool ReadWholeFile(const std::string& path, std::string& bytes, size_t maxBytes = kAnySize);
// The same, but no part of path may be a symbolic link: the file itself and,
// for a relative path, every folder it names below the working folder (for an
// absolute one, every folder from the top). A link is refused ("is a link"),
// never followed: for files another program or player may have planted.
bool ReadOwnFile(const std::string& path, std::string& bytes, size_t maxBytes);
// Whether path itself is a symbolic link (where it leads is not looked at).
bool IsLink(const std::string& path);
// Writes bytes to a temporary file beside path (path + ".tmp-" + six letters
// or digits), flushes it to disk and renames it over path, so readers only
// ever see the old or the new complete file. The new file takes the mode of
// permissionsOf (default: of the regular file it replaces); a file that did
// not exist gets 0666 less the umask. A folder, FIFO or device at path is
// refused; a link there is replaced.
bool WriteFileAtomically(const std::string& path, const std::string& bytes,
                         const std::string& permissionsOf = "");
// Creates path with bytes (mode 0666 less the umask); never replaces, follows
// or opens anything already there: a taken name fails with LastFileError()
// "name taken". A file left half written is removed again.
bool WriteNewFile(const std::string& path, const std::string& bytes);
// Removes the temporaries that WriteFileAtomically, killed between creating
// and renaming, may have left in folder for the files called names: regular
// files named exactly name + ".tmp-" + six letters or digits. Nothing else
// is touched (a player's Setup.ini.backup stays). Returns how many.
int RemoveLeftoverTemporaries(const std::string& folder, const std::vector<std::string>& names);
// Marks folder (the folder itself, wherever links lead) as this process's
// until it ends, however it ends, or until UnlockFolders, without creating or
// changing anything in it. Several folders may be held at once; one already
// held by this process is simply held. kHeldElsewhere: another process has
// it marked. kFailed: it could not be marked (it cannot be opened for
// reading, or its file system cannot mark folders), with the reason in
// LastFileError(); nothing then keeps another process from it.
enum class FolderLock { kTaken, kHeldElsewhere, kFailed };
FolderLock LockFolder(const std::string& folder);
void UnlockFolders();  // lets every folder this process holds go
bool RenamePath(const std::string& from, const std::string& to);

// A file kept open for appending lines as they happen (the log). Every write
// reaches the operating system before the call returns.
struct LineFile;
LineFile* OpenLineFile(const std::string& path);  // created or emptied; nullptr on failure
bool WriteToLineFile(LineFile* file, const std::string& bytes);
void CloseLineFile(LineFile* file);  // nullptr is fine

// ---------------------------------------------------------------------------
// The frame loop: the host hands the program one frame at a time.
//
// RunFrameLoop calls frame once per frame until it returns an exit status
// (0 or more; kFramesGoOn while the program goes on). On the desktop and in
// the headless backend it is a plain loop, each frame pacing itself
// (sleeping out the rest of its 1/60 s), and it returns that status. In the
// browser the page's own frame callback calls frame, after the call to
// RunFrameLoop has returned to the page (main goes no further), and the
// page's program ends with the status when frame gives one; the callback
// comes at the
// display's rate and is skipped while a 60 Hz frame is not yet due, so a
// frame there never sleeps: HostPacesFrames says which kind of host this is.
// ---------------------------------------------------------------------------

inline constexpr int kFramesGoOn = -1;
int RunFrameLoop(int (*frame)());
bool HostPacesFrames();  // true where the host's callback paces the frames (the browser)

[[noreturn]] void EndProcess(int status);  // flushes and ends the process
// Tells the player something outside any window, e.g. why the program cannot
// start, and waits until it is dismissed; does nothing without a desktop.
void ShowMessageBox(const std::string& title, const std::string& text);

// A seedable pseudo-random generator as a value: the same seed repeats the
// same sequence on every machine, compiler and backend. A game's world keeps
// one of its own, so that nothing outside it (a menu's swirl, another world
// stepped beside it) moves it. Not for security.
class Random {
 public:
  void Seed(int64_t seed) { state_ = uint64_t(seed); }
  // Where the generator stands: Seed(State()) puts it back there.
  uint64_t State() const { return state_; }
  double Real(double lo, double hi);  // in [lo, hi)
  int Int(int lo, int hi);            // in lo..hi inclusive (arguments may be swapped)

 private:
  uint64_t Next();
  uint64_t state_ = 0;  // before any Seed, as after Seed(0)
};

// The program's own generator (menus, calibration), the same kind of value.
void SeedRandom(int64_t seed);
// Where the generator stands: SeedRandom(RandomState()) puts it back there.
uint64_t RandomState();
double RandomReal(double lo, double hi);  // in [lo, hi)
int RandomInt(int lo, int hi);            // in lo..hi inclusive (arguments may be swapped)

int64_t MemoryInUse();    // bytes the process has allocated (best effort)
int64_t CollectMemory();  // bytes freed by a collection; no collector here, so 0

// ---------------------------------------------------------------------------
// Input: one snapshot a frame.
//
// Events (keys, buttons, the pointer, typed text, pads, the close request)
// gather in the backend as they come and change nothing the program can see
// until PollInput. PollInput takes the snapshot that every query below reads
// until the next PollInput; the queries are pure reads, except that KeyHits
// and MouseHits reset the count they return and NextTypedChar takes the
// character it returns. Exactly one place polls: the frame runner, at the
// start of every frame, presented or not; nothing else calls PollInput, and
// nothing else drains events (Present does not).
//
// The rule, per key and button: at a poll it reads down when it is held then
// or went down since the previous poll. So every reader of a frame agrees; a
// tap that starts and ends between two polls reads down for exactly one
// frame; a longer press reads down in exactly the frames whose poll found it
// held. Hit counts: presses counted at each poll are added to those not yet
// read. Typed characters: those typed since the previous poll join the end of
// the queue, in the order they were typed (Backspace and Return included).
// The pointer, the pads and the close request read as they stood at the poll;
// a pad button, like a key, also reads down when it went down since the
// previous poll, and a close request, once polled, stays. Every backend takes
// its snapshot by the one rule in platform/common/input_snapshot.h.
// ---------------------------------------------------------------------------

void PollInput();

bool KeyDown(int code);  // code 1..255 in engine virtual-key codes
int KeyHits(int code);   // presses polled since the last KeyHits(code); resets the count
inline constexpr int kMouseLeft = 1, kMouseRight = 2, kMouseMiddle = 3;  // mouse buttons
bool MouseDown(int button);
int MouseHits(int button);  // presses polled since last asked; resets the count
// Forgets every hit count not yet read, polled or not (held state and typed
// characters stay). A screen calls it as it hands over to another, so that
// a key pressed for one screen (a tab key on the title) is never counted by
// the next (the play loop's test key).
void ForgetHits();
float PointerX();  // pointer position in logical coordinates
float PointerY();
void MovePointer(int x, int y);  // logical coordinates
int NextTypedChar();    // next typed character's code (Backspace is 8, Return 13), 0 when none
void FlushInput();      // forget held keys and buttons, hit counts and typed characters,
                        // in the snapshot and in what has come since
bool CloseRequested();  // the window's close button was pressed (stays true once polled),
                        // or TerminationRequested
// The system asked the program to end (SIGTERM, SIGHUP when the player logs
// out, SIGINT), or the display went away (DisplayLost); stays true once set.
// The signal only notes it: the program ends at its next frame, through the
// same path as a close request.
bool TerminationRequested();
// The host asked for the game to pause since this was last read: the page
// the browser build plays in was hidden or lost the focus for good. Read
// from the snapshot; true once however many requests the poll saw. A
// desktop window never asks.
bool TakePauseRequest();

enum class Axis { X, Y, Z, R, U, V };
int JoystickCount();
// Ports are fixed at start-up: the pads present then, in order. A pad that
// is unplugged keeps its port and reads centred with no buttons until it is
// back; a device plugged in later gets none.
std::string JoystickName(int port);     // port 0..count-1
uint32_t JoystickButtonMask(int port);  // bit b set when button b exists
bool JoystickButtonDown(int port, int button);
float JoystickAxis(int port, Axis axis);  // -1..1; 0 for an axis the device lacks
float JoystickHat(int port);              // turn clockwise from up: 0 up, 0.125 up-right,
                                          // 0.25 right, 0.5 down, 0.75 left; -1 centred or none

// ---------------------------------------------------------------------------
// Audio. A driver is chosen by name; the device mixes on its own while the
// program keeps one thread. Channels are reused: cue (paused), set, resume.
// ---------------------------------------------------------------------------

std::vector<std::string> AudioDriverNames();      // in the order offered
bool AudioDriverExists(const std::string& name);  // compared without regard to case
bool SetAudioDriver(
    const std::string& name);  // also case-insensitive; false leaves the current one
std::string CurrentAudioDriver();
bool EnableOpenAL();  // true when OpenAL can be used here

struct Sound;
struct Channel;
Sound* LoadSound(const std::string& path,
                 bool loop);  // WAV (8/16-bit PCM) or OGG Vorbis; nullptr on failure
void UnloadSound(Sound* sound);
Channel* AllocChannel();                                // nullptr when the driver has none to give
void CueSound(Sound* sound, Channel* channel);          // queue the sound on the channel, paused
void SetChannelVolume(Channel* channel, float volume);  // 1 is full; above 1 is passed on
void SetChannelPan(Channel* channel, float pan);        // -1 left .. 1 right
void SetChannelRate(Channel* channel, float rate);      // playback-speed factor, 1 normal
void ResumeChannel(Channel* channel);
void StopChannel(Channel* channel);
bool ChannelPlaying(Channel* channel);  // cued-and-paused counts as playing
// Feeds a driver that the program mixes for itself (OSS) as much as the
// device takes; the others mix on their own and ignore it. The frame runner
// calls it once a frame, right after the frame's poll; reading input does not.
void UpdateAudio();

// ---------------------------------------------------------------------------
// Display
// ---------------------------------------------------------------------------

struct DisplayMode {
  int width = 0, height = 0, depth = 0, refresh = 0;
};
std::vector<DisplayMode> ListDisplayModes();               // in the order the display offers them
bool DisplayModeExists(int width, int height, int depth);  // at any refresh rate
// The mode to open in place of width x height. Where the host shows the
// display at a size of its own (the browser page fills the tab with the
// canvas), the listed mode of the same shape that suits what is shown now,
// which changes as the page is resized; elsewhere width x height unchanged.
void FitDisplayMode(int& width, int& height);
// depth 0 opens a window; otherwise a full screen of that colour depth.
// On failure nothing is open and a one-line reason is in LastDisplayError().
bool OpenDisplay(int width, int height, int depth, int refresh);
void CloseDisplay();
bool DisplayIsOpen();
// The connection to the display broke (the X server ended: a logout that
// took the display first, a remote session dropped); stays true once set.
// From then on nothing can be shown or read: DisplayIsOpen is false, every
// display call does nothing (OpenDisplay fails), and TerminationRequested
// is true, so the program ends at its next frame as on a close request.
bool DisplayLost();
std::string LastDisplayError();
void SetWindowTitle(const std::string& title);  // remembered for windows opened later
void SetLogicalSize(int width, int height);     // scaled to the window, aspect kept, letterboxed
void ShowPointer();
void HidePointer();
// The buttons a touch screen shows over the game, as the screen on top
// needs them: the browser build draws them on a touch device (each a key
// held while touched) and brings up the phone's keyboard for kText; a
// desktop window shows none.
enum class TouchControls {
  kMenu,    // up, down, go (start a game, take a menu's choice)
  kFlight,  // left, right, thrust, pause
  kText,    // the keyboard, confirm
};
void ShowTouchControls(TouchControls controls);

enum class Sync {
  None,
  Vertical,
  Default
};                        // Default: vertical sync in full screen, 60 Hz pacing in a window
void Present(Sync sync);  // flushes the frame's draws and shows it (input is not polled here)

// ---------------------------------------------------------------------------
// 2D drawing. A current draw state applies to every draw call.
// ---------------------------------------------------------------------------

enum class Blend { Solid, Alpha, Shade, Light };  // shade multiplies, light adds

struct Image;  // an image or an animation strip of equal cells
struct Font;   // a TrueType face rasterised at one pixel size

void SetColour(int r, int g, int b);
void GetColour(int& r, int& g, int& b);
void SetAlpha(float alpha);
float GetAlpha();
void SetBlend(Blend blend);
Blend GetBlend();
void SetScale(float sx, float sy);
void GetScale(float& sx, float& sy);
void SetRotation(float degrees);
float GetRotation();
void SetFont(Font* font);  // nullptr selects the built-in font
Font* GetFont();

// Clears to the clear colour (black). Whatever was drawn since the last
// FlushDrawing (or Present) is dropped unseen and costs no rasterising.
void ClearBackBuffer();
// Hands the frame's drawing so far to the rasteriser now and returns at once,
// so the pixels are filled while the program goes on (the frame-end service
// calls it before it waits out the frame, and the swap at Present then has
// little left to do). Drawing that was flushed costs its rasterising even if
// the frame is cleared and never presented. Nothing observable changes: the
// picture is the same whether it is flushed in one part or in several.
void FlushDrawing();
// A frame whose drawing repeats the last presented frame's exactly (the same
// clears, draws in the same state, kept-picture copies) is neither drawn nor
// shown again: the screen already shows it. Present still paces as usual,
// so nothing observable changes. Turn this off while every frame must
// cost its drawing (a measurement of the machine); it is on after Init.
void SetRepeatedFramesSkipped(bool on);
// A picture kept from the frame in progress, shown again in later frames for
// the cost of a copy instead of drawing it anew (the backdrop, whose many
// overlapping bands stay the same for most frames). One picture is kept; its
// key is the caller's name for what it drew, changed whenever that changes.
// KeepPicture keeps the whole logical area as it is now (so it is called
// right after drawing something that covers all of it). DrawKeptPicture
// covers the logical area with the picture kept under key, exactly the pixels
// kept, and returns true; it draws nothing and returns false when no picture
// is kept under key, when the window or logical size changed since, or when
// this backend keeps no pictures.
void KeepPicture(uint64_t key);
bool DrawKeptPicture(uint64_t key);
// Rectangles, ovals and text are placed by their top-left corner (x, y) and
// scaled and rotated about that corner; lines are scaled and rotated about
// their first point.
void DrawRect(float x, float y, float w, float h);  // filled
void DrawOval(float x, float y, float w, float h);  // filled, inside the rectangle
void DrawLine(float x1, float y1, float x2, float y2);
void DrawText(const std::string& text, float x, float y);
int TextWidth(const std::string& text);  // unscaled pixels, current font
int TextHeight();                        // unscaled line height of the current font

Font* LoadFont(const std::string& path, int pixelSize, bool smooth);  // nullptr on failure
void UnloadFont(Font* font);

enum ImageFlags : unsigned {
  kImageMasked = 1,    // pure black (0, 0, 0) pixels become transparent
  kImageFiltered = 2,  // smoothed when drawn scaled; otherwise sharp
};
// Every image has its handle at its centre: a frame drawn at a point is
// centred on it, and scaled and rotated about it.
Image* LoadImage(const std::string& path, unsigned flags);
// An animation strip: cells of cellWidth x cellHeight read left to right, top
// to bottom, starting at firstCell. nullptr when the sheet holds too few cells.
Image* LoadStrip(const std::string& path, int cellWidth, int cellHeight, int firstCell,
                 int cellCount, unsigned flags);
void UnloadImage(Image* image);
int ImageWidth(const Image* image);  // one cell
int ImageHeight(const Image* image);
int ImageFrames(const Image* image);
void DrawImage(Image* image, float x, float y, int frame);

// Whether two frames overlap in at least one opaque pixel, each centred at an
// integer point, both under the current scale and rotation.
bool ImagesCollide(const Image* a, int ax, int ay, int aframe, const Image* b, int bx, int by,
                   int bframe);
// The scale and rotation two frames are tested under, given rather than read
// from the draw state: a world tested without drawing (a verifier, a ghost)
// gets exactly what the drawn test would. Reads only the two images, so any
// number of threads may test at once.
struct Placement {
  float scaleX = 1, scaleY = 1;
  float rotation = 0;  // degrees
};
bool ImagesCollide(const Image* a, int ax, int ay, int aframe, const Image* b, int bx, int by,
                   int bframe, const Placement& placement);

// Pixels read back from the frame in progress (before Present), top row first.
struct Pixmap {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes
};
Pixmap GrabBackBuffer(int x, int y, int width, int height);  // window pixels
Image* GrabImage(int x, int y, int width, int height);       // a one-frame image of them
// The pixmap as the bytes of a PNG file at compressionLevel (0..9).
bool EncodePng(const Pixmap& pixmap, int compressionLevel, std::string& bytes);
// EncodePng written over path with WriteFileAtomically.
bool SavePng(const Pixmap& pixmap, const std::string& path, int compressionLevel);
bool LoadPng(const std::string& path, Pixmap& pixmap);

}  // namespace platform
