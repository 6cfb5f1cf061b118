#pragma once

#include <span>
#include <string_view>

// The texts the count's lists are made of, in one language: the list's headers and pseudo-key
// texts, the totals' words, and the sentences that say why a results file could not be saved.
// The window, the counter and the results file all take them from one of these tables, chosen
// by whoever shows the list; the tables live for the whole run.
struct CoreTexts {
    std::string_view folderKey;        // the folder group's key text: <フォルダ>
    std::string_view noExtKey;         // the group of files without extension: <なし>
    std::string_view extensionHeader;  // the first column's title: 拡張子
    std::string_view countHeader;      // the second column's title: 数
    std::string_view sizeTitles[5];  // the size column's title per unit: サイズ, サイズ(B) …
    // After the number of groups (3種類) and of files (12ファイル); after exactly one, the
    // language's own words where it has them (UiLanguage::KindsAfter, FilesAfter).
    std::string_view kindsSuffix;
    std::string_view filesSuffix;

    // Why a save failed, "%1" standing for the path once; by the kind of failure.
    struct SaveFailures {
        std::string_view noData, notAFile, readOnly, linkLoop, makeFolder, createTemporary,
            keepPermissions, writeData, replace;
        std::string_view reason;  // put between the sentence and the system's reason
        // After the reason, where the file's old bytes were left ("%1") when it could not be
        // put back as it was.
        std::string_view kept;
    } saveFailures;

    // The system's reasons for a failed save in this language's words, by error number; none:
    // the C library's own words (strerror), which speak English.
    struct Reason {
        int error;
        std::string_view text;
    };
    std::span<const Reason> reasons;
    // The reason of an error the list above does not word, "%1" standing for its number.
    std::string_view otherReason;

    // The texts of record.
    static const CoreTexts& Japanese();
    static const CoreTexts& English();
    static const CoreTexts& SimplifiedChinese();
};
