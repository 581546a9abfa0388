#include "Tavro/Shell/StatusMenuItemAccessible.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include <algorithm>
#include <array>

namespace tavro {

namespace {

// A hot key as the menu shows it, in a Mac's glyphs ("⌃⌥⇧⌘A"), spelled as the platform spells a
// key sequence for a screen reader ("Meta+Ctrl+Alt+Shift+A"); any other text as it is.
QString spelledKeys(const QString& shown)
{
    static const std::array<std::pair<char16_t, const char*>, 4> modifiers{
        {{u'⌃', "Ctrl"}, {u'⌥', "Alt"}, {u'⇧', "Shift"}, {u'⌘', "Meta"}}};
    QStringList parts;
    qsizetype at = 0;
    for (; at < shown.size(); ++at) {
        const auto modifier
            = std::ranges::find(modifiers, shown.at(at).unicode(), &std::pair<char16_t, const char*>::first);
        if (modifier == modifiers.end())
            break;
        parts.append(QLatin1String(modifier->second));
    }
    const QString key = shown.mid(at).trimmed();
    if (parts.isEmpty() || key.isEmpty())
        return shown;
    const QKeySequence sequence(parts.join(QLatin1Char('+')) + QLatin1Char('+') + key);
    return sequence.isEmpty() ? shown : sequence.toString(QKeySequence::NativeText);
}

} // namespace

StatusMenuItemAccessible::StatusMenuItemAccessible(QMenu* menu, QAction* action) : m_menu(menu), m_action(action) { }

bool StatusMenuItemAccessible::isValid() const
{
    return m_menu && m_action;
}

QObject* StatusMenuItemAccessible::object() const
{
    return m_action;
}

QWindow* StatusMenuItemAccessible::window() const
{
    return m_menu->windowHandle();
}

QAccessibleInterface* StatusMenuItemAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(m_menu);
}

int StatusMenuItemAccessible::childCount() const
{
    return m_action->menu() ? 1 : 0;
}

QAccessibleInterface* StatusMenuItemAccessible::child(int index) const
{
    return index == 0 && m_action->menu() ? QAccessible::queryAccessibleInterface(m_action->menu()) : nullptr;
}

int StatusMenuItemAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return child && m_action->menu() && child->object() == m_action->menu() ? 0 : -1;
}

QString StatusMenuItemAccessible::text(QAccessible::Text t) const
{
    const QString whole = m_action->text();
    const qsizetype tab = whole.indexOf(QLatin1Char('\t'));
    if (t == QAccessible::Name)
        return whole.left(tab).replace(QStringLiteral("&&"), QStringLiteral("&"));
    if (t != QAccessible::Accelerator)
        return {};
    if (!m_action->shortcut().isEmpty())
        return m_action->shortcut().toString(QKeySequence::NativeText);
    return tab < 0 ? QString() : spelledKeys(whole.mid(tab + 1));
}

QRect StatusMenuItemAccessible::rect() const
{
    const QRect shown = m_menu->actionGeometry(m_action);
    return {m_menu->mapToGlobal(shown.topLeft()), shown.size()};
}

QAccessible::Role StatusMenuItemAccessible::role() const
{
    return m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State StatusMenuItemAccessible::state() const
{
    QAccessible::State s;
    s.invisible = !m_menu->isVisible() || !m_action->isVisible();
    s.focused = m_menu->activeAction() == m_action;
    s.disabled = m_action->isSeparator() || !m_action->isEnabled();
    s.hasPopup = m_action->menu() != nullptr;
    return s;
}

void* StatusMenuItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList StatusMenuItemAccessible::actionNames() const
{
    if (m_action->isSeparator() || !m_action->isEnabled())
        return {};
    return {m_action->menu() ? showMenuAction() : pressAction()};
}

void StatusMenuItemAccessible::doAction(const QString& name)
{
    if (name == pressAction() && m_action->isEnabled())
        m_action->trigger();
    else if (name == showMenuAction() && m_action->menu())
        m_menu->setActiveAction(m_action);
}

} // namespace tavro
