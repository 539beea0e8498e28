// identity.cpp - the window title and the game folder's name.
#include "engine/identity.h"

namespace crownlift {

std::string ComposeWindowTitle() {
  std::string title = "#";
  title += std::to_string(TheGame().WeekNumber);
  title += " : ";
  title += TheGame().TitlePrefix;
  title += " ";
  title += TheGame().GameTitle;
  return title;
}

std::string GameFolderName(int weekNumber) {
  std::string digits = "000" + std::to_string(weekNumber);
  // Zero-pads, then keeps the last three characters: 31 gives "00031", so "031/"; 1234 gives
  // "234/".
  return digits.substr(digits.size() - 3) + "/";
}

std::string ProgramName() {
  std::string name = TheGame().GameTitle;
  // Only ASCII letters and digits are kept; anything else, spaces included, becomes a dash: "Crown
  // Lift" gives "crown-lift".
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    } else if (!(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9')) {
      c = '-';
    }
  }
  return name;
}

}  // namespace crownlift
