/*
 * Answers a request for help or the version on a stream instead of opening the window. Answer
 * gathers the words of argv, Find picks one request from them, and Usage gives the help text once
 * the translations are installed.
 */
#include "app/InfoOptions.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "engine/UiLanguage.h"
#include "platform/Console.h"
#include "widgets/QtTranslations.h"

InfoOptions::Request InfoOptions::Find(const std::vector<std::string>& args) {
    bool version = false;
    for (const std::string& arg : args) {
        if (arg == "--") break;
        // As GNU tools do, the help wins wherever it stands.
        if (arg == "--help" || arg == "-h") return Request::kHelp;
        // Only noted, as a later help word still wins: "--version -h" gives kHelp, but "--version
        // -- -h" gives kVersion.
        if (arg == "--version") version = true;
    }
    return version ? Request::kVersion : Request::kNone;
}

QString InfoOptions::Usage() {
    return QCoreApplication::translate(
        "InfoOptions",
        "使い方: quenlark [Qtのオプション]... [パス]...\n"
        "ファイルを拡張子ごとに集計するウィンドウを開きます。指定したパス (フォルダ\n"
        "またはファイル) は、ウィンドウが表示されてからまとめて集計します。\n"
        "  -h, --help     この説明を表示して終了します\n"
        "      --version  バージョンを表示して終了します\n"
        "Qtのオプション (-platform 名前、-style 名前、-reverse など) は Qt が受け取り、\n"
        "パスとしては扱いません。-- のあとの語はすべてパスです。\n"
        "ウィンドウを使わずに集計するには quenlark-count を使います。\n");
}

std::optional<int> InfoOptions::Answer(int argc, char** argv, std::FILE* out) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    const Request request = Find(args);
    if (request == Request::kNone) return std::nullopt;
    std::string text;
    if (request == Request::kVersion) {
        text = "quenlark " QUENLARK_VERSION "\n";
    } else {
        // A core application loads the translations and needs no window system.
        QCoreApplication app(argc, argv);
        // Must come before Usage, which otherwise returns the Japanese source text. The result is
        // copied into text because app ends with this block.
        InstallUiLanguage(app, ChooseUiLanguage());
        text = Usage().toStdString();
    }
    console::WriteBytesAsTheyAre(out);
    // Output may sit in the stream's buffer, so a full disk may show only at the flush; without it
    // the status could be 0 for lost text.
    if (!console::Write(out, text) || std::fflush(out) != 0) {
        std::fprintf(stderr, "quenlark: cannot write the output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
