#pragma once
// Stands for the dynamic loader: a library of the system's loaded while Tavro runs rather than
// with the program, by the name this system gives it.

#include <QString>

#include <expected>

namespace tavro::SharedLibrary {

// The libraries Tavro loads as it runs.
enum class Library {
    sqlite,
};

// A library loaded for the rest of the process.
struct Loaded
{
    void* handle = nullptr;

    // The call of that name, or null where the library lacks it.
    void* call(const char* name) const;
};

// Loads `library` (again: the same one), or the loader's reason why not. Any thread.
std::expected<Loaded, QString> load(Library library);

} // namespace tavro::SharedLibrary
