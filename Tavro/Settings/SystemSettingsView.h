#pragma once

#include "Tavro/Async/WhileAlive.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace tavro {

class BrandLabel;
class SettingsView;

// Tavro's place in the system: starting at login, the menu-bar icon, being the default browser,
// and the update preferences.
class SystemSettingsView : public QWidget
{
    Q_OBJECT
public:
    explicit SystemSettingsView(SettingsView& view, QWidget* parent = nullptr);

private:
    void setLaunchAtLogin(bool on);
    // Puts the switch where the desktop's autostart entry is, unless the user flips it first.
    static QCoro::Task<> showLoginItem(WhileAlive<SystemSettingsView> self);
    void showIconCaption();

    SettingsView& m_view;
    // Flips of the login switch on this pane so far.
    quint64 m_loginChanges = 0;
    // Shown only while the icon is off.
    BrandLabel* m_iconCaption;
};

} // namespace tavro
