#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <string>
#include <utility>

// Starts the real program (QUENLARK_EXE, which the test target names) on args, with its settings
// file at ini, on the Qt platform given and in this process's environment with extra set over
// it. Whether it started is the caller's to wait for.
inline void StartProgram(QProcess& program, const std::string& ini, const QString& platform,
                         const QStringList& args,
                         std::initializer_list<std::pair<const char*, const char*>> extra = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUENLARK_INI"), QString::fromStdString(ini));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    for (const auto& [name, value] : extra)
        env.insert(QString::fromLatin1(name), QString::fromUtf8(value));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(QUENLARK_EXE), args);
}
