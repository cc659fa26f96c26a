#pragma once
// A prepared SQLite statement kept for the life of its connection. Values are bound as
// parameters only; a Use resets the statement and clears its bindings when it ends, so
// the next call starts clean even after an early return.
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tp {

class SqliteStatement {
 public:
  SqliteStatement() = default;
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Compiles `sql`; false (with the connection's message in `error`) when it fails.
  bool prepare(sqlite3* db, std::string_view sql, std::string& error);
  bool ready() const { return stmt_ != nullptr; }
  // Releases the statement, before its connection closes.
  void finalize();

  class Use {
   public:
    explicit Use(SqliteStatement& s) : stmt_(s.stmt_) {}
    ~Use();
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

    void bind(int index, std::string_view text);
    void bind(int index, long long value);
    // The result code of sqlite3_step (SQLITE_ROW, SQLITE_DONE or an error).
    int step();
    int columnType(int column) const;
    long long columnInt(int column) const;
    std::string columnText(int column) const;

   private:
    sqlite3_stmt* stmt_;
  };

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace tp
