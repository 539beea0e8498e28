// setup_file.h - Setup.ini: the settings and bindings file.
//
// Start-up reads Setup.ini once (ReadSetupFile) and then picks the audio driver
// (ChooseAudioDriver). The file is rewritten whole, in a fixed layout, whenever
// the settings overlay opens or closes, on Apply and at shutdown
// (WriteSetupFile). The reader is forgiving so the file can be edited by hand:
// keys match without regard to case, lines it does not understand are skipped,
// and nothing in the file can make it fail.
//
// Depends on: Settings and the log (engine/state.h), Bindings
// (controls/bindings.h), the field splitter (settings/text.h), files and audio
// drivers (platform/platform.h).
#pragma once

#include <string>  // Required for: texts, driver names
#include <vector>  // Required for: AudioDrivers

namespace crownlift {

// The platform's audio driver names, taken once by ReadSetupFile; Settings
// slot AudioDriver indexes it.
extern std::vector<std::string> AudioDrivers;
// Whether Setup.ini had an "AudioDriver" line (found or not); a named driver
// turns the automatic choice off.
extern bool DriverNamedInFile;

// No driver list yet and no driver named: the state before ReadSetupFile.
void ResetSetupFile();

// Reads Setup.ini from the current folder (Files/) into Settings and Bindings.
// A missing file leaves every default in place. A file that is there but
// cannot be read (another user's, too large, an I/O error part way) leaves
// them too, is reported once (engine/save_report.h) and is never replaced
// during this run.
void ReadSetupFile();
// Chooses the driver (automatically unless the file named one) and makes it
// the platform's current driver.
void ChooseAudioDriver();
// Start-up, in Files/: removes the temporary files a write killed half way
// left beside Setup.ini.
void RemoveSetupTemporaries();
// Writes Setup.ini into the folder ReadSetupFile read it from (Files/), the
// game folder staying current. The old file is replaced in one step, so a
// crash while writing can't leave it half written. A file that cannot be
// written, or that could not be read, is reported (engine/save_report.h)
// and false returned.
bool WriteSetupFile();

}  // namespace crownlift
