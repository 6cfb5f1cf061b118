#include "document/CsvCells.h"

#include "platform/TextCodec.h"

namespace {

// The text without any of the given bytes.
void AppendWithout(std::string& out, std::string_view text, std::string_view drop) {
    for (char c : text)
        if (drop.find(c) == std::string_view::npos) out += c;
}

}  // namespace

void CsvCells::AppendQuoted(std::string& out, std::string_view text) {
    // File names on this system may hold a double quote; a lone one would end the cell early
    // for every reader of the file.
    out += '"';
    for (std::size_t from = 0;;) {
        const std::size_t quote = text.find('"', from);
        if (quote == std::string_view::npos) {
            out.append(text.substr(from));
            break;
        }
        out.append(text.substr(from, quote + 1 - from));
        out += '"';
        from = quote + 1;
    }
    out += '"';
}

void CsvCells::AppendCount(std::string& out, std::string_view countText) {
    AppendWithout(out, countText, ",");
}

void CsvCells::AppendSize(std::string& out, std::string_view sizeText, int sizeUnit) {
    // A folder has no size: its cell stays empty and unquoted in every unit.
    if (sizeText.empty()) return;
    // In a fixed unit the cell is a plain number; the automatic unit keeps the unit in the
    // text, so it stays text. Unknown units are shown in bytes, hence plain.
    if (sizeUnit == 0)
        AppendQuoted(out, sizeText);
    else
        AppendWithout(out, sizeText, "BKMG,");
}

std::string CsvCells::Encode(std::string_view utf8Text, const UiLanguage& language) {
    if (language.csvCodePage932) return TextCodec::Encode(utf8Text);
    std::string bytes;
    bytes.reserve(TextCodec::kUtf8Bom.size() + utf8Text.size());
    bytes += TextCodec::kUtf8Bom;
    bytes += utf8Text;
    return bytes;
}

WriteFailure CsvCells::Save(const std::string& path, std::string_view utf8Text,
                            const UiLanguage& language, FileSystem& fs) {
    return fs.WriteFileAtomic(path, Encode(utf8Text, language));
}

WriteFailure CsvCells::NoData(const std::string& path, int error) {
    WriteFailure failure;
    failure.kind = WriteFailure::Kind::NoData;
    failure.path = path;
    failure.error = error;
    return failure;
}
