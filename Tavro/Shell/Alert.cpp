#include "Tavro/Shell/Alert.h"

#include "Tavro/Controls/FocusRing.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <memory>
#include <utility>

namespace tavro {

namespace {
QList<int>& queuedAnswers()
{
    static QList<int> answers;
    return answers;
}
QList<Alert>& answered()
{
    static QList<Alert> alerts;
    return alerts;
}
// An alert running now, and where it goes when it was set aside.
struct ShownBox
{
    QPointer<QMessageBox> box;
    std::function<void(std::function<void()>)> whenBack;
};

// The alerts running now, innermost last.
QList<ShownBox>& shownBoxes()
{
    static QList<ShownBox> boxes;
    return boxes;
}

ShownBox* shownEntry(const QMessageBox* box)
{
    for (ShownBox& shown : shownBoxes()) {
        if (shown.box == box)
            return &shown;
    }
    return nullptr;
}

// Waits, with the events going on, until the alert set aside may come back; false where the
// application ends first.
bool waitToComeBack(const std::function<void(std::function<void()>)>& whenBack)
{
    struct Return
    {
        bool due = false;
        QEventLoop* loop = nullptr;
    };
    const auto back = std::make_shared<Return>();
    whenBack([back] {
        back->due = true;
        if (back->loop)
            back->loop->quit();
    });
    if (!back->due) {
        QEventLoop loop;
        back->loop = &loop;
        loop.exec();
        back->loop = nullptr;
    }
    return back->due;
}
QMessageBox::Icon iconFor(Alert::Style style)
{
    switch (style) {
    case Alert::Style::warning:
        return QMessageBox::Warning;
    case Alert::Style::informational:
        return QMessageBox::Information;
    case Alert::Style::critical:
        return QMessageBox::Critical;
    }
    return QMessageBox::Warning;
}
} // namespace

int Alert::runModal() const
{
    if (!queuedAnswers().isEmpty()) {
        answered().append(*this);
        return queuedAnswers().takeFirst();
    }

    QMessageBox box;
    box.setWindowTitle(QStringLiteral("Tavro"));
    box.setIcon(iconFor(style));
    box.setText(messageText);
    box.setInformativeText(informativeText);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    QList<QAbstractButton*> buttons;
    for (const QString& title : buttonTitles)
        buttons.append(box.addButton(title, buttons.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::ActionRole));
    if (buttons.isEmpty())
        buttons.append(box.addButton(QMessageBox::Ok));
    for (QAbstractButton* button : buttons)
        button->setStyle(FocusRing::ControlStyle::shared());
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons.first()));
    // Closing the window is taken as the last button, which is the harmless one in every alert.
    box.setEscapeButton(buttons.last());
    shownBoxes().append(ShownBox{&box, {}});
    for (;;) {
        box.exec();
        const auto whenBack = std::exchange(shownEntry(&box)->whenBack, {});
        if (!whenBack || !waitToComeBack(whenBack))
            break;
    }
    shownBoxes().removeIf([&box](const ShownBox& shown) { return shown.box == &box; });
    const qsizetype index = buttons.indexOf(box.clickedButton());
    return kFirstButtonReturn + static_cast<int>(index < 0 ? buttons.size() - 1 : index);
}

void Alert::setAsideShownAlerts(const std::function<void(std::function<void()>)>& whenBack)
{
    for (ShownBox& shown : shownBoxes()) {
        if (shown.box && shown.box->isVisible()) {
            shown.whenBack = whenBack;
            // Ends the alert's loop with no button clicked; its run shows it again when it is due.
            shown.box->done(QDialog::Rejected);
        }
    }
}

void Alert::answerNextWith(int response)
{
    queuedAnswers().append(response);
}

QList<Alert> Alert::answeredAlerts()
{
    return answered();
}

void Alert::resetTestAnswers()
{
    queuedAnswers().clear();
    answered().clear();
}

} // namespace tavro
