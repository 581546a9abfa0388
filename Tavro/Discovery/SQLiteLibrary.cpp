#include "Tavro/Discovery/SQLiteLibrary.h"

#include "Tavro/Discovery/DiscoveryLog.h"

#include <dlfcn.h>

#include <optional>

namespace tavro::SQLiteLibrary {

namespace {

constexpr const char* kLibrary = "libsqlite3.so.0";

template <typename Call> bool find(void* library, const char* name, Call& call)
{
    call = reinterpret_cast<Call>(dlsym(library, name));
    return call != nullptr;
}

std::optional<Calls> load()
{
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        qCWarning(lcDiscovery) << "Browser databases cannot be read: SQLite did not load:" << dlerror();
        return std::nullopt;
    }
    Calls found{};
    if (!find(library, "sqlite3_open_v2", found.open) || !find(library, "sqlite3_close", found.close)
        || !find(library, "sqlite3_prepare_v2", found.prepare) || !find(library, "sqlite3_step", found.step)
        || !find(library, "sqlite3_column_text", found.columnText)
        || !find(library, "sqlite3_finalize", found.finalize)) {
        qCWarning(lcDiscovery) << "Browser databases cannot be read:" << kLibrary << "lacks a call:" << dlerror();
        return std::nullopt;
    }
    return found;
}

} // namespace

const Calls* calls()
{
    // Loaded once, and kept for the process.
    static const std::optional<Calls> loaded = load();
    return loaded ? &*loaded : nullptr;
}

} // namespace tavro::SQLiteLibrary
