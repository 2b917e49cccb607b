#pragma once

#include <cups/cups.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace mwq::test {

namespace fs = std::filesystem;

// A program on PATH or in the sbin folders; empty when there is none.
inline std::string FindProgram(const std::string& name) {
  std::string folders = "/usr/sbin:/usr/bin:/sbin:/bin";
  if (const char* path = std::getenv("PATH")) folders = std::string(path) + ":" + folders;
  std::istringstream list(folders);
  for (std::string folder; std::getline(list, folder, ':');)
    if (!folder.empty() && access((fs::path(folder) / name).c_str(), X_OK) == 0)
      return (fs::path(folder) / name).string();
  return "";
}

// A print spooler of the test's own: cupsd on a private socket with its
// configuration, spool, logs and state in a temporary folder, one raw queue
// whose backend (tests/cups/capture_backend.sh) keeps each job's bytes. The
// machine's own CUPS (/etc/cups, a running cupsd, its port) is never touched;
// the client side of this process is pointed at the private server through
// the environment.
class PrivateCupsd {
 public:
  static constexpr const char* kQueue = "mwqtest";

  ~PrivateCupsd() { Stop(); }

  // Empty when it runs; otherwise why not.
  std::string Start() {
    char pattern[] = "/tmp/mawqitar-cups-XXXXXX";  // short: a socket path is at most 107 bytes
    if (mkdtemp(pattern) == nullptr) return "cannot create a temporary folder";
    root_ = pattern;
    chmod(root_.c_str(), 0755);  // the spooler's own user must reach the spool inside
    for (const char* d :
         {"conf", "spool", "spool/tmp", "cache", "state", "log", "home", "jobs", "bin/backend"})
      fs::create_directories(root_ / d);
    chmod((root_ / "jobs").c_str(), 0777);
    if (std::string why = InstallServerBin(); !why.empty()) return why;
    WriteConfiguration();
    PointClientHere();
    if (std::string why = Launch(); !why.empty()) return why;
    if (Run({"lpadmin", "-p", kQueue, "-E", "-v", "mwqcapture:" + (root_ / "jobs").string()}) != 0)
      return "lpadmin could not add the test queue:\n" + Log();
    return "";
  }

  // A second queue with a driver (tests/cups/picture_queue.ppd), as a
  // driverless printer has one: the backend gets PNG pictures as they are.
  static constexpr const char* kPictureQueue = "mwqpicture";
  std::string AddPictureQueue() {
    const std::string ppd = (fs::path(MAWQITAR_SOURCE_DIR) / "tests" / "cups" / "picture_queue.ppd").string();
    if (Run({"lpadmin", "-p", kPictureQueue, "-E", "-v", "mwqcapture:" + (root_ / "jobs").string(), "-P",
             ppd}) != 0)
      return "lpadmin could not add the picture queue:\n" + Log();
    return "";
  }

  // Each job's queue and document format as the server recorded them, in
  // job order.
  struct JobRecord {
    std::string queue, format;
  };
  std::vector<JobRecord> JobRecords() const {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    std::vector<std::pair<int, JobRecord>> byId;
    for (int i = 0; i < count; ++i)
      byId.push_back({jobs[i].id, {jobs[i].dest ? jobs[i].dest : "", jobs[i].format ? jobs[i].format : ""}});
    cupsFreeJobs(count, jobs);
    std::sort(byId.begin(), byId.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<JobRecord> records;
    for (auto& [id, record] : byId) records.push_back(record);
    return records;
  }

  // Runs a CUPS command-line tool against this server; its exit status.
  int Run(const std::vector<std::string>& args) {
    const fs::path out = root_ / "log" / "tools.out";
    pid_t pid = Spawn(args, out, true);
    if (pid <= 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The bytes of the jobs the backend received so far, in job order.
  std::vector<std::string> Jobs() const {
    std::vector<std::string> jobs;
    for (int id = 1; id < 100; ++id) {
      std::ifstream in(root_ / "jobs" / ("job" + std::to_string(id) + ".bin"), std::ios::binary);
      if (!in) continue;
      std::ostringstream bytes;
      bytes << in.rdbuf();
      jobs.push_back(bytes.str());
    }
    return jobs;
  }

  // Waits (a bounded time) until the backend has received `count` jobs.
  std::vector<std::string> WaitForJobs(std::size_t count) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::vector<std::string> jobs = Jobs();
    while (jobs.size() < count && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      jobs = Jobs();
    }
    return jobs;
  }

  std::string Log() const {
    std::ifstream in(root_ / "log" / "error_log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Stops the server this object started, by its process id.
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      if (!Reap(std::chrono::seconds(10))) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
      }
      pid_ = -1;
    }
    if (!root_.empty()) {
      std::error_code ec;
      fs::remove_all(root_, ec);
      root_.clear();
    }
  }

 private:
  // The installed helpers (cups-exec and the rest) beside our own backend.
  std::string InstallServerBin() {
    fs::path system;
    for (const char* candidate : {"/usr/lib/cups", "/usr/libexec/cups", "/usr/local/lib/cups"})
      if (fs::exists(fs::path(candidate) / "daemon" / "cups-exec")) system = candidate;
    if (system.empty()) return "no CUPS server programs (daemon/cups-exec) found";
    for (const char* d : {"daemon", "filter", "cgi-bin", "monitor", "notifier", "driver"})
      if (fs::exists(system / d)) fs::create_directory_symlink(system / d, root_ / "bin" / d);
    const fs::path backend = root_ / "bin" / "backend" / "mwqcapture";
    fs::copy_file(fs::path(MAWQITAR_SOURCE_DIR) / "tests" / "cups" / "capture_backend.sh", backend);
    chmod(backend.c_str(), 0700);  // mode 0700: run as root, which can write the jobs folder
    return "";
  }

  void WriteConfiguration() const {
    const std::string r = root_.string();
    std::ofstream(root_ / "conf" / "cupsd.conf")
        << "Listen " << Socket() << "\n"
        << "LogLevel debug\nWebInterface No\nBrowsing No\n"
        << "DefaultAuthType None\n"
        << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        << "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
        << "    Allow all\n  </Limit>\n</Policy>\n";
    std::ofstream(root_ / "conf" / "cups-files.conf")
        << "ServerRoot " << r << "/conf\nServerBin " << r << "/bin\nRequestRoot " << r << "/spool\n"
        << "TempDir " << r << "/spool/tmp\nCacheDir " << r << "/cache\nStateDir " << r << "/state\n"
        << "AccessLog " << r << "/log/access_log\nErrorLog " << r << "/log/error_log\n"
        << "PageLog " << r << "/log/page_log\nPrintcap " << r << "/state/printcap\nSystemGroup root\n";
  }

  void PointClientHere() const {
    setenv("CUPS_SERVER", Socket().c_str(), 1);
    setenv("CUPS_SERVERROOT", (root_ / "conf").c_str(), 1);  // client.conf and lpoptions: none
    setenv("HOME", (root_ / "home").c_str(), 1);             // no ~/.cups/lpoptions
    unsetenv("LPDEST");
    unsetenv("PRINTER");
    cupsSetServer(Socket().c_str());  // also drops a connection to an earlier test's server
  }

  std::string Socket() const { return (root_ / "cups.sock").string(); }

  std::string Launch() {
    const std::string conf = (root_ / "conf").string();
    pid_ = Spawn({"cupsd", "-f", "-c", conf + "/cupsd.conf", "-s", conf + "/cups-files.conf"},
                 root_ / "log" / "cupsd.out", true);
    if (pid_ <= 0) return "cannot start cupsd";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      if (Reap(std::chrono::seconds(0))) {
        pid_ = -1;
        return "cupsd ended at start:\n" + Log();
      }
      if (Answers()) return "";
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "cupsd did not answer on its socket:\n" + Log();
  }

  bool Answers() const {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    Socket().copy(address.sun_path, sizeof address.sun_path - 1);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
  }

  // True once the server has ended (reaped); waits up to `patience`.
  bool Reap(std::chrono::seconds patience) const {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    do {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
  }

  // Starts a program found by FindProgram, stdin from /dev/null, output to `log`.
  static pid_t Spawn(const std::vector<std::string>& args, const fs::path& log, bool append) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(),
                                     O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC), 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const std::string path = FindProgram(args[0]);
    if (path.empty() || posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ) != 0)
      pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }

  fs::path root_;
  pid_t pid_ = -1;
};

// Empty when a private spooler can run here; otherwise why not.
inline std::string WhyNoPrivateCupsd() {
  if (geteuid() != 0) return "the CUPS integration test needs root (it starts its own cupsd)";
  for (const char* tool : {"cupsd", "lpadmin", "cupsdisable", "cupsreject"})
    if (FindProgram(tool).empty())
      return std::string(tool) + " is not installed (packages cups, cups-client)";
  return "";
}

}  // namespace mwq::test
