#pragma once
// The one table of the preference store, as SQLite keeps its text, and the identity a
// store file carries from its creation.
#include <string_view>

#include "platform/storage/sqlite_file.h"

namespace tp {

inline constexpr std::string_view kPrefsTable =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'text')),"
    " value NOT NULL"  // no declared type: integers and texts are kept exactly as written
    ") WITHOUT ROWID";

inline const sqlite_file::Identity& prefSchema() {
  static const sqlite_file::Identity identity{0x54507066 /* "TPpf" */, 1, {{"table", "prefs", std::string(kPrefsTable)}}};
  return identity;
}

}  // namespace tp
