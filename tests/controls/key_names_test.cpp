// key_names_test.cpp - the names of inputs and the widget that redefines a binding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/binding_widget.h"
#include "controls/key_names.h"
#include "tests/support/engine_fixture.h"

namespace {
using namespace crownlift;
using namespace services_test;

// One expected row: an input code and the exact string KeyName must return for it.
struct NameCase {
  int code;
  const char* name;
};

// Every row of the key-name table that is not a run of digits, letters or
// F-keys, and the joystick rule by input.
const NameCase kNamedCodes[] = {
    {1, "Left Mousebutton"},
    {2, "Right Mousebutton"},
    {3, "Middle Mousebutton"},
    {8, "Backspace"},
    {9, "Tab"},
    {12, "Clear"},
    {13, "Return"},
    {19, "Pause"},
    {20, "CapsLock"},
    {27, "Escape"},
    {32, "Space"},
    {33, "Page Up"},
    {34, "Page Down"},
    {35, "End"},
    {36, "Home"},
    {37, "Left"},
    {38, "Up"},
    {39, "Right"},
    {40, "Down"},
    {41, "Select"},
    {42, "Print"},
    {43, "Execute"},
    {44, "Screen"},
    {45, "Insert"},
    {46, "Delete"},
    {91, "Sys Left"},
    {92, "Sys Right"},
    {106, "*"},
    {107, "+"},
    {109, "-"},
    {110, "."},
    {111, "/"},
    {144, "NumLock"},
    {145, "ScrollLock"},
    {160, "LShift"},
    {161, "RShift"},
    {162, "LControl"},
    {163, "RControl"},
    {164, "LAlt"},
    {165, "RAlt"},
    {173, "Mute"},
    {174, "Volume Down"},
    {175, "Volume Up"},
    {186, ";"},
    {187, "="},
    {188, ","},
    {189, "-"},
    {190, "."},
    {191, "/"},
    {192, "'"},
    {219, "["},
    {220, "\\"},
    {221, "]"},
    {222, "#"},
    {223, "`"},
    {226, "\\"},
    // Joysticks: the input alone names the code, whichever joystick it is.
    {300, "Y-"},
    {301, "Y+"},
    {302, "X-"},
    {303, "X+"},
    {304, "Z-"},
    {305, "Z+"},
    {306, "U-"},
    {307, "U+"},
    {308, "V-"},
    {309, "V+"},
    {310, "R-"},
    {311, "R+"},
    {320, "Up"},
    {323, "Left"},
    {325, "Right"},
    {328, "Down"},
    {370, "Up"},
    {473, "Left"},
    {330, "0"},
    {331, "1"},
    {345, "15"},
    {349, "19"},
    {380, "0"},
    {499, "19"},
    // Inputs that name nothing still get a number: r - 30.
    {315, "-15"},
    {312, "-18"},
    {321, "-9"},
    // Codes without a row.
    {0, "?"},
    {-1, "?"},
    {4, "?"},
    {10, "?"},
    {47, "?"},
    {58, "?"},
    {64, "?"},
    {93, "?"},
    {95, "?"},
    {108, "?"},
    {124, "?"},
    {146, "?"},
    {225, "?"},
    {254, "?"},
    {299, "?"},
};

// Each row is checked on its own, and the streamed code names the failing row, so one wrong entry
// doesn't hide the others.
TEST(KeyNameTest, NamesEveryRowOfTheTable) {
  for (const NameCase& c : kNamedCodes) EXPECT_EQ(KeyName(c.code), c.name) << "code " << c.code;
}

// These are the runs the table leaves out. Codes 48-57 and keypad codes 96-105 both give the bare
// digit, and 65-90 give the capital letter. F1-F12 sit at 111 + f: f = 5 gives code 116 and "F5",
// and F11 and F12 are 122 and 123.
TEST(KeyNameTest, DigitsLettersKeypadAndFunctionKeysFollowTheirRows) {
  for (int d = 0; d <= 9; ++d) {
    EXPECT_EQ(KeyName(48 + d), std::to_string(d));
    EXPECT_EQ(KeyName(96 + d), std::to_string(d)) << "keypad " << d;
  }
  for (int l = 0; l < 26; ++l) EXPECT_EQ(KeyName(65 + l), std::string(1, char('A' + l)));
  for (int f = 1; f <= 12; ++f) {
    std::string expected = "F";
    expected += std::to_string(f);
    EXPECT_EQ(KeyName(111 + f), expected);
  }
}

// ---- BindingWidget ---------------------------------------------------------

constexpr int kWX = 300, kWY = 100;  // the widget under test, top-left corner
// With nothing pressed, the tests expect this entry to hold 38, which KeyName gives as "Up".
constexpr int kUpEntry = 0;          // player 1's Up, bound to the Up arrow

// SetUp puts OverlayOffset at 20. The capture test below shows that negative offsets block capture
// and 0 already counts as down, so every test starts with the widget able to capture.
class BindingWidgetTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    OverlayOffset = 20;  // fully down
  }

  // The defaults (drawn false, frame -1, alpha -1) survive when a draw is missing, so a test can
  // tell "not drawn" apart from a drawn value of 0.
  struct Look {
    bool drawn = false;
    int frame = -1;
    float glowAlpha = -1;
    std::string label;
    float labelCentreX = 0, labelCentreY = 0;
  };

  // Runs the widget once and reads back what it drew.
  Look Run(int index = kUpEntry) {
    // Clearing first leaves only this call's draws to read.
    hl::ClearDraws();
    BindingWidget(index, kWX, kWY, OverlayOffset);
    Look look;
    // The IconsSharp image is the icon: a 16 px frame at scale 3 is 48 px, centred 24 px in, so
    // its top-left sits on (kWX, kWY). An Icons image carries the glow alpha. A text draw is
    // turned into its centre through the text extents. When a kind is drawn twice, the last draw
    // wins.
    for (const auto& d : hl::Draws()) {
      if (d.kind == Kind::Image && d.image == IconsSharp) {
        look.drawn = true;
        look.frame = d.frame;
        EXPECT_FLOAT_EQ(d.scaleX, 3);
        EXPECT_EQ(d.x, kWX + 24);  // 48 x 48 with its top-left corner on the point
        EXPECT_EQ(d.y, kWY + 24);
      }
      if (d.kind == Kind::Image && d.image == Icons) look.glowAlpha = d.alpha;
      if (d.kind == Kind::Text) {
        look.label = d.text;
        look.labelCentreX = d.x + platform::TextWidth(d.text) / 2;
        look.labelCentreY = d.y + platform::TextHeight() / 2;
      }
    }
    return look;
  }
  // Hover points 10 px inside the widget's corner. Away points 100 px right and down, beyond the
  // 48 px icon.
  void Hover() { PointAt(kWX + 10, kWY + 10); }
  void Away() { PointAt(kWX + 100, kWY + 100); }
};

// frame -1 means no icon and no label are expected. onCorner means the label is centred on the
// widget's top-left corner rather than on the icon's centre.
struct ShownCase {
  const char* name;
  int code;
  int frame;  // -1: nothing drawn
  const char* label;
  bool onCorner;
};

class BindingWidgetShows : public BindingWidgetTest,
                           public ::testing::WithParamInterface<ShownCase> {};

// The binding is set directly and the pointer is moved away, so the run neither captures nor
// lights from hover.
TEST_P(BindingWidgetShows, IconAndLabelFollowTheKindOfBinding) {
  const ShownCase& c = GetParam();
  Bindings[kUpEntry] = c.code;
  Away();
  const Look look = Run();
  if (c.frame < 0) {
    EXPECT_FALSE(look.drawn);
    EXPECT_EQ(look.label, "");
    return;
  }
  EXPECT_EQ(look.frame, c.frame);
  EXPECT_EQ(look.label, c.label);
  EXPECT_FLOAT_EQ(look.glowAlpha, 0);  // not lit
  // For example, the axis case expects a label centre of (300, 100) and a key expects (324, 124).
  // The 1 px tolerance absorbs integer halving of the text extents.
  const int cx = c.onCorner ? kWX : kWX + 24, cy = c.onCorner ? kWY : kWY + 24;
  EXPECT_NEAR(look.labelCentreX, cx, 1);
  EXPECT_NEAR(look.labelCentreY, cy, 1);
}

// Unbound code 0 draws the key icon (frame 3) with "?!" rather than KeyName's "?". Axes 300-311
// use frame 9 and hats use frame 8, both labelled on the corner. Button 380 uses frame 10,
// centred. Mouse code 1, Backspace 8, 255, 299, the unnamed joystick code 315 and negative codes
// draw nothing. The lambda turns each case's name into the test-name suffix.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BindingWidgetShows,
    ::testing::Values(
        ShownCase{"unbound", 0, 3, "?!", false}, ShownCase{"tab", 9, 3, "Tab", false},
        ShownCase{"key", 90, 3, "Z", false}, ShownCase{"key_without_name", 254, 3, "?", false},
        ShownCase{"axis", 302, 9, "X-", true}, ShownCase{"last_axis", 311, 9, "R+", true},
        ShownCase{"hat", 328, 8, "Down", true}, ShownCase{"button", 380, 10, "0", false},
        ShownCase{"mouse_code", 1, -1, "", false}, ShownCase{"clearing_key", 8, -1, "", false},
        ShownCase{"gap_below_joysticks", 255, -1, "", false},
        ShownCase{"gap_top", 299, -1, "", false}, ShownCase{"joystick_gap", 315, -1, "", false},
        ShownCase{"negative", -5, -1, "", false}),
    [](const ::testing::TestParamInfo<ShownCase>& p) { return std::string(p.param.name); });

// Hovering with a key held captures it in the same run and lights the widget. After the pointer
// leaves, a second held key can't be captured, and the glow lasts only while the bound key stays
// down.
TEST_F(BindingWidgetTest, HoveringWhileAKeyIsHeldRebindsAndStaysLitWhileHeld) {
  Hover();
  Press(platform::KeyOfLetter('W'));
  Look look = Run();
  EXPECT_EQ(Bindings[kUpEntry], platform::KeyOfLetter('W'));
  EXPECT_EQ(look.label, "W");
  EXPECT_FLOAT_EQ(look.glowAlpha, 1);

  // The pointer leaves: no more capture, but the widget lights while W is held.
  Away();
  // 65 is 'A' in the letter run.
  Press(65);  // A, held as well, must not be captured away from the widget
  look = Run();
  EXPECT_EQ(Bindings[kUpEntry], platform::KeyOfLetter('W'));
  EXPECT_FLOAT_EQ(look.glowAlpha, 1);
  Release(platform::KeyOfLetter('W'));
  look = Run();
  EXPECT_FLOAT_EQ(look.glowAlpha, 0);
  EXPECT_EQ(look.label, "W");
}

// Hover alone lights the widget at full alpha but leaves the default binding of 38.
TEST_F(BindingWidgetTest, HoveringAloneLightsWithoutChangingTheBinding) {
  Hover();
  const Look look = Run();
  EXPECT_EQ(Bindings[kUpEntry], 38);
  EXPECT_FLOAT_EQ(look.glowAlpha, 1);
}

// In the capture run the label already comes from the new code, KeyName(0) = "?", drawn with the
// key frame 3. Only the next run shows the unbound "?!".
TEST_F(BindingWidgetTest, BackspaceClearsAndTheWidgetShowsUnboundFromTheNextFrame) {
  Hover();
  Press(platform::kKeyBackspace);
  Look look = Run();
  EXPECT_EQ(Bindings[kUpEntry], 0);
  EXPECT_EQ(look.label, KeyName(0));  // this frame still draws the key's look
  EXPECT_EQ(look.frame, 3);
  look = Run();
  EXPECT_EQ(look.label, "?!");
}

// Only code 5 is pressed here: the binding stays at 38.
TEST_F(BindingWidgetTest, CodesOneToSevenChangeNothing) {
  Hover();
  Press(5);
  Run();
  EXPECT_EQ(Bindings[kUpEntry], 38);
}

// At each negative offset, hovering with W held neither captures nor lights. W is released each
// time, so every pass starts from a fresh press.
TEST_F(BindingWidgetTest, NothingIsCapturedWhileTheOverlaySlides) {
  for (int offset : {-268, -12, -1}) {
    OverlayOffset = offset;
    Hover();
    Press(platform::KeyOfLetter('W'));
    const Look look = Run();
    EXPECT_EQ(Bindings[kUpEntry], 38) << "offset " << offset;
    EXPECT_FLOAT_EQ(look.glowAlpha, 0) << "offset " << offset;
    Release(platform::KeyOfLetter('W'));
  }
  // The pointer is still on the widget from the loop's last Hover, so only the offset has changed.
  OverlayOffset = 0;  // fully down counts from 0
  Press(platform::KeyOfLetter('W'));
  Run();
  EXPECT_EQ(Bindings[kUpEntry], platform::KeyOfLetter('W'));
}

// While F11 (122) or F12 (123) is held, W is not captured. Both keys are released so the next pass
// starts with nothing held.
TEST_F(BindingWidgetTest, FunctionKeysElevenAndTwelveBlockCapture) {
  for (int blocker : {122, 123}) {
    Hover();
    Press(blocker);
    Press(platform::KeyOfLetter('W'));
    Run();
    EXPECT_EQ(Bindings[kUpEntry], 38) << "key " << blocker;
    Release(blocker);
    Release(platform::KeyOfLetter('W'));
  }
}

// Joystick 0's X axis pushed negative becomes 302 ("X-"). In the capture run the label is already
// "X-" at the icon's centre while the icon is still frame 3. The next run switches to frame 9 with
// the label on the corner, lit because the stick is still pushed.
TEST_F(BindingWidgetTest, AJoystickCaptureShowsInTheLabelOneFrameBeforeTheIcon) {
  hl::SetJoysticks({hl::FakeJoystick{}, hl::FakeJoystick{}});
  DetectJoysticks();
  Hover();
  hl::ApplyNow(JoyAxis(0, platform::Axis::X, -1));
  platform::PollInput();
  Look look = Run();
  EXPECT_EQ(Bindings[kUpEntry], 302);
  EXPECT_EQ(look.frame, 3);  // still the key's icon
  EXPECT_EQ(look.label, "X-");
  EXPECT_NEAR(look.labelCentreX, kWX + 24, 1);

  Away();
  look = Run();
  EXPECT_EQ(look.frame, 9);
  EXPECT_EQ(look.label, "X-");
  EXPECT_NEAR(look.labelCentreX, kWX, 1);  // on the corner now
  EXPECT_NEAR(look.labelCentreY, kWY, 1);
  EXPECT_FLOAT_EQ(look.glowAlpha, 1);  // the stick is still pushed

  // Joystick 2's button 0 over player 2's Action1.
  hl::ApplyNow(JoyAxis(0, platform::Axis::X, 0));
  platform::PollInput();
  // The table's rows repeat every 50 codes from 300 (330 and 380 are both "0", 320 and 370 both
  // "Up"). So joystick index 1's button 0 gives 380.
  const int entry = 20 + Action1;
  Hover();
  hl::ApplyNow(JoyButton(1, 0, true));
  platform::PollInput();
  // The first run captures the button. The second run is the first to draw the button icon, as
  // with the axis above.
  Run(entry);
  EXPECT_EQ(Bindings[entry], 380);
  look = Run(entry);
  EXPECT_EQ(look.frame, 10);
  EXPECT_EQ(look.label, "0");
}

}  // namespace
