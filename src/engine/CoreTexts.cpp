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
    };
    return texts;
}

const CoreTexts& CoreTexts::For(UiLanguage language) {
    return language == UiLanguage::English ? English() : Japanese();
}
