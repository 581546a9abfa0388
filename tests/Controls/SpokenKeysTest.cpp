#include "Tavro/Controls/SpokenKeys.h"

#include <gtest/gtest.h>

using namespace tavro;

// What the pop-ups, the hot-key rows and Help's table show, and what a screen reader says for it.
TEST(SpokenKeysTest, GlyphsAreSaidInWordsAndOtherTextStays)
{
    const std::pair<QString, QString> rows[] = {
        {"Hyper (⌃⌥⇧⌘)", "Hyper (Ctrl+Alt+Shift+Super)"},
        {"⌃⌥⌘", "Ctrl+Alt+Super"},
        {"⌃⌥⇧⌘ 1, Chromium (Person 1)", "Ctrl+Alt+Shift+Super+1, Chromium (Person 1)"},
        {"⌥  Option", "Alt"},
        {"⌘  Command", "Super"},
        {"⇧⌥ + Click", "Shift+Alt + Click"},
        {"Hold ⇧ in the picker", "Hold Shift in the picker"},
        {"Chromium (Person 1)", "Chromium (Person 1)"},
    };
    for (const auto& [shown, spoken] : rows)
        EXPECT_EQ(SpokenKeys::spoken(shown), spoken) << shown.toStdString();
}
