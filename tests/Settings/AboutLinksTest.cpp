#include "Tavro/Settings/AboutLinks.h"
#include "Tavro/Settings/ShareDestination.h"

#include <QProcess>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace tavro;

namespace {

const QString root = QString::fromLatin1(AboutLinks::kSiteRoot);

// What an independent parser reads from each of `urls`, in one run of it:
// "scheme://host/path|k=v|k=v|...#fragment", each value decoded.
QStringList parsedByPython(const QList<QUrl>& urls)
{
    QStringList arguments{QStringLiteral("-c"),
        QStringLiteral("import sys, urllib.parse as p\n"
                       "for a in sys.argv[1:]:\n"
                       "    u = p.urlsplit(a)\n"
                       "    items = p.parse_qsl(u.query, keep_blank_values=True)\n"
                       "    where = u.scheme + '://' + u.netloc + u.path\n"
                       "    print('|'.join([where] + [k + '=' + v for k, v in items]) + '#' + u.fragment)\n")};
    for (const QUrl& url : urls)
        arguments.append(url.toString(QUrl::FullyEncoded));
    QProcess python;
    python.start(QStringLiteral("python3"), arguments);
    python.waitForFinished();
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
}

} // namespace

TEST(AboutLinksTest, TheSixPagesInOrderWithTheirSymbolsAndTitles)
{
    const QList<AboutLinks::Link> expected{{"/", "globe"}, {"/release-notes", "doc.text"}, {"/help", "book"},
        {"/support", "questionmark.circle"}, {"/privacy", "hand.raised"}, {"/terms", "doc.plaintext"}};
    EXPECT_EQ(AboutLinks::all(), expected);
    QStringList titles;
    for (const auto& link : AboutLinks::all())
        titles.append(AboutLinks::title(link.path));
    EXPECT_EQ(
        titles, (QStringList{"Website", "Release Notes", "Help", "Contact Support", "Privacy Policy", "Terms of Use"}));
    EXPECT_EQ(AboutLinks::title("/faq"), "/faq");
    EXPECT_EQ(AboutLinks::title("/Help"), "/Help");
}

TEST(AboutLinksTest, TheReferralItemsFollowThePathsOwnAndTheFragmentStaysLast)
{
    EXPECT_EQ(AboutLinks::url("/release-notes", "app")->toString(),
        root + "/release-notes?utm_source=tavro&utm_medium=referral&utm_campaign=about&utm_content=app");
    EXPECT_EQ(AboutLinks::url("/help#missing-profile", "help")->toString(),
        root + "/help?utm_source=tavro&utm_medium=referral&utm_campaign=about&utm_content=help#missing-profile");
    EXPECT_EQ(AboutLinks::url("/x?a=1&b=2", "privacy")->toString(),
        root + "/x?a=1&b=2&utm_source=tavro&utm_medium=referral&utm_campaign=about&utm_content=privacy");
    EXPECT_EQ(AboutLinks::url("/", "")->toString(),
        root + "/?utm_source=tavro&utm_medium=referral&utm_campaign=about&utm_content=");
}

TEST(AboutLinksTest, APathThatDoesNotParseGivesNone)
{
    EXPECT_EQ(AboutLinks::url("/a page", "help"), std::nullopt);
    EXPECT_EQ(AboutLinks::url("/%zz", "help"), std::nullopt);
}

TEST(AboutLinksTest, AnIndependentParserReadsTheItemsInOrderWithTheirValues)
{
    EXPECT_EQ(parsedByPython({*AboutLinks::url("/help?q=1#uninstall", "a&b=c#d+e %25 f"),
                  *AboutLinks::tagged(root + "?utm_source=mine", "other-projects", "app")}),
        (QStringList{root
                + "/help|q=1|utm_source=tavro|utm_medium=referral|utm_campaign=about|utm_content=a&b=c#d+e %25 "
                  "f#uninstall",
            root
                + "|utm_source=mine|utm_source=tavro|utm_medium=referral|utm_campaign=other-projects|utm_content="
                  "app#"}));
}

TEST(ShareDestinationTest, TheEightNetworksInMenuOrderWithNamesCodesAndPictures)
{
    const QList<ShareDestination> order{ShareDestination::x, ShareDestination::bluesky, ShareDestination::threads,
        ShareDestination::mastodon, ShareDestination::reddit, ShareDestination::linkedin, ShareDestination::facebook,
        ShareDestination::whatsapp};
    EXPECT_EQ(allCases<ShareDestination>(), order);
    QStringList names, links;
    for (ShareDestination destination : order) {
        names.append(displayName(destination));
        links.append(shareLink(shortCode(destination))->path());
    }
    EXPECT_EQ(
        names, (QStringList{"X", "Bluesky", "Threads", "Mastodon", "Reddit", "LinkedIn", "Facebook", "WhatsApp"}));
    EXPECT_EQ(links, (QStringList{"/s/xs", "/s/bs", "/s/ts", "/s/ms", "/s/rs", "/s/ls", "/s/fs", "/s/ws"}));
    EXPECT_EQ(shareLink('a')->toString(), root + "/s/as");
    EXPECT_EQ(iconName(ShareDestination::linkedin), "social-linkedin");
    EXPECT_EQ(shortCode(ShareDestination::linkedin), QChar('l'));
    EXPECT_EQ(fromRawValue<ShareDestination>("x"), ShareDestination::x);
    EXPECT_EQ(fromRawValue<ShareDestination>("X"), std::nullopt);
}

TEST(ShareDestinationTest, EachComposePageCarriesItsItemsInOrder)
{
    QList<QUrl> urls;
    for (const ShareDestination destination : allCases<ShareDestination>())
        urls.append(*composerURL(destination, "Try & see", "A title"));
    const QString link = root + "/s/";
    EXPECT_EQ(parsedByPython(urls),
        (QStringList{"https://x.com/intent/post|text=Try & see|url=" + link + "xs#",
            "https://bsky.app/intent/compose|text=Try & see " + link + "bs#",
            "https://www.threads.net/intent/post|text=Try & see " + link + "ts#",
            "https://mastodon.social/share|text=Try & see " + link + "ms#",
            "https://www.reddit.com/submit|url=" + link + "rs|title=A title#",
            "https://www.linkedin.com/sharing/share-offsite/|url=" + link + "ls#",
            "https://www.facebook.com/sharer/sharer.php|u=" + link + "fs#",
            "https://wa.me/|text=Try & see " + link + "ws#"}));
    EXPECT_EQ(QUrlQuery(*composerURL(ShareDestination::bluesky, "", "")).queryItemValue("text", QUrl::FullyDecoded),
        " " + link + "bs");
}
