#include "account/server/src/db.h"

namespace moasem::account {

DbConnection::DbConnection(const std::string& conninfo) : conninfo_(conninfo) { connect(); }

DbConnection::~DbConnection() {
  if (conn_) PQfinish(conn_);
}

void DbConnection::connect() {
  if (conn_) PQfinish(conn_);
  conn_ = PQconnectdb(conninfo_.c_str());
  if (PQstatus(conn_) != CONNECTION_OK) {
    std::string message = PQerrorMessage(conn_);
    PQfinish(conn_);
    conn_ = nullptr;
    throw DbError("08006", "database connection failed: " + message, "", "");
  }
  // JSON times in UTC with the offset written out, as the client expects.
  exec("set time zone 'UTC'");
}

bool DbConnection::healthy() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

void DbConnection::recover() {
  if (!healthy()) {
    try {
      connect();
    } catch (const DbError&) {
    }
    return;
  }
  if (PQtransactionStatus(conn_) != PQTRANS_IDLE) {
    PGresult* r = PQexec(conn_, "rollback");
    PQclear(r);
  }
}

namespace {

DbError errorOf(PGresult* r, PGconn* conn) {
  auto field = [&](int code) {
    const char* v = PQresultErrorField(r, code);
    return std::string(v ? v : "");
  };
  std::string sqlstate = field(PG_DIAG_SQLSTATE);
  std::string message = field(PG_DIAG_MESSAGE_PRIMARY);
  if (message.empty()) message = PQerrorMessage(conn);
  return DbError(sqlstate.empty() ? "08006" : sqlstate, message, field(PG_DIAG_MESSAGE_DETAIL), field(PG_DIAG_MESSAGE_HINT));
}

DbResult resultOf(PGresult* r) {
  DbResult result;
  int rows = PQntuples(r);
  int cols = PQnfields(r);
  result.rows.resize(static_cast<size_t>(rows));
  for (int i = 0; i < rows; ++i) {
    auto& row = result.rows[static_cast<size_t>(i)];
    row.reserve(static_cast<size_t>(cols));
    for (int j = 0; j < cols; ++j) {
      if (PQgetisnull(r, i, j)) row.emplace_back(std::nullopt);
      else row.emplace_back(std::string(PQgetvalue(r, i, j), static_cast<size_t>(PQgetlength(r, i, j))));
    }
  }
  const char* tuples = PQcmdTuples(r);
  result.affected = tuples && *tuples ? std::atol(tuples) : rows;
  return result;
}

}  // namespace

std::vector<DbResult> DbConnection::pipeline(const std::vector<std::pair<std::string, DbParams>>& statements) {
  if (!healthy()) connect();
  if (PQenterPipelineMode(conn_) != 1) throw DbError("08006", "pipeline mode refused", "", "");
  bool sent = true;
  for (const auto& [sql, params] : statements) {
    std::vector<const char*> values;
    for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
    if (PQsendQueryParams(conn_, sql.c_str(), static_cast<int>(params.size()), nullptr, values.data(), nullptr, nullptr,
                          0) != 1) {
      sent = false;
      break;
    }
  }
  if (!sent || PQpipelineSync(conn_) != 1) {
    std::string message = PQerrorMessage(conn_);
    PQfinish(conn_);
    conn_ = nullptr;
    throw DbError("08006", "database connection failed: " + message, "", "");
  }
  std::vector<DbResult> results;
  std::optional<DbError> firstError;
  for (size_t i = 0; i < statements.size(); ++i) {
    PGresult* r = PQgetResult(conn_);
    if (!r) break;
    ExecStatusType status = PQresultStatus(r);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
      results.push_back(resultOf(r));
    } else {
      if (!firstError && status != PGRES_PIPELINE_ABORTED) firstError = errorOf(r, conn_);
      results.emplace_back();
    }
    PQclear(r);
    while ((r = PQgetResult(conn_)) != nullptr) PQclear(r);  // the end of this statement's answers
  }
  // The sync point, then back to ordinary mode.
  for (PGresult* r; (r = PQgetResult(conn_)) != nullptr;) {
    bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
    PQclear(r);
    if (sync) break;
  }
  PQexitPipelineMode(conn_);
  if (firstError) throw *firstError;
  if (results.size() != statements.size()) throw DbError("08006", "database connection failed", "", "");
  return results;
}

DbResult DbConnection::exec(const std::string& sql, const DbParams& params) {
  if (!healthy()) connect();
  std::vector<const char*> values;
  values.reserve(params.size());
  for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
  PGresult* r = PQexecParams(conn_, sql.c_str(), static_cast<int>(params.size()), nullptr, values.data(), nullptr,
                             nullptr, 0);
  ExecStatusType status = PQresultStatus(r);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    auto field = [&](int code) {
      const char* v = PQresultErrorField(r, code);
      return std::string(v ? v : "");
    };
    std::string sqlstate = field(PG_DIAG_SQLSTATE);
    std::string message = field(PG_DIAG_MESSAGE_PRIMARY);
    if (message.empty()) message = PQerrorMessage(conn_);
    DbError error(sqlstate.empty() ? "08006" : sqlstate, message, field(PG_DIAG_MESSAGE_DETAIL),
                  field(PG_DIAG_MESSAGE_HINT));
    PQclear(r);
    throw error;
  }
  DbResult result;
  int rows = PQntuples(r);
  int cols = PQnfields(r);
  result.rows.resize(static_cast<size_t>(rows));
  for (int i = 0; i < rows; ++i) {
    auto& row = result.rows[static_cast<size_t>(i)];
    row.reserve(static_cast<size_t>(cols));
    for (int j = 0; j < cols; ++j) {
      if (PQgetisnull(r, i, j)) row.emplace_back(std::nullopt);
      else row.emplace_back(std::string(PQgetvalue(r, i, j), static_cast<size_t>(PQgetlength(r, i, j))));
    }
  }
  const char* tuples = PQcmdTuples(r);
  result.affected = tuples && *tuples ? std::atol(tuples) : rows;
  PQclear(r);
  return result;
}

DbLease::~DbLease() {
  if (pool_ && conn_) pool_->release(std::move(conn_));
}

DbPool::DbPool(std::string conninfo, size_t size) : conninfo_(std::move(conninfo)), size_(size ? size : 1) {}

DbLease DbPool::acquire() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (!idle_.empty()) {
      auto conn = std::move(idle_.back());
      idle_.pop_back();
      lock.unlock();
      if (!conn->healthy()) conn->recover();
      return DbLease(*this, std::move(conn));
    }
    if (created_ < size_) {
      ++created_;
      lock.unlock();
      try {
        return DbLease(*this, std::make_unique<DbConnection>(conninfo_));
      } catch (...) {
        std::lock_guard<std::mutex> again(mutex_);
        --created_;
        throw;
      }
    }
    if (!available_.wait_for(lock, std::chrono::seconds(10), [&] { return !idle_.empty(); })) {
      throw DbError("53300", "no database connection free", "", "");
    }
  }
}

void DbPool::release(std::unique_ptr<DbConnection> conn) {
  conn->recover();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    idle_.push_back(std::move(conn));
  }
  available_.notify_one();
}

}  // namespace moasem::account
