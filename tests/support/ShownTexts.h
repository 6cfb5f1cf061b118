/*
 * Flattens a widget tree into one list of strings by asking each widget first for what all widgets
 * have, then, through casts to the types it may be, for what those add. Nothing checks visibility,
 * so hidden widgets count too, and a text met twice is listed twice.
 */
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QWidget>

// Every text that window and its children show or tell: titles, tooltips, accessible names and
// descriptions, labels, buttons, group titles, list items and headers, and the texts of every
// action they hold (menus and their submenus included). Each entry is "where: text".
inline QStringList ShownTexts(const QWidget& window, bool withListCells = true) {
    QStringList texts;
    auto add = [&texts](const QObject* where, const QString& kind, const QString& text) {
        // Unset properties come back empty and leave no entry. A label named "state" showing
        // "Ready" gives "QLabel state text: Ready". The four texts go into one arg call because
        // chained calls would also replace a "%1" inside a text already put in.
        if (!text.isEmpty())
            texts << QStringLiteral("%1 %2 %3: %4")
                         .arg(QString::fromLatin1(where->metaObject()->className()),
                              where->objectName(), kind, text);
    };
    auto addAction = [&](const QAction* a) {
        add(a, QStringLiteral("text"), a->text());
        // Qt derives an unset tooltip or icon text from the action's text, so "&Open" alone also
        // gives "Open" under both kinds.
        add(a, QStringLiteral("tooltip"), a->toolTip());
        add(a, QStringLiteral("status tip"), a->statusTip());
        add(a, QStringLiteral("icon text"), a->iconText());
    };
    // findChildren descends through all levels but leaves out the window itself, so the list
    // starts with it.
    QList<const QWidget*> widgets{&window};
    for (const QWidget* w : window.findChildren<QWidget*>()) widgets << w;
    for (const QWidget* w : widgets) {
        add(w, QStringLiteral("title"), w->windowTitle());
        add(w, QStringLiteral("tooltip"), w->toolTip());
        add(w, QStringLiteral("status tip"), w->statusTip());
        add(w, QStringLiteral("what's this"), w->whatsThis());
        add(w, QStringLiteral("accessible name"), w->accessibleName());
        add(w, QStringLiteral("accessible description"), w->accessibleDescription());
        for (const QAction* a : w->actions()) addAction(a);
        if (auto* l = qobject_cast<const QLabel*>(w)) add(w, QStringLiteral("text"), l->text());
        if (auto* b = qobject_cast<const QAbstractButton*>(w))
            add(w, QStringLiteral("text"), b->text());
        if (auto* g = qobject_cast<const QGroupBox*>(w)) add(w, QStringLiteral("text"), g->title());
        // Only the placeholder is taken, not the line's current content.
        if (auto* e = qobject_cast<const QLineEdit*>(w))
            add(w, QStringLiteral("placeholder"), e->placeholderText());
        if (auto* m = qobject_cast<const QMenu*>(w)) add(w, QStringLiteral("text"), m->title());
        if (auto* c = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) add(w, QStringLiteral("item"), c->itemText(i));
        // A QHeaderView is an item view as well and shares its table's model, so the same headers
        // and cells come again under its class.
        if (auto* v = qobject_cast<const QAbstractItemView*>(w); v && v->model()) {
            const QAbstractItemModel* m = v->model();
            for (int c = 0; c < m->columnCount(); ++c)
                add(w, QStringLiteral("header"), m->headerData(c, Qt::Horizontal).toString());
            // Only top-level rows are read; rows nested under them in a tree model are not.
            if (withListCells)
                for (int r = 0; r < m->rowCount(); ++r)
                    for (int c = 0; c < m->columnCount(); ++c)
                        add(w, QStringLiteral("cell"), m->index(r, c).data().toString());
        }
    }
    return texts;
}
