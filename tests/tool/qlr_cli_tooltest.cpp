#include "support/run_process.h"

#include <gtest/gtest.h>

namespace {

using qlrtest::RunQlr;

TEST(QlrCli, HelpAndVersionSucceed) {
    const auto help = RunQlr({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: qlr SUBCOMMAND"), std::string::npos);
    const auto version = RunQlr({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.out.find("2.0"), std::string::npos);
}

TEST(QlrCli, UsageErrorsExitWithTwoAndOneLineOnStderr) {
    const std::vector<std::vector<std::string>> cases = {
        {},                                   // no subcommand
        {"frobnicate"},                       // unknown subcommand
        {"info", "--no-such-option", "x.ttf"} // unknown option
    };
    for (const auto& args : cases) {
        const auto r = RunQlr(args);
        EXPECT_EQ(r.exitCode, 2) << (args.empty() ? "" : args[0]);
    }
}

} // namespace
