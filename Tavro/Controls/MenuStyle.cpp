#include "Tavro/Controls/MenuStyle.h"

#include <QIcon>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include <cstdlib>
#include <optional>

namespace tavro {

namespace {

bool near(QRgb a, QRgb b)
{
    constexpr int kTolerance = 12;
    return std::abs(qRed(a) - qRed(b)) <= kTolerance && std::abs(qGreen(a) - qGreen(b)) <= kTolerance
        && std::abs(qBlue(a) - qBlue(b)) <= kTolerance;
}

// A symbol is drawn in one colour, its edges only less opaque; a browser's icon has many.
bool isOneColour(const QImage& image)
{
    constexpr int kVisible = 96;
    const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    std::optional<QRgb> first;
    for (int y = 0; y < straight.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        for (int x = 0; x < straight.width(); ++x) {
            if (qAlpha(line[x]) < kVisible)
                continue;
            if (!first) {
                first = line[x];
                continue;
            }
            if (!near(line[x], *first))
                return false;
        }
    }
    return first.has_value();
}

// `pixmap`'s shape in `colour`.
QPixmap inColour(QPixmap pixmap, const QColor& colour)
{
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRect(QPoint(), pixmap.deviceIndependentSize().toSize()), colour);
    return pixmap;
}

// `pixmap` with what is drawn in `from` (a symbol in the menu's text colour) in `to`, and every
// other colour (a badge on the symbol) kept.
QPixmap recoloured(const QPixmap& pixmap, const QColor& from, const QColor& to)
{
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) > 0 && near(line[x], from.rgb()))
                line[x] = qRgba(to.red(), to.green(), to.blue(), qAlpha(line[x]));
        }
    }
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(pixmap.devicePixelRatio());
    return result;
}

} // namespace

MenuStyle* MenuStyle::shared()
{
    static MenuStyle* const style = new MenuStyle;
    return style;
}

void MenuStyle::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || !item || !(item->state & State_Selected) || item->icon.isNull()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const int side = pixelMetric(PM_SmallIconSize, option, widget);
    const QPixmap icon = item->icon.pixmap(QSize(side, side), painter->device()->devicePixelRatioF());
    const QColor highlightedText = item->palette.color(QPalette::HighlightedText);
    QStyleOptionMenuItem highlighted = *item;
    // A symbol in one colour, or a symbol in the text's colour with a badge of its own (a browser's
    // icon keeps all its colours).
    highlighted.icon = QIcon(isOneColour(icon.toImage())
            ? inColour(icon, highlightedText)
            : recoloured(icon, item->palette.color(QPalette::WindowText), highlightedText));
    QProxyStyle::drawControl(element, &highlighted, painter, widget);
}

} // namespace tavro
