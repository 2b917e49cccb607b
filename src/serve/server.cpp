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
#include "serve/answer_cache.h"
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

// One counter of one worker: only its worker adds to it (a plain load and
// store, no locked add), /metrics reads it from another thread.
struct Counter {
  std::atomic<long> value{0};
  void Add(long n) { value.store(value.load(std::memory_order_relaxed) + n, std::memory_order_relaxed); }
  long Get() const { return value.load(std::memory_order_relaxed); }
};

// What one worker counts, for /metrics: each worker its own, summed when
// scraped, so the workers never write to a cache line another shares.
struct Counts {
  std::array<std::array<Counter, 600>, kRouteNames.size()> requests{};
  std::array<Counter, kBuckets.size() + 1> latency{};
  Counter latencyMicros;
  Counter inFlight;
  Counter connections;

  static std::size_t RouteIndex(const std::string& route) {
    for (std::size_t i = 0; i < kRouteNames.size(); ++i)
      if (route == kRouteNames[i]) return i;
    return kRouteNames.size() - 1;
  }

  void Count(const std::string& route, int status, double seconds) {
    if (status >= 100 && status < 600) requests[RouteIndex(route)][status].Add(1);
    std::size_t b = 0;
    while (b < kBuckets.size() && seconds > kBuckets[b]) ++b;
    latency[b].Add(1);
    latencyMicros.Add(static_cast<long>(seconds * 1e6));
  }
};

// Every worker's counts, summed.
struct Metrics {
  std::vector<std::unique_ptr<Counts>> workers;

  template <typename Of>
  long Sum(Of of) const {
    long total = 0;
    for (const auto& w : workers) total += of(*w).Get();
    return total;
  }

  long Connections() const {
    return Sum([](const Counts& c) -> const Counter& { return c.connections; });
  }

  std::string Text() const {
    std::string out =
        "# HELP mawqitar_http_requests_total Requests answered, by route and status.\n"
        "# TYPE mawqitar_http_requests_total counter\n";
    for (std::size_t r = 0; r < kRouteNames.size(); ++r)
      for (int s = 100; s < 600; ++s)
        if (const long n = Sum([&](const Counts& c) -> const Counter& { return c.requests[r][s]; }))
          out += "mawqitar_http_requests_total{route=\"" + std::string(kRouteNames[r]) + "\",status=\"" +
                 std::to_string(s) + "\"} " + std::to_string(n) + "\n";
    out +=
        "# HELP mawqitar_http_request_duration_seconds Time from a request's last byte to its answer.\n"
        "# TYPE mawqitar_http_request_duration_seconds histogram\n";
    long cumulative = 0;
    char line[160];
    for (std::size_t b = 0; b <= kBuckets.size(); ++b) {
      cumulative += Sum([&](const Counts& c) -> const Counter& { return c.latency[b]; });
      if (b < kBuckets.size())
        std::snprintf(line, sizeof line, "mawqitar_http_request_duration_seconds_bucket{le=\"%g\"} %ld\n",
                      kBuckets[b], cumulative);
      else
        std::snprintf(line, sizeof line, "mawqitar_http_request_duration_seconds_bucket{le=\"+Inf\"} %ld\n",
                      cumulative);
      out += line;
    }
    std::snprintf(
        line, sizeof line, "mawqitar_http_request_duration_seconds_sum %.6f\n",
        static_cast<double>(Sum([](const Counts& c) -> const Counter& { return c.latencyMicros; })) / 1e6);
    out += line;
    out += "mawqitar_http_request_duration_seconds_count " + std::to_string(cumulative) + "\n";
    out +=
        "# HELP mawqitar_http_requests_in_flight Requests being answered.\n"
        "# TYPE mawqitar_http_requests_in_flight gauge\n"
        "mawqitar_http_requests_in_flight " +
        std::to_string(Sum([](const Counts& c) -> const Counter& { return c.inFlight; })) + "\n";
    out +=
        "# HELP mawqitar_open_connections Connections open.\n"
        "# TYPE mawqitar_open_connections gauge\n"
        "mawqitar_open_connections " +
        std::to_string(Connections()) + "\n";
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

// The bytes of answers each worker keeps: eight workers keep at most 4 MiB,
// each answer at most half of its worker's (a day, a month, a year's CSV;
// not a year's JSON).
constexpr std::size_t kKeptBytes = 512 << 10;
// How soon a data file saved anew is seen by the kept answers.
constexpr std::chrono::milliseconds kRecheckFiles{100};

// One worker: its own event loop, listening socket, data files, kept
// answers and counts.
struct Worker {
  Worker(Shared& s, const ServerOptions& options)
      : shared(s),
        files(options.folder),
        acceptor(io),
        counts(*s.metrics.workers.emplace_back(std::make_unique<Counts>())) {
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
  Counts& counts;
  AnswerCache kept{files.folder, kKeptBytes, kRecheckFiles};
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
    worker_.counts.connections.Add(1);
  }
  ~Session() { worker_.counts.connections.Add(-1); }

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
    Counts& counts = worker_.counts;
    counts.inFlight.Add(1);
    std::shared_ptr<ReadyAnswer> ready;
    if (request.target() == "/metrics" || request.target().starts_with("/metrics?")) {
      Answer answer;
      answer.contentType = "text/plain; version=0.0.4; charset=utf-8";
      answer.body = worker_.shared.metrics.Text();
      answer.cacheControl = "no-store";
      if (request.method() != http::verb::get && request.method() != http::verb::head) {
        answer = Problem(405, "only GET and HEAD are answered");
        answer.headers.emplace_back("Allow", "GET, HEAD");
      }
      answer.route = "/metrics";
      ready = std::make_shared<ReadyAnswer>(std::move(answer));
    } else {
      const Ask ask{View(request.method_string()), View(request.target()), View(request[http::field::accept]),
                    std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()),
                    View(request[http::field::accept_language])};
      ready = Answered(ask);
    }
    counts.inFlight.Add(-1);
    head_ = request.method() == http::verb::head;
    Write(std::move(ready), keepAlive, "", start, request);
  }

  // The kept answer to a GET or HEAD where there is one, else the answer
  // made now (and kept when it never changes).
  std::shared_ptr<ReadyAnswer> Answered(const Ask& ask) {
    const bool keepable = ask.method == "GET" || ask.method == "HEAD";
    std::string key;
    if (keepable) {
      key = CacheKey(ask);
      if (auto kept = worker_.kept.Find(key)) return kept;
    }
    // The files' stamp before the answer reads them: one changed meanwhile
    // leaves the kept answer stale for the next request to find so. (The
    // zone is known only after: its file's stamp is taken then.)
    DataStamp stamp = keepable ? worker_.kept.Stamp({}) : DataStamp{};
    auto ready = std::make_shared<ReadyAnswer>(Respond(ask, worker_.files));
    if (keepable && ready->answer.keeps && ready->answer.status == 200) {
      std::string zoneFile = ZoneFileOf(ready->answer.zone);
      if (!zoneFile.empty()) Mark(stamp, zoneFile);
      worker_.kept.Keep(key, ready, std::move(stamp), std::move(zoneFile));
    }
    return ready;
  }

  void Write(Answer answer, bool keepAlive, const std::string& route, Clock::time_point start,
             const http::request<http::empty_body>& request) {
    Write(std::make_shared<ReadyAnswer>(std::move(answer)), keepAlive, route, start, request);
  }

  void Write(std::shared_ptr<ReadyAnswer> ready, bool keepAlive, const std::string& route,
             Clock::time_point start, const http::request<http::empty_body>& request) {
    busy_ = true;
    const Answer& answer = ready->answer;
    auto status = static_cast<http::status>(answer.status);
    std::string_view body = answer.body;
    const std::string* tag = nullptr;
    bool gzip = false;
    if (answer.status == 200) {
      gzip = TakesGzip(View(request[http::field::accept_encoding])) && !ready->Gzipped().empty();
      tag = gzip ? &ready->gzipTag : &ready->tag;
      if (NoneMatchHits(View(request[http::field::if_none_match]), *tag)) {
        status = http::status::not_modified;
        body = {};
        head_ = true;
      } else if (gzip) {
        body = ready->Gzipped();
      }
    }
    const bool notModified = status == http::status::not_modified;
    // The header as Beast's serializer lays it out, written here into the
    // session's own buffer: the fields in the order they are set.
    std::string& head = header_;
    head.clear();
    const auto field = [&head](std::string_view name, std::string_view value) {
      ((((head += name) += ": ") += value) += "\r\n");
    };
    head += "HTTP/1.1 ";
    head += std::to_string(static_cast<unsigned>(status));
    (head += ' ') += View(http::obsolete_reason(status));
    head += "\r\n";
    field("Access-Control-Allow-Origin", "*");
    if (!notModified) field("Content-Type", answer.contentType);
    if (!answer.cacheControl.empty()) field("Cache-Control", answer.cacheControl);
    for (const auto& [name, value] : answer.headers) field(name, value);
    if (answer.status == 200) {
      field("Vary", "Accept, Accept-Encoding, Accept-Language");
      field("ETag", *tag);
      if (gzip && !notModified) field("Content-Encoding", "gzip");
    }
    if (!keepAlive) field("Connection", "close");
    const std::size_t length = body.size();
    if (!notModified) field("Content-Length", std::to_string(length));
    head += "\r\n";
    const std::string& routeName = route.empty() ? answer.route : route;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    worker_.counts.Count(routeName, static_cast<int>(status), seconds);
    if (worker_.shared.accessLog) {
      char line[2400];
      std::snprintf(line, sizeof line,
                    "{\"method\":\"%s\",\"target\":\"%s\",\"route\":\"%s\",\"status\":%u,\"bytes\":%zu,"
                    "\"seconds\":%.6f}\n",
                    JsonEscaped(View(request.method_string())).c_str(),
                    JsonEscaped(View(request.target().substr(0, 2048))).c_str(), routeName.c_str(),
                    static_cast<unsigned>(status), length, seconds);
      std::fputs(line, stderr);
    }
    Arm(kRequestTime);
    auto self = shared_from_this();
    // The header and the body in one write; the body is the kept answer's
    // own bytes, so the answer lives until they are sent.
    const std::array<asio::const_buffer, 2> buffers = {asio::buffer(head),
                                                       asio::buffer(body.data(), head_ ? 0 : body.size())};
    asio::async_write(socket_, buffers, [self, ready, keepAlive](beast::error_code ec, std::size_t) {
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
  std::string header_;  // of the answer being sent
};

void Accept(Worker& worker) {
  worker.acceptor.async_accept([&worker](beast::error_code ec, tcp::socket socket) {
    if (ec == asio::error::operation_aborted || !worker.acceptor.is_open()) return;
    if (!ec) {
      socket.set_option(tcp::no_delay(true), ec);
      auto session = std::make_shared<Session>(std::move(socket), worker);
      worker.sessions.remove_if([](const std::weak_ptr<Session>& s) { return s.expired(); });
      worker.sessions.push_back(session);
      if (worker.shared.metrics.Connections() > kMaxConnections)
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
  for (const std::string& notice : notices) err << "mawqitar: " << notice << "\n";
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
