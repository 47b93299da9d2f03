/*
 * Runs SQL through libpq on a bounded pool of connections. DbPool::acquire hands out a DbLease,
 * the borrower runs single statements with exec or batches with pipeline, and the lease's
 * destructor gives the connection back through release, which first rolls back any open
 * transaction. Failures surface as DbError with the server's SQLSTATE, or 08006 where there is
 * none. Each connection remembers which SQL text it has prepared under which name, and that memory
 * has to match the server session.
 */
#include "account/server/src/db.h"

namespace moasem::account {

DbConnection::DbConnection(const std::string& conninfo, bool prepare) : conninfo_(conninfo), prepare_(prepare) { connect(); }

DbConnection::~DbConnection() {
  if (conn_) PQfinish(conn_);
}

void DbConnection::connect() {
  if (conn_) PQfinish(conn_);
  // Prepared statements end with their session, so names from the old connection would be unknown
  // on the new one.
  prepared_.clear();
  conn_ = PQconnectdb(conninfo_.c_str());
  if (PQstatus(conn_) != CONNECTION_OK) {
    // The text belongs to the connection object, so it is copied before PQfinish frees it.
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
    // A failed reconnect is swallowed because release runs from a destructor. The next exec or
    // pipeline finds the connection unhealthy, tries again and reports the error.
    try {
      connect();
    } catch (const DbError&) {
    }
    return;
  }
  // A borrower that failed between begin and commit leaves its transaction open; without the
  // rollback the next borrower would inherit it.
  if (PQtransactionStatus(conn_) != PQTRANS_IDLE) {
    PGresult* r = PQexec(conn_, "rollback");
    PQclear(r);
  }
}

namespace {

// Has to run before PQclear, since the fields live in the result. A lost connection supplies no
// fields, hence the fallback to the connection's own message.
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
      // PQgetvalue returns an empty string for NULL too, so NULL needs its own test.
      if (PQgetisnull(r, i, j)) row.emplace_back(std::nullopt);
      else row.emplace_back(std::string(PQgetvalue(r, i, j), static_cast<size_t>(PQgetlength(r, i, j))));
    }
  }
  const char* tuples = PQcmdTuples(r);
  // PQcmdTuples is empty for commands without a count, such as begin; the number of rows stands
  // in.
  result.affected = tuples && *tuples ? std::atol(tuples) : rows;
  return result;
}

}  // namespace

// Sends the whole batch before reading any answer, ending with a single sync point. After an error
// the server skips everything up to that point, a "commit" included, so a transaction begun in the
// batch stays open until recover rolls it back.
std::vector<DbResult> DbConnection::pipeline(const std::vector<std::pair<std::string, DbParams>>& statements) {
  if (!healthy()) connect();
  // Has to happen before pipeline mode, where the synchronous call inside exec is not allowed. The
  // size is checked only between batches, so one batch can go past 256. Names keep counting up and
  // are not reused.
  if (prepared_.size() > 256) {
    exec("deallocate all");
    prepared_.clear();
  }
  if (PQenterPipelineMode(conn_) != 1) throw DbError("08006", "pipeline mode refused", "", "");
  // What was sent, in order: a statement's preparation (-1 - index) or its run (index).
  std::vector<long> sentItems;
  std::vector<std::string> newlyPrepared(statements.size());
  bool sent = true;
  for (size_t i = 0; i < statements.size() && sent; ++i) {
    const auto& [sql, params] = statements[i];
    std::vector<const char*> values;
    for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
    // These go out unnamed and never enter prepared_, so each is a single item in sentItems.
    bool plain = !prepare_ || sql == "begin" || sql == "commit";
    if (plain) {
      sent = PQsendQueryParams(conn_, sql.c_str(), static_cast<int>(params.size()), nullptr, values.data(), nullptr, nullptr, 0) == 1;
      sentItems.push_back(static_cast<long>(i));
      continue;
    }
    auto known = prepared_.find(sql);
    std::string name;
    if (known == prepared_.end()) {
      name = "s" + std::to_string(++preparedNames_);
      sent = PQsendPrepare(conn_, name.c_str(), sql.c_str(), static_cast<int>(params.size()), nullptr) == 1;
      // The offset of 1 keeps the preparation of statement 0 apart from its run. A batch of begin,
      // a new query and commit records 0, -2, 1, 2.
      sentItems.push_back(-1 - static_cast<long>(i));
      newlyPrepared[i] = name;
      // Recorded before the server has answered, so that the same SQL later in this batch reuses
      // the name. The reading loop takes it back if the preparation fails.
      prepared_[sql] = name;
    } else {
      name = known->second;
    }
    if (sent) {
      sent = PQsendQueryPrepared(conn_, name.c_str(), static_cast<int>(params.size()), values.data(), nullptr, nullptr, 0) == 1;
      sentItems.push_back(static_cast<long>(i));
    }
  }
  // A failed send leaves the connection partway through a batch, so it is closed; the next call
  // opens a new one.
  if (!sent || PQpipelineSync(conn_) != 1) {
    std::string message = PQerrorMessage(conn_);
    PQfinish(conn_);
    conn_ = nullptr;
    prepared_.clear();
    throw DbError("08006", "database connection failed: " + message, "", "");
  }
  std::vector<DbResult> results(statements.size());
  std::vector<bool> answered(statements.size(), false);
  std::optional<DbError> firstError;
  for (long item : sentItems) {
    PGresult* r = PQgetResult(conn_);
    // No result where one is due ends the reading; the statement stays unanswered and is caught at
    // the end.
    if (!r) break;
    ExecStatusType status = PQresultStatus(r);
    bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (item < 0) {
      size_t index = static_cast<size_t>(-1 - item);
      // This also covers a preparation skipped because of an earlier error: the server never saw
      // it through, so its name must be forgotten too.
      if (!ok) {
        // Not prepared after all: the next request prepares it again.
        for (auto it = prepared_.begin(); it != prepared_.end(); ++it) {
          if (it->second == newlyPrepared[index]) {
            prepared_.erase(it);
            break;
          }
        }
      }
    } else if (ok) {
      results[static_cast<size_t>(item)] = resultOf(r);
      answered[static_cast<size_t>(item)] = true;
    }
    // Items after the failing one report only that the pipeline was aborted, so the first real
    // error is the one worth keeping.
    if (!ok && !firstError && status != PGRES_PIPELINE_ABORTED) firstError = errorOf(r, conn_);
    PQclear(r);
    while ((r = PQgetResult(conn_)) != nullptr) PQclear(r);  // the end of this item's answers
  }
  // The sync point, then back to ordinary mode.
  for (PGresult* r; (r = PQgetResult(conn_)) != nullptr;) {
    bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
    PQclear(r);
    if (sync) break;
  }
  // libpq refuses to leave pipeline mode while results are pending. That is why errors are held
  // back until everything is drained, and the connection stays usable after a failed statement.
  PQexitPipelineMode(conn_);
  if (firstError) throw *firstError;
  // An answer missing without any reported error must not pass for an empty result.
  for (bool a : answered) {
    if (!a) throw DbError("08006", "database connection failed", "", "");
  }
  return results;
}

DbResult DbConnection::exec(const std::string& sql, const DbParams& params) {
  if (!healthy()) connect();
  std::vector<const char*> values;
  values.reserve(params.size());
  for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
  PGresult* r = PQexecParams(conn_, sql.c_str(), static_cast<int>(params.size()), nullptr, values.data(), nullptr, nullptr, 0);
  ExecStatusType status = PQresultStatus(r);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    auto field = [&](int code) {
      const char* v = PQresultErrorField(r, code);
      return std::string(v ? v : "");
    };
    std::string sqlstate = field(PG_DIAG_SQLSTATE);
    std::string message = field(PG_DIAG_MESSAGE_PRIMARY);
    if (message.empty()) message = PQerrorMessage(conn_);
    // Built before PQclear, as the fields point into the result.
    DbError error(sqlstate.empty() ? "08006" : sqlstate, message, field(PG_DIAG_MESSAGE_DETAIL), field(PG_DIAG_MESSAGE_HINT));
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
  // A lease whose connection was moved out has nothing to return.
  if (pool_ && conn_) pool_->release(std::move(conn_));
}

// A size of 0 becomes 1; otherwise acquire could never create a connection and would always time
// out.
DbPool::DbPool(std::string conninfo, size_t size, bool prepare) : conninfo_(std::move(conninfo)), size_(size ? size : 1), prepare_(prepare) {}

// Prefers the connection returned last, then opens a new one while below size_, and otherwise
// waits for up to ten seconds.
DbLease DbPool::acquire() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (!idle_.empty()) {
      auto conn = std::move(idle_.back());
      idle_.pop_back();
      // Reconnecting can take long, so it happens outside the lock. If it fails, the lease still
      // goes out and its first statement reports the error.
      lock.unlock();
      if (!conn->healthy()) conn->recover();
      return DbLease(*this, std::move(conn));
    }
    if (created_ < size_) {
      // The slot is taken before unlocking, so threads connecting at the same time cannot exceed
      // size_; a failed connection gives it back.
      ++created_;
      lock.unlock();
      try {
        return DbLease(*this, std::make_unique<DbConnection>(conninfo_, prepare_));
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
  // Done before locking, as it may talk to the server. A connection that could not be restored
  // goes back to the idle list as well, so created_ stays correct and acquire tries it again.
  conn->recover();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    idle_.push_back(std::move(conn));
  }
  available_.notify_one();
}

}  // namespace moasem::account
