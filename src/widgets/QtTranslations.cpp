/*
 * Holds at most two installed translators, the program's own and Qt's, for one interface language
 * at a time. A switch first removes and deletes the old pair, then records the language and loads
 * what it names.
 */
#include "widgets/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QString>
#include <QTranslator>

#include "widgets/Utf8Text.h"

namespace {

const UiLanguage* current = nullptr;
// Each translator is a child of the application, so these turn null by themselves if the
// application is destroyed first.
QPointer<QTranslator> ours;
QPointer<QTranslator> qts;

// A translator loaded from name in folder, installed in app; null when the file is missing.
QTranslator* Install(QCoreApplication& app, std::string_view name, const QString& folder) {
    auto* translator = new QTranslator(&app);
    const QString file = FromUtf8(name);
    if (!translator->load(file, folder) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

}  // namespace

bool InstallQtTranslations(QCoreApplication& app) {
    return InstallUiLanguage(app, RecordLanguage());
}

bool InstallUiLanguage(QCoreApplication& app, const UiLanguage& language) {
    for (QPointer<QTranslator>* t : {&ours, &qts}) {
        if (*t) {
            QCoreApplication::removeTranslator(*t);
            // Deleting the translator also nulls its QPointer, so a language that names no
            // translation leaves none behind.
            delete t->data();
        }
    }
    // Set before loading, and only the address is kept: language has to outlive its use here.
    current = &language;
    bool whole = true;
    // The program's own translations are compiled in; Qt's come with Qt.
    if (!language.translation.empty()) {
        ours = Install(app, language.translation, QStringLiteral(":/i18n"));
        whole = ours != nullptr;
    }
    if (!language.qtTranslation.empty()) {
        qts = Install(app, language.qtTranslation,
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        whole = whole && qts != nullptr;
    }
    return whole;
}

const UiLanguage& CurrentUiLanguage() {
    return current ? *current : RecordLanguage();
}
