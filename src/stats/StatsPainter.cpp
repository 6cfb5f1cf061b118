#include "stats/StatsPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Format.h"
#include "engine/Keys.h"
#include "engine/SizeBins.h"
#include "engine/Target.h"
#include "widgets/Utf8Text.h"

namespace {

constexpr qreal kGap = 6;          // between texts and bars
constexpr int kShareRows = 21;     // the largest twenty and the rest
constexpr qreal kStripHeight = 9;  // one series' percentile strip
// The smallest share of the look's font size a share bar's label may shrink to.
constexpr qreal kSmallestLabelScale = 0.75;

QString KeyText(std::string_view key, const CoreTexts& texts) {
    return StatsPainter::ShownName(FromUtf8(GetKeyText(key, texts)));
}

QString KeyText(const CTarget& g, const CoreTexts& texts) {
    return KeyText(g.key, texts);
}

// The groups the pictures stand for, the folder group left out as the share bars leave it.
std::size_t ShownTypes(const StatsPainter::Picture& picture) {
    if (!picture.table) return 0;
    std::size_t n = 0;
    for (const StatsTable::Row& r : picture.table->rows)
        if (r.group->key != kFolderKey) ++n;
    return n;
}

qreal LineHeight(const QFont& font) {
    return std::ceil(QFontMetricsF(font).height()) + 4;
}

QFont BoldOf(const QFont& font) {
    QFont bold = font;
    bold.setBold(true);
    return bold;
}

// Where a size sits on the histogram's axis: the middle of bin 0 for an empty file, else its
// bin's column plus how far (in powers of two) it lies inside that bin.
qreal AxisPosition(std::uint64_t size) {
    if (size == 0) return 0.5;
    const int bin = SizeBinIndex(size);
    const qreal inside = std::log2(static_cast<qreal>(size)) - (bin - 1);
    return bin + std::clamp(inside, 0.0, 1.0);
}

// Round steps for a linear axis up to top: 1, 2 or 5 times a power of ten.
std::uint64_t LinearStep(std::uint64_t top) {
    std::uint64_t step = 1;
    for (;;) {
        for (std::uint64_t m : {1, 2, 5})
            if (top / (step * m) <= 5) return step * m;
        step *= 10;
    }
}

// The picture's title in bold on its first line, the pen and font left for the text below it;
// with nothing to show, says so on the next line and returns false.
bool PaintHeading(QPainter& p, const QRectF& r, const QString& title, bool empty,
                  const StatsPainter::Look& look) {
    const qreal line = LineHeight(look.font);
    p.setFont(BoldOf(look.font));
    p.setPen(look.text);
    p.drawText(QRectF(r.left(), r.top(), r.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(p.font()).elidedText(title, Qt::ElideRight, r.width()));
    p.setFont(look.font);
    if (!empty) return true;
    p.drawText(QRectF(r.left(), r.top() + line, r.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
               StatsPainter::tr("表示する項目がありません"));
    return false;
}

void PaintShare(QPainter& p, const QRectF& r, const StatsPainter::Picture& pic,
                const StatsPainter::Look& look) {
    const qreal line = LineHeight(look.font);
    const ShareBars& share = *pic.share;
    const QString title = pic.measure == ShareMeasure::Size
                              ? StatsPainter::tr("拡張子ごとの合計サイズ")
                              : StatsPainter::tr("拡張子ごとのファイル数");
    if (!PaintHeading(p, r, title, share.bars.empty(), look)) return;
    const qreal rows = std::max<qreal>(kShareRows, static_cast<qreal>(share.bars.size()));
    const qreal rowHeight = std::min(line, (r.height() - line) / rows);
    // A face with tall line spacing (the CJK ones) may not fit the rows at the look's size: the
    // labels then shrink to the rows, down to a size still read without effort. Rows shorter
    // than that keep their bars only, so no two labels ever overlap.
    QFont font = look.font;
    bool labelled = rowHeight >= QFontMetricsF(font).height();
    if (!labelled && font.pointSizeF() > 0) {
        // Hinting rounds a face's height, so the size that fits is found in small steps.
        const qreal smallest = font.pointSizeF() * kSmallestLabelScale;
        for (qreal size = font.pointSizeF() * rowHeight / QFontMetricsF(font).height();
             !labelled && size >= smallest; size -= 0.25) {
            font.setPointSizeF(size);
            labelled = rowHeight >= QFontMetricsF(font).height();
        }
    }
    const QFontMetricsF fm(font);
    std::vector<QString> labels, values;
    qreal labelWidth = 0, valueWidth = 0, restWidth = 0;
    for (const ShareBar& b : share.bars) {
        QString label =
            b.rest ? StatsPainter::tr("その他 (%1 種類)", nullptr, static_cast<int>(b.groups))
                         .arg(b.groups)
                   : KeyText(b.key, *pic.texts);
        const QString amount = pic.measure == ShareMeasure::Size
                                   ? FromUtf8(FormatSize(pic.sizeUnit, b.value))
                                   : StatsPainter::CountText(static_cast<std::uint64_t>(b.value));
        QString value = QStringLiteral("%1  %2").arg(
            amount, FromUtf8(ShareBars::PercentText(b.value, share.total)));
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(label));
        if (b.rest) restWidth = fm.horizontalAdvance(label);
        valueWidth = std::max(valueWidth, fm.horizontalAdvance(value));
        labels.push_back(std::move(label));
        values.push_back(std::move(value));
    }
    // A long extension may take at most a quarter of the width; the rest of it is elided.
    // The rest's label is ours and short: it is never cut, so its count of types stays readable.
    labelWidth = std::max(std::min(std::ceil(labelWidth), std::floor(r.width() / 4)),
                          std::min(std::ceil(restWidth), std::floor(r.width() / 2)));
    valueWidth = std::ceil(valueWidth);
    const qreal barLeft = r.left() + labelWidth + kGap;
    const qreal barSpan = std::max<qreal>(1, r.right() - kGap - valueWidth - barLeft);
    const ByteTotal largest = share.bars.front().value;
    p.setFont(font);
    for (std::size_t i = 0; i < share.bars.size(); ++i) {
        const qreal top = r.top() + line + static_cast<qreal>(i) * rowHeight;
        const QRectF labelRect(r.left(), top, labelWidth, rowHeight);
        p.setPen(look.text);
        if (labelled)
            p.drawText(labelRect, Qt::AlignRight | Qt::AlignVCenter,
                       fm.elidedText(labels[i], Qt::ElideMiddle, labelWidth));
        const qreal length = largest == 0 ? 0
                                          : barSpan * static_cast<qreal>(share.bars[i].value) /
                                                static_cast<qreal>(largest);
        const QRectF bar(barLeft, top + 2, std::max<qreal>(length, 1), rowHeight - 4);
        QColor fill = look.bar;
        if (pic.colours)
            fill = QColor::fromRgb(ExtensionColours::Rgb(
                share.bars[i].rest ? ExtensionColours::kGrey
                                   : pic.colours->IndexOf(share.bars[i].key)));
        else if (share.bars[i].rest)
            fill.setAlphaF(0.5f);
        p.fillRect(bar, fill);
        if (labelled)
            p.drawText(QRectF(bar.right() + kGap, top, valueWidth + kGap, rowHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, values[i]);
    }
    p.setFont(look.font);
}

// The histogram's frame: where the plot lies, its count axis and how tall a count stands.
struct HistogramFrame {
    qreal line;         // one line of text
    QRectF plot;        // the bars' area
    qreal axisWidth;    // the count labels' and strip labels' column left of the plot, with its gap
    qreal stripHeight;  // one group's percentile strip, a line of its label high
    std::vector<std::uint64_t> ticks;  // the count axis' grid lines, from the bottom
    std::uint64_t top;                 // the count at the plot's top
    bool logCounts;                    // the count axis is logarithmic
    int bins;                          // columns of the plot
    qreal column;                      // the width of one

    qreal HeightOf(std::uint64_t n) const {
        if (n == 0) return 0;
        if (logCounts)
            return plot.height() * std::log10(static_cast<qreal>(n) + 1) /
                   std::log10(static_cast<qreal>(top) + 1);
        return plot.height() * static_cast<qreal>(n) / static_cast<qreal>(top);
    }
};

// The legend: one line below the title, each group's colour and key, elided to its share of
// the width.
void PaintLegend(QPainter& p, const QRectF& r, const StatsPainter::Picture& pic,
                 const StatsPainter::Look& look, qreal legendTop) {
    const qreal line = LineHeight(look.font);
    const QFontMetricsF fm(look.font);
    const StatsTable& table = *pic.table;
    const int seriesCount = static_cast<int>(table.series.size());
    const qreal slot = r.width() / seriesCount;
    for (int s = 0; s < seriesCount; ++s) {
        const qreal left = r.left() + s * slot;
        const QColor& colour = look.series[static_cast<std::size_t>(s)];
        const qreal box = fm.ascent() * 0.8;
        p.fillRect(QRectF(left, legendTop + (line - box) / 2, box, box), colour);
        p.setPen(look.text);
        const QString key = KeyText(*table.series[static_cast<std::size_t>(s)].group, *pic.texts);
        p.drawText(QRectF(left + box + 3, legendTop, slot - box - 3 - kGap, line),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(key, Qt::ElideRight, slot - box - 3 - kGap));
    }
}

// The count axis and the plot below the legend: round steps, or powers of ten on the
// logarithmic axis, up to the largest bin; room kept under the plot for the size labels and
// the percentile strips with their key line.
HistogramFrame MakeFrame(const QRectF& r, const StatsPainter::Picture& pic,
                         const StatsPainter::Look& look, qreal legendTop) {
    const QFontMetricsF fm(look.font);
    const StatsTable& table = *pic.table;
    HistogramFrame f;
    f.line = LineHeight(look.font);
    f.logCounts = pic.logCounts;
    f.bins = 1;
    std::uint64_t most = 0;
    for (const StatsTable::Series& s : table.series) {
        f.bins = std::max(f.bins, static_cast<int>(s.bins.size()));
        for (const SizeBin& b : s.bins) most = std::max(most, b.files);
    }
    if (f.logCounts) {
        for (std::uint64_t t = 1;; t *= 10) {
            f.ticks.push_back(t);
            if (t >= most || t > UINT64_MAX / 10) break;
        }
    } else {
        const std::uint64_t step = LinearStep(std::max<std::uint64_t>(most, 1));
        for (std::uint64_t t = 0;; t += step) {
            f.ticks.push_back(t);
            if (t >= most) break;
        }
    }
    f.top = std::max<std::uint64_t>(f.ticks.back(), 1);
    f.axisWidth = 0;
    for (std::uint64_t t : f.ticks)
        f.axisWidth = std::max(f.axisWidth, fm.horizontalAdvance(StatsPainter::CountText(t)));
    // The percentile strips are labelled in the same column with their groups' keys, so the
    // column is as wide as the widest key too, up to a fifth of the picture.
    qreal keyWidth = 0;
    for (const StatsTable::Series& s : table.series)
        keyWidth = std::max(keyWidth, fm.horizontalAdvance(KeyText(*s.group, *pic.texts)));
    f.axisWidth = std::ceil(std::max(f.axisWidth, std::min(keyWidth, r.width() / 5))) + kGap;
    f.stripHeight = std::max<qreal>(kStripHeight, std::ceil(fm.height()));

    const qreal line = f.line;
    const qreal strips = static_cast<qreal>(table.series.size()) * f.stripHeight + line;
    f.plot = QRectF(
        r.left() + f.axisWidth, legendTop + line + line / 2,
        std::max<qreal>(
            1, r.width() - f.axisWidth - fm.horizontalAdvance(QStringLiteral("0000GB")) / 2),
        std::max<qreal>(1, r.bottom() - (legendTop + line + line / 2) - line - kGap - strips));
    f.column = f.plot.width() / f.bins;
    return f;
}

// Grid lines and the count labels; a label that would touch the one below is left out.
void PaintCountAxis(QPainter& p, const QRectF& r, const HistogramFrame& f,
                    const StatsPainter::Look& look) {
    const QFontMetricsF fm(look.font);
    qreal lastLabel = f.plot.bottom() + f.line;
    for (std::uint64_t t : f.ticks) {
        const qreal y = f.plot.bottom() - f.HeightOf(t);
        p.setPen(QPen(look.grid, 0));
        p.drawLine(QPointF(f.plot.left(), y), QPointF(f.plot.right(), y));
        if (lastLabel - y < fm.height()) continue;
        lastLabel = y;
        p.setPen(look.text);
        p.drawText(QRectF(r.left(), y - f.line / 2, f.axisWidth - kGap, f.line),
                   Qt::AlignRight | Qt::AlignVCenter, StatsPainter::CountText(t));
    }
}

// The bars: one column per bin, the groups side by side in it; each bar drawn is told to hits.
void PaintBars(QPainter& p, const HistogramFrame& f, const StatsTable& table,
               const StatsPainter::Look& look, std::vector<StatsPainter::BarHit>* hits) {
    const int seriesCount = static_cast<int>(table.series.size());
    const qreal barWidth = f.column * 0.84 / seriesCount;
    for (int s = 0; s < seriesCount; ++s) {
        const StatsTable::Series& series = table.series[static_cast<std::size_t>(s)];
        for (int b = 0; b < static_cast<int>(series.bins.size()); ++b) {
            const std::uint64_t n = series.bins[static_cast<std::size_t>(b)].files;
            if (n == 0) continue;
            const qreal h = std::max<qreal>(f.HeightOf(n), 1);
            const QRectF bar(f.plot.left() + b * f.column + f.column * 0.08 + s * barWidth,
                             f.plot.bottom() - h, barWidth, h);
            p.fillRect(bar, look.series[static_cast<std::size_t>(s)]);
            if (hits) hits->push_back({bar, s, b});
        }
    }
    p.setPen(QPen(look.text, 0));
    p.drawLine(f.plot.bottomLeft(), f.plot.bottomRight());
}

// The size labels at the bins' lower edges, as many as fit without touching. Returns the top
// of their line.
qreal PaintSizeLabels(QPainter& p, const HistogramFrame& f, const StatsPainter::Look& look) {
    const QFontMetricsF fm(look.font);
    qreal labelWidth = 0;
    for (int b = 0; b < f.bins; ++b)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(FromUtf8(SizeBins::EdgeText(b))));
    const int every = std::max(1, static_cast<int>(std::ceil((labelWidth + kGap) / f.column)));
    const qreal labelTop = f.plot.bottom() + 2;
    for (int b = 0; b < f.bins; b += every) {
        const qreal x = b == 0 ? f.plot.left() + f.column / 2 : f.plot.left() + b * f.column;
        p.drawLine(QPointF(x, f.plot.bottom()), QPointF(x, f.plot.bottom() + 3));
        p.drawText(QRectF(x - labelWidth, labelTop, 2 * labelWidth, f.line), Qt::AlignCenter,
                   FromUtf8(SizeBins::EdgeText(b)));
    }
    return labelTop;
}

// Each group's percentiles on the same axis, from stripTop: a line from the 10th to the 90th,
// a box from the 25th to the 75th, a bar at the median and a dot at the 99th; the key to them
// on the line below.
void PaintPercentiles(QPainter& p, const QRectF& r, const HistogramFrame& f,
                      const StatsPainter::Picture& pic, const StatsPainter::Look& look,
                      qreal stripTop) {
    const StatsTable& table = *pic.table;
    const QFontMetricsF fm(look.font);
    const int seriesCount = static_cast<int>(table.series.size());
    const auto xOf = [&](std::uint64_t size) {
        return f.plot.left() + AxisPosition(size) * f.column;
    };
    for (int s = 0; s < seriesCount; ++s) {
        const StatsTable::Series& series = table.series[static_cast<std::size_t>(s)];
        const StatsTable::Row& row = table.rows[series.row];
        const QColor& colour = look.series[static_cast<std::size_t>(s)];
        const qreal mid = stripTop + s * f.stripHeight + f.stripHeight / 2;
        p.setPen(look.text);
        p.drawText(
            QRectF(r.left(), mid - f.stripHeight / 2, f.axisWidth - kGap, f.stripHeight),
            Qt::AlignRight | Qt::AlignVCenter,
            fm.elidedText(KeyText(*series.group, *pic.texts), Qt::ElideMiddle, f.axisWidth - kGap));
        const auto& at = row.figures;
        p.setPen(QPen(colour, 1.5));
        p.drawLine(QPointF(xOf(at[1]), mid), QPointF(xOf(at[5]), mid));
        p.fillRect(QRectF(QPointF(xOf(at[2]), mid - 3), QPointF(xOf(at[4]), mid + 3)), colour);
        p.setPen(QPen(look.text, 2));
        p.drawLine(QPointF(xOf(at[3]), mid - 4), QPointF(xOf(at[3]), mid + 4));
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QPointF(xOf(at[6]), mid), 2.5, 2.5);
        p.setBrush(Qt::NoBrush);
    }
    p.setPen(look.text);
    const QString key = StatsPainter::tr("線: 10〜90%   箱: 25〜75%   縦線: 中央値   点: 99%");
    p.drawText(QRectF(f.plot.left(), stripTop + seriesCount * f.stripHeight,
                      r.right() - f.plot.left(), f.line),
               Qt::AlignLeft | Qt::AlignVCenter,
               fm.elidedText(key, Qt::ElideRight, r.right() - f.plot.left()));
}

// The size histogram: its title, the legend, the count axis, the bars, the size labels and
// the groups' percentile strips, top to bottom.
void PaintHistogram(QPainter& p, const QRectF& r, const StatsPainter::Picture& pic,
                    const StatsPainter::Look& look, std::vector<StatsPainter::BarHit>* hits) {
    const QString title = pic.logCounts ? StatsPainter::tr("ファイルサイズの分布 (対数目盛)")
                                        : StatsPainter::tr("ファイルサイズの分布");
    if (!PaintHeading(p, r, title, pic.table->series.empty(), look)) return;
    const qreal legendTop = r.top() + LineHeight(look.font);
    PaintLegend(p, r, pic, look, legendTop);
    const HistogramFrame frame = MakeFrame(r, pic, look, legendTop);
    PaintCountAxis(p, r, frame, look);
    PaintBars(p, frame, *pic.table, look, hits);
    const qreal labelTop = PaintSizeLabels(p, frame, look);
    PaintPercentiles(p, r, frame, pic, look, labelTop + frame.line + kGap);
}

}  // namespace

StatsPainter::Look StatsPainter::Look::Of(const QPalette& palette, const QFont& font) {
    Look look;
    look.font = font;
    look.text = palette.color(QPalette::Text);
    look.background = palette.color(QPalette::Base);
    look.grid = palette.color(QPalette::Mid);
    look.bar = palette.color(QPalette::Highlight);
    // Colours told apart on either background: the darker set on light, the lighter on dark.
    static const std::array<QColor, StatsTable::kMaxSeries> light = {
        QColor(0x1f, 0x77, 0xb4), QColor(0xe0, 0x6c, 0x00), QColor(0x2c, 0x9c, 0x2c),
        QColor(0xd6, 0x27, 0x28), QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b)};
    static const std::array<QColor, StatsTable::kMaxSeries> dark = {
        QColor(0x6a, 0xb4, 0xf0), QColor(0xff, 0xa6, 0x4d), QColor(0x6c, 0xd6, 0x6c),
        QColor(0xff, 0x7a, 0x7a), QColor(0xc3, 0xa2, 0xf0), QColor(0xd4, 0xa5, 0x94)};
    look.series = look.background.lightnessF() < 0.5 ? dark : light;
    return look;
}

int StatsPainter::MinimumHeight(const QFont& font) {
    const qreal line = LineHeight(font);
    // The scope's line, the share's title and its rows.
    return static_cast<int>(std::ceil(line * (kShareRows + 2)));
}

int StatsPainter::MinimumWidth(const QFont& font) {
    return static_cast<int>(
        std::ceil(QFontMetricsF(font).horizontalAdvance(QLatin1Char('0')) * 90));
}

void StatsPainter::PaintPictures(QPainter& painter, const QRectF& rect, const Picture& picture,
                                 const Look& look, std::vector<BarHit>* hits) {
    if (hits) hits->clear();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(rect, look.background);
    const qreal margin = 8;
    QRectF inner = rect.adjusted(margin, margin, -margin, -margin);
    if (picture.scope) {
        // The folders give way first: the counts and the total always show whole.
        const qreal line = LineHeight(look.font);
        const QFontMetricsF fm(look.font);
        const QString rest = QStringLiteral("    ") +
                             TypesText(*picture.scope, ShownTypes(picture)) +
                             QStringLiteral("    ") + TotalText(picture);
        const QString folders = FoldersText(*picture.scope);
        const qreal restWidth = fm.horizontalAdvance(rest);
        const QString text =
            fm.elidedText(folders, Qt::ElideMiddle, std::max<qreal>(0, inner.width() - restWidth)) +
            rest;
        painter.setFont(look.font);
        painter.setPen(look.text);
        painter.drawText(QRectF(inner.left(), inner.top(), inner.width(), line),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         folders.isEmpty() ? rest.trimmed() : text);
        inner.setTop(inner.top() + line);
    }
    const qreal half = std::floor(inner.width() * 0.45);
    if (picture.share)
        PaintShare(painter, QRectF(inner.left(), inner.top(), half, inner.height()), picture, look);
    if (picture.table)
        PaintHistogram(painter,
                       QRectF(inner.left() + half + 3 * margin, inner.top(),
                              inner.width() - half - 3 * margin, inner.height()),
                       picture, look, hits);
    painter.restore();
}

QString StatsPainter::ShownName(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u == '\n')
            out += QStringLiteral("\\n");
        else if (u == '\t')
            out += QStringLiteral("\\t");
        else if (u == '\r')
            out += QStringLiteral("\\r");
        else if (u < 0x20 || u == 0x7f)
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else if ((u >= 0x80 && u <= 0x9f) || u == 0x2028 || u == 0x2029)
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QString StatsPainter::FoldersText(const Scope& scope) {
    if (scope.folders.empty()) return {};
    QStringList names;
    for (const std::string& f : scope.folders) names << ShownName(FromUtf8(f));
    return tr("フォルダ: %1").arg(names.join(QStringLiteral(", ")));
}

QString StatsPainter::TypesText(const Scope& scope, std::size_t shownTypes) {
    const std::size_t all = std::max(scope.allTypes, shownTypes);
    const int n = all > 0x7fffffffu ? 0x7fffffff : static_cast<int>(all);
    if (shownTypes == all) return tr("全 %1 種類", nullptr, n).arg(CountText(all));
    return tr("%1 種類中 %2 種類", nullptr, n).arg(CountText(all), CountText(shownTypes));
}

QString StatsPainter::TotalText(const Picture& picture) {
    const std::uint64_t total = picture.share ? picture.share->total : 0;
    if (picture.measure == ShareMeasure::Size)
        return tr("割合の基準: 合計 %1").arg(FromUtf8(FormatSize(picture.sizeUnit, total)));
    const int n = total > 0x7fffffffu ? 0x7fffffff : static_cast<int>(total);
    return tr("割合の基準: 合計 %1 ファイル", nullptr, n).arg(CountText(total));
}

QString StatsPainter::ScopeLine(const Picture& picture) {
    if (!picture.scope) return {};
    QStringList parts;
    if (const QString folders = FoldersText(*picture.scope); !folders.isEmpty()) parts << folders;
    parts << TypesText(*picture.scope, ShownTypes(picture)) << TotalText(picture);
    return parts.join(QStringLiteral("    "));
}

QString StatsPainter::CountText(std::uint64_t count) {
    std::string digits = std::to_string(count);
    InsertSeparators(digits);
    return QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
}

QString StatsPainter::BarText(const StatsTable& table, int series, int bin,
                              const CoreTexts& texts) {
    const StatsTable::Series& s = table.series[static_cast<std::size_t>(series)];
    const QString key = KeyText(*s.group, texts);
    const SizeBin& b = s.bins[static_cast<std::size_t>(bin)];
    const QString count = CountText(b.files);
    const int files = b.files > 0x7fffffffu ? 0x7fffffff : static_cast<int>(b.files);
    if (bin == 0) return tr("%1: 0B のファイル %2 個", nullptr, files).arg(key, count);
    std::string low = std::to_string(b.low), high = std::to_string(b.high);
    InsertSeparators(low);
    InsertSeparators(high);
    return tr("%1: %2 以上 %3 未満 (%4〜%5 B) のファイル %6 個", nullptr, files)
        .arg(key, FromUtf8(SizeBins::EdgeText(bin)), FromUtf8(SizeBins::EdgeText(bin + 1)),
             FromUtf8(low), FromUtf8(high), count);
}
