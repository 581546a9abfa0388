// Folding discovery scans into the stored destinations, and the queries the shell asks of them.

#include "tests/Model/StoreFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace tavro;
using tavro::test::destination;

namespace {

const QString chrome = QStringLiteral("com.google.Chrome");
const QString firefox = QStringLiteral("org.mozilla.firefox");

// What a scan reports for an already stored profile: fresh id, default decoration.
BrowserDestination rescanned(const BrowserDestination& stored)
{
    BrowserDestination d = destination(stored.browserBundleIdentifier, stored.profileID);
    d.profileDisplayName = stored.profileDisplayName;
    d.browserID = stored.browserID;
    d.browserDisplayName = stored.browserDisplayName;
    d.launchStrategy = stored.launchStrategy;
    d.profilePhotoPath = stored.profilePhotoPath;
    d.browserExecutablePath = stored.browserExecutablePath;
    return d;
}

QStringList profiles(const QList<BrowserDestination>& list)
{
    QStringList names;
    for (const auto& d : list)
        names.append(d.profileID.value_or("_current") + "@" + QString::number(d.sortOrder));
    return names;
}

} // namespace

class Merge : public test::StoreFixture
{
protected:
    void SetUp() override
    {
        AppSettings settings;
        work = destination(chrome, QString("Work"), 0);
        work.hotkey = "w";
        work.profileEmoji = "💼";
        work.nodeColorHex = 0xCFE2F0;
        work.isVisible = false;
        work.preferEmojiOverPhoto = true;
        home = destination(chrome, QString("Home"), 1);
        fox = destination(firefox, QString("default"), 5);
        settings.destinations = {work, home, fox};
        open(settings);
    }
    const QList<BrowserDestination>& list() const { return store->settings().destinations; }

    BrowserDestination work, home, fox;
};

TEST_F(Merge, SameProfilesAgainWriteNothing)
{
    store->mergeDiscovered({rescanned(work), rescanned(home), rescanned(fox)}, {});
    EXPECT_EQ(writes(), 0);
}

TEST_F(Merge, RediscoveredProfileKeepsIdentityAndDecorationButTakesNewNames)
{
    BrowserDestination renamed = rescanned(work);
    renamed.profileDisplayName = "Office";
    renamed.profilePhotoPath = "/new.png";
    store->mergeDiscovered({renamed, rescanned(home), rescanned(fox)}, {});
    EXPECT_EQ(writes(), 1);
    const BrowserDestination& merged = list()[0];
    EXPECT_EQ(merged.id, work.id);
    EXPECT_EQ(merged.profileDisplayName, "Office");
    EXPECT_EQ(merged.profilePhotoPath, "/new.png");
    EXPECT_EQ(merged.hotkey, "w");
    EXPECT_EQ(merged.profileEmoji, "💼");
    EXPECT_EQ(merged.nodeColorHex, 0xCFE2F0u);
    EXPECT_FALSE(merged.isVisible);
    EXPECT_TRUE(merged.preferEmojiOverPhoto);
    EXPECT_EQ(merged.sortOrder, 0);
}

TEST_F(Merge, UnavailableDestinationFoundAgainBecomesAvailable)
{
    store->mergeDiscovered({rescanned(work), rescanned(home)}, {}); // Firefox uninstalled
    EXPECT_EQ(writes(), 1);
    EXPECT_FALSE(list()[2].isAvailable);
    EXPECT_EQ(list()[2].id, fox.id);
    store->mergeDiscovered({rescanned(work), rescanned(home), rescanned(fox)}, {});
    EXPECT_EQ(writes(), 2);
    EXPECT_TRUE(list()[2].isAvailable);
}

TEST_F(Merge, DeletedProfileOfAScannedBrowserIsDropped)
{
    store->recordUse(home);
    store->mergeDiscovered({rescanned(work), rescanned(fox)}, {});
    EXPECT_EQ(profiles(list()), QStringList({"Work@0", "default@5"}));
    EXPECT_EQ(store->settings().lastUsedDestinationID, home.id) << "a profile recipe leaves last-used alone";
    EXPECT_EQ(writes(), 2);
}

TEST_F(Merge, UnreliableBrowserKeepsItsDestinationsUntouched)
{
    store->mergeDiscovered({rescanned(fox)}, {chrome});
    EXPECT_EQ(writes(), 0);
    EXPECT_EQ(list()[0], work);
    EXPECT_EQ(list()[1], home);
}

TEST_F(Merge, EmptyScanDropsNothing)
{
    store->mergeDiscovered({}, {});
    EXPECT_EQ(list().size(), 3);
    for (const auto& d : list())
        EXPECT_FALSE(d.isAvailable);
}

// Wherever the scan finds them, new profiles come after every stored destination, in scan order.
TEST_F(Merge, NewProfilesComeAfterEveryStoredOne)
{
    const BrowserDestination a = destination(chrome, QString("A")), b = destination(chrome, QString("B"));
    BrowserDestination uninstalledFox = fox;
    uninstalledFox.isAvailable = false;
    // The stored Firefox destination, then the scan.
    const QList<std::pair<BrowserDestination, QList<BrowserDestination>>> rows{
        {fox, {rescanned(work), rescanned(home), rescanned(fox), a, b}},
        {fox, {a, b, rescanned(work), rescanned(home), rescanned(fox)}},
        {fox, {rescanned(work), a, rescanned(home), b, rescanned(fox)}},
        {fox, {a, rescanned(work), rescanned(home), b}}, // Firefox's stored 5 counts though it was not scanned
        {uninstalledFox, {a, rescanned(work), rescanned(home), b}}, // and so it does once Firefox is gone
    };
    for (const auto& [storedFox, scan] : rows) {
        SCOPED_TRACE(profiles(scan).join(' ').toStdString() + (storedFox.isAvailable ? "" : ", Firefox gone"));
        AppSettings settings;
        settings.destinations = {work, home, storedFox};
        open(settings);
        store->mergeDiscovered(scan, {});
        EXPECT_EQ(profiles(list()), QStringList({"Work@0", "Home@1", "default@5", "A@6", "B@7"}));
    }
}

// A profile added in the middle of a browser's scan order takes no stored destination's key.
TEST_F(Merge, AddedProfilesLeaveEveryStoredKeyWhereItWas)
{
    AppSettings settings;
    const QString chromium = QStringLiteral("org.chromium.Chromium");
    for (const char* name : {"Default", "Work", "Research"})
        settings.destinations.append(destination(chromium, QString(name), settings.destinations.size()));
    settings.destinations.append(destination(firefox, QString("default"), 3));
    open(settings);
    const auto keys = [this] {
        QHash<QUuid, QString> byId;
        for (const GlobalHotkeyBinding& binding : store->globalHotkeyBindings())
            byId.insert(binding.target.id(), binding.key);
        return byId;
    };
    const QHash<QUuid, QString> learned = keys();
    ASSERT_EQ(learned.size(), 4);
    QList<BrowserDestination> scan;
    for (const BrowserDestination& d : settings.destinations)
        scan.append(rescanned(d));
    for (const char* added : {"Hobby", "Temp"}) {
        scan.insert(1, destination(chromium, QString(added)));
        store->mergeDiscovered(scan, {});
        for (const BrowserDestination& d : settings.destinations)
            EXPECT_EQ(keys().value(d.id), learned.value(d.id)) << d.profileID->toStdString() << " after " << added;
    }
    EXPECT_EQ(keys().size(), 6);
}

TEST_F(Merge, CurrentProfileReplacedByRealProfilesMovesLastUsed)
{
    AppSettings settings;
    BrowserDestination current = destination(chrome, std::nullopt, 0);
    settings.destinations = {current};
    settings.lastUsedDestinationID = current.id;
    open(settings);
    BrowserDestination first = destination(chrome, QString("Default")), second = destination(chrome, QString("P1"));
    store->mergeDiscovered({first, second}, {});
    EXPECT_EQ(writes(), 1) << "the new list and the moved last-used destination are one write";
    EXPECT_EQ(store->settings().lastUsedDestinationID, first.id);
    EXPECT_EQ(storedAtTell[0].lastUsedDestinationID, first.id);
}

TEST_F(Merge, ScanReportingOneProfileTwiceKeepsOneDestination)
{
    BrowserDestination twice = rescanned(home);
    twice.profileDisplayName = "Second copy";
    store->mergeDiscovered({rescanned(work), rescanned(home), twice, rescanned(fox)}, {});
    EXPECT_EQ(list().size(), 3);
    EXPECT_EQ(list()[1].id, home.id);
    EXPECT_EQ(list()[1].profileDisplayName, home.profileDisplayName);
}

TEST_F(Merge, ScanReportingOneNewProfileTwiceKeepsTheFirstReport)
{
    BrowserDestination fresh = destination(chrome, QString("New")), again = destination(chrome, QString("New"));
    again.profileDisplayName = "Second copy";
    store->mergeDiscovered({rescanned(work), fresh, again, rescanned(home), rescanned(fox)}, {});
    EXPECT_EQ(profiles(list()), QStringList({"Work@0", "Home@1", "default@5", "New@6"}));
    EXPECT_EQ(list()[3].id, fresh.id);

    // The next scan finds one destination per key, so the first report keeps its decoration.
    store->setHotkey(QStringLiteral("n"), fresh.id);
    store->mergeDiscovered({rescanned(work), destination(chrome, QString("New")), rescanned(home), rescanned(fox)}, {});
    ASSERT_EQ(list().size(), 4);
    EXPECT_EQ(list()[3].id, fresh.id);
    EXPECT_EQ(list()[3].hotkey, "n");
}

TEST_F(Merge, StoredDuplicatesCollapseIntoTheLaterOnesDecoration)
{
    AppSettings settings;
    BrowserDestination a = destination(chrome, QString("X"), 0), b = destination(chrome, QString("X"), 3);
    b.profileEmoji = "🅱️";
    settings.destinations = {a, b};
    open(settings);
    store->mergeDiscovered({destination(chrome, QString("X"))}, {});
    ASSERT_EQ(list().size(), 1);
    EXPECT_EQ(list()[0].id, b.id);
    EXPECT_EQ(list()[0].profileEmoji, "🅱️");
}

TEST_F(Merge, SortOrderSaturatesInsteadOfOverflowing)
{
    AppSettings settings;
    settings.destinations = {destination(chrome, QString("X"), std::numeric_limits<qint64>::max())};
    open(settings);
    store->mergeDiscovered({rescanned(settings.destinations[0]), destination(chrome, QString("Y"))}, {});
    ASSERT_EQ(list().size(), 2);
    EXPECT_EQ(list()[1].sortOrder, std::numeric_limits<qint64>::max());
    EXPECT_EQ(list()[1].profileID, "Y");
}

// --- Bypass and hot-key queries

class Bypass : public test::StoreFixture
{
protected:
    void SetUp() override
    {
        AppSettings settings;
        work = destination(chrome, QString("Work"), 0);
        work.browserDisplayName = "Chrome";
        work.profileDisplayName = "Work";
        arc = destination("company.thebrowser.Browser", std::nullopt, 1);
        arc.browserDisplayName = "Arc";
        settings.destinations = {work, arc};
        open(settings);
    }

    BrowserDestination work, arc;
};

// The store's two destinations as the fixture stores them: Chrome's Work profile, then Arc.
struct BypassSetUp
{
    SettingsStore& store;
    const BrowserDestination& work;
    const BrowserDestination& arc;

    void setKey(const std::optional<QString>& key) const
    {
        store.edit([&](AppSettings& s) { s.bypassDestinationKey = key; });
    }
    void setAvailable(int index, bool available) const
    {
        store.edit([&](AppSettings& s) { s.destinations[index].isAvailable = available; });
    }
};

// Where the bypass goes after the steps of `arrange`: the stored destination at `destination`, or
// else the picker with `notice`; and the label of the stored bypass key.
struct BypassCase
{
    std::string name;
    std::function<void(const BypassSetUp&)> arrange;
    std::optional<int> destination = std::nullopt;
    std::optional<QString> notice = std::nullopt;
    std::optional<QString> label = std::nullopt;
    // Whether a last used destination is known, where the case says.
    std::optional<bool> hasLastUsed = std::nullopt;
};

void PrintTo(const BypassCase& c, std::ostream* os)
{
    *os << c.name;
}

class BypassTable : public Bypass, public ::testing::WithParamInterface<BypassCase>
{ };

TEST_P(BypassTable, FollowsTheLastUsedOrTheStoredKey)
{
    const BypassCase& c = GetParam();
    c.arrange({*store, work, arc});
    const BypassTarget expected = c.destination
        ? BypassTarget::destination(store->settings().destinations[*c.destination])
        : BypassTarget::picker(c.notice);
    EXPECT_EQ(store->bypassTarget(), expected);
    EXPECT_EQ(store->bypassDestinationLabel(), c.label);
    if (c.hasLastUsed) {
        EXPECT_EQ(store->lastUsedDestination().has_value(), *c.hasLastUsed);
    }
}

// The steps of the stored-key cases, each case one step further.
void hideWorkAndKeyIt(const BypassSetUp& s)
{
    s.store.setVisible(false, s.work.id);
    s.setKey(s.work.matchKey());
}

void keyArcUnavailable(const BypassSetUp& s)
{
    hideWorkAndKeyIt(s);
    s.setAvailable(0, false);
    s.setKey(s.arc.matchKey());
    s.setAvailable(1, false);
}

INSTANTIATE_TEST_SUITE_P(Table, BypassTable,
    ::testing::Values(BypassCase{.name = "NothingUsed", .arrange = [](const BypassSetUp&) {}},
        BypassCase{
            .name = "LastUsed", .arrange = [](const BypassSetUp& s) { s.store.recordUse(s.work); }, .destination = 0},
        BypassCase{.name = "LastUsedUnavailable",
            .arrange =
                [](const BypassSetUp& s) {
                    s.store.recordUse(s.work);
                    s.setAvailable(0, false);
                }},
        BypassCase{.name = "LastUsedGone",
            .arrange =
                [](const BypassSetUp& s) {
                    s.store.recordUse(s.work);
                    s.setAvailable(0, false);
                    s.store.recordUse(destination(chrome, QString("gone")));
                },
            .hasLastUsed = false},
        // Hidden but available still counts.
        BypassCase{.name = "HiddenKeyed", .arrange = hideWorkAndKeyIt, .destination = 0, .label = "Chrome (Work)"},
        BypassCase{.name = "KeyedUnavailable",
            .arrange =
                [](const BypassSetUp& s) {
                    hideWorkAndKeyIt(s);
                    s.setAvailable(0, false);
                },
            .notice = QStringLiteral("Chrome (Work) isn’t available right now"),
            .label = "Chrome (Work)"},
        BypassCase{.name = "KeyedWithoutAProfileUnavailable",
            .arrange = keyArcUnavailable,
            .notice = QStringLiteral("Arc isn’t available right now"),
            .label = "Arc"},
        BypassCase{.name = "KeyOfNoDestination",
            .arrange =
                [](const BypassSetUp& s) {
                    keyArcUnavailable(s);
                    s.setKey(QStringLiteral("com.vivaldi.Vivaldi#Profile 2"));
                },
            .notice = QStringLiteral("Vivaldi (Profile 2) isn’t available right now"),
            .label = "Vivaldi (Profile 2)"},
        BypassCase{.name = "KeyRemoved",
            .arrange =
                [](const BypassSetUp& s) {
                    keyArcUnavailable(s);
                    s.setKey(QStringLiteral("com.vivaldi.Vivaldi#Profile 2"));
                    s.setKey(std::nullopt);
                }}),
    [](const ::testing::TestParamInfo<BypassCase>& info) { return info.param.name; });

TEST_F(Bypass, HotkeyBindingsFollowPickerKeysThenZero)
{
    EXPECT_EQ(store->globalHotkeyBindings(),
        (QList<GlobalHotkeyBinding>{
            {"1", GlobalHotkeyTarget::destination(work.id)}, {"2", GlobalHotkeyTarget::destination(arc.id)}}));
    store->setHotkey(QStringLiteral("A"), arc.id);
    store->recordUse(destination(chrome, QString("deleted")));
    EXPECT_EQ(store->globalHotkeyBindings(),
        (QList<GlobalHotkeyBinding>{{"1", GlobalHotkeyTarget::destination(work.id)},
            {"a", GlobalHotkeyTarget::destination(arc.id)}, {"0", GlobalHotkeyTarget::mostRecent()}}));
}

TEST_F(Bypass, FortyDestinationsGetThirtyFiveBindings)
{
    AppSettings settings;
    for (int i = 0; i < 40; ++i)
        settings.destinations.append(destination(chrome, QString::number(i), i));
    settings.lastUsedDestinationID = settings.destinations[0].id;
    open(settings);
    const auto bindings = store->globalHotkeyBindings();
    ASSERT_EQ(bindings.size(), 36);
    EXPECT_EQ(bindings[34].key, "z");
    EXPECT_EQ(bindings[34].target, GlobalHotkeyTarget::destination(settings.destinations[34].id));
    EXPECT_EQ(bindings[35].key, "0");
}
