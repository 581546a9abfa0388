#pragma once
// What the windows say on a desktop that is no Mac. The texts in the code are a Mac's ("macOS will
// ask you to confirm", "in System Settings, under Desktop & Dock"); where the desktop opens no System
// Settings (`UrlOpener::opensSystemSettings`), a catalogue of the resource bundle, tavro_linux.qm
// (compiled from resources/translations/tavro_linux.ts), puts the desktop's own
// wording over those of them that would be false there, for every window built after it.

namespace tavro::DesktopWording {

// Installs the catalogue into the application where the desktop opens no System Settings; a
// missing or unreadable catalogue is logged and leaves the texts as they are. True when installed.
bool install();
// Takes an installed catalogue out again: texts built later are the code's own.
void remove();

} // namespace tavro::DesktopWording
