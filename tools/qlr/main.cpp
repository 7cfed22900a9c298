// qlr: the command-line side of Quillara.
//   qlr SUBCOMMAND INPUT... [options] [-o OUTPUT]
// Exit status: 0 success, 1 refused input or failed operation, 2 usage error.
#include "args.h"
#include "commands.h"
#include "stderr_messages.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

// Writes to stdout, not stderr, so the listing can be piped. Each synopsis is followed by its
// options text with no separator of its own.
void PrintHelp() {
    std::printf("Usage: qlr SUBCOMMAND INPUT... [options] [-o OUTPUT]\n\n"
                "Glyphs are chosen with --gid N or --gids A-B[,C-D...], 0-based as stored in\n"
                "the file. Exit status: 0 success, 1 refused input or failed operation,\n"
                "2 usage error.\n\nSubcommands:\n");
    for (const qlrtool::Command& c : qlrtool::Commands())
        std::printf("  %s\n%s", c.synopsis, c.options);
    std::printf("\n  --help       this text\n  --version    the version\n");
}

} // namespace

int main(int argc, char** argv) {
    // Installed for the whole run, so core messages reach stderr without a prefix until a
    // subcommand is matched. Questions are declined unless a command sets acceptQuestions.
    StderrMessages messages;
    qlr::ScopedMessages install(messages);

    // Giving no subcommand counts as a usage error, so the help is shown but the exit status is 2.
    if (argc < 2) {
        PrintHelp();
        return 2;
    }
    const std::string sub = argv[1];
    if (sub == "--help" || sub == "-h" || sub == "help") {
        PrintHelp();
        return 0;
    }
    if (sub == "--version") {
        std::printf("qlr (%s) %s\n", QLR_PRODUCT_NAME, QLR_PRODUCT_VERSION);
        return 0;
    }
    // Drops the program name and the subcommand. The run function sees only its own arguments.
    const std::vector<std::string> rest(argv + 2, argv + argc);
    for (const qlrtool::Command& c : qlrtool::Commands()) {
        if (sub != c.name)
            continue;
        // From here on, core messages read, for example, "qlr info: ...".
        messages.prefix = std::string("qlr ") + c.name + ": ";
        // Only a lone --help or -h gets the help text. When --help appears among other arguments,
        // it is passed to the command.
        if (rest.size() == 1 && (rest[0] == "--help" || rest[0] == "-h")) {
            std::printf("Usage: qlr %s\n%s", c.synopsis, c.options);
            return 0;
        }
        // UsageError and Failure are caught before the general std::exception handler. A Failure
        // with an empty message exits with 1 silently, leaving the earlier stderr output as the
        // explanation.
        try {
            return c.run(rest);
        } catch (const qlrtool::UsageError& e) {
            std::fprintf(stderr, "qlr %s: %s\nusage: qlr %s\n", c.name, e.what(), c.synopsis);
            return 2;
        } catch (const qlrtool::Failure& e) {
            if (*e.what() != '\0')
                std::fprintf(stderr, "qlr %s: %s\n", c.name, e.what());
            return 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "qlr %s: %s\n", c.name, e.what());
            return 1;
        }
    }
    // Reached only when no table entry has this name.
    std::fprintf(stderr, "qlr: unknown subcommand '%s' (see qlr --help)\n", sub.c_str());
    return 2;
}
