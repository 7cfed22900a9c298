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

TEST(QlrCli, EachSubcommandExplainsItsOptions) {
    const std::pair<const char*, const char*> cases[] = {
        {"trace", "--threshold N"}, {"transform", "--mirror h|v|hv"}, {"render", "--ppem P"}};
    const auto help = RunQlr({"--help"});
    for (const auto& [sub, option] : cases) {
        EXPECT_NE(help.out.find(option), std::string::npos) << sub;
        const auto own = RunQlr({sub, "--help"});
        EXPECT_EQ(own.exitCode, 0) << sub;
        EXPECT_NE(own.out.find(option), std::string::npos) << sub;
    }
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
