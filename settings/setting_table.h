// setting_table.h - every setting declared in one place.
//
// One row per slot of Settings says everything the engine does with it: its
// default (ResetSharedState), its line in Setup.ini (ReadSetupFile and
// WriteSetupFile, settings/setup_file.cpp) and its row in the settings
// overlay (settings/overlay.cpp). Row i is slot i: adding a setting is its
// name in SettingSlot (engine/state.h, where every folder can read it) and
// its row here at the same place; the checks below refuse a table whose rows
// do not match the slots one for one.
#pragma once

#include <array>     // Required for: the word and label lists
#include <cstddef>   // Required for: size_t
#include <iterator>  // Required for: std::size

#include "engine/state.h"  // Required for: SettingSlot, kSettingCount

namespace crownlift {

// How a value is written to Setup.ini and read back. The reader matches keys
// without regard to case, and a line it does not understand changes nothing.
enum class SettingFormat {
  Unstored,     // not in the file
  Number,       // key, separator, the number; read as its leading digits' magnitude
  Words,        // key, separator, words[value] (words[0] for a value
                // without a word of its own); a value read as one of readWords[v]
                // (without regard to case, '|' between choices) sets v, and
                // a value with no readWords is never set by reading
  Flag,         // as Words, but any value but 0 is written as words[1]
  Marker,       // the line words[1] while the value is 1, none while 0; any
                // line with the key reads as 1
  AudioDriver,  // key, separator, the driver's name; then a commented line for
                // every driver offered; read by name (settings/setup_file.cpp)
};

// The control that edits a setting in the overlay.
enum class OverlayWidget {
  None,
  Option,      // OptionRow: a click cycles through the labels' values
  ModeList,    // OptionRow, then the display-mode stepper beneath it
  DriverList,  // OptionRow over the audio drivers, then the note that a change needs a restart
  Slider,      // VolumeSlider, labels[0] its caption, snapped to 0 and 100 at the ends
};

// The overlay's columns: Graphics at the left edge, Audio 280 from the right.
enum class OverlayColumn { Graphics, Audio };

inline constexpr int kSettingWordCount = 3;
using SettingWords = std::array<const char*, kSettingWordCount>;
inline constexpr int kSettingLabelCount = 6;  // as OptionRow's kOptionLabelCount

struct SettingEntry {
  int slot = 0;
  int defaultValue = 0;
  // Setup.ini: sections and lines come in the order of the table.
  const char* section = nullptr;  // "Graphics", "Audio"; null when unstored
  SettingFormat format = SettingFormat::Unstored;
  const char* key = nullptr;      // as written
  const char* alias = nullptr;    // a second key the reader takes, or null
  const char* separator = " = ";  // between key and value as written
  SettingWords words{};           // Words: written for each value; Marker: [1] is the line
  SettingWords readWords{};       // Words: what the reader takes for each value
  SettingWords notes{};           // log line when the value read is v, or null
  // The overlay: rows of a column are drawn top to bottom.
  OverlayWidget widget = OverlayWidget::None;
  OverlayColumn column = OverlayColumn::Graphics;
  int y = 0;     // the row's top below the overlay's offset
  int icon = 0;  // the first icon frame (value 0) of an option row
  std::array<const char*, kSettingLabelCount> labels{};
};

inline constexpr SettingEntry kSettingTable[] = {
    // [Graphics]
    {.slot = Fullscreen,
     .section = "Graphics",
     .format = SettingFormat::Flag,
     .key = "Fullscreen",
     .words = {"False", "True"},
     .readWords = {nullptr, "TRUE|ON"},
     .notes = {nullptr, "\tSetting to Fullscreen"},
     .widget = OverlayWidget::Option,
     .column = OverlayColumn::Graphics,
     .y = 30,
     .icon = 13,
     .labels = {"Windowed", "Fullscreen"}},
    {.slot = GfxEngine,
     .section = "Graphics",
     .format = SettingFormat::Words,
     .key = "GFX Engine",
     .alias = "GFXENGINE",
     .words = {"OpenGL", "DX9", "DX7"},
     .readWords = {nullptr, "DX9", "DX7"},
     .notes = {nullptr, "\tDirectX 9 Mode", "\tDirectX 7 Mode"}},
    {.slot = Width,
     .defaultValue = 800,
     .section = "Graphics",
     .format = SettingFormat::Number,
     .key = "Width",
     .separator = "="},
    {.slot = Height,
     .defaultValue = 600,
     .section = "Graphics",
     .format = SettingFormat::Number,
     .key = "Height",
     .separator = "="},
    {.slot = SlowSystem,
     .section = "Graphics",
     .format = SettingFormat::Marker,
     .key = "ESS",
     .words = {nullptr,
               "ESS=1 ; This is a slow system, and things must run a wee bit slower for it.  "
               "Awww.."},
     .notes = {nullptr, "\tAssuming Emergency Slow System values."},
     .widget = OverlayWidget::Option,
     .column = OverlayColumn::Graphics,
     .y = 146,
     .icon = 18,
     .labels = {"Draw all Frames|Decent System", "Frameskip|Slow System"}},
    // [Audio]
    {.slot = MasterVolume,
     .defaultValue = 50,
     .section = "Audio",
     .format = SettingFormat::Number,
     .key = "Master",
     .widget = OverlayWidget::Slider,
     .column = OverlayColumn::Audio,
     .y = 70,
     .labels = {"Master Volume"}},
    {.slot = SoundVolume,
     .defaultValue = 50,
     .section = "Audio",
     .format = SettingFormat::Number,
     .key = "Sound",
     .widget = OverlayWidget::Slider,
     .column = OverlayColumn::Audio,
     .y = 120,
     .labels = {"Sounds"}},
    {.slot = MusicVolume,
     .defaultValue = 50,
     .section = "Audio",
     .format = SettingFormat::Number,
     .key = "Music",
     .widget = OverlayWidget::Slider,
     .column = OverlayColumn::Audio,
     .y = 170,
     .labels = {"Music"}},
    {.slot = AudioDriver,
     .section = "Audio",
     .format = SettingFormat::AudioDriver,
     .key = "AudioDriver",
     .widget = OverlayWidget::DriverList,
     .column = OverlayColumn::Audio,
     .y = 20,
     .icon = 24,
     .labels = {"AUDIO"}},
    // Not in the file.
    {.slot = Widescreen,
     .widget = OverlayWidget::ModeList,
     .column = OverlayColumn::Graphics,
     .y = 70,
     .icon = 11,
     .labels = {"Resolution"}},
    {.slot = ModeIndex},
};

namespace setting_table_checks {
constexpr bool EveryRowOnItsOwnSlot() {
  int row = 0;
  for (const SettingEntry& entry : kSettingTable) {
    if (entry.slot != row++) return false;
  }
  return true;
}
constexpr bool StoredSettingsHaveAKey() {
  for (const SettingEntry& s : kSettingTable) {
    if ((s.format != SettingFormat::Unstored) != (s.key != nullptr && s.section != nullptr))
      return false;
  }
  return true;
}
}  // namespace setting_table_checks
static_assert(std::size(kSettingTable) == size_t(kSettingCount),
              "every slot of SettingSlot has one row in kSettingTable, and no row is spare");
static_assert(setting_table_checks::EveryRowOnItsOwnSlot(),
              "row i of kSettingTable is slot i: rows come in SettingSlot's order");
static_assert(setting_table_checks::StoredSettingsHaveAKey(),
              "a stored setting has a section and a key; an unstored one neither");

}  // namespace crownlift
