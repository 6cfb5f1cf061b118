#pragma once

#include <cerrno>
#include <new>
#include <string>
#include <string_view>

#include "engine/UiLanguage.h"
#include "platform/FileSystem.h"

// The cell rules and the writing of the program's comma-separated files (the results file, the
// details list, the statistics table): text cells quoted, numbers plain, the text encoded as its
// reader's programs expect, and the file replaced in one step.
class CsvCells {
  public:
    // Appends text between double quotes, a double quote inside doubled.
    static void AppendQuoted(std::string& out, std::string_view text);

    // Appends a count text as a plain number: its separators dropped.
    static void AppendCount(std::string& out, std::string_view countText);

    // Appends a size text shown in sizeUnit: empty stays empty; the automatic unit (0) keeps the
    // text with its unit, quoted; a fixed unit leaves the plain number (no unit, no separators).
    static void AppendSize(std::string& out, std::string_view sizeText, int sizeUnit);

    // The bytes of a comma-separated file for a reader of language: code page 932 when the
    // language asks for it and every character fits, else UTF-8 behind a byte-order mark.
    static std::string Encode(std::string_view utf8Text, const UiLanguage& language);

    // Encodes utf8Text for language (Encode) and replaces path with it in one step. Returns the
    // failure (kind None on success); on failure the file at path is left as it was.
    static WriteFailure Save(const std::string& path, std::string_view utf8Text,
                             const UiLanguage& language, FileSystem& fs = FileSystem::Real());

    // The failure of a file whose text could not be made (path untouched; error an errno or 0).
    static WriteFailure NoData(const std::string& path, int error = 0);

    // Makes the text with compose(utf8Text), false when it cannot be made, and saves it as Save
    // does. Whatever goes wrong while the text is made or encoded leaves path untouched and is
    // told as NoData (ENOMEM when memory ran out).
    template <class Compose>
    static WriteFailure SaveComposed(const std::string& path, const UiLanguage& language,
                                     FileSystem& fs, Compose&& compose) {
        try {
            std::string text;
            if (!compose(text)) return NoData(path);
            return Save(path, text, language, fs);
        } catch (const std::bad_alloc&) {
            return NoData(path, ENOMEM);
        } catch (...) {
            return NoData(path);
        }
    }
};
