#pragma once

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "engine/UiLanguage.h"
#include "widgets/QtTranslations.h"
#include "widgets/UiFont.h"

// Sets the locale variables as a user's session would (the others unset), then makes the
// interface's language and font the program's start-up choice from them; puts back the
// variables and the Japanese interface of the other tests when it goes out of scope.
class UiLanguageScope {
  public:
    explicit UiLanguageScope(const std::map<std::string, std::string>& vars) {
        for (const char* name : kNames) {
            if (const char* v = std::getenv(name)) saved_[name] = v;
            ::unsetenv(name);
        }
        for (const auto& [name, value] : vars) ::setenv(name.c_str(), value.c_str(), 1);
        language_ = &ChooseUiLanguage();
        installed_ = InstallUiLanguage(*qApp, *language_);
        ApplyUiFont(*qApp);
    }
    ~UiLanguageScope() {
        for (const char* name : kNames) {
            auto it = saved_.find(name);
            if (it == saved_.end())
                ::unsetenv(name);
            else
                ::setenv(name, it->second.c_str(), 1);
        }
        InstallUiLanguage(*qApp, RecordLanguage());
        ApplyUiFont(*qApp);
    }
    UiLanguageScope(const UiLanguageScope&) = delete;
    UiLanguageScope& operator=(const UiLanguageScope&) = delete;

    const UiLanguage& Language() const { return *language_; }
    // Whether every translation the language needs was found.
    bool Installed() const { return installed_; }

  private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::string> saved_;
    const UiLanguage* language_;
    bool installed_;
};

// Whether text holds a Japanese character: kana, CJK ideographs, or the full-width forms and
// punctuation Japanese texts use.
inline bool HasJapanese(const QString& text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x30ff) || (u >= 0x3400 && u <= 0x9fff) ||
            (u >= 0xff00 && u <= 0xffef))
            return true;
    }
    return false;
}

// Whether the Han character c is one of GB2312's, the set Simplified Chinese texts keep to
// (support/Gb2312.cpp).
bool InGb2312(QChar c);

// Whether text holds a character that language does not write: for Simplified Chinese, kana,
// Japanese corner brackets or a Han character outside GB2312 (a Japanese or traditional form);
// for any other language, a Japanese character.
inline bool LeftInAnotherLanguage(const UiLanguage& language, const QString& text) {
    if (!language.code.starts_with("zh")) return HasJapanese(text);
    bool foreign = false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3040 && u <= 0x30ff) || (u >= 0x31f0 && u <= 0x31ff) ||
            (u >= 0xff66 && u <= 0xff9f) || (u >= 0x300c && u <= 0x300f))
            foreign = true;
        if (foreign || u < 0x3400 || u > 0x9fff) continue;
        foreign = !InGb2312(c);
    }
    return foreign;
}
