#include "serve/server.h"

#include <array>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "places/data_files.h"
#include "serve/api.h"
#include "serve/http_answer.h"

namespace mwq::serve {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kHeaderLimit = 8192;
constexpr std::size_t kTargetLimit = 2048;
constexpr int kMaxConnections = 20000;
constexpr auto kIdleTime = std::chrono::seconds(15);
constexpr auto kRequestTime = std::chrono::seconds(10);
constexpr auto kStopTime = std::chrono::seconds(5);
constexpr auto kLingerTime = std::chrono::seconds(2);
constexpr auto kAcceptPause = std::chrono::milliseconds(50);  // between failed accepts

const std::array<const char*, 15> kRouteNames = {
    "/v1/day",   "/v1/month", "/v1/year",    "/v1/next",         "/v1/qibla",
    "/v1/towns", "/v1/hijri", "/v1/methods", "/v1/calendar.ics", "/v1/openapi.json",
    "/healthz",  "/metrics",  "/display",    "/display.js",      "other"};
constexpr std::array<double, 11> kBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                             0.05,   0.1,   0.25,   0.5,   1.0};

// What the workers count, for /metrics.
struct Metrics {
  std::array<std::array<std::atomic<long>, 600>, kRouteNames.size()> requests{};
  std::array<std::atomic<long>, kBuckets.size() + 1> latency{};
  std::atomic<long> latencyMicros{0};
  std::atomic<long> inFlight{0};
  std::atomic<int> connections{0};

  std::size_t RouteIndex(const std::string& route) const {
    for (std::size_t i = 0; i < kRouteNames.size(); ++i)
      if (route == kRouteNames[i]) return i;
    return kRouteNames.size() - 1;
  }

  void Count(const std::string& route, int status, double seconds) {
    if (status >= 100 && status < 600) requests[RouteIndex(route)][status].fetch_add(1);
    std::size_t b = 0;
    while (b < kBuckets.size() && seconds > kBuckets[b]) ++b;
    latency[b].fetch_add(1);
    latencyMicros.fetch_add(static_cast<long>(seconds * 1e6));
  }

  std::string Text() const {
    std::string out =
        "# HELP mawqitar_http_requests_total Requests answered, by route and status.\n"
        "# TYPE mawqitar_http_requests_total counter\n";
    for (std::size_t r = 0; r < kRouteNames.size(); ++r)
      for (int s = 100; s < 600; ++s)
        if (const long n = requests[r][s].load())
          out += "mawqitar_http_requests_total{route=\"" + std::string(kRouteNames[r]) + "\",status=\"" +
                 std::to_string(s) + "\"} " + std::to_string(n) + "\n";
    out +=
        "# HELP mawqitar_http_request_duration_seconds Time from a request's last byte to its answer.\n"
        "# TYPE mawqitar_http_request_duration_seconds histogram\n";
    long cumulative = 0;
    char line[160];
    for (std::size_t b = 0; b <= kBuckets.size(); ++b) {
      cumulative += latency[b].load();
      if (b < kBuckets.size())
        std::snprintf(line, sizeof line, "mawqitar_http_request_duration_seconds_bucket{le=\"%g\"} %ld\n",
                      kBuckets[b], cumulative);
      else
        std::snprintf(line, sizeof line, "mawqitar_http_request_duration_seconds_bucket{le=\"+Inf\"} %ld\n",
                      cumulative);
      out += line;
    }
    std::snprintf(line, sizeof line, "mawqitar_http_request_duration_seconds_sum %.6f\n",
                  static_cast<double>(latencyMicros.load()) / 1e6);
    out += line;
    out += "mawqitar_http_request_duration_seconds_count " + std::to_string(cumulative) + "\n";
    out +=
        "# HELP mawqitar_http_requests_in_flight Requests being answered.\n"
        "# TYPE mawqitar_http_requests_in_flight gauge\n"
        "mawqitar_http_requests_in_flight " +
        std::to_string(inFlight.load()) + "\n";
    out +=
        "# HELP mawqitar_open_connections Connections open.\n"
        "# TYPE mawqitar_open_connections gauge\n"
        "mawqitar_open_connections " +
        std::to_string(connections.load()) + "\n";
    return out;
  }
};

// What every worker shares.
struct Shared {
  Metrics metrics;
  std::shared_ptr<const requests::LanguageSet> languages;
  std::mutex pluginLock;
  std::atomic<bool> stopping{false};
  bool accessLog = false;
};

// One worker: its own event loop, listening socket and data files.
struct Worker {
  Worker(Shared& s, const ServerOptions& options) : shared(s), files(options.folder), acceptor(io) {
    files.pluginLock = &s.pluginLock;
    files.settings = options.settings;
    files.languages = s.languages;
  }
  Shared& shared;
  DataFiles files;
  asio::io_context io{1};
  tcp::acceptor acceptor;
  asio::steady_timer acceptPause{io};
  std::list<std::weak_ptr<class Session>> sessions;
};

std::string_view View(beast::string_view text) { return {text.data(), text.size()}; }

std::string JsonEscaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned char>(c));
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, Worker& worker)
      : socket_(std::move(socket)), worker_(worker), timer_(worker.io) {
    worker_.shared.metrics.connections.fetch_add(1);
  }
  ~Session() { worker_.shared.metrics.connections.fetch_sub(1); }

  void Start() { Read(); }

  // Shutting down: an idle connection is closed now, a busy one after its answer.
  void Stop() {
    if (!busy_) Close();
  }

  // Too many connections: one answer, then closed.
  void Refuse() { Write(Problem(503, "too many connections"), false, "other", Clock::now(), {}); }

 private:
  void Read() {
    if (worker_.shared.stopping) return Close();
    parser_.emplace();
    parser_->header_limit(kHeaderLimit);
    parser_->body_limit(0);
    busy_ = false;
    if (buffer_.size() > 0) return ReadRequest();  // the next request has begun already
    // Idle until the first byte; from there the request has its own, shorter time.
    Arm(kIdleTime);
    auto self = shared_from_this();
    socket_.async_wait(tcp::socket::wait_read, [self](beast::error_code ec) {
      if (ec) return self->Close();
      self->ReadRequest();
    });
  }

  void ReadRequest() {
    Arm(kRequestTime);
    auto self = shared_from_this();
    http::async_read(socket_, buffer_, *parser_,
                     [self](beast::error_code ec, std::size_t) { self->OnRead(ec); });
  }

  void Arm(std::chrono::seconds after) {
    timedOut_ = false;
    timer_.expires_after(after);
    auto self = shared_from_this();
    timer_.async_wait([self](beast::error_code ec) {
      if (ec) return;
      self->timedOut_ = true;
      beast::error_code ignored;
      self->socket_.cancel(ignored);
    });
  }

  void OnRead(beast::error_code ec) {
    const auto start = Clock::now();
    if (ec == http::error::end_of_stream || (ec && !parser_->got_some() && buffer_.size() == 0))
      return Close();
    busy_ = true;
    if (timedOut_ && ec)
      return Write(Problem(408, "the request did not arrive in time"), false, "other", start, {});
    if (ec == http::error::header_limit)
      return Write(Problem(431, "the request's header is over 8 KiB"), false, "other", start, {});
    if (ec == http::error::body_limit || ec == http::error::unexpected_body)
      return Write(Problem(413, "no request here takes a body"), false, "other", start, {});
    if (ec)
      return Write(Problem(400, "the request is not HTTP/1.1: " + ec.message()), false, "other", start, {});
    const auto& request = parser_->get();
    const bool keepAlive = request.keep_alive() && !worker_.shared.stopping;
    if (request.target().size() > kTargetLimit)
      return Write(Problem(414, "the address is over 2048 bytes"), false, "other", start, {});
    Metrics& metrics = worker_.shared.metrics;
    metrics.inFlight.fetch_add(1);
    const std::string target(request.target());
    Answer answer;
    if (target == "/metrics" || target.starts_with("/metrics?")) {
      answer.contentType = "text/plain; version=0.0.4; charset=utf-8";
      answer.body = metrics.Text();
      answer.cacheControl = "no-store";
      answer.route = "/metrics";
      if (request.method() != http::verb::get && request.method() != http::verb::head) {
        answer = Problem(405, "only GET and HEAD are answered");
        answer.headers.emplace_back("Allow", "GET, HEAD");
        answer.route = "/metrics";
      }
    } else {
      const Ask ask{View(request.method_string()), View(request.target()), View(request[http::field::accept]),
                    std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()),
                    View(request[http::field::accept_language])};
      answer = Respond(ask, worker_.files);
    }
    metrics.inFlight.fetch_sub(1);
    head_ = request.method() == http::verb::head;
    Write(std::move(answer), keepAlive, "", start, request);
  }

  void Write(Answer answer, bool keepAlive, const std::string& route, Clock::time_point start,
             const http::request<http::empty_body>& request) {
    busy_ = true;
    auto response = std::make_shared<http::response<http::string_body>>();
    response->version(11);
    response->result(static_cast<unsigned>(answer.status));
    response->set(http::field::access_control_allow_origin, "*");
    response->set(http::field::content_type, answer.contentType);
    if (!answer.cacheControl.empty()) response->set(http::field::cache_control, answer.cacheControl);
    for (const auto& [name, value] : answer.headers) response->set(name, value);
    if (answer.status == 200) {
      response->set(http::field::vary, "Accept, Accept-Encoding, Accept-Language");
      const bool gzip = TakesGzip(View(request[http::field::accept_encoding])) && answer.body.size() > 200;
      std::string gz = gzip ? Gzipped(answer.body) : std::string{};
      const std::string tag = EntityTag(answer.body, gz.empty() ? "" : "gzip");
      response->set(http::field::etag, tag);
      if (NoneMatchHits(View(request[http::field::if_none_match]), tag)) {
        response->result(http::status::not_modified);
        response->erase(http::field::content_type);
        answer.body.clear();
        gz.clear();
        head_ = true;
      } else if (!gz.empty()) {
        response->set(http::field::content_encoding, "gzip");
        answer.body = std::move(gz);
      }
    }
    const std::size_t length = answer.body.size();
    if (!head_) response->body() = std::move(answer.body);
    response->keep_alive(keepAlive);
    response->content_length(head_ && response->result() == http::status::not_modified ? 0 : length);
    if (head_ && response->result() != http::status::not_modified) response->content_length(length);
    if (response->result() == http::status::not_modified) response->erase(http::field::content_length);
    const std::string routeName = route.empty() ? answer.route : route;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    worker_.shared.metrics.Count(
        routeName, answer.status == 200 ? static_cast<int>(response->result_int()) : answer.status, seconds);
    if (worker_.shared.accessLog) {
      char line[2400];
      std::snprintf(line, sizeof line,
                    "{\"method\":\"%s\",\"target\":\"%s\",\"route\":\"%s\",\"status\":%u,\"bytes\":%zu,"
                    "\"seconds\":%.6f}\n",
                    JsonEscaped(View(request.method_string())).c_str(),
                    JsonEscaped(View(request.target().substr(0, 2048))).c_str(), routeName.c_str(),
                    response->result_int(), length, seconds);
      std::fputs(line, stderr);
    }
    Arm(kRequestTime);
    auto self = shared_from_this();
    http::async_write(socket_, *response, [self, response, keepAlive](beast::error_code ec, std::size_t) {
      self->timer_.cancel();
      self->head_ = false;
      if (ec || !keepAlive) return self->Close();
      self->Read();
    });
  }

  // Closing a socket with bytes unread makes the kernel reset the connection,
  // and the reset throws away what the client has not yet read of the last
  // answer: so the sending side is shut, and what comes in is read and dropped
  // until the client closes too, for a while at most.
  void Close() {
    if (closing_) return;
    closing_ = true;
    beast::error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_send, ignored);
    timer_.expires_after(kLingerTime);
    auto self = shared_from_this();
    timer_.async_wait([self](beast::error_code ec) {
      beast::error_code ignored;
      if (!ec) self->socket_.close(ignored);
    });
    Drain();
  }

  void Drain() {
    auto self = shared_from_this();
    socket_.async_read_some(asio::buffer(drain_), [self](beast::error_code ec, std::size_t) {
      if (!ec) return self->Drain();
      self->timer_.cancel();
      beast::error_code ignored;
      self->socket_.close(ignored);
    });
  }

  tcp::socket socket_;
  Worker& worker_;
  asio::steady_timer timer_;
  beast::flat_buffer buffer_{kHeaderLimit + 1024};
  std::optional<http::request_parser<http::empty_body>> parser_;
  bool busy_ = false;
  bool head_ = false;
  bool timedOut_ = false;
  bool closing_ = false;
  std::array<char, 4096> drain_;
};

void Accept(Worker& worker) {
  worker.acceptor.async_accept([&worker](beast::error_code ec, tcp::socket socket) {
    if (ec == asio::error::operation_aborted || !worker.acceptor.is_open()) return;
    if (!ec) {
      socket.set_option(tcp::no_delay(true), ec);
      auto session = std::make_shared<Session>(std::move(socket), worker);
      worker.sessions.remove_if([](const std::weak_ptr<Session>& s) { return s.expired(); });
      worker.sessions.push_back(session);
      if (worker.shared.metrics.connections.load() > kMaxConnections)
        session->Refuse();
      else
        session->Start();
      return Accept(worker);
    }
    // A client gone before it was taken: nothing is short, take the next.
    if (ec == asio::error::connection_aborted) return Accept(worker);
    // Out of descriptors (or memory), the connection stays queued and the
    // next accept fails at once: try again in a moment rather than spin.
    worker.acceptPause.expires_after(kAcceptPause);
    worker.acceptPause.async_wait([&worker](beast::error_code e) {
      if (!e) Accept(worker);
    });
  });
}

// The workers' port, claimed for this server alone. SO_REUSEPORT, which
// shares it out among them, lets any process of the same user bind a port
// already listened on, and a bind to port 0 may then be given one in use when
// free ports are short: so it is first bound without it. A port another
// server listens on is refused as in use; a past one's closed connections
// do not keep it.
std::optional<tcp::endpoint> ClaimPort(const tcp::endpoint& wanted, beast::error_code& ec) {
  asio::io_context io;
  tcp::acceptor probe(io);
  probe.open(wanted.protocol(), ec);
  if (!ec && wanted.port() != 0) probe.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) probe.bind(wanted, ec);
  if (ec) return std::nullopt;
  const tcp::endpoint bound = probe.local_endpoint(ec);
  if (ec) return std::nullopt;
  return bound;
}

// "127.0.0.1:8080", "[::1]:8080", "localhost:8080".
std::optional<tcp::endpoint> EndpointOf(const std::string& text, std::string& error) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon + 1 == text.size()) {
    error = "--listen: \"" + text + "\" is not ADDR:PORT";
    return std::nullopt;
  }
  std::string host = text.substr(0, colon);
  const std::string portText = text.substr(colon + 1);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string::npos ||
      std::stoi(portText) > 65535) {
    error = "--listen: \"" + portText + "\" is not a port 0-65535";
    return std::nullopt;
  }
  if (host == "localhost") host = "127.0.0.1";
  beast::error_code ec;
  const asio::ip::address address = asio::ip::make_address(host, ec);
  if (ec) {
    error = "--listen: \"" + host + "\" is not an IPv4 or IPv6 address";
    return std::nullopt;
  }
  return tcp::endpoint(address, static_cast<unsigned short>(std::stoi(portText)));
}

}  // namespace

int RunServer(const ServerOptions& options, std::ostream& err) {
  std::string error;
  const std::optional<tcp::endpoint> endpoint = EndpointOf(options.listen, error);
  if (!endpoint) {
    err << "mawqitar: " << error << "\n";
    return 2;
  }
  Shared shared;
  shared.accessLog = options.accessLog;
  // Every catalog loaded once; a damaged one is said and English serves for it.
  std::vector<std::string> notices;
  shared.languages = std::make_shared<const requests::LanguageSet>(
      ProgramLocaleFolder(std::getenv("MAWQITAR_LOCALEDIR")), notices);
  for (const std::string& notice : notices)
    if (notice.find("is missing") == std::string::npos) err << "mawqitar: " << notice << "\n";
  const unsigned count = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::unique_ptr<Worker>> workers;
  beast::error_code claim;
  const std::optional<tcp::endpoint> claimed = ClaimPort(*endpoint, claim);
  if (!claimed) {
    err << "mawqitar: cannot listen on " << options.listen << ": " << claim.message() << "\n";
    return 1;
  }
  const tcp::endpoint bound = *claimed;
  for (unsigned i = 0; i < count; ++i) {
    auto worker = std::make_unique<Worker>(shared, options);
    beast::error_code ec;
    worker->acceptor.open(bound.protocol(), ec);
    if (!ec) worker->acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    // Each worker listens on the same port; the kernel shares the connections out.
    if (!ec) {
      const int one = 1;
      if (setsockopt(worker->acceptor.native_handle(), SOL_SOCKET, SO_REUSEPORT, &one, sizeof one) != 0)
        ec = beast::error_code(errno, boost::system::system_category());
    }
    if (!ec) worker->acceptor.bind(bound, ec);
    if (!ec) worker->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
      err << "mawqitar: cannot listen on " << options.listen << ": " << ec.message() << "\n";
      return 1;
    }
    Accept(*worker);
    workers.push_back(std::move(worker));
  }
  std::fprintf(stderr, "mawqitar: serving on http://%s%s%s:%u/\n", bound.address().is_v6() ? "[" : "",
               bound.address().to_string().c_str(), bound.address().is_v6() ? "]" : "", bound.port());

  asio::io_context control;
  asio::signal_set signals(control, SIGTERM, SIGINT);
  asio::steady_timer deadline(control);
  signals.async_wait([&](beast::error_code ec, int) {
    if (ec) return;
    shared.stopping = true;
    for (auto& w : workers) {
      asio::post(w->io, [&worker = *w] {
        beast::error_code ignored;
        worker.acceptor.close(ignored);
        worker.acceptPause.cancel();
        for (auto& weak : worker.sessions)
          if (auto s = weak.lock()) s->Stop();
      });
    }
    deadline.expires_after(kStopTime);
    deadline.async_wait([&](beast::error_code e) {
      if (e) return;
      for (auto& w : workers) w->io.stop();
    });
  });
  std::vector<std::thread> threads;
  for (auto& w : workers) threads.emplace_back([&io = w->io] { io.run(); });
  std::thread controller([&control] { control.run(); });
  for (auto& t : threads) t.join();
  deadline.cancel();
  signals.cancel();
  controller.join();
  return 0;
}

}  // namespace mwq::serve
