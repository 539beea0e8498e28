// common_assets.cpp - the tables of common assets declared in
// common_assets.h, which the shell's display set-up fills, and SelectFont.
#include "engine/common_assets.h"

namespace crownlift {

std::array<platform::Font*, kFontCount> Fonts{};
std::array<platform::Font*, kFontLadderCount> FontLadder{};
platform::Image* Icons = nullptr;
platform::Image* IconsSharp = nullptr;
platform::Image* SeriesLogo = nullptr;
platform::Image* SiteLogo = nullptr;
platform::Image* BadgeImages = nullptr;
platform::Sound* StartupJingle = nullptr;

void SelectFont(int family, int step) {
  if (family < 1 || family > 3) family = 1;
  if (step < 0 || step > 8) step = 0;
  platform::SetFont(FontLadder[(family - 1) * 10 + step]);
}

}  // namespace crownlift
