// The sentence a failed save shows: what was not saved, where, and why in the user's words, in
// the interface's language.
#include <gtest/gtest.h>

#include <QString>
#include <cerrno>

#include "support/CaseName.h"
#include "support/QStringPrint.h"
#include "support/UiLanguageScope.h"
#include "widgets/SaveReport.h"

namespace {

using Kind = WriteFailure::Kind;
using What = SaveReport::What;

// One failed save with the sentence expected in each language. Both parameterized tests below read
// the same rows, so a new row needs both texts.
struct SentenceCase {
    // Becomes the test's name through NameFromWhat. Keep the texts distinct, as googletest refuses
    // two parameters of one instantiation with the same name.
    const char* what;
    // Chooses the subject of the sentence, and in English its verb too: "The results were not
    // saved", but "The details list was not saved".
    What saved;
    // Kind, path and errno value, in that order. An errno of 0 marks rows whose reason comes from
    // the kind alone, such as LinkLoop's neighbours NotAFile and ReadOnly.
    WriteFailure failure;
    const char* japanese;
    const char* english;
};

// The parameterized tests are reported under Failures/SaveSentence and the plain TESTs at the end
// under SaveSentence, so sharing the name causes no clash.
class SaveSentence : public testing::TestWithParam<SentenceCase> {};

// The target named is the one the user chose, even when the writer's failure names the folder
// it could not use.
constexpr const char* kTarget = "/mnt/x/r.txt";

// Installs no language of its own: Japanese is what the test program runs in, so a language scope
// left open by another test would break this one.
TEST_P(SaveSentence, SaysWhatWhereAndWhyInJapanese) {
    const SentenceCase& c = GetParam();
    // The target goes in apart from the failure. For the read-only disk row the failure names
    // /mnt/x, yet the sentence must name /mnt/x/r.txt.
    EXPECT_EQ(SaveReport::Sentence(c.saved, kTarget, c.failure), QString::fromUtf8(c.japanese));
}

TEST_P(SaveSentence, SaysWhatWhereAndWhyInEnglish) {
    const SentenceCase& c = GetParam();
    // Has to be alive when Sentence is called, as the wording is chosen by the language in force
    // at that moment. It ends with the test, so the next one starts in Japanese again.
    UiLanguageScope english(std::map<std::string, std::string>{{"LANG", "en_US.UTF-8"}});
    // Fatal, because comparing with the English text says nothing if the language was not
    // installed.
    ASSERT_TRUE(english.Installed());
    EXPECT_EQ(SaveReport::Sentence(c.saved, kTarget, c.failure), QString::fromUtf8(c.english));
}

// Most rows vary the reason and keep What::Results; the others vary the subject, so ENOSPC appears
// for both the details and the treemap with the same ending. EACCES and EPERM are kept apart: the
// first speaks of the user's permission, the second of the system not allowing the change. ENXIO
// stands for errors without wording of their own, where the system's message is put in
// parentheses, untranslated in the Japanese sentence too.
const SentenceCase kSentences[] = {
    SentenceCase{"read-only disk",
                 What::Results,
                 {Kind::CreateTemporary, "/mnt/x", EROFS},
                 "集計結果を「/mnt/x/r.txt」に保存できませんでした。ディスクが読み取り専用です。",
                 "The results were not saved to /mnt/x/r.txt: the disk is read-only."},
    SentenceCase{"full disk",
                 What::Details,
                 {Kind::WriteData, kTarget, ENOSPC},
                 "詳細の一覧を「/mnt/x/r.txt」に保存できませんでした。ディスクがいっぱいです。",
                 "The details list was not saved to /mnt/x/r.txt: the disk is full."},
#ifdef EDQUOT  // Windows has no such errno: a used-up quota is a full disk there
    SentenceCase{
        "quota used up",
        What::Statistics,
        {Kind::WriteData, kTarget, EDQUOT},
        "統計を「/mnt/x/r.txt」に保存できませんでした。ディスクの使用量の上限に達しています。",
        "The statistics were not saved to /mnt/x/r.txt: your disk quota is used up."},
#endif
    SentenceCase{"treemap on a full disk",
                 What::Treemap,
                 {Kind::WriteData, kTarget, ENOSPC},
                 "ツリーマップを「/mnt/x/r.txt」に保存できませんでした。ディスクがいっぱいです。",
                 "The treemap was not saved to /mnt/x/r.txt: the disk is full."},
    SentenceCase{
        "no permission",
        What::Results,
        {Kind::CreateTemporary, "/mnt/x", EACCES},
        "集計結果を「/mnt/x/r.txt」に保存できませんでした。そこに書き込む権限がありません。",
        "The results were not saved to /mnt/x/r.txt: you do not have permission to "
        "write there."},
    SentenceCase{"not permitted",
                 What::Results,
                 {Kind::Replace, kTarget, EPERM},
                 "集計結果を「/mnt/x/"
                 "r.txt」に保存できませんでした。システムがこの変更を許可していません。",
                 "The results were not saved to /mnt/x/r.txt: the system does not allow this "
                 "change."},
    SentenceCase{"no such folder",
                 What::Results,
                 {Kind::MakeFolder, "/mnt/x", ENOENT},
                 "集計結果を「/mnt/x/r.txt」に保存できませんでした。保存先のフォルダがありません。",
                 "The results were not saved to /mnt/x/r.txt: the folder to save in does not "
                 "exist."},
    SentenceCase{"a file in the path",
                 What::Results,
                 {Kind::CreateTemporary, "/mnt/x", ENOTDIR},
                 "集計結果を「/mnt/x/"
                 "r.txt」に保存できませんでした。パスの途中にフォルダでなくファイルがあります。",
                 "The results were not saved to /mnt/x/r.txt: a part of the path is a file, "
                 "not a folder."},
    SentenceCase{"a folder of that name",
                 What::Results,
                 {Kind::Replace, kTarget, EISDIR},
                 "集計結果を「/mnt/x/r.txt」に保存できませんでした。同じ名前のフォルダがあります。",
                 "The results were not saved to /mnt/x/r.txt: a folder of that name is there."},
    SentenceCase{"name too long",
                 What::Results,
                 {Kind::CreateTemporary, "/mnt/x", ENAMETOOLONG},
                 "集計結果を「/mnt/x/r.txt」に保存できませんでした。名前が長すぎます。",
                 "The results were not saved to /mnt/x/r.txt: the name is too long."},
    SentenceCase{
        "disk error",
        What::Results,
        {Kind::WriteData, kTarget, EIO},
        "集計結果を「/mnt/x/r.txt」に保存できませんでした。ディスクの読み書きに失敗しました "
        "(入出力エラー)。",
        "The results were not saved to /mnt/x/r.txt: the disk could not be read or "
        "written (input/output error)."},
    SentenceCase{"link loop",
                 What::Results,
                 {Kind::LinkLoop, kTarget, ELOOP},
                 "集計結果を「/mnt/x/"
                 "r.txt」に保存できませんでした。シンボリックリンクが循環しています。",
                 "The results were not saved to /mnt/x/r.txt: its symbolic links go round in "
                 "a circle."},
    SentenceCase{"not a regular file",
                 What::Results,
                 {Kind::NotAFile, kTarget, 0},
                 "集計結果を「/mnt/x/r.txt」に保存できませんでした。通常のファイルではありません "
                 "(フォルダ、デバイスなど)。",
                 "The results were not saved to /mnt/x/r.txt: it is not an ordinary file but "
                 "a folder, device or pipe."},
    SentenceCase{"file without write bit",
                 What::Results,
                 {Kind::ReadOnly, kTarget, 0},
                 "集計結果を「/mnt/x/r.txt」に保存できませんでした。ファイルが読み取り専用です。",
                 "The results were not saved to /mnt/x/r.txt: the file is read-only."},
    SentenceCase{"contents not made",
                 What::Statistics,
                 {Kind::NoData, kTarget, 0},
                 "統計を「/mnt/x/r.txt」に保存できませんでした。保存する内容を作れませんでした。",
                 "The statistics were not saved to /mnt/x/r.txt: its contents could not be "
                 "made."},
    SentenceCase{"an error of no words of ours",
                 What::Results,
                 {Kind::WriteData, kTarget, ENXIO},
                 "集計結果を「/mnt/x/r.txt」に保存できませんでした。システムのエラーです (No "
                 "such device or address)。",
                 "The results were not saved to /mnt/x/r.txt: the system reported an error "
                 "(No such device or address)."}};

// Runs every row through both TEST_P bodies, once per language. The quota row takes part only
// where EDQUOT is defined, so the number of tests differs between platforms.
INSTANTIATE_TEST_SUITE_P(Failures, SaveSentence, testing::ValuesIn(kSentences),
                         testsupport::NameFromWhat());

// Guards the way the path is put into the sentence. QString::arg replaces the lowest-numbered
// marker it finds, so with chained calls a %1 or %2 brought in by the path would be taken for a
// marker and filled with the text of a later argument.
TEST(SaveSentence, APlaceholderInThePathStaysAsItIs) {
    // The path must come out as /tmp/%2%1.txt, with the full-disk reason after it and not inside
    // it.
    EXPECT_EQ(SaveReport::Sentence(What::Results, "/tmp/%2%1.txt", {Kind::WriteData, "", ENOSPC}),
              QStringLiteral(
                  "集計結果を「/tmp/%2%1.txt」に保存できませんでした。ディスクがいっぱいです。"));
}

// A value-initialized WriteFailure means that nothing failed. The sentence is then empty even
// though a subject and a target are given, so emptiness alone tells success from failure.
TEST(SaveSentence, IsEmptyForASaveThatSucceeded) {
    EXPECT_TRUE(SaveReport::Sentence(What::Results, kTarget, {}).isEmpty());
}

}  // namespace
