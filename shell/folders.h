// folders.h - where the program finds its files and keeps the player's.
//
// Two kinds of files, two roots, each laid out like the program folder's
// Files/ (Common/ and the game folder beside it):
//   data   what the program ships with and only reads: Common/ (fonts, icons,
//          logos, the jingle) and the game folder's images and sounds;
//   files  what the player's runs write: Setup.ini, Debug.txt, crash.dat,
//          screenshots, and the game folder's nuscores.dat.
// A portable program (the default: build/game/, the folder to unpack) keeps
// both in Files/ beside the program file. An installed one, built with the
// installed layout (CMake's CROWNLIFT_INSTALLED_LAYOUT, set by the package
// build), reads its data from a folder given relative to the program file
// (../share/games/crownlift/ from /usr/games/) and keeps each user's files
// in $XDG_DATA_HOME/<name>/ (~/.local/share/<name>/ by default). Which layout
// a program has is fixed when it is built: main() says so before start-up.
#pragma once

#include <string>  // Required for: folder names

namespace crownlift {

struct FileLayout {
  bool installed = false;
  std::string dataFromProgram;  // installed: the data folder, relative to the program's
  std::string userFolderName;   // installed: the files folder's name in the user's data folder
};

// The layout start-up uses; portable until a program's main() says otherwise.
void UseInstalledLayout(const std::string& dataFromProgram, const std::string& userFolderName);
void UsePortableLayout();  // what a test puts back
const FileLayout& CurrentFileLayout();

struct FileFolders {
  std::string data;   // ends in "/"
  std::string files;  // ends in "/"; empty when an installed program finds no user data folder
};

// The two roots of a layout, for a program in programFolder and a user whose
// data folder (platform::UserDataFolder) is userDataFolder.
FileFolders ChooseFileFolders(const FileLayout& layout, const std::string& programFolder,
                              const std::string& userDataFolder);

// The roots of this program (the current layout, the program's folder, the
// user's data folder), and the moves into them: to a folder of the data
// (Common/, the game folder) or of the files. In a portable program both
// roots are the same folder.
FileFolders ProgramFileFolders();
bool EnterDataFolder(const std::string& sub);
bool EnterFilesFolder(const std::string& sub);

}  // namespace crownlift
