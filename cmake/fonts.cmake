# The fonts the game loads, each a face of a Debian font package: the build
# copies them into the program folder's Files/Common/ (tools/CMakeLists.txt),
# and the installed tree links to the package's file instead (cmake/install.cmake).
#
# name the program loads | installed font file | Debian package
# Narrow faces: the screens' fixed positions hold their texts at the 800-wide
# size factors only with faces this narrow (tests/layout/layout_test.cpp).
set(CROWNLIFT_FONT_TABLE
  "SVBasicManual|/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf|fonts-liberation"
  "November|/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf|fonts-liberation"
  "Blue Highway|/usr/share/fonts/truetype/paratype/PTN77F.ttf|fonts-paratype"
  "Acknowledge TT BRK|/usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf|fonts-dotgothic16"
)
