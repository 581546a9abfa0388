#pragma once
// SQLite, loaded the first time a browser's database is read rather than with the program: few
// users have a database Tavro reads, and a Tavro that waits for links keeps none of its pages.

#include <sqlite3.h>

namespace tavro::SQLiteLibrary {

// The calls of SQLite that reading a browser's database takes.
struct Calls
{
    decltype(&sqlite3_open_v2) open;
    decltype(&sqlite3_close) close;
    decltype(&sqlite3_prepare_v2) prepare;
    decltype(&sqlite3_step) step;
    decltype(&sqlite3_column_text) columnText;
    decltype(&sqlite3_finalize) finalize;
};

// The calls, the library loaded on the first ask; none, said once in the log, where the library or
// one of its calls is missing. Any thread.
const Calls* calls();

} // namespace tavro::SQLiteLibrary
