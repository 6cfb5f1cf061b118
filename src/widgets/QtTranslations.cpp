#include "widgets/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

UiLanguage current = UiLanguage::Japanese;
QPointer<QTranslator> ours;
QPointer<QTranslator> qts;

// A translator loaded from name in folder, installed in app; null when the file is missing.
QTranslator* Install(QCoreApplication& app, const QString& name, const QString& folder) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(name, folder) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

}  // namespace

bool InstallQtTranslations(QCoreApplication& app) {
    return InstallUiLanguage(app, UiLanguage::Japanese);
}

bool InstallUiLanguage(QCoreApplication& app, UiLanguage language) {
    for (QPointer<QTranslator>* t : {&ours, &qts}) {
        if (*t) {
            QCoreApplication::removeTranslator(*t);
            delete t->data();
        }
    }
    current = language;
    if (language == UiLanguage::Japanese) {
        qts = Install(app, QStringLiteral("qtbase_ja"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        return qts != nullptr;
    }
    // The program's own translations are compiled in; Qt's texts are English already.
    ours = Install(app, QStringLiteral("quenlark_en"), QStringLiteral(":/i18n"));
    return ours != nullptr;
}

UiLanguage CurrentUiLanguage() {
    return current;
}
