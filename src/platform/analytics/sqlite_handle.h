#pragma once
// Small owners of SQLite handles for the event store and its reader. Values only ever
// reach SQL as bound parameters.
#include <string>
#include <string_view>

#include "platform/analytics/analytics_parameter.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tp::analytics_sql {

class Connection {
 public:
  Connection() = default;
  explicit Connection(sqlite3* db) : db_(db) {}
  ~Connection();
  Connection(Connection&& other) noexcept;
  Connection& operator=(Connection&& other) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* get() const { return db_; }
  explicit operator bool() const { return db_ != nullptr; }
  // Runs fixed SQL text (no values in it); false with the connection's message in `error`.
  bool exec(const char* sql, std::string& error) const;
  std::string message() const;

 private:
  sqlite3* db_ = nullptr;
};

class Statement {
 public:
  Statement() = default;
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool prepare(const Connection& db, std::string_view sql, std::string& error);
  sqlite3_stmt* get() const { return stmt_; }

  void bindText(int index, std::string_view text);
  void bindInt(int index, long long value);
  void bindValue(int index, const AnalyticsValue& value);
  // The result code of sqlite3_step.
  int step();
  // Ready for the next use, with every binding cleared.
  void reset();

  long long columnInt(int column) const;
  std::string columnText(int column) const;
  bool columnIsNull(int column) const;
  // The column as the value kind it was stored with; false for any other storage class.
  bool columnValue(int column, AnalyticsValue& out) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace tp::analytics_sql
