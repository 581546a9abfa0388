#include "Tavro/Discovery/SQLiteLibrary.h"

#include "Tavro/Discovery/DiscoveryLog.h"
#include "Tavro/Platform/SharedLibrary.h"

#include <optional>

namespace tavro::SQLiteLibrary {

namespace {

template <typename Call> bool find(SharedLibrary::Loaded library, const char* name, Call& call)
{
    call = reinterpret_cast<Call>(library.call(name));
    if (!call)
        qCWarning(lcDiscovery) << "Browser databases cannot be read: SQLite lacks the call" << name;
    return call != nullptr;
}

std::optional<Calls> load()
{
    const auto library = SharedLibrary::load(SharedLibrary::Library::sqlite);
    if (!library) {
        qCWarning(lcDiscovery).noquote() << "Browser databases cannot be read: SQLite did not load:" << library.error();
        return std::nullopt;
    }
    Calls found{};
    if (!find(*library, "sqlite3_open_v2", found.open) || !find(*library, "sqlite3_close", found.close)
        || !find(*library, "sqlite3_prepare_v2", found.prepare) || !find(*library, "sqlite3_step", found.step)
        || !find(*library, "sqlite3_column_text", found.columnText)
        || !find(*library, "sqlite3_finalize", found.finalize))
        return std::nullopt;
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
