/*
 * Runs prepared SQLite statements: prepare compiles the SQL once, and a Use binds, steps and reads
 * columns on the same handle, which must not be finalized or prepared again while that Use is
 * alive.
 */
#include "platform/prefs/sqlite_statement.h"

#include <sqlite3.h>

namespace tp {

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

void SqliteStatement::finalize() {
  sqlite3_finalize(stmt_);
  stmt_ = nullptr;
}

bool SqliteStatement::prepare(sqlite3* db, std::string_view sql, std::string& error) {
  finalize();
  if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_,
                         nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    return false;
  }
  return true;
}

SqliteStatement::Use::~Use() {
  // sqlite3_reset leaves the bound values in place, so they are cleared separately.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

void SqliteStatement::Use::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the view may point into a
  // temporary.
  sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::Use::bind(int index, long long value) { sqlite3_bind_int64(stmt_, index, value); }

int SqliteStatement::Use::step() { return sqlite3_step(stmt_); }

int SqliteStatement::Use::columnType(int column) const { return sqlite3_column_type(stmt_, column); }

long long SqliteStatement::Use::columnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string SqliteStatement::Use::columnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  // A NULL column becomes an empty string; the byte count keeps text with zero bytes inside whole.
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

}  // namespace tp
