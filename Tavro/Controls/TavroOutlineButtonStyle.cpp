#include "Tavro/Controls/TavroOutlineButtonStyle.h"

#include "Tavro/Controls/Appearance.h"
#include "Tavro/Controls/Drawing.h"
#include "Tavro/Model/Brand.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace tavro {

TavroOutlineButtonStyle::TavroOutlineButtonStyle()
    : ButtonStyleBase(kHorizontalPadding, kVerticalPadding, kCornerRadius)
{ }

TavroOutlineButtonStyle* TavroOutlineButtonStyle::shared()
{
    static TavroOutlineButtonStyle* const style = new TavroOutlineButtonStyle;
    return style;
}

void TavroOutlineButtonStyle::apply(QAbstractButton* button)
{
    button->setStyle(shared());
    button->setFont(Drawing::systemFont(12, QFont::Medium));
}

void TavroOutlineButtonStyle::drawBackground(
    QPainter& painter, const QRectF& rect, const QStyleOption& option, Appearance appearance) const
{
    const QPainterPath shape = Drawing::roundedRect(rect, kCornerRadius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(resolve(option.state & State_Sunken ? Brand::kIceSoft : Brand::kFrost, appearance));
    painter.drawPath(shape);
    Drawing::strokeInside(painter, shape, resolve(Brand::kChain, appearance), 1);
    // Disabled dims the label alone: the fill and the border keep full strength.
    painter.setOpacity(option.state & State_Enabled ? 1.0 : kDisabledTextOpacity);
}

QColor TavroOutlineButtonStyle::labelColor(Appearance appearance) const
{
    return resolve(Brand::kNavy, appearance);
}

} // namespace tavro
