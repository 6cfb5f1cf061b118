/*
 * Turns the shown rows into comma-separated text, has that text written through CsvCells, and
 * words a failed write for the user. Save hands Compose to CsvCells::SaveComposed as a callback,
 * so a refused column order reaches the writer as false instead of as an empty text. FailureText
 * works from a WriteFailure alone and fills the sentence templates held by CoreTexts. No state is
 * kept between calls; unit and language come in as arguments.
 */
#include "document/ResultsFile.h"

#include <cstring>

#include "document/CsvCells.h"
#include "document/ResultsRows.h"

namespace {

// Why a save failed, in the words of texts; a language without words of its own for the
// system's reasons takes the C library's.
std::string ReasonText(int error, const CoreTexts& texts) {
    if (texts.reasons.empty()) return std::strerror(error);
    // The first row with the number wins, so rows sharing an error number would show the earlier
    // one's words.
    for (const CoreTexts::Reason& r : texts.reasons)
        if (r.error == error) return std::string(r.text);
    // An error without a row still shows its number: for 200, "(番号 %1)" becomes "(番号 200)".
    std::string other(texts.otherReason);
    const std::size_t at = other.find("%1");
    if (at != std::string::npos) other.replace(at, 2, std::to_string(error));
    return other;
}

}  // namespace

bool ResultsFile::Compose(const ResultsRows& rows, int sizeUnit, std::string& utf8Text,
                          const CoreTexts& texts) {
    // A column twice would stand twice in the file and another be missing.
    if (!rows.order || !IsResultsColumnOrder(*rows.order)) return false;
    // Checked above as a full set of columns, so each order[i] is a valid index into
    // kResultsColumns.
    const std::array<int, kResultsColumnCount>& order = *rows.order;

    // Built apart and moved out at the end, so utf8Text keeps its old value even if a cell
    // function throws.
    std::string text;
    for (int i = 0; i < kResultsColumnCount; ++i) {
        CsvCells::AppendQuoted(text, kResultsColumns[order[i]].title(sizeUnit, texts));
        text += i + 1 < kResultsColumnCount ? "," : "\r\n";
    }

    // Header and cells go through the same order, which keeps them lined up. Without groups the
    // header line stands alone and the result is still a success.
    for (const CTarget* group : rows.groups) {
        for (int i = 0; i < kResultsColumnCount; ++i) {
            kResultsColumns[order[i]].csv(text, *group, sizeUnit, texts);
            text += i + 1 < kResultsColumnCount ? "," : "\r\n";
        }
    }
    utf8Text = std::move(text);
    return true;
}

WriteFailure ResultsFile::Save(const std::string& path, const ResultsRows& rows, int sizeUnit,
                               FileSystem& fs, const CoreTexts& texts) {
    return CsvCells::SaveComposed(path, UiLanguageOf(texts), fs, [&](std::string& text) {
        return Compose(rows, sizeUnit, text, texts);
    });
}

std::string ResultsFile::FailureText(const WriteFailure& failure, const CoreTexts& texts) {
    using Kind = WriteFailure::Kind;
    const CoreTexts::SaveFailures& say = texts.saveFailures;
    std::string_view sentence;
    // There is no default label, so a compiler with switch warnings on can point out a new Kind
    // that has no sentence.
    switch (failure.kind) {
        case Kind::None:
            return {};
        case Kind::NoData:
            sentence = say.noData;
            break;
        case Kind::NotAFile:
            sentence = say.notAFile;
            break;
        case Kind::ReadOnly:
            sentence = say.readOnly;
            break;
        case Kind::LinkLoop:
            sentence = say.linkLoop;
            break;
        case Kind::MakeFolder:
            sentence = say.makeFolder;
            break;
        case Kind::CreateTemporary:
            sentence = say.createTemporary;
            break;
        case Kind::KeepPermissions:
            sentence = say.keepPermissions;
            break;
        case Kind::WriteData:
            sentence = say.writeData;
            break;
        case Kind::Replace:
            sentence = say.replace;
            break;
    }
    // The path goes in once, as it is: a "%1" inside the path stays as it is.
    const std::size_t at = sentence.find("%1");
    // Without a "%1", at is npos and substr takes the whole sentence, so the path is simply left
    // out.
    std::string text(sentence.substr(0, at));
    if (at != std::string_view::npos) {
        text += failure.path;
        text += sentence.substr(at + 2);
    }
    // Error 0 means there is no system reason to give, so the reason line is dropped altogether.
    if (failure.error != 0) {
        text += say.reason;
        text += ReasonText(failure.error, texts);
    }
    if (!failure.kept.empty()) {
        const std::size_t place = say.kept.find("%1");
        text += say.kept.substr(0, place);
        text += failure.kept;
        if (place != std::string_view::npos) text += say.kept.substr(place + 2);
    }
    return text;
}
