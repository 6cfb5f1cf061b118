#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QRectF>
#include <QString>
#include <array>
#include <string>
#include <vector>

#include "engine/CoreTexts.h"
#include "engine/ExtensionColours.h"
#include "engine/ShareBars.h"
#include "engine/StatsTable.h"

class QPainter;
class QPalette;

// What the statistics window draws: the share bars, the size histogram of the first groups with
// their percentiles, and the table's lines for printing. One routine draws for the screen, the
// PNG and SVG files and the printer, so they all show the same pictures.
class StatsPainter {
    Q_DECLARE_TR_FUNCTIONS(StatsPainter)
  public:
    // Colours and font of a drawing.
    struct Look {
        QFont font;
        QColor text, background, grid, bar;
        std::array<QColor, StatsTable::kMaxSeries> series;

        // The look of a widget with palette and font: light or dark series colours by the
        // palette's base colour.
        static Look Of(const QPalette& palette, const QFont& font);
    };

    // Of what the pictures are a part: the folders counted and how many types the count found,
    // so a picture of a few selected rows says so.
    struct Scope {
        std::vector<std::string> folders;  // the folders and files counted, as given
        std::size_t allTypes = 0;          // the count's types but the folder group; 0: those shown
    };

    // What the pictures show (not owned; alive while drawing).
    struct Picture {
        const StatsTable* table = nullptr;
        const ShareBars* share = nullptr;
        ShareMeasure measure = ShareMeasure::Size;
        int sizeUnit = 0;        // of the size texts
        bool logCounts = false;  // the histogram's count axis is logarithmic
        const CoreTexts* texts = &CoreTexts::Japanese();  // the pseudo keys' texts
        const Scope* scope = nullptr;  // when given, a line above the pictures tells it
        // The share bars' colours by extension (the treemap's), or null for the look's one.
        const ExtensionColours* colours = nullptr;
    };

    // A histogram bar as drawn, for the mouse.
    struct BarHit {
        QRectF rect;
        int series = 0;  // index into the table's series
        int bin = 0;
    };

    // The height the pictures need to label every bar (below it, some labels are left out).
    static int MinimumHeight(const QFont& font);
    // The width that holds every label comfortably (below it, labels are elided or thinned).
    static int MinimumWidth(const QFont& font);

    // Draws both pictures into rect with painter (the share bars left, the histogram right) and
    // fills hits, when given, with the histogram's bars.
    static void PaintPictures(QPainter& painter, const QRectF& rect, const Picture& picture,
                              const Look& look, std::vector<BarHit>* hits = nullptr);

    // The text telling a histogram bar's group, size range and file count.
    static QString BarText(const StatsTable& table, int series, int bin,
                           const CoreTexts& texts = CoreTexts::Japanese());

    // The scope's texts: the folders counted ("" when none are known), how many of how many
    // types are shown, and the total the shares are of, in the interface's language.
    static QString FoldersText(const Scope& scope);
    static QString TypesText(const Scope& scope, std::size_t shownTypes);
    static QString TotalText(const Picture& picture);
    // The three in one line, as the pictures and the print show it.
    static QString ScopeLine(const Picture& picture);

    // name as the window shows a name: a control character, which would break the line or move
    // the text, as a C escape (\n, \t, \r, \xHH; \uHHHH for U+0080 to U+009F, U+2028, U+2029).
    static QString ShownName(const QString& name);

    // The text of a file count with separators (1,234).
    static QString CountText(std::uint64_t count);
};
