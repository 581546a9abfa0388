#include "Tavro/Settings/StatusCard.h"

#include "Tavro/Controls/BrandLabel.h"
#include "Tavro/Controls/Drawing.h"
#include "Tavro/Controls/HintBanner.h"
#include "Tavro/Controls/KeyboardFocus.h"
#include "Tavro/Controls/SymbolIcon.h"
#include "Tavro/Controls/VoiceOver.h"
#include "Tavro/Model/Brand.h"
#include "Tavro/Platform/Application.h"
#include "Tavro/Settings/LinkButton.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavro {

StatusCard::StatusCard(CheckOnShow checkOnShow, QWidget* parent) : SettingsCard(8, parent), m_checkOnShow(checkOnShow)
{ }

void StatusCard::setStatusArea(QWidget* status)
{
    QWidget* const previous = m_status;
    m_status = status;
    column()->addWidget(m_status);
    if (!previous)
        return;
    // The row answers what came before it: in the Tab order it comes where the old one was, not
    // after the cards built before the answer came.
    KeyboardFocus::placeAfter(KeyboardFocus::controlBefore(previous), KeyboardFocus::controls(m_status));
    // A row replaced under the keyboard (the button that made the change) hands it to the new
    // row, before the old one hides and would hand it to the next control, and its status is told.
    if (QWidget* focused = window()->focusWidget(); previous->isAncestorOf(focused)) {
        m_status->show();
        giveKeyboard(previous, focused);
        if (const auto* line = m_status->findChild<QLabel*>(QStringLiteral("status")))
            VoiceOver::announce(line->text());
    }
    previous->hide();
    previous->deleteLater();
}

void StatusCard::giveKeyboard(const QWidget* previous, QWidget* had)
{
    for (QWidget* control : KeyboardFocus::controls(m_status)) {
        if (control->isEnabled() && control->isVisibleTo(m_status)) {
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // A row with nothing to press (a reason to read): the keyboard goes on to a control in sight,
    // where the card would hold it without showing it.
    if (QWidget* next = KeyboardFocus::nextControlInSight(previous)) {
        next->setFocus(Qt::OtherFocusReason);
        return;
    }
    KeyboardFocus::hold(this, had);
}

void StatusCard::showSatisfied(const QString& status)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(7);
    layout->addWidget(new SymbolIcon(QStringLiteral("checkmark.seal.fill"), Brand::kAccent, QSize(16, 16), row));
    auto* line = new BrandLabel(status, Brand::kNavy, Drawing::systemFont(12, QFont::DemiBold), row);
    line->setObjectName(QStringLiteral("status"));
    layout->addWidget(line);
    layout->addStretch(1);
    layout->addWidget(recheckLink());
    setStatusArea(row);
}

LinkButton* StatusCard::recheckLink()
{
    LinkButton* recheckLink = link(HintBanner::recheckText(), [this] { recheck(); });
    // A pane holds several cards that re-check: a screen reader tells their links apart by the card.
    if (const auto* title = findChild<QLabel*>(QStringLiteral("cardTitle"))) {
        recheckLink->setAccessibleName(
            //: Name a screen reader gives the Re-check link of a card in Settings. %1 is the card's title, e.g.
            //: Default web browser.
            QCoreApplication::translate("Tavro", "Re-check: %1").arg(title->text()));
    }
    return recheckLink;
}

void StatusCard::showEvent(QShowEvent* event)
{
    SettingsCard::showEvent(event);
    if (m_activation)
        return;
    m_activation = Application::whenBecameActive(this, [this] { recheck(); });
    if (m_checkOnShow == CheckOnShow::yes)
        recheck();
}

void StatusCard::hideEvent(QHideEvent* event)
{
    SettingsCard::hideEvent(event);
    disconnect(m_activation);
    m_activation = {};
}

} // namespace tavro
