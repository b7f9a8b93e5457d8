#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/CommandLine.h"

namespace {

struct ArgumentsCase {
    std::vector<const char*> arguments;  // after the program's name
    CommandLine::Action action;
};

const ArgumentsCase CASES[] = {
    {{}, CommandLine::PLAY},
    {{"--help"}, CommandLine::HELP},
    {{"--version"}, CommandLine::VERSION},
    {{"--version", "--help"}, CommandLine::HELP},
    {{"--help", "--version"}, CommandLine::HELP},
    // Only the exact long options count.
    {{"-h"}, CommandLine::MISUSE},
    {{"--Help"}, CommandLine::MISUSE},
    {{"help"}, CommandLine::MISUSE},
    {{""}, CommandLine::MISUSE},
    {{"--help", "extra"}, CommandLine::MISUSE},
    {{"level1"}, CommandLine::MISUSE},
};

TEST(CommandLine, ArgumentsChooseTheAction) {
    for (const ArgumentsCase& c : CASES) {
        std::vector<const char*> argv = {"tarnwick"};
        std::string shown = "tarnwick";
        for (const char* argument : c.arguments) {
            argv.push_back(argument);
            shown += std::string(" '") + argument + "'";
        }
        const CommandLine commandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(commandLine.getAction(), c.action) << shown;
    }
}

}  // namespace
