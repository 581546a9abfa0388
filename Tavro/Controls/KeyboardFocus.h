#pragma once
// Keeping the keyboard where the user left it while what they used is built anew, disabled or
// replaced. Qt hands the keyboard on to the next control of the window when the widget that has
// it hides or is disabled, and a screen reader then speaks a control nobody touched; and a widget
// made later comes last in the Tab order wherever it is shown.

#include <QList>

class QWidget;

namespace tavro::KeyboardFocus {

// The widgets inside `area` that take the keyboard, in the order they were made.
QList<QWidget*> controls(const QWidget* area);

// The last control before `place` in the window's Tab order that is not inside it; none at the
// start of the window.
QWidget* controlBefore(const QWidget* place);
// The control the keyboard goes on to from `place`, a control or an area that can keep it no
// longer: the next in the Tab order outside it that is shown and enabled, else the last such one
// before it; none where the window has none.
QWidget* nextControlInSight(const QWidget* place);
// Puts `controls` in this order in the window's Tab order, after `previous` when there is one;
// returns the last of them, or `previous` when there are none.
QWidget* placeAfter(QWidget* previous, const QList<QWidget*>& controls);

// `holder` (the pane or step around `control`) takes the keyboard, named as `control` is to a
// screen reader, while `control` cannot have it.
void hold(QWidget* holder, QWidget* control);
// Gives the keyboard to `control`; `holder` no longer holds it, or its name, for anything.
void giveBack(QWidget* holder, QWidget* control);
// Enables or disables `control`. Disabled while it has the keyboard, `holder` holds it; enabled
// while `holder` still holds it for `control`, `control` takes it back.
void setEnabled(QWidget* control, bool enabled, QWidget* holder);

} // namespace tavro::KeyboardFocus
