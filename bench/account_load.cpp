// Load on the account server over loopback: N sessions, each signed in as a
// user, doing read-modify-write of a vault (GET the row, PATCH it on its
// revision) for a fixed time. Reports save and read latency percentiles,
// errors and conflicts, then checks that no save was lost: every vault's
// final revision is 1 + the saves that succeeded on it.
//   account_load URL ANON_KEY JWT_SECRET USERS_FILE [sessions] [seconds]
//                [think_ms] [sessions_per_vault] [ciphertext_bytes]
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/server/src/jwt.h"

using Clock = std::chrono::steady_clock;

// Each worker writes only the element of its own session number, so no lock is needed; main reads
// the elements after the threads have joined. saveMs also holds the writes that ended in a
// conflict, so it can be longer than saves.
struct SessionResult {
  std::vector<double> saveMs;
  std::vector<double> readMs;
  long saves = 0;
  long conflicts = 0;
  long errors = 0;
};

// Takes the value at index p * n of the sorted samples, held to the last one: with 200 samples p
// 0.99 reads index 198, with 10 samples index 9. No samples give 0. The vector is sorted in place,
// and main relies on that when it reads the maximum.
static double percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  return v[i];
}

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: account_load URL ANON_KEY JWT_SECRET USERS_FILE [sessions] [seconds] [think_ms] [per_vault] [bytes]\n");
    return 2;
  }
  std::string url = argv[1], anonKey = argv[2], secret = argv[3];
  int sessions = argc > 5 ? std::atoi(argv[5]) : 500;
  int seconds = argc > 6 ? std::atoi(argv[6]) : 60;
  int thinkMs = argc > 7 ? std::atoi(argv[7]) : 1000;
  // At least 1, because the session and vault arithmetic below divides by it.
  int perVault = argc > 8 ? std::max(1, std::atoi(argv[8])) : 1;
  int bytes = argc > 9 ? std::atoi(argv[9]) : 8192;
  std::vector<std::string> users;
  std::ifstream in(argv[4]);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) users.push_back(line);
  }
  // Rounded up, so a last, partly filled vault still gets a user: 500 sessions at 3 per vault make
  // 167 vaults, the last with 2 sessions.
  int vaults = (sessions + perVault - 1) / perVault;
  if (static_cast<int>(users.size()) < vaults) {
    std::fprintf(stderr, "need %d users, have %zu\n", vaults, users.size());
    return 2;
  }
  // The URL has to be a scheme, a host and an explicit port: the text after "://" is split at its
  // first colon.
  std::string hostPort = url.substr(url.find("://") + 3);
  std::string host = hostPort.substr(0, hostPort.find(':'));
  int port = std::atoi(hostPort.substr(hostPort.find(':') + 1).c_str());
  // Wall-clock time, since a token's expiry is in Unix seconds; the latencies use the steady
  // clock, which cannot jump.
  int64_t now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();

  std::vector<std::string> tokens;
  for (int v = 0; v < vaults; ++v) {
    // One token per vault, shared by its sessions and used again by the final check. It expires an
    // hour after the start, so the run and the check have to fit within that hour.
    nlohmann::json claims = {{"sub", users[v]}, {"role", "authenticated"}, {"aud", "authenticated"}, {"exp", now + 3600}};
    tokens.push_back(moasem::account::signJwt(claims, secret));
  }
  std::vector<SessionResult> results(static_cast<size_t>(sessions));
  // Atomic because sessions that share a vault count into the same element. The vector gets its
  // full size here, since atomics cannot be moved by a later growth.
  std::vector<std::atomic<long>> vaultSaves(static_cast<size_t>(vaults));
  std::atomic<bool> stop{false};
  const std::string filler(static_cast<size_t>(bytes), 'A');

  auto worker = [&](int s) {
    // Neighbouring sessions share a vault: at 3 per vault, sessions 0 to 2 use vault 0 and session
    // 3 starts vault 1.
    int v = s / perVault;
    SessionResult& r = results[static_cast<size_t>(s)];
    httplib::Client client(host, port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);  // as browsers do: a request's body is not held back
    client.set_connection_timeout(15);
    client.set_read_timeout(15);
    httplib::Headers headers{{"apikey", anonKey}, {"Authorization", "Bearer " + tokens[static_cast<size_t>(v)]}};
    // Seeded with the session number, so the delays of a session repeat from run to run while
    // sessions differ from each other.
    std::mt19937 rng(static_cast<unsigned>(s));
    std::uniform_int_distribution<int> jitter(0, std::max(1, thinkMs / 5));
    std::string base = "/rest/v1/vaults?user_id=eq." + users[static_cast<size_t>(v)];
    // Spreads the first requests over one think time, so the sessions do not all arrive at once. A
    // think time of 0 starts them immediately.
    std::this_thread::sleep_for(std::chrono::milliseconds(thinkMs ? rng() % static_cast<unsigned>(thinkMs + 1) : 0));
    long n = 0;
    while (!stop.load()) {
      auto t0 = Clock::now();
      auto read = client.Get((base + "&select=rev,ciphertext,updated_at").c_str(), headers);
      auto t1 = Clock::now();
      if (!read || read->status != 200) {
        ++r.errors;
        continue;
      }
      r.readMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      nlohmann::json rows = nlohmann::json::parse(read->body, nullptr, false);
      // Parsing with exceptions off turns malformed JSON into a discarded value, which is not an
      // array, so it is counted as an error here instead of ending the thread.
      if (!rows.is_array() || rows.size() != 1) {
        ++r.errors;
        continue;
      }
      int rev = rows[0]["rev"];
      // The session number and the running count make each ciphertext differ from the one before;
      // they come on top of the requested filler size.
      nlohmann::json body = {{"ciphertext", "s" + std::to_string(s) + "-" + std::to_string(++n) + "-" + filler}, {"rev", rev + 1}};
      httplib::Headers writeHeaders = headers;
      // Asks for the changed rows in the answer, which is what tells a save from a conflict below.
      writeHeaders.emplace("Prefer", "return=representation");
      auto t2 = Clock::now();
      // The filter on rev makes the write conditional. If two sessions both read revision 5, each
      // sends 6; the first matches the row, and the second finds no row at revision 5 and gets an
      // empty array. Without the filter the second would overwrite the first.
      auto saved =
          client.Patch((base + "&rev=eq." + std::to_string(rev) + "&select=rev,updated_at").c_str(), writeHeaders, body.dump(), "application/json");
      auto t3 = Clock::now();
      if (!saved || saved->status != 200) {
        ++r.errors;
        continue;
      }
      // Recorded before the answer is judged, so a conflict counts as a latency sample too.
      r.saveMs.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
      nlohmann::json answer = nlohmann::json::parse(saved->body, nullptr, false);
      if (answer.is_array() && answer.size() == 1 && answer[0]["rev"] == rev + 1) {
        ++r.saves;
        ++vaultSaves[static_cast<size_t>(v)];
      } else if (answer.is_array() && answer.empty()) {
        ++r.conflicts;  // another session of the same vault saved first
      } else {
        ++r.errors;
      }
      if (thinkMs) std::this_thread::sleep_for(std::chrono::milliseconds(thinkMs + jitter(rng)));
    }
  };

  std::vector<std::thread> threads;
  auto started = Clock::now();
  for (int s = 0; s < sessions; ++s) threads.emplace_back(worker, s);
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  // Workers look at the flag only between rounds, so each one finishes its requests and its think
  // time first. The elapsed time is therefore taken after the joins, and the rate divides by the
  // real duration.
  stop = true;
  for (auto& t : threads) t.join();
  double elapsed = std::chrono::duration<double>(Clock::now() - started).count();

  std::vector<double> save, read;
  long saves = 0, conflicts = 0, errors = 0;
  for (auto& r : results) {
    save.insert(save.end(), r.saveMs.begin(), r.saveMs.end());
    read.insert(read.end(), r.readMs.begin(), r.readMs.end());
    saves += r.saves;
    conflicts += r.conflicts;
    errors += r.errors;
  }

  // No lost update: each vault's revision counts exactly its successful saves.
  long lost = 0;
  httplib::Client check(host, port);
  for (int v = 0; v < vaults; ++v) {
    httplib::Headers headers{{"apikey", anonKey}, {"Authorization", "Bearer " + tokens[static_cast<size_t>(v)]}};
    auto res = check.Get(("/rest/v1/vaults?select=rev&user_id=eq." + users[static_cast<size_t>(v)]).c_str(), headers);
    nlohmann::json rows = res ? nlohmann::json::parse(res->body, nullptr, false) : nlohmann::json();
    // The count only adds up if each vault stood at revision 1 before the run: 12 saves must leave
    // revision 13. A failed request leaves a null value, which is not an array, so a vault that
    // cannot be read counts as lost as well.
    if (!rows.is_array() || rows.size() != 1 || rows[0]["rev"].get<long>() != 1 + vaultSaves[static_cast<size_t>(v)]) ++lost;
  }
  size_t saveCount = save.size();
  double saveP50 = percentile(save, 0.5), saveP90 = percentile(save, 0.9), saveP99 = percentile(save, 0.99);
  // The last element is the maximum only because percentile has already sorted the vector.
  double saveMax = save.empty() ? 0 : save.back();
  double readP50 = percentile(read, 0.5), readP90 = percentile(read, 0.9), readP99 = percentile(read, 0.99);
  double readMax = read.empty() ? 0 : read.back();
  std::printf("sessions %d, vaults %d, %d s, think %d ms, ciphertext %d bytes\n", sessions, vaults, seconds, thinkMs, bytes);
  std::printf("saves %ld (%.0f/s), conflicts %ld, errors %ld, vaults with a lost update %ld\n", saves, static_cast<double>(saves) / elapsed,
              conflicts, errors, lost);
  std::printf("save latency ms: p50 %.2f  p90 %.2f  p99 %.2f  max %.2f  (n=%zu)\n", saveP50, saveP90, saveP99, saveMax, saveCount);
  std::printf("read latency ms: p50 %.2f  p90 %.2f  p99 %.2f  max %.2f\n", readP50, readP90, readP99, readMax);
  // Conflicts are expected when sessions share a vault and do not fail the run. Exit code 2 is
  // kept for bad usage or too few users.
  return errors == 0 && lost == 0 ? 0 : 1;
}
