#pragma once

#include <QApplication>
#include <QString>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "platform/UiLanguage.h"
#include "widgets/QtTranslations.h"

// Sets the locale variables as a user's session would (the others unset), then makes the
// interface's language the program's start-up choice from them; puts back the variables and
// the Japanese interface of the other tests when it goes out of scope.
class UiLanguageScope {
  public:
    explicit UiLanguageScope(const std::map<std::string, std::string>& vars) {
        for (const char* name : kNames) {
            if (const char* v = std::getenv(name)) saved_[name] = v;
            ::unsetenv(name);
        }
        for (const auto& [name, value] : vars) ::setenv(name.c_str(), value.c_str(), 1);
        language_ = ChooseUiLanguage();
        installed_ = InstallUiLanguage(*qApp, language_);
    }
    ~UiLanguageScope() {
        for (const char* name : kNames) {
            auto it = saved_.find(name);
            if (it == saved_.end())
                ::unsetenv(name);
            else
                ::setenv(name, it->second.c_str(), 1);
        }
        InstallUiLanguage(*qApp, UiLanguage::Japanese);
    }
    UiLanguageScope(const UiLanguageScope&) = delete;
    UiLanguageScope& operator=(const UiLanguageScope&) = delete;

    UiLanguage Language() const { return language_; }
    // Whether every translation the language needs was found.
    bool Installed() const { return installed_; }

  private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::string> saved_;
    UiLanguage language_;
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
