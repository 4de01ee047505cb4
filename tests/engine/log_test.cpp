/*
 * Checks the engine log: formatting, echoing to a stream and the limit on kept lines. take()
 * returns what was written since the last take, while lines() still holds the history, so the
 * tests compare both. The last test calls the free logging functions with no context, where the
 * text goes to standard error.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(LogTest, FormatsLinesAndTakesThoseSinceTheLastTake) {
    engine::Log log;
    log.writef("save_settingFlag:%d", 92);
    log.writef("save_check_h_score_type0:%d,val:%d", 1800, 100);
    EXPECT_EQ(log.take(), (Lines{"save_settingFlag:92", "save_check_h_score_type0:1800,val:100"}));
    EXPECT_TRUE(log.take().empty());

    log.write("counting_error");
    EXPECT_EQ(log.take(), Lines{"counting_error"});
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines().front(), "save_settingFlag:92");
    EXPECT_EQ(log.lines().back(), "counting_error");
}

TEST(LogTest, DropsTrailingNewlinesAndKeepsLongLinesWhole) {
    engine::Log log;
    log.writef("res_height:%f\n", 568.888916);
    const std::string longText(1000, 'x');
    log.writef("%s|%d", longText.c_str(), 7);
    EXPECT_EQ(log.take(), (Lines{"res_height:568.888916", longText + "|7"}));
}

TEST(LogTest, EchoesEachLineToTheStream) {
    char* buffer = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&buffer, &size);
    ASSERT_NE(stream, nullptr);
    engine::Log log;
    log.write("before");
    log.setEcho(stream);
    log.writef("touch_active_%s", "false");
    log.write("second\n");
    log.setEcho(nullptr);
    log.write("after");
    // The memory stream sets buffer and size on a flush or close, so they are read only after
    // this. The buffer then has to be freed by the caller.
    std::fclose(stream);
    EXPECT_EQ(std::string(buffer, size), "touch_active_false\nsecond\n");
    std::free(buffer);
    // All four lines are kept, though only the two written while the echo was set reached the
    // stream.
    EXPECT_EQ(log.lines().size(), 4u);
}

TEST(LogTest, KeepsOnlyTheNewestLines) {
    engine::Log log;
    const size_t total = engine::Log::kKeptLines + 5;
    for (size_t i = 0; i < total; ++i) {
        log.writef("%zu", i);
    }
    ASSERT_EQ(log.lines().size(), engine::Log::kKeptLines);
    // Five lines beyond the limit push out 0 to 4, so the oldest one left is 5.
    EXPECT_EQ(log.lines().front(), "5");
    const Lines taken = log.take();
    ASSERT_EQ(taken.size(), engine::Log::kKeptLines);
    EXPECT_EQ(taken.back(), std::to_string(total - 1));
}

}  // namespace

namespace {

TEST(LogTest, WithoutAContextLinesGoToStandardError) {
    ::testing::internal::CaptureStderr();
    // Each line ends in exactly one newline, whether the text brings its own or not.
    engine::log("save_game_count:%d_type:%d", 4, 3);
    engine::systemLog(engine::kLogDebug, "main", "native start %s\n", "hook");
    engine::systemLog(engine::kLogError, "audio", "failed");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "save_game_count:4_type:3\nD/main: native start hook\nE/audio: failed\n");
}

}  // namespace
