#include "Tavro/Controls/KeyboardFocus.h"

#include <QAccessible>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace tavro {

namespace {

// The control a holder holds the keyboard for, on the holder.
constexpr char kHeldForProperty[] = "keyboardHeldFor";

bool hasKeyboard(const QWidget* widget)
{
    // The window's own: the window may be in the background for a moment (a popover, a prompt).
    return widget->window()->focusWidget() == widget;
}

// Where `place` stands in the window's Tab order: at the first of its controls, where it has any:
// they may have been moved in the Tab order, and `place` itself, which takes no keyboard, stays
// where it was first shown.
const QWidget* placeInChain(const QWidget* place)
{
    for (QWidget* next = place->window()->nextInFocusChain(); next != place->window();
         next = next->nextInFocusChain()) {
        if (next == place || (place->isAncestorOf(next) && next->focusPolicy() != Qt::NoFocus))
            return next;
    }
    return place;
}

bool isOutside(const QWidget* widget, const QWidget* place)
{
    return widget != place && !place->isAncestorOf(widget);
}

} // namespace

QList<QWidget*> KeyboardFocus::controls(const QWidget* area)
{
    QList<QWidget*> widgets;
    for (QWidget* widget : area->findChildren<QWidget*>()) {
        if (widget->focusPolicy() != Qt::NoFocus)
            widgets.append(widget);
    }
    return widgets;
}

QWidget* KeyboardFocus::controlBefore(const QWidget* place)
{
    const QWidget* from = placeInChain(place);
    for (QWidget* before = from->previousInFocusChain(); before != place->window() && before != from;
         before = before->previousInFocusChain()) {
        if (isOutside(before, place) && before->focusPolicy() != Qt::NoFocus)
            return before;
    }
    return nullptr;
}

QWidget* KeyboardFocus::nextControlInSight(const QWidget* place)
{
    const auto inSight = [place](const QWidget* widget) {
        return isOutside(widget, place) && widget->isVisible() && widget->isEnabled()
            && (widget->focusPolicy() & Qt::TabFocus);
    };
    const QWidget* from = placeInChain(place);
    for (QWidget* next = from->nextInFocusChain(); next != place->window() && next != from;
         next = next->nextInFocusChain()) {
        if (inSight(next))
            return next;
    }
    for (QWidget* before = from->previousInFocusChain(); before != place->window() && before != from;
         before = before->previousInFocusChain()) {
        if (inSight(before))
            return before;
    }
    return nullptr;
}

QWidget* KeyboardFocus::placeAfter(QWidget* previous, const QList<QWidget*>& controls)
{
    for (QWidget* control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
    return previous;
}

void KeyboardFocus::hold(QWidget* holder, QWidget* control)
{
    const QAccessibleInterface* named = QAccessible::queryAccessibleInterface(control);
    holder->setAccessibleName(named ? named->text(QAccessible::Name) : QString());
    holder->setProperty(kHeldForProperty, QVariant::fromValue(QPointer<QObject>(control)));
    holder->setFocus(Qt::OtherFocusReason);
}

void KeyboardFocus::setEnabled(QWidget* control, bool enabled, QWidget* holder)
{
    if (!enabled && control->isEnabled() && hasKeyboard(control))
        hold(holder, control);
    control->setEnabled(enabled);
    if (enabled && hasKeyboard(holder) && holder->property(kHeldForProperty).value<QPointer<QObject>>() == control)
        giveBack(holder, control);
}

void KeyboardFocus::giveBack(QWidget* holder, QWidget* control)
{
    control->setFocus(Qt::OtherFocusReason);
    if (holder->property(kHeldForProperty).isValid()) {
        holder->setProperty(kHeldForProperty, QVariant());
        holder->setAccessibleName(QString());
    }
}

} // namespace tavro
