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
    for (QWidget* before = place->previousInFocusChain(); before != place->window() && before != place;
         before = before->previousInFocusChain()) {
        if (!place->isAncestorOf(before) && before->focusPolicy() != Qt::NoFocus)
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
