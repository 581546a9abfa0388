#pragma once
// Stands for the system's font registry read ahead of the first text: on a Linux desktop,
// fontconfig's configuration files and the caches of every font folder, which Qt's font database
// would otherwise read the first time a window lays out its text.

namespace tavro::FontConfiguration {

// Reads them, once for the process; Qt's font database then finds them read. Safe on any thread,
// before the application object exists as well as after.
void load();

} // namespace tavro::FontConfiguration
