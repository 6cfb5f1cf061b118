#include "engine/CoreTexts.h"

#include "engine/Keys.h"

const CoreTexts& CoreTexts::Japanese() {
    static const CoreTexts texts{
        kFolderKeyText,
        kNoExtKeyText,
        "拡張子",
        "数",
        {"サイズ", "サイズ(B)", "サイズ(KB)", "サイズ(MB)", "サイズ(GB)"},
        "種類",
        "ファイル",
        {
            "「%1」に保存する内容を作れませんでした。",
            "「%1」は通常のファイルではないため、置き換えませんでした。",
            "「%1」は読み取り専用のため、書き込みませんでした。",
            "「%1」のシンボリックリンクをたどれませんでした。",
            "フォルダ「%1」を作成できませんでした。",
            "フォルダ「%1」に一時ファイルを作成できませんでした。",
            "「%1」のアクセス許可を新しいファイルに引き継げませんでした。",
            "「%1」の内容を書き込めませんでした。",
            "「%1」を新しい内容で置き換えられませんでした。",
            "\n理由: ",
            "\n元の内容は「%1」に残してあります。",
        },
    };
    return texts;
}

const CoreTexts& CoreTexts::English() {
    static const CoreTexts texts{
        "<Folder>",
        "<None>",
        "Extension",
        "Count",
        {"Size", "Size (B)", "Size (KB)", "Size (MB)", "Size (GB)"},
        " types",
        " files",
        {
            "The contents to save to “%1” could not be made.",
            "“%1” is not a regular file, so it was not replaced.",
            "“%1” is read-only, so it was not written.",
            "The symbolic links of “%1” could not be followed.",
            "The folder “%1” could not be made.",
            "No temporary file could be made in the folder “%1”.",
            "The permissions of “%1” could not be carried over to the new file.",
            "The contents of “%1” could not be written.",
            "“%1” could not be replaced with the new contents.",
            "\nReason: ",
            "\nIts old contents are kept in “%1”.",
        },
    };
    return texts;
}

const CoreTexts& CoreTexts::For(UiLanguage language) {
    return language == UiLanguage::English ? English() : Japanese();
}
