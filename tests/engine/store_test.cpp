#include "engine/store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/log.h"
#include "engine/store_writer.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using engine::Store;

using Entries = std::vector<std::pair<std::string, std::string>>;

// A fresh directory per test, removed afterwards.
class StoreTest : public ::testing::Test {
  protected:
    std::string file() const { return (fs::path(dir_) / "settings.txt").string(); }
    std::string corrupt() const { return file() + ".corrupt"; }
    std::string temporary() const { return engine::StoreWriter::temporaryPath(file()); }

    // The names in dir, sorted.
    static std::vector<std::string> names(const std::string& dir) {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    void writeFile(const std::string& text) const {
        // Binary mode keeps the bytes exactly as given, which the tests on damaged content and
        // line ends rely on.
        std::ofstream out(file(), std::ios::binary);
        out << text;
    }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    const klondike::testing::TempDir temp_{"store-test"};
    const std::string dir_ = temp_.str();
};

TEST_F(StoreTest, FlushedValuesAreReadBackByAFreshStore) {
    // These keys hold characters with a meaning in the file: the space between fields, the line
    // break between records, the percent sign of escapes. The last one equals the word of the
    // closing line.
    const std::vector<std::string> oddKeys = {
        "with space", "a=b", "line\nbreak", "100%", "tab\there", "\xe6\x97\xa5\xe6\x9c\xac", "end"};
    {
        Store store(dir_);
        store.setInteger("settingFlag", 92);
        store.setInteger("Negative", -7);
        store.setInteger("Max", INT_MAX);
        store.setInteger("Min", INT_MIN);
        store.setBool("reviewDone", true);
        store.setBool("Off", false);
        for (size_t i = 0; i < oddKeys.size(); ++i) {
            // The index serves as the value, so two keys mixed up by the escaping would show.
            store.setInteger(oddKeys[i], static_cast<int>(i));
        }
        ASSERT_TRUE(store.flush());
    }
    engine::Log log;
    Store fresh(dir_, &log);
    EXPECT_EQ(fresh.getInteger("settingFlag", 76), 92);
    EXPECT_EQ(fresh.getInteger("Negative", 0), -7);
    EXPECT_EQ(fresh.getInteger("Max", 0), INT_MAX);
    EXPECT_EQ(fresh.getInteger("Min", 0), INT_MIN);
    EXPECT_TRUE(fresh.getBool("reviewDone", false));
    EXPECT_FALSE(fresh.getBool("Off", true));
    for (size_t i = 0; i < oddKeys.size(); ++i) {
        EXPECT_EQ(fresh.getInteger(oddKeys[i], -1), static_cast<int>(i)) << oddKeys[i];
    }
    // Six plain keys plus the odd ones; a key split in two or merged with another would change the
    // count.
    EXPECT_EQ(fresh.entries().size(), 6 + oddKeys.size());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(fs::exists(corrupt()));
}

TEST_F(StoreTest, TheFileHasTheDocumentedFormat) {
    Store store(dir_);
    store.setInteger("settingFlag", 92);
    store.setBool("reviewDone", true);
    store.setInteger("odd key=1", -3);
    ASSERT_TRUE(store.flush());
    // Without this wait the file might not be there yet when it is read directly.
    ASSERT_TRUE(store.finishWrites());
    // Records come out sorted by key and not in the order they were set. In "odd key=1" the space
    // becomes %20 and the equals sign %3D, and the last line counts the three records.
    EXPECT_EQ(readFile(file()),
              "klondike-settings 1\n"
              "i odd%20key%3D1 -3\n"
              "b reviewDone true\n"
              "i settingFlag 92\n"
              "end 3\n");
}

TEST_F(StoreTest, AHandWrittenFileIsRead) {
    writeFile("klondike-settings 1\ni StartUpCount 25\nb reviewDone false\nend 2\n");
    Store store(dir_);
    EXPECT_EQ(store.getInteger("StartUpCount", 0), 25);
    EXPECT_FALSE(store.getBool("reviewDone", true));
    // Sorting goes by character code, so the capital S comes before the small r.
    EXPECT_EQ(store.entries(), (Entries{{"StartUpCount", "25"}, {"reviewDone", "false"}}));
}

TEST_F(StoreTest, AMissingFileReadsAsDefaultsAndIsNotCreatedByReading) {
    engine::Log log;
    Store store(dir_, &log);
    EXPECT_EQ(store.getInteger("settingFlag", 76), 76);
    EXPECT_EQ(store.getInteger("SoundSetting", 0), 0);
    EXPECT_TRUE(store.getBool("reviewDone", true));
    EXPECT_TRUE(store.entries().empty());
    EXPECT_FALSE(fs::exists(file()));
    // A missing file is a normal first start and not worth a log line, unlike a damaged one.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(StoreTest, AWriteWithoutFlushIsNotOnDisk) {
    Store writer(dir_);
    writer.setInteger("GameCount", 3);
    EXPECT_EQ(writer.getInteger("GameCount", 0), 3);
    EXPECT_FALSE(fs::exists(file()));
    // A second store on the directory sees flushed values alone, not what the writer holds in
    // memory.
    EXPECT_EQ(Store(dir_).getInteger("GameCount", 0), 0);

    ASSERT_TRUE(writer.flush());
    writer.setInteger("GameCount", 4);
    // The 4 was set after the flush, so the last flushed value is still 3.
    EXPECT_EQ(Store(dir_).getInteger("GameCount", 0), 3);
}

TEST_F(StoreTest, StoresInDifferentDirectoriesAreIndependent) {
    const std::string other = dir_ + "/other";
    Store first(dir_);
    Store second(other);
    first.setInteger("ClearCount", 1);
    second.setInteger("ClearCount", 2);
    ASSERT_TRUE(first.flush());
    ASSERT_TRUE(second.flush());
    EXPECT_EQ(Store(dir_).getInteger("ClearCount", 0), 1);
    EXPECT_EQ(Store(other).getInteger("ClearCount", 0), 2);
}

TEST_F(StoreTest, BooleansAndIntegersKeepTheirType) {
    Store store(dir_);
    store.setBool("flag", true);
    store.setInteger("number", 2);
    store.setInteger("zero", 0);
    // A stored true reads as 1 and does not fall back to the default 7. In the other direction any
    // number but zero, such as 2, reads as true.
    EXPECT_EQ(store.getInteger("flag", 7), 1);
    EXPECT_TRUE(store.getBool("number", false));
    EXPECT_FALSE(store.getBool("zero", true));
    ASSERT_TRUE(store.flush());

    Store fresh(dir_);
    EXPECT_EQ(fresh.entries(), (Entries{{"flag", "true"}, {"number", "2"}, {"zero", "0"}}));
    // Setting a key again replaces its type along with its value.
    fresh.setInteger("flag", 5);
    fresh.setBool("number", false);
    EXPECT_EQ(fresh.entries(), (Entries{{"flag", "5"}, {"number", "false"}, {"zero", "0"}}));
}

TEST_F(StoreTest, AWriteBeforeAnyReadKeepsTheOtherStoredKeys) {
    {
        Store store(dir_);
        store.setInteger("BestTime", 100);
        ASSERT_TRUE(store.flush());
    }
    Store store(dir_);
    // The store has read nothing yet, so it must load the file before it writes. Otherwise the
    // flush would replace the file with BestScore alone.
    store.setInteger("BestScore", 500);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(Store(dir_).getInteger("BestTime", 1800), 100);
}

TEST_F(StoreTest, AnEmptyKeyIsRefused) {
    engine::Log log;
    Store store(dir_, &log);
    store.setInteger("", 3);
    store.setBool("", true);
    EXPECT_EQ(store.getInteger("", 9), 9);
    EXPECT_TRUE(store.entries().empty());
    // One line for each refused write; the read returns its default without a line.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(StoreTest, FlushCreatesTheDirectoryAndLeavesNoTemporaryFile) {
    const std::string nested = dir_ + "/a/b";
    Store store(nested);
    store.setInteger("x", 1);
    ASSERT_TRUE(store.flush());
    ASSERT_TRUE(store.finishWrites());
    EXPECT_EQ(names(nested), std::vector<std::string>{"settings.txt"});
}

// Two processes writing one file each go through a temporary file of their own, so that neither
// renames the other's half-written text into place.
TEST_F(StoreTest, TheTemporaryFileBelongsToTheProcess) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string name = engine::StoreWriter::temporaryPath(file());
        const bool written =
            write(pipeEnds[1], name.data(), name.size()) == static_cast<ssize_t>(name.size());
        _exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string childName;
    char buffer[256];
    for (ssize_t n = 0; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        childName.append(buffer, static_cast<size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(childName, temporary());
    EXPECT_EQ(fs::path(childName).parent_path(), fs::path(dir_)) << "beside the file";
    EXPECT_EQ(fs::path(temporary()).parent_path(), fs::path(dir_));

    // A live process's temporary file is neither used nor removed.
    const std::string live = file() + "." + std::to_string(getppid()) + ".tmp";
    std::ofstream(live) << "half";
    Store store(dir_);
    store.setInteger("x", 1);
    ASSERT_TRUE(store.flush());
    ASSERT_TRUE(store.finishWrites());
    EXPECT_EQ(readFile(live), "half");
    EXPECT_EQ(Store(dir_).getInteger("x", 0), 1);
}

// What a store's first read does with the files beside it that look like temporary files: those
// of ended processes (killed while writing) and this process's own are removed, everything else
// stays.
TEST_F(StoreTest, TemporaryFilesOfNoLiveWriterAreRemovedAtTheFirstRead) {
    const std::string ended = std::to_string(INT_MAX);  // above any system's largest process id
    struct Leftover {
        std::string name;
        bool removed;
    };
    const Leftover leftovers[] = {
        {"settings.txt." + ended + ".tmp", true},
        {"settings.txt." + std::to_string(getpid()) + ".tmp", true},    // no write under way
        {"settings.txt." + std::to_string(getppid()) + ".tmp", false},  // a live process's
        {"settings.txt.tmp", false},
        {"settings.txt.12a.tmp", false},
        {"settings.txt.-5.tmp", false},
        {"settings.txt.+5.tmp", false},
        {"settings.txt.0.tmp", false},
        {"settings.txt.0123.tmp", false},
        {"settings.txt.99999999999.tmp", false},  // no process id is that large
        {"settings.txt." + ended + ".tmp.old", false},
        {"settings.txt." + ended + ".TMP", false},
        {"settings.txt.bak." + ended + ".tmp", false},
        {"xsettings.txt." + ended + ".tmp", false},
        {"game.txt." + ended + ".tmp", false},  // another file's: its reader removes it
        {"settings.txt.corrupt", false},
    };
    for (const Leftover& leftover : leftovers) {
        std::ofstream(fs::path(dir_) / leftover.name) << "half";
    }
    // Not regular files: a directory, and a link to a file elsewhere.
    const std::string endedTwo = std::to_string(INT_MAX - 1);
    fs::create_directory(fs::path(dir_) / ("settings.txt." + endedTwo + ".tmp"));
    const klondike::testing::TempDir elsewhere("store-test-elsewhere");
    std::ofstream(elsewhere.path() / "target") << "kept";
    fs::create_symlink(elsewhere.path() / "target",
                       fs::path(dir_) / ("settings.txt." + std::to_string(INT_MAX - 2) + ".tmp"));
    writeFile("klondike-settings 1\ni x 5\nend 1\n");

    EXPECT_EQ(Store(dir_).getInteger("x", 0), 5);
    for (const Leftover& leftover : leftovers) {
        EXPECT_EQ(fs::exists(fs::path(dir_) / leftover.name), !leftover.removed) << leftover.name;
    }
    EXPECT_TRUE(fs::is_directory(fs::path(dir_) / ("settings.txt." + endedTwo + ".tmp")));
    EXPECT_TRUE(
        fs::is_symlink(fs::path(dir_) / ("settings.txt." + std::to_string(INT_MAX - 2) + ".tmp")));
    EXPECT_EQ(readFile((elsewhere.path() / "target").string()), "kept");
}

// Reads a pipe to its end when asked, or at the latest when it goes, so that a writer held in its
// open goes on.
class PipeDrain {
  public:
    explicit PipeDrain(std::string path) : path_(std::move(path)) {}
    ~PipeDrain() { drain(); }
    PipeDrain(const PipeDrain&) = delete;
    PipeDrain& operator=(const PipeDrain&) = delete;

    void drain() {
        if (path_.empty()) {
            return;
        }
        const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        path_.clear();
        if (fd < 0) {
            return;
        }
        char buffer[64];
        while (read(fd, buffer, sizeof buffer) > 0) {
        }
        close(fd);
    }

  private:
    std::string path_;
};

// While a write of the file waits for the writer's thread, this process's temporary file is
// left alone: it is the one the write goes through.
TEST_F(StoreTest, ThisProcessTemporaryFileStaysWhileAWriteOfTheFileWaits) {
    // The thread is held in the open of a pipe that stands where another file's temporary file
    // goes, until the pipe is read.
    const std::string blocked = (fs::path(dir_) / "held" / "other.txt").string();
    fs::create_directory(fs::path(dir_) / "held");
    ASSERT_EQ(mkfifo(engine::StoreWriter::temporaryPath(blocked).c_str(), 0600), 0);
    engine::StoreWriter& writer = engine::StoreWriter::shared();
    const int owner = 0;
    writer.write(&owner, (fs::path(dir_) / "held").string(), blocked, "held");
    PipeDrain release(engine::StoreWriter::temporaryPath(blocked));

    Store store(dir_);
    store.setInteger("x", 1);
    store.flush();  // waits behind the held write
    std::ofstream(temporary()) << "pending";
    writer.removeStaleTemporaries(file());
    EXPECT_TRUE(fs::exists(temporary()));

    release.drain();
    ASSERT_TRUE(store.finishWrites());
    EXPECT_EQ(readFile(file()), "klondike-settings 1\ni x 1\nend 1\n");
    EXPECT_EQ(writer.takeErrors(&owner).size(), 1u) << "a pipe cannot be synced";
    EXPECT_EQ(names(dir_), (std::vector<std::string>{"held", "settings.txt"}));
}

// A flush never reports the write it hands over, however quick the writer's thread: its outcome
// shows at finishWrites or at the next flush, once.
TEST_F(StoreTest, AFailedWriteKeepsTheOldFileAndIsReportedOnce) {
    Store store(dir_);
    store.setInteger("x", 1);
    ASSERT_TRUE(store.flush());
    ASSERT_TRUE(store.finishWrites());
    const std::string before = readFile(file());

    fs::create_directory(temporary());  // the temporary file cannot be created, even by root
    engine::Log log;
    Store failing(dir_, &log);
    failing.setInteger("x", 2);
    EXPECT_TRUE(failing.flush());
    EXPECT_FALSE(failing.finishWrites());
    EXPECT_EQ(readFile(file()), before);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("cannot write " + file()), std::string::npos) << log.lines()[0];
    EXPECT_TRUE(failing.finishWrites());  // already reported

    // The failure of a write that ended unnoticed shows at the next flush, and only that one.
    EXPECT_TRUE(failing.flush());
    Store(dir_).getInteger("x", 0);  // waits for the write
    EXPECT_FALSE(failing.flush());
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_FALSE(failing.finishWrites()) << "the third write failed as well";
    EXPECT_EQ(log.lines().size(), 3u);

    fs::remove(temporary());
    ASSERT_TRUE(failing.flush());
    ASSERT_TRUE(failing.finishWrites());
    EXPECT_EQ(Store(dir_).getInteger("x", 0), 2);
    EXPECT_EQ(log.lines().size(), 3u);
}

// Flushes return before the disk is written; a store opened afterwards still reads the newest
// values, and a burst of flushes leaves the last one's file.
TEST_F(StoreTest, AFreshStoreReadsWhatTheLastFlushHandedOver) {
    Store store(dir_);
    for (int i = 0; i < 50; ++i) {
        store.setInteger("n", i);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(Store(dir_).getInteger("n", -1), i);
    }
    for (int i = 0; i < 200; ++i) {
        store.setInteger("burst", i);
        store.flush();
    }
    ASSERT_TRUE(store.finishWrites());
    EXPECT_EQ(readFile(file()), "klondike-settings 1\ni burst 199\ni n 49\nend 2\n");
    EXPECT_EQ(names(dir_), std::vector<std::string>{"settings.txt"});
}

TEST_F(StoreTest, AStoreGoneOutOfScopeHasWrittenItsFile) {
    {
        Store store(dir_);
        store.setInteger("GameCount", 7);
        store.flush();
    }
    // There is no finishWrites() here: the destructor has to wait for the write before the file is
    // read.
    EXPECT_EQ(readFile(file()), "klondike-settings 1\ni GameCount 7\nend 1\n");
}

// A host without threads has each flush written before it returns; failures are reported the
// same way as from the writer's thread.
TEST_F(StoreTest, WritesAtOnceAreOnDiskWhenTheFlushReturns) {
    engine::StoreWriter& writer = engine::StoreWriter::shared();
    writer.waitAll();
    writer.setWritesAtOnce(true);
    struct Restore {
        ~Restore() { engine::StoreWriter::shared().setWritesAtOnce(false); }
    } restore;

    Store store(dir_);
    store.setInteger("GameCount", 3);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(file()), "klondike-settings 1\ni GameCount 3\nend 1\n");
    EXPECT_FALSE(fs::exists(temporary()));

    fs::create_directory(temporary());
    engine::Log log;
    Store failing(dir_, &log);
    failing.setInteger("GameCount", 4);
    failing.flush();
    EXPECT_FALSE(failing.finishWrites());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(failing.finishWrites()) << "reported once";
    EXPECT_EQ(readFile(file()), "klondike-settings 1\ni GameCount 3\nend 1\n");
}

TEST_F(StoreTest, AMemoryOnlyStoreKeepsValuesAndWritesNothing) {
    Store store("");
    store.setInteger("x", 4);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.getInteger("x", 0), 4);
    EXPECT_EQ(store.path(), "");
    EXPECT_FALSE(fs::exists(engine::StoreWriter::temporaryPath("settings.txt")));
}

struct BadFile {
    const char* name;
    std::string content;
    Entries kept;                       // the records that still read
    std::vector<std::string> problems;  // what each log line before the summary says, in order
};

// GoogleTest finds this function by argument type and prints the name instead of the raw content.
void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.name;
}

class DamagedStoreTest : public StoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(DamagedStoreTest, KeepsEveryLineThatReadsReportsTheOthersAndSetsTheFileAside) {
    const BadFile& bad = GetParam();
    writeFile(bad.content);
    engine::Log log;
    Store store(dir_, &log);
    EXPECT_EQ(store.entries(), bad.kept);

    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), bad.problems.size() + 1) << ::testing::PrintToString(lines);
    for (size_t i = 0; i < bad.problems.size(); ++i) {
        EXPECT_NE(lines[i].find(file() + " " + bad.problems[i]), std::string::npos)
            << "expected '" << bad.problems[i] << "' in: " << lines[i];
    }
    EXPECT_NE(lines.back().find(std::to_string(bad.kept.size()) + " readable records kept"),
              std::string::npos)
        << lines.back();
    EXPECT_NE(lines.back().find("settings.txt.corrupt"), std::string::npos) << lines.back();
    EXPECT_EQ(readFile(corrupt()), bad.content);

    // What was kept is in a sound file at once, so a game that ends without flushing loses
    // nothing more; a next start reads it without a word.
    ASSERT_TRUE(store.finishWrites());
    EXPECT_EQ(fs::exists(file()), !bad.kept.empty());
    engine::Log again;
    EXPECT_EQ(Store(dir_, &again).entries(), bad.kept);
    EXPECT_TRUE(again.lines().empty()) << ::testing::PrintToString(again.lines());

    store.setInteger("settingFlag", 92);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(Store(dir_).getInteger("settingFlag", 76), 92);
}

const std::string kHeader = "klondike-settings 1\n";
const std::string kGood = kHeader + "i settingFlag 92\nb reviewDone true\nend 2\n";

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStoreTest,
    ::testing::Values(
        BadFile{"Empty", "", {}, {"is empty"}},
        BadFile{"HeaderOnly", kHeader, {}, {"has no end marker"}},
        BadFile{"NoEndMarker",
                kHeader + "i settingFlag 92\n",
                {{"settingFlag", "92"}},
                {"has no end marker"}},
        BadFile{"CutInARecord",
                kHeader + "i settingFlag 9",
                {},
                {"line 2: cut off", "has no end marker"}},
        BadFile{"NoFinalNewline",
                kHeader + "i a 1\nend 1",
                {{"a", "1"}},
                {"line 3: cut off", "has no end marker"}},
        BadFile{
            "WrongHeader", "settings 2\ni a 1\nend 1\n", {{"a", "1"}}, {"line 1: not the header"}},
        BadFile{"WrongCount",
                kHeader + "i a 1\nend 2\n",
                {{"a", "1"}},
                {"line 3: the end marker counts 2 records, 1 found"}},
        BadFile{"BadEndMarker",
                kHeader + "i a 1\nend one\n",
                {{"a", "1"}},
                {"line 3: a bad end marker"}},
        BadFile{"AfterTheEnd",
                kGood + "i b 2\n",
                {{"reviewDone", "true"}, {"settingFlag", "92"}},
                {"line 5: after the end marker"}},
        BadFile{"UnknownType",
                kHeader + "x a 1\ni b 2\nend 2\n",
                {{"b", "2"}},
                {"line 2: an unknown record type 'x'"}},
        BadFile{"NotANumber",
                kHeader + "i a one\ni b 2\nend 2\n",
                {{"b", "2"}},
                {"line 2: 'one' is not an integer"}},
        BadFile{"OutOfRange",
                kHeader + "i GameCount 4294967296\ni ClearCount 3\nend 2\n",
                {{"ClearCount", "3"}},
                {"line 2: '4294967296' is not an integer in range"}},
        BadFile{"BadBoolean", kHeader + "b a yes\nend 1\n", {}, {"line 2: 'yes' is not true"}},
        BadFile{"BadEscape", kHeader + "i a%G1 1\nend 1\n", {}, {"line 2: a badly escaped key"}},
        BadFile{"CutEscape", kHeader + "i a%4 1\nend 1\n", {}, {"line 2: a badly escaped key"}},
        BadFile{"ExtraField", kHeader + "i a 1 2\nend 1\n", {}, {"line 2: not three fields"}},
        BadFile{"DoubleSpace", kHeader + "i  a 1\nend 1\n", {}, {"line 2: not three fields"}},
        BadFile{"DuplicateKey",
                kHeader + "i a 1\ni a 2\nend 2\n",
                {{"a", "1"}},
                {"line 3: the key a again, the first value kept"}},
        BadFile{"SeveralBadLines",
                kHeader + "i BestTime 95\ni GameCount 99999999999\nb reviewDone maybe\n" +
                    "i ClearCount 4\n\nend 5\n",
                {{"BestTime", "95"}, {"ClearCount", "4"}},
                {"line 3: '99999999999'", "line 4: 'maybe'", "line 6: an unknown record type"}},
        BadFile{"Binary",
                std::string("\x00\xff\x13garbage\n", 11),
                {},
                {"line 1: not the header", "has no end marker"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every proper prefix of a good file, as a crash mid-write would leave it, is reported and set
// aside; what is kept are whole records only (never "9" from a cut "92").
TEST_F(StoreTest, EveryTruncationOfAGoodFileIsDetected) {
    const Entries whole = {{"reviewDone", "true"}, {"settingFlag", "92"}};
    for (size_t length = 0; length < kGood.size(); ++length) {
        fs::remove(file());
        writeFile(kGood.substr(0, length));
        engine::Log log;
        Store store(dir_, &log);
        for (const auto& entry : store.entries()) {
            EXPECT_NE(std::find(whole.begin(), whole.end(), entry), whole.end())
                << "length " << length << ": " << entry.first << " " << entry.second;
        }
        EXPECT_GE(log.lines().size(), 2u) << "length " << length;
        EXPECT_TRUE(fs::exists(corrupt())) << "length " << length;
        store.finishWrites();
    }
    fs::remove(file());
    writeFile(kGood);
    EXPECT_EQ(Store(dir_).getInteger("settingFlag", 76), 92);
}

// Something else in the file's place (a pipe would block the read for good) is not opened and
// not moved: the store starts from defaults and says why.
TEST_F(StoreTest, AStoreFileThatIsNotARegularFileIsLeftAlone) {
    for (const char* kind : {"directory", "pipe"}) {
        fs::remove_all(file());
        if (kind == std::string("directory")) {
            fs::create_directory(file());
        } else {
            ASSERT_EQ(mkfifo(file().c_str(), 0644), 0);
        }
        engine::Log log;
        Store store(dir_, &log);
        EXPECT_EQ(store.getInteger("settingFlag", 76), 76) << kind;
        EXPECT_EQ(log.lines().size(), 1u) << kind;
        EXPECT_NE(log.lines().front().find("is not a regular file"), std::string::npos) << kind;
        EXPECT_TRUE(fs::exists(file())) << kind;
        EXPECT_FALSE(fs::exists(corrupt())) << kind;
    }
}

// An editor that saves with CR LF line ends damages nothing.
TEST_F(StoreTest, CrLfLineEndsReadLikeLf) {
    writeFile("klondike-settings 1\r\ni settingFlag 92\r\nb reviewDone true\r\nend 2\r\n");
    engine::Log log;
    Store store(dir_, &log);
    EXPECT_EQ(store.entries(), (Entries{{"reviewDone", "true"}, {"settingFlag", "92"}}));
    EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
    EXPECT_FALSE(fs::exists(corrupt()));
}

// The store holds any int: negative counters are read and kept as written, without a word; the
// game counts on from them (its counters stop at the top instead of overflowing).
TEST_F(StoreTest, NegativeValuesAreKeptAsWritten) {
    writeFile(kHeader + "i StartUpCount -2147483648\ni GameCount -5\ni BestTime -1\nend 3\n");
    engine::Log log;
    Store store(dir_, &log);
    EXPECT_EQ(store.getInteger("StartUpCount", 0), INT_MIN);
    EXPECT_EQ(store.getInteger("GameCount", 0), -5);
    EXPECT_EQ(store.getInteger("BestTime", 1800), -1);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(fs::exists(corrupt()));
}

}  // namespace
