#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <ostream>
#include <span>

#include "dialogs/DialogUnits.h"
#include "support/QStringPrint.h"

// Expects cond to become true within two seconds while events are processed (an access key
// clicks its button only after the button has been seen pressed). The QTRY_ macros do not serve
// here: outside a QTest runner their failures only return from the test.
#define EXPECT_SOON(cond) \
    EXPECT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(cond); }, 2000)) << #cond

namespace dialogtest {

// The text of a UTF-8 literal, as the dialogs' Japanese texts are written in the tests.
inline QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The control of dialog that holds the keyboard focus (a number box, not its inner line edit),
// named by its objectName; empty when the focus is outside the dialog.
inline QString FocusName(const QWidget& dialog) {
    QWidget* w = QApplication::focusWidget();
    while (w && w->parentWidget() != &dialog) w = w->parentWidget();
    return w ? w->objectName() : QString();
}

// Shows dialog modelessly and waits until it is the active window, so access keys and Tab reach
// it as they reach a user's dialog.
inline ::testing::AssertionResult ShowActive(QWidget& dialog) {
    dialog.show();
    // Without a window manager (a bare X server) nothing else would activate it.
    dialog.activateWindow();
    if (!QTest::qWaitForWindowActive(&dialog))
        return ::testing::AssertionFailure() << "the dialog never became active";
    return ::testing::AssertionSuccess();
}

// Answers the next message box that opens modally with its first button, remembering what it
// said. Polls, because the box appears only inside the event loop of the call that shows it.
class MessageBoxCatcher {
  public:
    MessageBoxCatcher() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            ++count;
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            box->done(QMessageBox::Ok);
        });
        timer_.start();
    }

    int count = 0;  // message boxes seen and closed
    QString text;   // the last one's text
    QString title;  // its caption
    QMessageBox::Icon icon = QMessageBox::NoIcon;

  private:
    QTimer timer_;
};

// True when every character of text (the access-key "&" aside) has a glyph in font, so none is
// drawn as an empty box.
inline ::testing::AssertionResult AllGlyphsIn(const QFont& font, const QString& text) {
    const QFontMetrics fm(font);
    for (const char32_t c : text.toUcs4()) {
        if (c == U'&') continue;
        if (!fm.inFontUcs4(c))
            return ::testing::AssertionFailure()
                   << "no glyph for U+" << std::hex << static_cast<unsigned>(c) << " in \""
                   << text.toStdString() << "\"";
    }
    return ::testing::AssertionSuccess();
}

// Counts the pixels of image inside rect that are clearly darker than the window background:
// text and frames drawn there.
inline int InkPixels(const QImage& image, const QRect& rect, const QColor& background) {
    int ink = 0;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) + 60 < qGray(background.rgb())) ++ink;
    return ink;
}

// The dialog as it is painted; written as name.png into $QUENLARK_SHOT_DIR when that is set,
// for a person to look at.
inline QImage Shot(QWidget& dialog, const char* name) {
    const QImage image = dialog.grab().toImage();
    if (const char* dir = std::getenv("QUENLARK_SHOT_DIR")) {
        QDir().mkpath(QString::fromLocal8Bit(dir));
        image.save(QString::fromLocal8Bit(dir) + u'/' + QString::fromLatin1(name) +
                   QStringLiteral(".png"));
    }
    return image;
}

// The width a push button needs to show its text whole: the text (access key underlined, not
// shown as "&"), the style's margins and frame, and room for the default-button frame. The style's
// own size hint is no measure: it makes every button at least 80 pixels wide.
inline int PushButtonTextWidth(const QPushButton& button) {
    const QStyle* style = button.style();
    const int text = button.fontMetrics().size(Qt::TextShowMnemonic, button.text()).width();
    return text + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button) +
           2 * style->pixelMetric(QStyle::PM_ButtonDefaultIndicator, nullptr, &button);
}

// True when the style puts group's title inside the box with room for all of it.
inline ::testing::AssertionResult TitleFits(const QGroupBox& group) {
    QStyleOptionGroupBox opt;
    opt.initFrom(&group);
    opt.text = group.title();
    opt.lineWidth = 1;
    opt.textAlignment = group.alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect label =
        group.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &group);
    const int needed = group.fontMetrics().horizontalAdvance(group.title());
    if (!group.rect().contains(label) || label.width() < needed)
        return ::testing::AssertionFailure()
               << group.objectName().toStdString() << ": title needs " << needed << " px, gets "
               << label.width() << " px at x " << label.x() << " in a box of " << group.width()
               << " px";
    return ::testing::AssertionSuccess();
}

// A control's rectangle in dialog units, as the template gives it.
struct Placement {
    const char* name;
    int x, y, w, h;
};

// The direct child of dialog named name, as a T; null, with a failure, when there is none.
template <typename T = QWidget>
T* Control(const QWidget& dialog, const char* name) {
    T* w = dialog.findChild<T*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Expects every control of placements at its template rectangle in du; a missing control is a
// fatal failure.
inline void ExpectPlacements(const QWidget& dialog, const DialogUnits& du,
                             std::span<const Placement> placements) {
    for (const Placement& p : placements) {
        QWidget* w = Control(dialog, p.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), du.Rect(p.x, p.y, p.w, p.h)) << p.name;
    }
}

}  // namespace dialogtest
