/*
 * Runs a save and turns its failure into text for the user. Write calls the given function, and on
 * failure builds a box from Sentence, which names what was being saved and takes the cause from
 * Reason. Reason prefers the system's error number to the writer's own kind of refusal. WritePng
 * is a writer that reports its outcome in the same WriteFailure form.
 */
#include "widgets/SaveReport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QMessageBox>
#include <cerrno>
#include <cstring>

#include "StringTable.h"
#include "document/CsvCells.h"
#include "document/ResultsFile.h"
#include "platform/FileSystem.h"
#include "widgets/WaitCursor.h"

namespace {

// The system's errors a save meets, each in words a user knows. The C library's own wording
// ("Read-only file system") speaks of the machine's parts, and only in English.
constexpr const char* kLinkLoop =
    QT_TRANSLATE_NOOP("SaveReport", "シンボリックリンクが循環しています。");
struct ErrorWords {
    int error;
    const char* words;
};
// Searched from the top by error number, and the first match wins. The words are only marked for
// translation here; they are looked up when Reason runs, so they follow the language of that
// moment.
constexpr ErrorWords kErrorWords[] = {
    {ENOSPC, QT_TRANSLATE_NOOP("SaveReport", "ディスクがいっぱいです。")},
#ifdef EDQUOT
    {EDQUOT, QT_TRANSLATE_NOOP("SaveReport", "ディスクの使用量の上限に達しています。")},
#endif
    {EROFS, QT_TRANSLATE_NOOP("SaveReport", "ディスクが読み取り専用です。")},
    {EACCES, QT_TRANSLATE_NOOP("SaveReport", "そこに書き込む権限がありません。")},
    {EPERM, QT_TRANSLATE_NOOP("SaveReport", "システムがこの変更を許可していません。")},
    {ENOENT, QT_TRANSLATE_NOOP("SaveReport", "保存先のフォルダがありません。")},
    {ENOTDIR, QT_TRANSLATE_NOOP("SaveReport", "パスの途中にフォルダでなくファイルがあります。")},
    {EISDIR, QT_TRANSLATE_NOOP("SaveReport", "同じ名前のフォルダがあります。")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("SaveReport", "名前が長すぎます。")},
    {EIO, QT_TRANSLATE_NOOP("SaveReport", "ディスクの読み書きに失敗しました (入出力エラー)。")},
    {EFBIG, QT_TRANSLATE_NOOP("SaveReport", "ファイルが大きすぎます。")},
    {ELOOP, kLinkLoop},
    {EMFILE, QT_TRANSLATE_NOOP("SaveReport", "開いているファイルが多すぎます。")},
    {ENFILE, QT_TRANSLATE_NOOP("SaveReport", "開いているファイルが多すぎます。")},
    {ENOMEM, QT_TRANSLATE_NOOP("SaveReport", "メモリが足りません。")},
    {EBUSY, QT_TRANSLATE_NOOP("SaveReport", "ファイルが使用中です。")},
    {ETXTBSY, QT_TRANSLATE_NOOP("SaveReport", "ファイルが使用中です。")},
};

// The context has to equal the one in the QT_TRANSLATE_NOOP marks, or the lookup finds nothing and
// the source text is shown.
QString Tr(const char* text) {
    return QCoreApplication::translate("SaveReport", text);
}

}  // namespace

QString SaveReport::Reason(const WriteFailure& failure) {
    using Kind = WriteFailure::Kind;
    // The kind is not looked at here: a failure with ENOSPC reads as a full disk whatever step it
    // happened in.
    for (const ErrorWords& e : kErrorWords)
        if (failure.error == e.error) return Tr(e.words);
    // An error number missing from the table still gets the C library's text, which comes in the
    // locale's encoding and so is decoded with fromLocal8Bit.
    if (failure.error != 0)
        return Tr(QT_TRANSLATE_NOOP("SaveReport", "システムのエラーです (%1)。"))
            .arg(QString::fromLocal8Bit(std::strerror(failure.error)));
    // Reached only when error is 0, so the writer's own refusal is all there is to go by.
    switch (failure.kind) {
        case Kind::NotAFile:
            return Tr(QT_TRANSLATE_NOOP("SaveReport",
                                        "通常のファイルではありません (フォルダ、デバイスなど)。"));
        case Kind::ReadOnly:
            return Tr(QT_TRANSLATE_NOOP("SaveReport", "ファイルが読み取り専用です。"));
        case Kind::LinkLoop:
            return Tr(kLinkLoop);
        case Kind::NoData:
            return Tr(QT_TRANSLATE_NOOP("SaveReport", "保存する内容を作れませんでした。"));
        default:
            return Tr(QT_TRANSLATE_NOOP("SaveReport", "理由はわかりません。"));
    }
}

QString SaveReport::Sentence(What what, const std::string& target, const WriteFailure& failure) {
    if (!failure.Failed()) return {};
    // Each value of What sets this in its own case. A value added to the enum needs a case here
    // too, with %1 for the target and %2 for the reason.
    const char* sentence = nullptr;
    switch (what) {
        case What::Results:
            sentence =
                QT_TRANSLATE_NOOP("SaveReport", "集計結果を「%1」に保存できませんでした。%2");
            break;
        case What::Details:
            sentence =
                QT_TRANSLATE_NOOP("SaveReport", "詳細の一覧を「%1」に保存できませんでした。%2");
            break;
        case What::Statistics:
            sentence = QT_TRANSLATE_NOOP("SaveReport", "統計を「%1」に保存できませんでした。%2");
            break;
        case What::Treemap:
            sentence =
                QT_TRANSLATE_NOOP("SaveReport", "ツリーマップを「%1」に保存できませんでした。%2");
            break;
    }
    // One pass, so a "%2" inside the path stays as it is.
    return Tr(sentence).arg(QString::fromStdString(target), Reason(failure));
}

bool SaveReport::Write(QWidget* parent, const CoreTexts& texts, What what,
                       const std::string& target, const std::function<WriteFailure()>& write) {
    WriteFailure failure;
    {
        // The inner block ends the wait cursor before the box opens; otherwise it would stay up
        // while the user reads.
        WaitCursor wait;
        failure = write();
    }
    if (!failure.Failed()) return true;
    QMessageBox box(QMessageBox::Critical, Str::Tr(Str::kAppName), Str::Tr(Str::kError),
                    QMessageBox::Ok, parent);
    box.setInformativeText(Sentence(what, target, failure));
    // The details take their words from texts, while the sentence above them uses the interface's
    // translation.
    box.setDetailedText(QString::fromStdString(ResultsFile::FailureText(failure, texts)));
    box.exec();
    return false;
}

WriteFailure SaveReport::WritePng(const std::string& path, const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The image is encoded in memory first, so when encoding fails nothing at path has been
    // touched.
    if (!image.save(&buffer, "PNG")) return CsvCells::NoData(path);
    return FileSystem::Real().WriteFileAtomic(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
