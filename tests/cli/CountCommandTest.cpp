// quenlark-count as scripts run it: the real executable on real temporary trees.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>

#include "platform/TextCodec.h"
#include "support/CounterProcess.h"
#include "support/TempTree.h"

namespace {

using Result = CounterResult;

class Counter : public ::testing::Test {
  protected:
    void SetUp() override {
        t.File("a/one.txt", 1000);
        t.File("a/TWO.TXT", 1536);
        t.File("a/s/three.c", 10);
        t.File("a/s/README", 5);
        t.File("b/x.c", 2048);
    }
    TempTree t;
};

TEST_F(Counter, PrintsTheListAndTheTotals) {
    Result r = RunCounter({t.Path("a"), t.Path("b")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "<フォルダ>\t3\t\n"
              "<なし>\t1\t0.00KB\n"
              "c\t2\t2.00KB\n"
              "txt\t2\t2.47KB\n"
              "3種類\t5ファイル\t4.49KB\n");
}

TEST_F(Counter, OptionsChooseUnitSortAndDepth) {
    struct Case {
        std::vector<std::string> options;
        std::string out;
    };
    const std::vector<Case> cases = {
        {{"-u", "1", "-k", "2"},
         "txt\t2\t2,536B\nc\t2\t2,058B\n<なし>\t1\t5B\n<フォルダ>\t3\t\n3種類\t5ファイル\t4."
         "49KB\n"},
        {{"-u0", "-k2", "-r"},
         "<フォルダ>\t3\t\n<なし>\t1\t5B\nc\t2\t2.00KB\ntxt\t2\t2.47KB\n3種類\t5ファイル\t4."
         "49KB\n"},
        {{"-s", "--unit=3"},
         "<フォルダ>\t3\t\nc\t1\t0.00MB\ntxt\t2\t0.00MB\n2種類\t3ファイル\t4.47KB\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.options;
        args.push_back(t.Path("a"));
        args.push_back(t.Path("b"));
        Result r = RunCounter(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.out) << c.options[0];
    }
}

TEST_F(Counter, AMissingPathIsNamedAndTheRestIsCounted) {
    Result r = RunCounter({t.Path("nothing"), "b"}, t.Root());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "quenlark-count: " + t.Path("nothing") + ": no such file or folder\n");
    EXPECT_EQ(r.out, "<フォルダ>\t1\t\nc\t1\t2.00KB\n1種類\t1ファイル\t2.00KB\n");
}

TEST_F(Counter, UsageErrorsExitTwoWithOneLineAndTheUsage) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {}, {"-u", "5", "x"}, {"--bogus", "x"}, {"-j", "0", "x"}, {"-k"}}) {
        Result r = RunCounter(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        ASSERT_NE(r.err.find('\n'), std::string::npos);
        EXPECT_EQ(r.err.substr(0, 15), "quenlark-count:");
        EXPECT_NE(r.err.find("usage: quenlark-count"), std::string::npos);
    }
    Result help = RunCounter({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--entries"), std::string::npos);
    EXPECT_EQ(RunCounter({"--version"}).out.substr(0, 15), "quenlark-count ");
}

TEST_F(Counter, EntriesAreFiveNulEndedFieldsWithExactPaths) {
    t.File("odd/line\nbreak.LOG", 7);
    t.File("odd/bad\xff.txt", 3);
    Result r = RunCounter({"--entries", t.Path("odd")});
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i < r.out.size(); ++i)
        if (r.out[i] == '\0') {
            fields.push_back(r.out.substr(start, i - start));
            start = i + 1;
        }
    ASSERT_EQ(start, r.out.size());
    ASSERT_EQ(fields.size(), 15u);
    std::map<std::string, std::vector<std::string>> byPath;
    for (std::size_t i = 0; i < fields.size(); i += 5)
        byPath[fields[i + 4]] = {fields[i], fields[i + 1], fields[i + 3]};
    EXPECT_EQ(byPath[t.Path("odd/line\nbreak.LOG")], (std::vector<std::string>{"f", "7", "log"}));
    EXPECT_EQ(byPath[t.Path("odd/bad\xff.txt")], (std::vector<std::string>{"f", "3", "txt"}));
    EXPECT_EQ(byPath[t.Path("odd")], (std::vector<std::string>{"d", "0", "  */1"}));
}

TEST_F(Counter, CsvIsTheResultsFileInCodePage932) {
    Result r = RunCounter({"--csv", "-k", "2", t.Path("a")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, TextCodec::Encode("\"拡張子\",\"数\",\"サイズ(KB)\"\r\n"
                                       "\"txt\",2,2.47\r\n"
                                       "\"c\",1,0.00\r\n"
                                       "\"<なし>\",1,0.00\r\n"
                                       "\"<フォルダ>\",2,\r\n"));
    EXPECT_EQ(r.out.substr(0, 3), "\"\x8a\x67");  // code page 932, no byte-order mark
}

}  // namespace
