/*
 * Wraps SQLite connection and statement handles so that each is released exactly once by its
 * owner. A Statement is prepared against a Connection, given its values by index from 1, stepped,
 * and read by column from 0. Call reset before binding again for another run, since SQLite refuses
 * new bindings on a statement that is still mid-run.
 */
#include "platform/analytics/sqlite_handle.h"

#include <sqlite3.h>

#include <utility>

namespace tp::analytics_sql {

Connection::~Connection() {
  // The v2 close tolerates statements that are still prepared: SQLite keeps the connection alive
  // until the last of them is finalized.
  if (db_) sqlite3_close_v2(db_);
}

Connection::Connection(Connection&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
  // Without this check a self-move would close the handle and then store it again.
  if (this != &other) {
    if (db_) sqlite3_close_v2(db_);
    db_ = std::exchange(other.db_, nullptr);
  }
  return *this;
}

bool Connection::exec(const char* sql, std::string& error) const {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  // SQLite may fail without allocating a message, so the connection's own text is the fallback;
  // freeing null below does nothing.
  error = message ? message : sqlite3_errmsg(db_);
  sqlite3_free(message);
  return false;
}

std::string Connection::message() const { return db_ ? sqlite3_errmsg(db_) : "no connection"; }

Statement::~Statement() {
  if (stmt_) sqlite3_finalize(stmt_);
}

bool Statement::prepare(const Connection& db, std::string_view sql, std::string& error) {
  if (stmt_) sqlite3_finalize(stmt_);
  stmt_ = nullptr;
  // The length is passed because a string_view need not end in a null character.
  if (sqlite3_prepare_v2(db.get(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) == SQLITE_OK) return true;
  error = db.message();
  return false;
}

void Statement::bindText(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go away before the
  // step.
  sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void Statement::bindInt(int index, long long value) { sqlite3_bind_int64(stmt_, index, value); }

void Statement::bindValue(int index, const AnalyticsValue& value) {
  if (const auto* i = std::get_if<long long>(&value))
    bindInt(index, *i);
  else if (const auto* d = std::get_if<double>(&value))
    sqlite3_bind_double(stmt_, index, *d);
  else
    bindText(index, std::get<std::string>(value));
}

int Statement::step() { return sqlite3_step(stmt_); }

void Statement::reset() {
  sqlite3_reset(stmt_);
  // sqlite3_reset alone keeps the old bindings; once cleared, a parameter left unbound reads as
  // NULL.
  sqlite3_clear_bindings(stmt_);
}

long long Statement::columnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::columnText(int column) const {
  // Text is fetched before its byte count because the fetch may convert the value. NULL becomes an
  // empty string, which only columnIsNull tells apart from stored empty text.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

bool Statement::columnIsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

bool Statement::columnValue(int column, AnalyticsValue& out) const {
  switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER: out = columnInt(column); return true;
    case SQLITE_FLOAT: out = sqlite3_column_double(stmt_, column); return true;
    case SQLITE_TEXT: out = columnText(column); return true;
    default: return false;
  }
}

}  // namespace tp::analytics_sql
