#include "platform/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <thread>

#include "platform/file_channel.h"
#include "platform/output_file.h"

namespace mwq {
namespace {

namespace fs = std::filesystem;

class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "mwq-fileio-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  fs::path operator/(const char* name) const { return path_ / name; }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

// Sets the umask for one test and puts the old one back.
class Umask {
 public:
  explicit Umask(mode_t mask) : old_(umask(mask)) {}
  ~Umask() { umask(old_); }

 private:
  mode_t old_;
};

TEST(FileModesTest, ANewFileTakesTheUmask) {
  Folder f;
  for (const auto& [mask, expected] : {std::pair<mode_t, mode_t>{077, 0600}, {022, 0644}, {002, 0664}}) {
    const Umask scoped(mask);
    const fs::path file = f / ("new" + std::to_string(mask)).c_str();
    ASSERT_TRUE(WriteFileAtomically(file, "x"));
    EXPECT_EQ(ModeOf(file), expected) << "umask " << std::oct << mask;
  }
}

TEST(FileModesTest, ARewrittenFileKeepsItsMode) {
  Folder f;
  const Umask scoped(022);
  for (mode_t mode : {0600, 0640, 0444}) {
    const fs::path file = f / "DATA.MWQ";
    fs::remove(file);
    Put(file, "old");
    ASSERT_EQ(chmod(file.c_str(), mode), 0);
    ASSERT_TRUE(WriteFileAtomically(file, "new"));
    EXPECT_EQ(Contents(file), "new");
    EXPECT_EQ(ModeOf(file), mode) << std::oct << mode;
  }
}

TEST(NoReplaceTest, AFileThatAppearedMeanwhileIsKept) {
  Folder f;
  const fs::path file = f / "GREENW.JAN";
  AtomicFileWriter writer(file);
  ASSERT_TRUE(writer.IsOpen());
  ASSERT_TRUE(writer.Write("mine"));
  Put(file, "the other program's");  // saved while ours was written
  EXPECT_FALSE(writer.CommitWithoutReplacing());
  EXPECT_TRUE(writer.TargetAppeared());
  EXPECT_EQ(Contents(file), "the other program's");
  // Nothing of ours is left behind in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(f.path()), fs::directory_iterator()), 1);
}

TEST(NoReplaceTest, ACopyNotAgreedToReplaceNeverDoes) {
  Folder f;
  const fs::path file = f / "GREENW.JAN";
  FileChannel first(file, false), second(file, false);
  first.Write("first");
  second.Write("second");
  EXPECT_TRUE(first.Close());
  EXPECT_FALSE(second.Close());
  EXPECT_TRUE(second.NameTaken());
  EXPECT_EQ(Contents(file), "first");
  FileChannel agreed(file, true);
  agreed.Write("agreed");
  EXPECT_TRUE(agreed.Close());
  EXPECT_EQ(Contents(file), "agreed");
}

// Runs the body in a child with an empty /proc of its own, where the test can
// make a mount namespace; the child's status tells.
TEST(WithoutProcTest, SavesStillWork) {
  Folder f;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const bool isolated = unshare(CLONE_NEWNS) == 0 || unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0;
    if (!isolated || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("none", "/proc", "tmpfs", 0, nullptr) != 0)
      _exit(77);
    if (access("/proc/self/fd", F_OK) == 0) _exit(78);
    const bool replaced =
        WriteFileAtomically(f / "DATA.MWQ", "one") && WriteFileAtomically(f / "DATA.MWQ", "two");
    AtomicFileWriter copy(f / "GREENW.JAN");
    const bool copied = copy.Write("copy") && copy.CommitWithoutReplacing();
    _exit(replaced && copied ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77)
    GTEST_SKIP() << "no mount namespace can be made here (needs root or user namespaces)";
  ASSERT_NE(WEXITSTATUS(status), 78) << "/proc was still there";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Contents(f / "DATA.MWQ"), "two");
  EXPECT_EQ(Contents(f / "GREENW.JAN"), "copy");
  for (const auto& entry : fs::directory_iterator(f.path()))
    EXPECT_EQ(entry.path().filename().string().find(".mwqtmp"), std::string::npos) << entry.path();
}

// Each read gets five seconds: a blocking open would never return.
std::optional<std::string> ReadWithin(const fs::path& path, std::size_t limit) {
  auto reading = std::async(std::launch::async, [&] { return ReadWholeFile(path, limit); });
  if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << path << " hung the read";
    std::_Exit(1);  // the reader cannot be cancelled
  }
  return reading.get();
}

TEST(ReadWholeFileTest, OnlyRegularFilesWithinTheLimitAreRead) {
  Folder f;
  ASSERT_EQ(mkfifo((f / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", f / "zero");
  Put(f / "model", "12345");
  EXPECT_FALSE(ReadWithin(f / "fifo", 1 << 20));
  EXPECT_FALSE(ReadWithin(f / "zero", 1 << 20));
  EXPECT_FALSE(ReadWithin(f.path(), 1 << 20));
  EXPECT_EQ(ReadWithin(f / "model", 5), "12345");
  EXPECT_FALSE(ReadWithin(f / "model", 4));
}

TEST(OutputFileTest, StreamsAreWrittenIntoAndNeverReplaced) {
  Folder f;
  const fs::path fifo = f / "picture.png";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::thread reader([&] { EXPECT_EQ(Contents(fifo), "PNG bytes"); });
  EXPECT_EQ(WriteOutputFile(fifo, "PNG bytes"), OutputWrite::kWritten);
  reader.join();
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(WriteOutputFile("/dev/null", "PNG bytes"), OutputWrite::kWritten);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(WriteOutputFile("/dev/full", "PNG bytes"), OutputWrite::kNotWritable);
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST(OutputFileTest, OtherKindsAreRefusedAndFilesReplaced) {
  Folder f;
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (f / "socket").string();
  socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(WriteOutputFile(socketPath, "x"), OutputWrite::kNotAFileKind);
  EXPECT_TRUE(fs::is_socket(socketPath));
  close(sock);
  EXPECT_EQ(WriteOutputFile(f.path(), "x"), OutputWrite::kNotAFileKind);
  Put(f / "old.png", "old");
  EXPECT_EQ(WriteOutputFile(f / "old.png", "new"), OutputWrite::kWritten);
  EXPECT_EQ(Contents(f / "old.png"), "new");
}

// A link is written through, as the shell's > writes it: the file it leads
// to is replaced (made when the link dangles), in that file's own folder,
// and the link stays a link.
TEST(OutputFileTest, LinksAreWrittenThrough) {
  Folder f;
  fs::create_directory(f / "elsewhere");
  Put(f / "elsewhere/target.ics", "old");
  fs::create_symlink("elsewhere/target.ics", f / "link.ics");
  fs::create_symlink("link.ics", f / "link_to_link.ics");
  fs::create_symlink(f / "elsewhere/new.ics", f / "dangling.ics");
  const struct {
    const char* name;
    const char* target;
  } kCases[] = {
      {"link.ics", "elsewhere/target.ics"},
      {"link_to_link.ics", "elsewhere/target.ics"},
      {"dangling.ics", "elsewhere/new.ics"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = std::string("through ") + c.name;
    int error = -1;
    EXPECT_EQ(WriteOutputFile(f / c.name, bytes, &error), OutputWrite::kWritten);
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(fs::is_symlink(f / c.name));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f / c.target)));
    EXPECT_EQ(Contents(f / c.target), bytes);
  }
  // The temporary file was made beside the target: nothing is left anywhere.
  EXPECT_EQ(std::distance(fs::directory_iterator(f / "elsewhere"), fs::directory_iterator()), 2);
  // The atlas and the settings are written through the same way.
  Put(f / "elsewhere/DATA.MWQ", "old atlas");
  fs::create_symlink("elsewhere/DATA.MWQ", f / "DATA.MWQ");
  EXPECT_TRUE(WriteFileAtomically(f / "DATA.MWQ", "new atlas"));
  EXPECT_TRUE(fs::is_symlink(f / "DATA.MWQ"));
  EXPECT_EQ(Contents(f / "elsewhere/DATA.MWQ"), "new atlas");
}

TEST(OutputFileTest, AFailedWriteSaysWhy) {
  Folder f;
  fs::create_symlink("loop.ics", f / "loop.ics");
  const struct {
    fs::path path;
    OutputWrite result;
    const char* text;
  } kCases[] = {
      {"/dev/full", OutputWrite::kNotWritable, "could not be written: No space left on device"},
      {f / "no folder/x.ics", OutputWrite::kNotWritable, "could not be written: No such file or directory"},
      {f / "loop.ics", OutputWrite::kNotWritable, "could not be written: Too many levels of symbolic links"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    int error = 0;
    EXPECT_EQ(WriteOutputFile(c.path, "bytes", &error), c.result);
    EXPECT_EQ(NotWrittenText(error), c.text);
  }
  EXPECT_TRUE(fs::is_symlink(f / "loop.ics"));
  EXPECT_EQ(NotWrittenText(0), "could not be written");
}

}  // namespace
}  // namespace mwq
