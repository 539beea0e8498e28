// folders.cpp - the two roots of the program's files (see folders.h).
#include "shell/folders.h"

#include "platform/platform.h"

namespace crownlift {

namespace {

// The layout every call below reads; a default FileLayout is the portable one, which
// UsePortableLayout restores.
FileLayout layout;

// An empty folder stays empty, so an empty user data folder still yields no files root.
std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

void UseInstalledLayout(const std::string& dataFromProgram, const std::string& userFolderName) {
  layout = FileLayout{true, WithSlash(dataFromProgram), WithSlash(userFolderName)};
}

void UsePortableLayout() { layout = FileLayout{}; }

const FileLayout& CurrentFileLayout() { return layout; }

FileFolders ChooseFileFolders(const FileLayout& chosenLayout, const std::string& programFolder,
                              const std::string& userDataFolder) {
  const std::string program = WithSlash(programFolder);
  // Portable: both roots are the program folder's Files/, for example "/opt/x/" gives
  // "/opt/x/Files/".
  if (!chosenLayout.installed) return {program + "Files/", program + "Files/"};
  const std::string& data = chosenLayout.dataFromProgram;
  FileFolders folders;
  // An absolute data folder is used as given; a relative one is joined to the program folder, for
  // example "/usr/games/" plus "../share/games/crownlift/".
  folders.data = !data.empty() && data[0] == '/' ? data : program + data;
  if (!userDataFolder.empty())
    folders.files = WithSlash(userDataFolder) + chosenLayout.userFolderName;
  return folders;
}

FileFolders ProgramFileFolders() {
  // A portable layout never asks the platform for the user data folder.
  return ChooseFileFolders(layout, platform::ProgramFolder(),
                           layout.installed ? platform::UserDataFolder() : "");
}

bool EnterDataFolder(const std::string& sub) {
  return platform::ChangeFolder(ProgramFileFolders().data + sub);
}

bool EnterFilesFolder(const std::string& sub) {
  const std::string files = ProgramFileFolders().files;
  // With no files root this returns false and the current folder is left unchanged.
  return !files.empty() && platform::ChangeFolder(files + sub);
}

}  // namespace crownlift
