#include "Tavro/Platform/SharedLibrary.h"

#include <dlfcn.h>

namespace tavro::SharedLibrary {

namespace {
const char* fileName(Library library)
{
    switch (library) {
    case Library::sqlite:
        return "libsqlite3.so.0";
    }
    return "";
}
} // namespace

void* Loaded::call(const char* name) const
{
    return dlsym(handle, name);
}

std::expected<Loaded, QString> load(Library library)
{
    void* handle = dlopen(fileName(library), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return std::unexpected(QString::fromLocal8Bit(dlerror()));
    return Loaded{handle};
}

} // namespace tavro::SharedLibrary
