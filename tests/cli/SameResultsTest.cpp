// Every way of counting the same tree gives the same bytes: the list, --csv and --entries of a
// generated tree against stored outputs, and, on generated and real trees, one thread against
// many and a lone starting point against starting points that overlap.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/CounterProcess.h"
#include "support/TempFolder.h"

namespace {

// In the child: the language of record, whatever the machine's locale.
bool Japanese() {
    return ::setenv("LANGUAGE", "", 1) == 0 && ::setenv("LC_ALL", "C", 1) == 0;
}

CounterResult Count(std::vector<std::string> args) {
    return RunCounter(args, "", Japanese);
}

// The benchmark's tree generator, small: the same seed gives the same names and sizes.
class GeneratedTree : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        const std::string command = "python3 " QUENLARK_SOURCE_DIR "/bench/make_tree.py " +
                                    *folder_ / "tree" +
                                    " --files 6000 --folders 400 --large 5 >/dev/null 2>&1";
        made_ = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override {
        if (!made_) GTEST_SKIP() << "python3 cannot run bench/make_tree.py here";
    }
    static std::string Tree() { return *folder_ / "tree"; }

    static TempFolder* folder_;
    static bool made_;
};
TempFolder* GeneratedTree::folder_ = nullptr;
bool GeneratedTree::made_ = false;

struct StoredCase {
    const char* what;
    std::vector<std::string> options;
    const char* expected;  // the file under tests/cli/expected/
};

class StoredOutput : public GeneratedTree, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredOutput, IsWrittenByteForByte) {
    const StoredCase& c = GetParam();
    const std::string stored =
        SlurpFile(std::string(QUENLARK_SOURCE_DIR "/tests/cli/expected/") + c.expected);
    ASSERT_FALSE(stored.empty()) << c.expected;
    for (const char* threads : {"1", "4", "16"}) {
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"-j", threads, Tree()});
        const CounterResult r = Count(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, stored) << c.what << ", -j " << threads;
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, StoredOutput,
                         ::testing::Values(StoredCase{"List", {}, "generated_tree_list.txt"},
                                           StoredCase{"ListInBytesBySizeReversed",
                                                      {"-u", "1", "-k", "2", "-r"},
                                                      "generated_tree_bytes_by_size.txt"},
                                           StoredCase{
                                               "ResultsFile", {"--csv"}, "generated_tree.csv"}),
                         testsupport::NameFromWhat());

// The forms of one count that must agree byte for byte: threads, and starting points that
// reach entries already found (they are found again, not counted twice, nor moved).
std::vector<std::vector<std::string>> Forms(const std::string& tree, const std::string& inside) {
    std::vector<std::vector<std::string>> forms = {
        {"-j", "1", tree}, {tree}, {"-j", "16", tree}, {tree, tree}};
    if (!inside.empty()) forms.push_back({tree, inside});
    return forms;
}

// Every output of every form of counting tree, against the one-thread count of it alone.
void ExpectSameBytes(const std::string& tree, const std::string& inside) {
    for (const std::vector<std::string>& output :
         std::vector<std::vector<std::string>>{{}, {"--csv"}, {"--entries"}}) {
        const std::string what = output.empty() ? "the list" : output.front();
        std::string first;
        for (const std::vector<std::string>& form : Forms(tree, inside)) {
            std::vector<std::string> args = output;
            args.insert(args.end(), form.begin(), form.end());
            const CounterResult r = Count(args);
            // A real tree may hold what this user cannot read; the count says so the same way.
            EXPECT_TRUE(r.status == 0 || r.status == 1) << r.err;
            if (first.empty()) {
                first = r.out;
                ASSERT_FALSE(first.empty()) << what;
                continue;
            }
            std::string spelled;
            for (const std::string& a : form) spelled += " " + a;
            EXPECT_TRUE(r.out == first) << what << " of" << spelled << " differs";
        }
    }
}

TEST_F(GeneratedTree, EveryFormOfTheCountWritesTheSameBytes) {
    // A folder of the tree's top, found again inside the whole.
    std::string inside;
    for (const auto& e : std::filesystem::directory_iterator(Tree()))
        if (e.is_directory() && !e.is_symlink()) inside = e.path().string();
    ASSERT_FALSE(inside.empty());
    ExpectSameBytes(Tree(), inside);
}

struct RealTree {
    const char* what;
    const char* path;
    const char* inside;
};

class RealTrees : public ::testing::TestWithParam<RealTree> {};

TEST_P(RealTrees, EveryFormOfTheCountWritesTheSameBytes) {
    const RealTree& t = GetParam();
    struct stat st {};
    if (::stat(t.path, &st) != 0) GTEST_SKIP() << t.path << " is not here";
    ExpectSameBytes(t.path, ::stat(t.inside, &st) == 0 ? t.inside : "");
}

INSTANTIATE_TEST_SUITE_P(Machine, RealTrees,
                         ::testing::Values(RealTree{"UsrShare", "/usr/share", "/usr/share/doc"},
                                           RealTree{"Etc", "/etc", "/etc/ssl"}),
                         testsupport::NameFromWhat());

}  // namespace
