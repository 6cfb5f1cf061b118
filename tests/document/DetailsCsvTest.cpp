// The details list as comma-separated text: rows in the list's order, cells in its column
// order, names quoted with their quotes doubled, sizes in bytes, times in ISO 8601.
#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "document/DetailsCsv.h"
#include "document/QuenlarkDoc.h"
#include "engine/Mai.h"
#include "engine/Target.h"
#include "platform/LocaleFormats.h"
#include "platform/MemoryDirSource.h"
#include "platform/MemoryProfile.h"
#include "platform/PathRules.h"
#include "support/CountedDoc.h"
#include "support/MemoryFileSystem.h"

namespace {

// Tokyo time, so the offset shows.
class Tokyo : public LocaleFormats {
  public:
    bool LocalTime(std::int64_t seconds, std::tm& out) const override {
        const std::time_t t = static_cast<std::time_t>(seconds + 9 * 3600);
        return gmtime_r(&t, &out) != nullptr;
    }
};

constexpr std::int64_t kT = 1797717360;  // 2026-12-20 06:56 in Tokyo

const std::array<std::string, 5> kHeaders = {"名前", "拡張子", "フォルダ名", "サイズ(B)",
                                             "更新日時"};

class DetailsCsvTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LocaleFormats::SetCurrent(&tokyo);
        src.AddFolder("/d", kT);
        src.AddFile("/d/a.txt", 5000000000ull, kT);
        src.AddFolder("/d/sub", kT + 60);
        src.AddFile("/d/sub/say \"hi\", again.txt", 0, kT + 3600);
        src.AddFile("/d/README", 12, kT - 86400);
        doc = CountedDoc(profile, src, "/d");
    }
    void TearDown() override { LocaleFormats::SetCurrent(nullptr); }

    // The entries of the groups under keys, in that order.
    std::vector<CMai*> Rows(std::initializer_list<std::string_view> keys) const {
        std::vector<CMai*> rows;
        for (std::string_view k : keys) {
            const CTarget* g = doc->groups.Lookup(k);
            rows.insert(rows.end(), g->entries.begin(), g->entries.end());
        }
        return rows;
    }

    Tokyo tokyo;
    MemoryDirSource src{PathRules::Posix()};
    MemoryProfile profile;
    std::unique_ptr<CQuenlarkDoc> doc;
};

}  // namespace

TEST_F(DetailsCsvTest, RowsInTheGivenOrderCellsInTheShownColumnOrder) {
    std::string text;
    ASSERT_TRUE(DetailsCsv::Compose(Rows({"txt", "  */2"}), PathRules::Posix(), {0, 1, 2, 3, 4},
                                    kHeaders, text));
    EXPECT_EQ(text,
              "\"名前\",\"拡張子\",\"フォルダ名\",\"サイズ(B)\",\"更新日時\"\r\n"
              "\"a.txt\",\"txt\",\"/d\",5000000000,\"2026-12-20T06:56:00+09:00\"\r\n"
              "\"say \"\"hi\"\", again.txt\",\"txt\",\"/d/sub\",0,\"2026-12-20T07:56:00+09:00\"\r\n"
              "\"README\",\"<なし>\",\"/d\",12,\"2026-12-19T06:56:00+09:00\"\r\n");

    // The window's default order puts the extension first; a folder has no size.
    ASSERT_TRUE(
        DetailsCsv::Compose(Rows({"  */1"}), PathRules::Posix(), {1, 0, 2, 3, 4}, kHeaders, text));
    EXPECT_EQ(text,
              "\"拡張子\",\"名前\",\"フォルダ名\",\"サイズ(B)\",\"更新日時\"\r\n"
              "\"<フォルダ>\",\"d\",\"/\",,\"2026-12-20T06:56:00+09:00\"\r\n"
              "\"<フォルダ>\",\"sub\",\"/d\",,\"2026-12-20T06:57:00+09:00\"\r\n");
}

TEST_F(DetailsCsvTest, AnOrderThatIsNoPermutationWritesNothing) {
    MemoryFileSystem fs;
    fs.files["/x.csv"] = "old";
    for (const std::array<int, 5>& order :
         {std::array<int, 5>{0, 1, 2, 3, 3}, std::array<int, 5>{0, 1, 2, 3, 5},
          std::array<int, 5>{-1, 1, 2, 3, 4}}) {
        std::string text = "kept";
        EXPECT_FALSE(DetailsCsv::Compose(Rows({"txt"}), PathRules::Posix(), order, kHeaders, text));
        EXPECT_EQ(text, "kept");
        {
            const WriteFailure failure =
                DetailsCsv::Save("/x.csv", Rows({"txt"}), PathRules::Posix(), order, kHeaders, fs);
            EXPECT_EQ(failure.kind, WriteFailure::Kind::NoData);
            EXPECT_EQ(failure.path, "/x.csv");
        }
    }
    EXPECT_EQ(fs.writes, 0);
    EXPECT_EQ(fs.files["/x.csv"], "old");
}

TEST_F(DetailsCsvTest, SavedInTheResultsFileEncodingAndAFullDiskIsTold) {
    MemoryFileSystem fs;
    ASSERT_FALSE(DetailsCsv::Save("/x.csv", Rows({"  */2"}), PathRules::Posix(), {0, 1, 2, 3, 4},
                                  kHeaders, fs)
                     .Failed());
    // Every text fits code page 932: no mark, the header's first word in its two-byte form.
    EXPECT_EQ(fs.files["/x.csv"].substr(0, 7), "\"\x96\xbc\x91\x4f\",");
    fs.full = true;
    const WriteFailure failure = DetailsCsv::Save("/y.csv", Rows({"  */2"}), PathRules::Posix(),
                                                  {0, 1, 2, 3, 4}, kHeaders, fs);
    EXPECT_EQ(failure.kind, WriteFailure::Kind::WriteData);
    EXPECT_EQ(failure.error, ENOSPC);
    EXPECT_EQ(fs.files.count("/y.csv"), 0u);
}

// An English reader's programs would take code page 932 bytes for mojibake: the same rows are
// UTF-8 behind a mark, the Japanese texts among them too.
TEST_F(DetailsCsvTest, SavedForAnEnglishReaderInUtf8WithItsMark) {
    MemoryFileSystem fs;
    const std::array<std::string, 5> headers = {"Name", "Extension", "Folder", "Size (B)",
                                                "Modified"};
    ASSERT_FALSE(DetailsCsv::Save("/x.csv", Rows({"  */2"}), PathRules::Posix(), {0, 1, 2, 3, 4},
                                  headers, fs, CoreTexts::English())
                     .Failed());
    EXPECT_EQ(fs.files["/x.csv"],
              "\xEF\xBB\xBF\"Name\",\"Extension\",\"Folder\",\"Size (B)\",\"Modified\"\r\n"
              "\"README\",\"<None>\",\"/d\",12,\"2026-12-19T06:56:00+09:00\"\r\n");
}
