#include "bind_pass.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "LDAP_Active_Directory.h"
#include "QvLog.h"

namespace dirscout {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The state of one round of binds. Its workers own it too, so it lasts as long as the slowest.
class Pass : public std::enable_shared_from_this<Pass> {
 public:
  Pass(const std::vector<ad_server_node>& servers, Options options)
      : m_options(std::move(options)), m_serverList(servers.begin(), servers.end()) {}

  // If a worker cannot be started, the others take over its server.
  void startWorker() {
    const std::lock_guard guard(m_mutex);
    try {
      std::thread(&Pass::connect_test_thread, shared_from_this()).detach();
      ++m_workerCount;
    } catch (const std::system_error& error) {
      QV_LOG_ERR("cannot start a worker: %s", error.what());
    }
  }

  Findings waitForAnswers() {
    constexpr int kShortSleeps = 600;
    const Clock::time_point deadline = Clock::now() + 15s;

    std::unique_lock guard(m_mutex);
    for (int i = 0; i < kShortSleeps && m_workerCount != 0 && !hasEnough(); ++i) {
      guard.unlock();
      std::this_thread::sleep_for(100us);
      guard.lock();
    }
    m_changed.wait_until(guard, deadline,
                         [this] { return !m_connectableList.empty() || m_workerCount == 0; });
    m_serverList.clear();  // Nobody would hear of a bind that began now.
    return {m_connectableList.empty() ? m_failure : DIRSCOUT_OK, m_connectableList};
  }

 private:
  void connect_test_thread() {
    while (std::optional<ad_server_node> server = takeServerOrRetire()) {
      QV_LOG_INF("do ntlm auth: %s, %d, %s", server->hostname.c_str(), server->port,
                 m_options.account.c_str());
      if (tryBind(*server, LDAPS_MODE_PLAIN))
        continue;
      QV_LOG_INF("try start tls ...");
      tryBind(*server, LDAPS_MODE_START_TLS);
    }
  }

  std::optional<ad_server_node> takeServerOrRetire() {
    const std::lock_guard guard(m_mutex);
    if (m_serverList.empty()) {
      --m_workerCount;
      m_changed.notify_one();
      return std::nullopt;
    }
    ad_server_node server = std::move(m_serverList.front());
    m_serverList.pop_front();
    return server;
  }

  bool tryBind(ad_server_node server, LdapsMode mode) {
    const Clock::time_point start = Clock::now();
    const int result = LDAP_Active_Directory().doNTLMAuthentication(
        m_options.account.c_str(), m_options.password.c_str(), server.hostname.c_str(), server.port,
        mode, nullptr, 0);
    server.response_time = static_cast<double>((Clock::now() - start) / 1us) / 1000.0;
    server.ldaps_mode = mode;

    const std::lock_guard guard(m_mutex);
    if (result == NTLM_OK && !hasEnough())
      m_connectableList.push_back(std::move(server));
    if (result != NTLM_OK && result != NTLM_E_SERVER)
      m_failure = ERROR_INVALID_ACCOUNT;
    m_changed.notify_one();
    return result == NTLM_OK;
  }

  bool hasEnough() const { return std::ssize(m_connectableList) >= m_options.maxserver; }

  const Options m_options;

  std::mutex m_mutex;  // Guards all that follows.
  std::condition_variable m_changed;
  std::deque<ad_server_node> m_serverList;
  std::vector<ad_server_node> m_connectableList;
  int m_workerCount = 0;
  ExitCode m_failure = ERROR_NO_CONNECTION;
};

}  // namespace

Findings findConnectable(const std::vector<ad_server_node>& servers, const Options& options) {
  const auto pass = std::make_shared<Pass>(servers, options);
  for (size_t i = 0; i < servers.size(); ++i)
    pass->startWorker();
  return pass->waitForAnswers();
}

}  // namespace dirscout
