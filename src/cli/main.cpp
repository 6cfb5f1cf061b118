#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "cli/CountCommand.h"
#include "platform/Console.h"

int main(int argc, char** argv) {
    // Memory can run out anywhere in a count, on any of its threads; the engine carries it
    // here, where it ends the run with a sentence instead of an abort.
    try {
        console::WriteBytesAsTheyAre(stdout);
        return CountCommand::Main(console::Arguments(argc, argv), stdout, stderr);
    } catch (const std::bad_alloc&) {
        std::fputs("quenlark-count: out of memory: the count was stopped before it ended\n",
                   stderr);
        return 1;
    }
}
