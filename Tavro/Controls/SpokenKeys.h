#pragma once

#include <QString>

// Key combinations as a screen reader should say them.
namespace tavro::SpokenKeys {

// `shown` with its modifier glyphs in words, as a PC keyboard names the keys: "⌃⌥⇧⌘ 1" is
// "Ctrl+Alt+Shift+Super+1", "⌥  Option" is "Alt", "⇧⌥ + Click" is "Shift+Alt + Click". Text
// without glyphs is returned as it is.
QString spoken(const QString& shown);

} // namespace tavro::SpokenKeys
