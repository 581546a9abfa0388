#pragma once
// An item of the status menu or its submenu as screen readers meet it: named by its title alone.
// What the menu shows after the title's tab (a hot key, or "Private") is the item's accelerator,
// where a Mac menu gives its key equivalent; Qt's own item reads the whole text as the name.

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>

class QAction;
class QMenu;

namespace tavro {

class StatusMenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    StatusMenuItemAccessible(QMenu* menu, QAction* action);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override { }

    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    void* interface_cast(QAccessible::InterfaceType type) override;
    QStringList actionNames() const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QMenu> m_menu;
    QPointer<QAction> m_action;
};

} // namespace tavro
