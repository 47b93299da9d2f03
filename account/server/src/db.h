#pragma once
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <libpq-fe.h>

namespace moasem::account {

// A failed statement, with the fields the REST answer carries.
struct DbError : std::runtime_error {
  DbError(std::string sqlstate, std::string message, std::string detail, std::string hint)
      : std::runtime_error(message), sqlstate(std::move(sqlstate)), detail(std::move(detail)), hint(std::move(hint)) {}
  std::string sqlstate;
  std::string detail;
  std::string hint;
};

struct DbResult {
  std::vector<std::vector<std::optional<std::string>>> rows;
  long affected = 0;
  const std::optional<std::string>& at(size_t row, size_t column) const { return rows.at(row).at(column); }
  std::string text(size_t row, size_t column) const { return rows.at(row).at(column).value_or(""); }
};

using DbParams = std::vector<std::optional<std::string>>;

class DbConnection {
 public:
  // `prepare`: keep the REST statements prepared on the connection (off
  // behind a pooler in transaction mode, which moves sessions around).
  explicit DbConnection(const std::string& conninfo, bool prepare = true);
  ~DbConnection();
  DbConnection(const DbConnection&) = delete;
  DbConnection& operator=(const DbConnection&) = delete;

  DbResult exec(const std::string& sql, const DbParams& params = {});
  // Sends every statement at once and reads the answers (one round trip);
  // throws the first statement's error. After an error inside an explicit
  // transaction, recover() rolls it back.
  std::vector<DbResult> pipeline(const std::vector<std::pair<std::string, DbParams>>& statements);
  // Ends any transaction left open and reconnects when the link broke.
  void recover();
  bool healthy() const;

 private:
  void connect();
  std::string conninfo_;
  PGconn* conn_ = nullptr;
  // Statements this connection has prepared, by their text (the REST layer's
  // statements repeat with new parameters only).
  std::map<std::string, std::string> prepared_;
  long preparedNames_ = 0;
  bool prepare_ = true;
};

class DbPool;

// A connection borrowed from the pool for one request.
class DbLease {
 public:
  DbLease(DbPool& pool, std::unique_ptr<DbConnection> conn) : pool_(&pool), conn_(std::move(conn)) {}
  DbLease(DbLease&& other) noexcept = default;
  ~DbLease();
  DbConnection& operator*() { return *conn_; }
  DbConnection* operator->() { return conn_.get(); }

 private:
  DbPool* pool_;
  std::unique_ptr<DbConnection> conn_;
};

class DbPool {
 public:
  DbPool(std::string conninfo, size_t size, bool prepare = true);
  DbLease acquire();  // waits for a free connection; throws DbError 53300 after 10 s
  void release(std::unique_ptr<DbConnection> conn);

 private:
  std::string conninfo_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<DbConnection>> idle_;
  size_t created_ = 0;
  size_t size_;
  bool prepare_;
};

// Runs `body` inside BEGIN … COMMIT, rolling back on any exception.
template <typename F>
auto inTransaction(DbConnection& conn, F&& body) -> decltype(body()) {
  conn.exec("begin");
  try {
    if constexpr (std::is_void_v<decltype(body())>) {
      body();
      conn.exec("commit");
    } else {
      auto result = body();
      conn.exec("commit");
      return result;
    }
  } catch (...) {
    conn.recover();
    throw;
  }
}

}  // namespace moasem::account
