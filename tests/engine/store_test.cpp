/*
 * Checks the settings store: typed values held in memory, written by flush() to a text file and
 * read back by a new store on the same directory. flush() hands the write over and returns, so a
 * test that looks at the raw file calls finishWrites() or lets the store go out of scope first.
 * The file has a header, one record per key and an end line with the record count. A file that
 * breaks this format is moved aside whole and logged, and the store then answers with the caller's
 * defaults.
 */
#include "engine/store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/log.h"

namespace fs = std::filesystem;

namespace {

using engine::Store;

using Entries = std::vector<std::pair<std::string, std::string>>;

// A fresh directory per test, removed afterwards.
class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp() replaces the X characters in the string itself, so pattern holds the real path
        // afterwards.
        std::string pattern = (fs::temp_directory_path() / "store-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string file() const { return (fs::path(dir_) / "settings.txt").string(); }
    std::string corrupt() const { return file() + ".corrupt"; }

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

    std::string dir_;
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
    // Neither of the two levels exists yet.
    const std::string nested = dir_ + "/a/b";
    Store store(nested);
    store.setInteger("x", 1);
    ASSERT_TRUE(store.flush());
    ASSERT_TRUE(store.finishWrites());
    EXPECT_TRUE(fs::exists(nested + "/settings.txt"));
    // The data goes to the temporary name first, and after a finished write that name must be
    // gone.
    EXPECT_FALSE(fs::exists(nested + "/settings.txt.tmp"));
}

TEST_F(StoreTest, AFailedWriteKeepsTheOldFileAndIsReportedOnce) {
    Store store(dir_);
    store.setInteger("x", 1);
    ASSERT_TRUE(store.flush());
    ASSERT_TRUE(store.finishWrites());
    const std::string before = readFile(file());

    fs::create_directory(file() + ".tmp");  // the temporary file cannot be created
    engine::Log log;
    Store failing(dir_, &log);
    failing.setInteger("x", 2);
    // The result is not checked: the write fails in the background, and finishWrites() is where
    // the failure has to appear.
    failing.flush();
    EXPECT_FALSE(failing.finishWrites());
    EXPECT_EQ(readFile(file()), before);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("cannot write " + file()), std::string::npos) << log.lines()[0];
    EXPECT_TRUE(failing.finishWrites());  // already reported

    // The failure of a write that ended unnoticed shows at the next flush.
    failing.flush();
    Store(dir_).getInteger("x", 0);  // waits for the write
    // The earlier write has failed by now, so this call returns its result and logs the second
    // line.
    EXPECT_FALSE(failing.flush());
    EXPECT_EQ(log.lines().size(), 2u);

    fs::remove(file() + ".tmp");
    // Collects whatever result is still pending, so an old failure cannot spoil the flush below.
    // Its own result may go either way.
    failing.finishWrites();
    ASSERT_TRUE(failing.flush());
    ASSERT_TRUE(failing.finishWrites());
    EXPECT_EQ(Store(dir_).getInteger("x", 0), 2);
}

// Flushes return before the disk is written; a store opened afterwards still reads the newest
// values, and a burst of flushes leaves the last one's file.
TEST_F(StoreTest, AFreshStoreReadsWhatTheLastFlushHandedOver) {
    Store store(dir_);
    for (int i = 0; i < 50; ++i) {
        store.setInteger("n", i);
        ASSERT_TRUE(store.flush());
        // Opened straight after the flush, with no wait, so the value must be found even if the
        // disk is not written yet.
        EXPECT_EQ(Store(dir_).getInteger("n", -1), i);
    }
    for (int i = 0; i < 200; ++i) {
        store.setInteger("burst", i);
        store.flush();
    }
    ASSERT_TRUE(store.finishWrites());
    // Both keys are there with their last values: 49 from the first loop and 199 from the burst.
    EXPECT_EQ(readFile(file()), "klondike-settings 1\ni burst 199\ni n 49\nend 2\n");
    EXPECT_FALSE(fs::exists(file() + ".tmp"));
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

TEST_F(StoreTest, AMemoryOnlyStoreKeepsValuesAndWritesNothing) {
    Store store("");
    store.setInteger("x", 4);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.getInteger("x", 0), 4);
    EXPECT_EQ(store.path(), "");
    EXPECT_FALSE(fs::exists("settings.txt.tmp"));
}

struct BadFile {
    const char* name;
    // A std::string and not a C string, because the content may hold zero bytes.
    std::string content;
};

// GoogleTest finds this function by argument type and prints the name instead of the raw content.
void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.name;
}

// Adds the parameter to the existing fixture, which already derives from Test, so just the
// parameter interface is needed.
class CorruptStoreTest : public StoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(CorruptStoreTest, ReadsAsDefaultsAndIsKeptAside) {
    writeFile(GetParam().content);
    engine::Log log;
    Store store(dir_, &log);
    // The first read loads the file and finds the damage. The reads after it work on the empty
    // store, so there is a single log line.
    EXPECT_EQ(store.getInteger("settingFlag", 76), 76);
    EXPECT_FALSE(store.getBool("reviewDone", false));
    EXPECT_TRUE(store.entries().empty());

    EXPECT_FALSE(fs::exists(file()));
    // The content is kept byte for byte under the new name.
    EXPECT_EQ(readFile(corrupt()), GetParam().content);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("settings.txt.corrupt"), std::string::npos) << log.lines()[0];

    // The next flush writes a sound file again.
    store.setInteger("settingFlag", 92);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(Store(dir_).getInteger("settingFlag", 76), 92);
}

// Two records with a matching count. The suite below appends to it, and the truncation test cuts
// it.
const std::string kGood = "klondike-settings 1\ni settingFlag 92\nb reviewDone true\nend 2\n";

// Each entry breaks the format in its own way. TooBig is 2^32, which would wrap to 0 in 32 bits.
// NoFinalNewline matters because a cut "end 12" would otherwise pass as "end 1". Binary gives its
// length of 11, since the string would end at its leading zero byte without it. The names become
// parts of the test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, CorruptStoreTest,
    ::testing::Values(BadFile{"Empty", ""}, BadFile{"HeaderOnly", "klondike-settings 1\n"},
                      BadFile{"NoEndMarker", "klondike-settings 1\ni settingFlag 92\n"},
                      BadFile{"CutInARecord", "klondike-settings 1\ni settingFlag 9"},
                      BadFile{"NoFinalNewline", "klondike-settings 1\ni a 1\nend 1"},
                      BadFile{"WrongHeader", "settings 2\ni a 1\nend 1\n"},
                      BadFile{"WrongCount", "klondike-settings 1\ni a 1\nend 2\n"},
                      BadFile{"AfterTheEnd", kGood + "i b 2\n"},
                      BadFile{"UnknownType", "klondike-settings 1\nx a 1\nend 1\n"},
                      BadFile{"NotANumber", "klondike-settings 1\ni a one\nend 1\n"},
                      BadFile{"TooBig", "klondike-settings 1\ni a 4294967296\nend 1\n"},
                      BadFile{"BadBoolean", "klondike-settings 1\nb a yes\nend 1\n"},
                      BadFile{"BadEscape", "klondike-settings 1\ni a%G1 1\nend 1\n"},
                      BadFile{"CutEscape", "klondike-settings 1\ni a%4 1\nend 1\n"},
                      BadFile{"ExtraField", "klondike-settings 1\ni a 1 2\nend 1\n"},
                      BadFile{"DoubleSpace", "klondike-settings 1\ni  a 1\nend 1\n"},
                      BadFile{"DuplicateKey", "klondike-settings 1\ni a 1\ni a 2\nend 2\n"},
                      BadFile{"Binary", std::string("\x00\xff\x13garbage\n", 11)}),
    [](const auto& info) { return std::string(info.param.name); });

// Every proper prefix of a good file, as a crash mid-write would leave it, is detected.
TEST_F(StoreTest, EveryTruncationOfAGoodFileIsDetected) {
    // Runs from the empty file up to the one that lacks just the final line break.
    for (size_t length = 0; length < kGood.size(); ++length) {
        writeFile(kGood.substr(0, length));
        // A new log and a new store for each length, so exactly one line is expected each time.
        engine::Log log;
        Store store(dir_, &log);
        EXPECT_EQ(store.getInteger("settingFlag", 76), 76) << "length " << length;
        EXPECT_EQ(log.lines().size(), 1u) << "length " << length;
        EXPECT_TRUE(fs::exists(corrupt())) << "length " << length;
    }
    // The uncut file must load, which shows that the cuts caused the failures above.
    writeFile(kGood);
    EXPECT_EQ(Store(dir_).getInteger("settingFlag", 76), 92);
}

}  // namespace
