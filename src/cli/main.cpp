#include <cstdio>
#include <string>
#include <vector>

#include "cli/CountCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return CountCommand::Main(args, stdout, stderr);
}
