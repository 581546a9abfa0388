#include "Tavro/Settings/SystemSettingsView.h"

#include "Tavro/Async/WhileAlive.h"
#include "Tavro/Controls/BrandLabel.h"
#include "Tavro/Controls/SettingBinding.h"
#include "Tavro/Controls/SwitchToggle.h"
#include "Tavro/Model/SettingsStore.h"
#include "Tavro/Settings/DefaultHandlerCard.h"
#include "Tavro/Settings/SettingsCard.h"
#include "Tavro/Settings/SettingsView.h"
#include "Tavro/Settings/UpdatesCard.h"
#include "Tavro/Shell/LoginItem.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QVBoxLayout>

namespace tavro {

SystemSettingsView::SystemSettingsView(SettingsView& view, QWidget* parent) : QWidget(parent), m_view(view)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    SettingsStore& store = m_view.store();

    column->addWidget(SettingsView::sectionTitle(SettingsView::title(SettingsView::Section::system)));

    auto* login = SettingBinding::bind(new SwitchToggle,
        SettingBinding::setting(
            store, [](const AppSettings& s) { return s.launchAtLogin; }, [this](bool on) { setLaunchAtLogin(on); }));
    login->setObjectName(QStringLiteral("launchAtLogin"));
    //: Settings switch label: start Tavro automatically when the user logs in.
    column->addWidget(SettingsView::settingRow(QCoreApplication::translate("Tavro", "Launch Tavro at login"), login));
    showLoginItem(this);

    auto* menuBarIcon
        = SettingBinding::bind(new SwitchToggle, SettingBinding::setting(store, &AppSettings::showMenuBarIcon));
    menuBarIcon->setObjectName(QStringLiteral("showMenuBarIcon"));
    //: Settings switch label: show Tavro's icon in the macOS menu bar.
    column->addWidget(
        SettingsView::settingRow(QCoreApplication::translate("Tavro", "Show menu bar icon"), menuBarIcon));
    //: Caption under the Show menu bar icon switch, shown while the icon is hidden. Preferences is the name of the
    //: menu bar item that opens this window.
    m_iconCaption = SettingsCard::caption(QCoreApplication::translate(
        "Tavro", "To get back to Preferences, open Tavro again from your Applications folder."));
    m_iconCaption->setObjectName(QStringLiteral("menuBarIconCaption"));
    column->addWidget(m_iconCaption);

    auto* defaultCard = new DefaultHandlerCard(m_view);
    column->addSpacing(4);
    column->addWidget(defaultCard);

    if (UpdateController* updates = m_view.updates())
        column->addWidget(new UpdatesCard(*updates));

    connect(&store, &SettingsStore::settingsChanged, this, &SystemSettingsView::showIconCaption);
    showIconCaption();
}

namespace {
// The system, off the GUI thread, after the stored preference. A refusal must not read as done:
// the setting (and with it the switch) follows what the system keeps, the window closed or not.
// LoginItem has logged the refusal.
QCoro::Task<> followLoginItem(WhileAlive<SettingsStore> store, bool on)
{
    const std::optional<bool> registered = co_await LoginItem::requestEnabled(store, on);
    if (registered && *registered != on)
        store->edit([registered = *registered](AppSettings& s) { s.launchAtLogin = registered; });
}
} // namespace

// The stored choice may be older than the entry: a quit before its write was done, the entry removed
// in the desktop's session settings. What the desktop holds is what starts Tavro at login.
QCoro::Task<> SystemSettingsView::showLoginItem(WhileAlive<SystemSettingsView> self)
{
    const quint64 changes = self->m_loginChanges;
    const std::optional<bool> registered = co_await LoginItem::readEnabled(self);
    if (!registered || self->m_loginChanges != changes)
        co_return;
    SettingsStore& store = self->m_view.store();
    if (store.settings().launchAtLogin != *registered)
        store.edit([registered = *registered](AppSettings& s) { s.launchAtLogin = registered; });
}

void SystemSettingsView::setLaunchAtLogin(bool on)
{
    ++m_loginChanges;
    SettingsStore& store = m_view.store();
    store.edit([on](AppSettings& s) { s.launchAtLogin = on; });
    followLoginItem(&store, on);
}

void SystemSettingsView::showIconCaption()
{
    m_iconCaption->setVisible(!m_view.store().settings().showMenuBarIcon);
}

} // namespace tavro
