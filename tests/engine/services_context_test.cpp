/*
 * Checks that the free functions for logging and random numbers work on the current context, and
 * that a context's store reports damage to that context's log. The newest live context is the
 * current one; when it goes, the one before it takes over again.
 */
#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/log.h"
#include "engine/random.h"
#include "tests/support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;

TEST(ServicesContextTest, LogLinesGoToTheCurrentContext) {
    engine::Context outer;
    engine::log("outer");
    {
        // Takes over from outer until the end of this block, so its lines must not show up in
        // outer's log.
        engine::Context inner;
        engine::log("save_settingFlag:%d", 92);
        engine::systemLog(engine::kLogDebug, "main", "start");
        EXPECT_EQ(inner.log().take(), (Lines{"save_settingFlag:92", "D/main: start"}));
    }
    engine::log("outer again");
    EXPECT_EQ(outer.log().take(), (Lines{"outer", "outer again"}));
}

TEST(ServicesContextTest, Random32DrawsFromTheCurrentContext) {
    engine::Context context;
    context.random().seed(11);
    engine::Random reference;
    reference.seed(11);
    for (int i = 0; i < 52; ++i) {
        EXPECT_EQ(engine::random32(), reference.next()) << "draw " << i;
    }
    EXPECT_EQ(context.random().calls(), 52u);
}

TEST(ServicesContextTest, TheStoreReportsAnUnreadableFileToTheContextLog) {
    const klondike::testing::TempDir temp("services-context");
    const std::string dir = temp.str();
    {
        FILE* file = std::fopen((dir + "/settings.txt").c_str(), "w");
        ASSERT_NE(file, nullptr);
        // Breaks off after the key, with no value, line end or end marker, so the read below falls
        // back to its default of 76.
        std::fputs("klondike-settings 1\ni settingFlag", file);
        std::fclose(file);
    }
    engine::Context context(engine::Context::Config{"", dir});
    EXPECT_EQ(context.store().getInteger("settingFlag", 76), 76);
    const Lines lines = context.log().take();
    ASSERT_EQ(lines.size(), 3u) << "the cut line, the missing end marker, the summary";
    EXPECT_NE(lines[0].find("line 2: cut off"), std::string::npos) << lines[0];
    EXPECT_NE(lines[2].find("settings.txt.corrupt"), std::string::npos) << lines[2];
}

}  // namespace
