/*
 * Tests the user-interface contract through the fake: the out-of-memory message with its caption,
 * caption texts that can be replaced, busy cursors that nest, and language texts. Those texts come
 * from a TextSource when one is set and fall back to the default otherwise.
 */
#include <gtest/gtest.h>

#include "tests/support/FakeUserInterface.h"

namespace vestrado {
namespace {

TEST(UserInterface, OutOfMemoryMessageAndCaptions) {
  test::FakeUserInterface ui;
  ui.ShowOutOfMemory("EN APILA");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "MEMORIA INSUFICIENTE EN APILA");
  EXPECT_EQ(ui.messages[0].caption, Caption::Attention);
  EXPECT_EQ(ui.CaptionText(Caption::Attention), "Atenci\xF3n");
  EXPECT_EQ(ui.CaptionText(Caption::Warning), "Advertencia");
  EXPECT_EQ(ui.CaptionText(Caption::Information), "Informaci\xF3n");
  ui.SetCaptionText(Caption::Warning, "Warning");
  EXPECT_EQ(ui.CaptionText(Caption::Warning), "Warning");
}

TEST(UserInterface, BusyCursorNests) {
  test::FakeUserInterface ui;
  {
    BusyCursor outer(ui);
    BusyCursor inner(ui);
    // Each BusyCursor raises the depth by one while it lives, and leaving the block lowers it back
    // to 0.
    EXPECT_EQ(ui.busyDepth, 2);
  }
  EXPECT_EQ(ui.busyDepth, 0);
}

}  // namespace
}  // namespace vestrado

namespace vestrado {
namespace {

// Answers only for section "Otros", with an escaped newline in SUno and an empty SVacio.
class MapTexts : public TextSource {
 public:
  bool Find(std::string_view section, std::string_view key, std::string& value) const override {
    if (section != "Otros") return false;
    if (key == "SUno") { value = "Primera\\nSegunda"; return true; }
    if (key == "SVacio") { value = ""; return true; }
    return false;
  }
};

TEST(UserInterface, LangTextUsesTheFileOrTheDefault) {
  test::FakeUserInterface ui;
  EXPECT_EQ(ui.LangText("SUno", "defecto"), "defecto");  // no language file
  MapTexts texts;
  ui.SetTextSource(&texts);
  // The escaped "\n" in the text becomes a space followed by a real newline.
  EXPECT_EQ(ui.LangText("SUno", "defecto"), "Primera \nSegunda");
  // An empty value found in the file counts as absent, so the default is used.
  EXPECT_EQ(ui.LangText("SVacio", "defecto"), "defecto");
  EXPECT_EQ(ui.LangText("SFalta", "a\\nb"), "a \nb");
  // A 900-character default is cut to 499 characters.
  EXPECT_EQ(ui.LangText("SFalta", std::string(900, 'x')).size(), 499u);
}

}  // namespace
}  // namespace vestrado
