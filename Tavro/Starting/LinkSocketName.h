#pragma once
// The name of the link socket, in plain C++: the `tavro` command looks for the socket before it
// loads any library, and both halves of the socket name it through this.

#include <optional>
#include <string>
#include <string_view>

namespace tavro::LinkSocketName {

// The socket's file name for the home folder `home` (its bytes as the system holds them, cleaned as
// a path is): "tavro-", the first 16 hex digits of the home's SHA-256, ".sock". Keyed by the home
// because the home holds all of Tavro's state: two homes are two separate Tavros.
std::string fileName(std::string_view home);

// The file whose lock makes a Tavro the only one of the home folder `home`, however its callers set
// their runtime folder: "<home>/Library/Preferences/<bundle identifier>.lock", beside the settings.
// The Tavro that holds it records in it where it listens and the display it runs on.
std::string lockPath(std::string_view home);

// What a running Tavro records in its lock file.
struct Record
{
    std::string socketPath;
    std::string display;
    friend bool operator==(const Record&, const Record&) = default;
};
std::string recordText(const Record& record);
// The record in the lock file of `home`; nothing where it holds none (no Tavro started there, or
// the last one ended). Read with care: a file that is no plain file, or too long, holds none.
std::optional<Record> recorded(std::string_view home);

// Where the socket of this process's home lies, as far as the environment tells without Qt: HOME
// (or "/" where it is empty) an absolute path that needs no cleaning, and there the path its Tavro
// recorded, else the socket's name in a runtime folder that XDG_RUNTIME_DIR names absolutely.
// Nothing otherwise: Qt's rules for the runtime folder then decide, and only
// `LinkForwarding::runningSocketPath` knows them.
std::optional<std::string> pathFromEnvironment();

// The line a program prints where HOME is a relative path, which would name another home from
// every working directory: nothing where it is absolute or unset.
std::optional<std::string> relativeHomeRefusal();

// The SHA-256 digest of `bytes` in lower-case hex.
std::string sha256Hex(std::string_view bytes);

} // namespace tavro::LinkSocketName
