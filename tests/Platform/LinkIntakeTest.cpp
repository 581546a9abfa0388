#include "Tavro/HandOver/LinkIntake.h"
#include "Tavro/Model/LaunchStrategy.h"
#include "Tavro/Starting/CommandLine.h"
#include "Tavro/Starting/FileDescriptor.h"
#include "Tavro/Starting/LinkSocketName.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <random>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace tavro;
using namespace std::chrono_literals;

namespace {

struct ArgumentCase
{
    const char* name;
    QByteArrayList arguments;
    QStringList links;
    QByteArrayList refused = {};
    friend void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.name; }
};

class LinksFromArgumentsTest : public ::testing::TestWithParam<ArgumentCase>
{ };

TEST_P(LinksFromArgumentsTest, TakesUrlsAndPathsAndSkipsOptions)
{
    const ArgumentCase& c = GetParam();
    const LinkForwarding::CommandLineLinks found = LinkForwarding::linksFromArguments(c.arguments, "/work/here");
    QStringList links;
    for (const QUrl& link : found.links)
        links.append(link.toString(QUrl::FullyEncoded));
    EXPECT_EQ(links, c.links);
    EXPECT_EQ(found.refused, c.refused);
}

INSTANTIATE_TEST_SUITE_P(Arguments, LinksFromArgumentsTest,
    ::testing::Values(ArgumentCase{"urlsInOrder", {"https://a.test/x?q=1", "http://b.test/"},
                          {"https://a.test/x?q=1", "http://b.test/"}},
        ArgumentCase{"optionsSkipped", {"--diagnose-safari", "-psn_0_1", "https://a.test/"}, {"https://a.test/"}},
        ArgumentCase{"capitalSchemeKept", {"HTTPS://A.test/Path"}, {"https://a.test/Path"}},
        // What Tavro does not open is refused here, not dropped by Tavro after the sender was told "ok".
        ArgumentCase{"otherSchemesRefused", {"mailto:someone@a.test", "ftp://a.test/x"}, {},
            {"mailto:someone@a.test", "ftp://a.test/x"}},
        ArgumentCase{"fileSchemeTaken", {"FILE:///tmp/a.html"}, {"file:///tmp/a.html"}},
        ArgumentCase{"relativePathMadeAbsolute", {"docs/../page one.html"}, {"file:///work/here/page%20one.html"}},
        ArgumentCase{"absolutePath", {"/tmp/a.html"}, {"file:///tmp/a.html"}},
        // A path names bytes: the file's name goes over as it is, UTF-8 or not.
        ArgumentCase{"pathBytesKeptAsTheyAre", {"/tmp/\xff\xfe-latin1.html"}, {"file:///tmp/%FF%FE-latin1.html"}},
        ArgumentCase{"relativePathBytesKept", {"d\xe9j\xe0/../caf\xc3\xa9 #1.html"},
            {"file:///work/here/caf%C3%A9%20%231.html"}},
        ArgumentCase{"pathCharactersLikeQtsOwn", {"/tmp/a:b@c!$&'()*+,;=~-_.html?%[]"},
            {"file:///tmp/a:b@c!$&'()*+,;=~-_.html%3F%25%5B%5D"}},
        // An empty argument would name the working directory.
        ArgumentCase{"emptyArgumentRefused", {""}, {}, {""}},
        ArgumentCase{
            "webLinkWithoutAHostRefused", {"http://", "https:", "HTTP:///x"}, {}, {"http://", "https:", "HTTP:///x"}},
        ArgumentCase{"fileLinkWithoutAPathRefused", {"file:", "file://"}, {}, {"file:", "file://"}},
        ArgumentCase{"afterTwoHyphensEveryNameIsAFile", {"--", "-dash.html", "--x"},
            {"file:///work/here/-dash.html", "file:///work/here/--x"}},
        // Bytes typed that are no UTF-8 go over as they are, never as U+FFFD.
        ArgumentCase{
            "typedBytesThatAreNoUtf8KeptAsTheyAre", {"https://a.test/caf\xe9?q=\xff"}, {"https://a.test/caf%E9?q=%FF"}},
        ArgumentCase{
            "typedBytesThatAreNoUtf8InTheHostRefused", {"https://caf\xe9.test/"}, {}, {"https://caf\xe9.test/"}},
        // A URL as a browser's address bar takes it: what strict parsing refuses is encoded.
        ArgumentCase{"pipeEncoded", {"https://example.com/?q=a|b"}, {"https://example.com/?q=a%7Cb"}},
        ArgumentCase{
            "spaceBracesCaretQuoteEncoded", {"https://a.test/a b{c}^\"d"}, {"https://a.test/a%20b%7Bc%7D%5E%22d"}},
        ArgumentCase{"strayPercentEncoded", {"https://a.test/100%?q=%zz"}, {"https://a.test/100%25?q=%25zz"}},
        ArgumentCase{"encodedKeptAsIs", {"https://a.test/a%20b?q=%7C"}, {"https://a.test/a%20b?q=%7C"}},
        // A URL of a scheme Tavro does not open, not a file of that name.
        ArgumentCase{"schemeWithPlusDotAndDash", {"web+x.y-z:thing|1"}, {}, {"web+x.y-z:thing|1"}},
        ArgumentCase{"colonAfterASlashIsAPath", {"docs/a:b|c"}, {"file:///work/here/docs/a:b%7Cc"}},
        ArgumentCase{"oneLetterBeforeAColonIsAPath", {"c:x.html"}, {"file:///work/here/c:x.html"}},
        ArgumentCase{"digitFirstIsAPath", {"1ab:x.html"}, {"file:///work/here/1ab:x.html"}},
        ArgumentCase{
            "unparsableUrlRefused", {"http://[::1/x", "https://b.test/"}, {"https://b.test/"}, {"http://[::1/x"}},
        ArgumentCase{"spaceInTheHostRefused", {"http://a b.example/"}, {}, {"http://a b.example/"}},
        ArgumentCase{"overlongHostRefused", {"https://" + QByteArray(10000, 'a') + ".test/"}, {},
            {"https://" + QByteArray(10000, 'a') + ".test/"}},
        // Qt's own options: their values are not links; flags take no value.
        ArgumentCase{"sessionValueSkipped", {"-session", "10d2c3a4b5", "https://a.test/"}, {"https://a.test/"}},
        ArgumentCase{"qtValuesSkipped",
            {"-platform", "offscreen", "-style", "fusion", "-display", ":0", "-platformtheme", "gtk3",
                "-platformpluginpath", "/p", "-plugin", "evdev", "-qwindowgeometry", "10x10", "-qwindowtitle", "T",
                "-qwindowicon", "i.png", "-geometry", "10x10", "-title", "T", "-icon", "i.png", "-stylesheet", "s.qss",
                "-name", "n", "-visual", "TrueColor", "https://a.test/"},
            {"https://a.test/"}},
        ArgumentCase{
            "twoHyphensToo", {"--session", "abc", "--platform", "xcb", "https://a.test/"}, {"https://a.test/"}},
        ArgumentCase{"flagsTakeNoValue", {"-reverse", "https://a.test/", "-widgetcount", "a.html", "-nograb", "b.html"},
            {"https://a.test/", "file:///work/here/a.html", "file:///work/here/b.html"}},
        ArgumentCase{"valueInTheSameArgument", {"-style=fusion", "https://a.test/"}, {"https://a.test/"}},
        ArgumentCase{"optionLastWithoutValue", {"https://a.test/", "-session"}, {"https://a.test/"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SentFormCase
{
    const char* name;
    QByteArray argument;
    QByteArray sent;
    friend void PrintTo(const SentFormCase& c, std::ostream* os) { *os << c.name; }
};

class SentFormTest : public ::testing::TestWithParam<SentFormCase>
{ };

// A typed link goes on byte for byte, but for what a browser would not take as it is; the
// application, reading the request, sends the browser those same bytes.
TEST_P(SentFormTest, ATypedLinkGoesOnAsTypedButWhereABrowserWouldEscape)
{
    const SentFormCase& c = GetParam();
    const LinkForwarding::CommandLineLinks found = LinkForwarding::linksFromArguments({c.argument}, "/work/here");
    ASSERT_EQ(found.links.size(), 1) << c.argument.toStdString();
    EXPECT_EQ(LinkForwarding::sentForm(found.links.first()), c.sent);
    const QList<QUrl> received = LinkForwarding::decodeRequest("display :1\n" + c.sent + "\n\n");
    ASSERT_EQ(received, found.links);
    EXPECT_EQ(absoluteString(received.first()), QString::fromLatin1(c.sent));
}

INSTANTIATE_TEST_SUITE_P(Arguments, SentFormTest,
    ::testing::Values(SentFormCase{"loneStrayPercentAmongEscapes", "https://a.test/search?q=caf%C3%A9&d=50%",
                          "https://a.test/search?q=caf%C3%A9&d=50%25"},
        SentFormCase{"secondHash", "https://a.test/page#a#b", "https://a.test/page#a#b"},
        SentFormCase{"validAndInvalidEscapesMixed", "https://a.test/%7e%zz/%2F%4?q=%e9%%41%",
            "https://a.test/%7e%25zz/%2F%254?q=%e9%25%41%25"},
        SentFormCase{"bracketsAndPipes", "https://a.test/a[b]|c?x=[1]|2#f[|]", "https://a.test/a[b]|c?x=[1]|2#f[|]"},
        SentFormCase{
            "whatABrowserEscapesItself", "https://a.test/{x}\"<>^`\\?y=%7C", "https://a.test/{x}\"<>^`\\?y=%7C"},
        SentFormCase{"userInformation", "http://me:pa%40ss@a.test:81/p%", "http://me:pa%40ss@a.test:81/p%25"},
        SentFormCase{"addressInBrackets", "http://[::1]:8080/p?x=[1]#%", "http://[::1]:8080/p?x=[1]#%25"},
        SentFormCase{"internationalHost",
            "https://b\xc3\xbc"
            "cher.example/caf\xc3\xa9?q=%",
            "https://xn--bcher-kva.example/caf%C3%A9?q=%25"},
        SentFormCase{"notAsciiPathQueryAndFragment",
            "https://a.test/gr\xc3\xbc\xc3\x9f"
            "e?q=\xc3\xa9#\xc3\xa9",
            "https://a.test/gr%C3%BC%C3%9Fe?q=%C3%A9#%C3%A9"},
        SentFormCase{"bytesThatAreNoUtf8", "https://a.test/caf\xe9?q=\xff", "https://a.test/caf%E9?q=%FF"},
        SentFormCase{"spacesAndControls", "https://a.test/a b?q=c\td", "https://a.test/a%20b?q=c%09d"},
        SentFormCase{"capitalsKept", "HTTPS://A.test/Path?Q=%e9", "HTTPS://A.test/Path?Q=%e9"}),
    [](const auto& info) { return std::string(info.param.name); });

struct OptionCase
{
    const char* name;
    std::vector<std::string_view> arguments;
    std::optional<std::string_view> unknown;
    friend void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }
};

class UnknownOptionTest : public ::testing::TestWithParam<OptionCase>
{ };

TEST_P(UnknownOptionTest, NamesTheFirstOptionNeitherTavroNorQtKnows)
{
    EXPECT_EQ(CommandLine::unknownOption(GetParam().arguments), GetParam().unknown);
}

INSTANTIATE_TEST_SUITE_P(Arguments, UnknownOptionTest,
    ::testing::Values(OptionCase{"none", {"https://a.test/", "a.html"}, std::nullopt},
        OptionCase{"tavrosQtsAndTheSystems",
            {"--diagnose-safari", "--test-safari-launch", "Work", "-psn_0_1", "-reverse", "--nograb", "-style=fusion",
                "-qmljsdebugger=port:1", "--platform", "xcb", "-session", "--x"},
            std::nullopt},
        OptionCase{"unknown", {"https://a.test/", "--frobnicate", "-zap"}, "--frobnicate"},
        OptionCase{"aLoneHyphen", {"-"}, "-"}, OptionCase{"afterTwoHyphensNone", {"--", "--frobnicate"}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A link the `tavro` command sends as it was typed must reach Tavro as the link the forwarder
// sends once Qt has read it; every other argument must go to the forwarder.
void expectSameLinkEitherRoad(const QByteArray& argument)
{
    const LinkForwarding::CommandLineLinks read = LinkForwarding::linksFromArguments({argument}, "/work/here");
    ASSERT_EQ(read.links.size(), 1) << "Qt refuses " << argument.toStdString();
    const QList<QUrl> asTyped = LinkForwarding::decodeRequest(argument + "\n\n");
    ASSERT_EQ(asTyped.size(), 1) << "Tavro drops " << argument.toStdString();
    EXPECT_EQ(asTyped, LinkForwarding::decodeRequest(read.links.first().toEncoded() + "\n\n"))
        << argument.toStdString();
}

struct PlainLinkCase
{
    const char* name;
    QByteArray argument;
    bool plain;
    friend void PrintTo(const PlainLinkCase& c, std::ostream* os) { *os << c.name; }
};

class PlainWebLinkTest : public ::testing::TestWithParam<PlainLinkCase>
{ };

TEST_P(PlainWebLinkTest, GoesOverAsTypedOnlyWhereQtReadsItTheSame)
{
    const PlainLinkCase& c = GetParam();
    EXPECT_EQ(LinkHandOver::isPlainWebLink(c.argument.toStdString()), c.plain);
    if (c.plain)
        expectSameLinkEitherRoad(c.argument);
}

INSTANTIATE_TEST_SUITE_P(Arguments, PlainWebLinkTest,
    ::testing::Values(PlainLinkCase{"hostAlone", "https://a.test", true},
        PlainLinkCase{"pathQueryAndFragment", "http://www.a-b.test:8080/x/y.html?q=1&r=a+b;c#top?x", true},
        PlainLinkCase{"capitalsAnywhere", "HTTPS://A.Test/Path?Q=%7e#F", true},
        PlainLinkCase{"everyCharacterKeptAsIs", "https://a.test/-._~!$&'()*+,;=:@/?-._~!$&'()*+,;=:@/?", true},
        PlainLinkCase{"percentEncoded", "https://a.test/%2e%2E/%2F%00%25%41?%26=%3D#%23", true},
        PlainLinkCase{"dottedAddress", "http://127.0.0.1:0/", true},
        PlainLinkCase{"digitsBeforeANamedLabel", "http://1.2.3.example/", true},
        PlainLinkCase{"highestPort", "http://a.test:65535/", true},
        // What Qt reads, encodes or judges itself.
        PlainLinkCase{"pipeAndSpace", "https://a.test/?q=a|b c", false},
        PlainLinkCase{"strayPercent", "https://a.test/100%", false},
        PlainLinkCase{"strayPercentBeforeOneDigit", "https://a.test/%4", false},
        PlainLinkCase{"secondHash", "https://a.test/#a#b", false},
        PlainLinkCase{"bracketsInThePath", "https://a.test/[x]", false},
        PlainLinkCase{"notAscii", "https://a.test/caf\xc3\xa9", false},
        PlainLinkCase{"internationalHost", "https://xn--caf-dma.test/", false},
        PlainLinkCase{"userInformation", "https://me:secret@a.test/", false},
        PlainLinkCase{"addressInBrackets", "http://[::1]/", false},
        PlainLinkCase{"numberForALastLabel", "http://1.2.3/", false},
        PlainLinkCase{"addressOutOfRange", "http://256.1.1.1/", false}, PlainLinkCase{"emptyHost", "https:///x", false},
        PlainLinkCase{"trailingDot", "https://a.test./", false},
        PlainLinkCase{"hyphenAtALabelsEnd", "https://a-.test/", false},
        PlainLinkCase{"underscoreInTheHost", "https://a_b.test/", false},
        PlainLinkCase{"overlongLabel", "https://" + QByteArray(64, 'a') + ".test/", false},
        PlainLinkCase{"emptyPort", "https://a.test:/", false},
        PlainLinkCase{"portOutOfRange", "https://a.test:65536/", false},
        PlainLinkCase{"portWithALeadingZero", "https://a.test:080/", false},
        PlainLinkCase{"otherScheme", "ftp://a.test/", false}, PlainLinkCase{"file", "file:///tmp/a.html", false},
        PlainLinkCase{"path", "/tmp/a.html", false}, PlainLinkCase{"schemeWithoutSlashes", "http:a.test", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Arguments made of the pieces links are made of, the ones Qt takes care with among them: each
// that goes over as typed reaches Tavro as Qt reads it.
TEST(PlainWebLinkTest, EveryLinkSentAsTypedReachesTavroAsQtReadsIt)
{
    std::mt19937 random(20261211);
    const auto pick = [&](const std::vector<std::string>& pieces) {
        return pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
    };
    // `least` to `most` of `piece()`, `between` each two.
    const auto repeat = [&](std::size_t least, std::size_t most, const std::function<std::string()>& piece,
                            const std::string& between) {
        std::string text;
        const std::size_t count = std::uniform_int_distribution<std::size_t>(least, most)(random);
        for (std::size_t i = 0; i < count; ++i)
            text += (i > 0 ? between : std::string()) + piece();
        return text;
    };
    // Mostly what a plain link holds, now and then what only Qt may read.
    const auto piece = [&](const std::vector<std::string>& usual, const std::vector<std::string>& rare) {
        return std::uniform_int_distribution(0, 9)(random) == 0 ? pick(rare) : pick(usual);
    };
    const auto label = [&] {
        return repeat(
            1, 3,
            [&] {
                return piece(
                    {"a", "Z", "q", "0", "9", "ab", "x1", "25", "255"}, {"-", "_", "xn--", "256", "01", "007"});
            },
            "");
    };
    const auto restPiece = [&] {
        return piece({"a", "Z", "0", "-", ".", "_", "~", "!", "$", "&", "'", "(", ")", "*", "+", ",", ";", "=", ":",
                         "@", "/", "?", "#", "%2e", "%2F", "%41", "%7e", "%00", "%25", "..", "./"},
            {"%", "%zz", "%4", "[", "]", "|", " ", "\"", "{", "}", "^", "`", "\\", "<", ">", "\xc3\xa9", "\xff"});
    };
    int plain = 0;
    for (int round = 0; round < 5000; ++round) {
        const std::string argument = piece({"http", "https", "HTTP", "hTTpS"}, {"ftp", "httpx"})
            + piece({"://"}, {":/", ":"}) + repeat(1, 4, label, ".") + piece({""}, {"."})
            + piece({"", ":0", ":80", ":65535"}, {":", ":080", ":65536", ":99999999"})
            + piece({"/", "?", "#"}, {"", "@"}) + repeat(0, 10, restPiece, "");
        if (!LinkHandOver::isPlainWebLink(argument))
            continue;
        ++plain;
        expectSameLinkEitherRoad(QByteArray::fromStdString(argument));
        if (::testing::Test::HasFailure())
            return;
    }
    // Enough of them were plain for the comparison to mean something.
    EXPECT_GT(plain, 500);
}

class LinkIntakeSocketTest : public ::testing::Test
{
protected:
    QString socketPath() const { return m_dir.filePath(QStringLiteral("intake.sock")); }
    QByteArray homePath() const { return QFile::encodeName(m_dir.filePath(QStringLiteral("home"))); }
    QString lockPath() const { return QFile::decodeName(LinkSocketName::lockPath(homePath().toStdString()).c_str()); }

    // The forwarding side blocks, as the forwarding process does; it runs beside the event loop
    // that serves the listening side.
    std::expected<std::size_t, LinkIntakeError> forwardWhileServing(
        const QList<QUrl>& links, std::chrono::milliseconds timeout = 5s)
    {
        std::expected<std::size_t, LinkIntakeError> outcome;
        std::atomic<bool> done = false;
        std::thread sender([&] {
            outcome = LinkForwarding::forward(links, socketPath(), timeout);
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 10000));
        sender.join();
        return outcome;
    }

    // A peer that is not a forwarding Tavro: connects and writes `bytes` as they are.
    std::unique_ptr<QLocalSocket> connectAndWrite(const QByteArray& bytes)
    {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(socketPath());
        EXPECT_TRUE(socket->waitForConnected(2000));
        socket->write(bytes);
        EXPECT_TRUE(socket->waitForBytesWritten(2000));
        return socket;
    }

    // Every request the intake handed on so far, oldest first, once there are `count` of them.
    static QList<QList<QUrl>> requests(QSignalSpy& received, qsizetype count)
    {
        QList<QList<QUrl>> taken;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                taken.clear();
                for (const QList<QVariant>& emission : received)
                    taken += emission.at(0).value<QList<QList<QUrl>>>();
                return taken.size() >= count;
            },
            2000));
        return taken;
    }

    // A socket bound at the intake's path; none when it cannot be bound.
    FileDescriptor boundSocket() const
    {
        FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socketPath());
        std::memcpy(address.sun_path, path.constData(), path.size());
        if (::bind(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
            return FileDescriptor(-1);
        return fd;
    }

    // Holds the lock beside the socket from another open file, as another Tavro does.
    int holdLock()
    {
        QDir().mkpath(QFileInfo(lockPath()).path());
        const int fd = ::open(QFile::encodeName(lockPath()).constData(), O_RDONLY | O_CREAT, 0600);
        EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        return fd;
    }

    QTemporaryDir m_dir;
};

// What is at the socket when a sender finds no Tavro to take its links. One that is ending still
// takes connections for a moment, then drops them without a word.
enum class NoTavro { nobodyListens, dropsQueuedSenders, dropsUnread, dropsAfterReading };

struct NoTavroCase
{
    const char* name;
    NoTavro peer;
    friend void PrintTo(const NoTavroCase& c, std::ostream* os) { *os << c.name; }
};

class NoTavroTest : public LinkIntakeSocketTest, public ::testing::WithParamInterface<NoTavroCase>
{
protected:
    // Drops the first sender that comes to `listener` the way `peer` does.
    static void dropFirstSender(FileDescriptor& listener, NoTavro peer)
    {
        if (peer == NoTavro::dropsQueuedSenders) {
            pollfd waiting{listener.get(), POLLIN, 0};
            ::poll(&waiting, 1, 5000);
            listener = FileDescriptor(-1);
            return;
        }
        const FileDescriptor sender(::accept(listener.get(), nullptr, nullptr));
        QByteArray request;
        char buffer[256];
        while (peer == NoTavro::dropsAfterReading && !LinkHandOver::isCompleteRequest(request.toStdString())) {
            const ssize_t n = ::read(sender.get(), buffer, sizeof(buffer));
            if (n <= 0)
                break;
            request.append(buffer, n);
        }
    }
};

TEST_P(NoTavroTest, ForwardSaysNoTavroRuns)
{
    FileDescriptor listener(-1);
    std::thread peer;
    if (GetParam().peer != NoTavro::nobodyListens) {
        listener = boundSocket();
        ASSERT_EQ(::listen(listener.get(), 4), 0);
        peer = std::thread([&] { dropFirstSender(listener, GetParam().peer); });
    }
    auto outcome = LinkForwarding::forward({QUrl("https://a.test/")}, socketPath(), 2s);
    if (peer.joinable())
        peer.join();
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error(), LinkIntakeError::noRunningInstance);
}

INSTANTIATE_TEST_SUITE_P(Peers, NoTavroTest,
    ::testing::Values(NoTavroCase{"nobodyListens", NoTavro::nobodyListens},
        NoTavroCase{"dropsQueuedSenders", NoTavro::dropsQueuedSenders},
        NoTavroCase{"dropsUnread", NoTavro::dropsUnread}, NoTavroCase{"dropsAfterReading", NoTavro::dropsAfterReading}),
    [](const auto& info) { return std::string(info.param.name); });

// An intake that listens from the start, and what it hands on.
class ListeningIntakeTest : public LinkIntakeSocketTest
{
protected:
    void SetUp() override { ASSERT_TRUE(intake.listen()); }

    LinkIntake intake{socketPath(), lockPath()};
    QSignalSpy received{&intake, &LinkIntake::requestsReceived};
};

TEST_F(ListeningIntakeTest, ForwardedRequestArrivesWholeAndInOrder)
{
    const QList<QUrl> links{QUrl("https://a.test/1"), QUrl("mailto:x@a.test"), QUrl("file:///tmp/a%20b.html")};
    EXPECT_EQ(forwardWhileServing(links), 3u);
    EXPECT_EQ(forwardWhileServing({}), 0u);
    EXPECT_EQ(requests(received, 2), (QList<QList<QUrl>>{links, {}}));
}

TEST_F(LinkIntakeSocketTest, SocketIsForThisUserOnly)
{
    LinkIntake intake(socketPath(), lockPath());
    ASSERT_TRUE(intake.listen());
    const QFileDevice::Permissions permissions = QFileInfo(socketPath()).permissions();
    EXPECT_FALSE(permissions
        & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
}

TEST_F(LinkIntakeSocketTest, SocketLeftByADeadTavroIsTakenOver)
{
    // Bind and close without unlinking, as a crashed process leaves it.
    ASSERT_GE(boundSocket().get(), 0);
    ASSERT_TRUE(QFileInfo::exists(socketPath()));

    LinkIntake intake(socketPath(), lockPath());
    EXPECT_TRUE(intake.listen());
    QSignalSpy received(&intake, &LinkIntake::requestsReceived);
    EXPECT_TRUE(forwardWhileServing({QUrl("https://a.test/")}));
    EXPECT_EQ(requests(received, 1).size(), 1);
}

TEST_F(LinkIntakeSocketTest, LiveSocketIsNotStolen)
{
    LinkIntake first(socketPath(), lockPath());
    ASSERT_TRUE(first.listen());
    {
        LinkIntake second(socketPath(), lockPath());
        auto outcome = second.listen();
        ASSERT_FALSE(outcome);
        EXPECT_EQ(outcome.error(), LinkIntakeError::heldByAnotherTavro);
    }
    // The refused one removed nothing on its way out: the first still takes links.
    EXPECT_TRUE(first.isListening());
    QSignalSpy received(&first, &LinkIntake::requestsReceived);
    EXPECT_TRUE(forwardWhileServing({QUrl("https://a.test/")}));
    EXPECT_EQ(requests(received, 1).size(), 1);
}

TEST_F(LinkIntakeSocketTest, AHeldLockKeepsASecondListenerOffBeforeTheSocketExists)
{
    // The winner of a start-up race has locked but does not listen yet.
    const int lock = holdLock();
    LinkIntake second(socketPath(), lockPath());
    auto outcome = second.listen();
    ::close(lock);
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error(), LinkIntakeError::heldByAnotherTavro);
    EXPECT_FALSE(QFileInfo::exists(socketPath()));
}

// Whatever runtime folder a caller has, the home's lock file tells it where the home's Tavro
// listens and on which display; once that Tavro has ended it tells nothing.
TEST_F(LinkIntakeSocketTest, TheHomesTavroRecordsWhereItListens)
{
    {
        LinkIntake intake(socketPath(), lockPath());
        ASSERT_TRUE(intake.listen());
        EXPECT_EQ(LinkSocketName::recorded(homePath().toStdString()),
            (LinkSocketName::Record{QFile::encodeName(socketPath()).toStdString(), qgetenv("DISPLAY").toStdString()}));
    }
    EXPECT_EQ(LinkSocketName::recorded(homePath().toStdString()), std::nullopt);
    // What is no record of a Tavro is none.
    for (const QByteArray& text : {QByteArray("relative.sock\n:1\n"), QByteArray("/a.sock\n"),
             QByteArray("/a.sock\n:1\nmore\n"), QByteArray(9000, '/')}) {
        QFile lock(lockPath());
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lock.write(text);
        lock.close();
        EXPECT_EQ(LinkSocketName::recorded(homePath().toStdString()), std::nullopt) << text.left(40).toStdString();
    }
}

// Where no lock can be had (a folder stands at its path, as where the Preferences folder cannot be
// written) Tavro takes links all the same, and the socket keeps a second one away.
TEST_F(LinkIntakeSocketTest, WithoutALockTheSocketKeepsASecondTavroAway)
{
    ASSERT_TRUE(QDir().mkpath(lockPath()));
    std::optional<LinkIntake> first(std::in_place, socketPath(), lockPath());
    ASSERT_TRUE(first->listen());
    QSignalSpy received(&*first, &LinkIntake::requestsReceived);
    EXPECT_EQ(forwardWhileServing({QUrl("https://a.test/")}), 1u);
    EXPECT_EQ(requests(received, 1).size(), 1);
    LinkIntake second(socketPath(), lockPath());
    EXPECT_EQ(second.listen(), std::unexpected(LinkIntakeError::heldByAnotherTavro));
    // Once the first is gone, its socket left behind or not, the next one listens.
    first.reset();
    ASSERT_GE(boundSocket().get(), 0);
    EXPECT_TRUE(second.listen());
}

// The Tavro that holds the lock listens where the lock says for as long as it runs: a caller that
// looks there after the runtime folder was removed and made again finds the socket again.
TEST_F(LinkIntakeSocketTest, ASocketFileRemovedIsMadeAgainForTheNextCaller)
{
    const QString runtime = m_dir.filePath(QStringLiteral("runtime"));
    LinkIntake intake(runtime + QStringLiteral("/intake.sock"), lockPath());
    ASSERT_TRUE(intake.listen());
    ASSERT_TRUE(QDir(runtime).removeRecursively() && QDir().mkpath(runtime));
    // What every caller does first: reads where the home's Tavro listens.
    ASSERT_TRUE(LinkSocketName::recorded(homePath().toStdString()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(intake.socketPath()); }, 5000));
    QSignalSpy received(&intake, &LinkIntake::requestsReceived);
    std::expected<std::size_t, LinkIntakeError> outcome;
    std::thread sender([&] { outcome = LinkForwarding::forward({QUrl("https://a.test/")}, intake.socketPath(), 5s); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.count() > 0; }, 10000));
    sender.join();
    EXPECT_EQ(outcome, 1u);
}

TEST_F(LinkIntakeSocketTest, AnEmptyLockFileLeftByACrashDoesNotHoldStartUp)
{
    QDir().mkpath(QFileInfo(lockPath()).path());
    QFile lock(lockPath());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    LinkIntake intake(socketPath(), lockPath());
    EXPECT_TRUE(intake.listen());
}

struct TakingCase
{
    const char* name;
    // Which links the application takes; every one where empty.
    LinkIntake::Taking taking;
    // Whether the receiving thread runs its event loop while the sender waits.
    bool receiverRuns;
    std::expected<std::size_t, LinkIntakeError> told;
    QList<QList<QUrl>> arrived;
    QList<QVariantList> shortened;
    friend void PrintTo(const TakingCase& c, std::ostream* os) { *os << c.name; }
};

class TakingTest : public LinkIntakeSocketTest, public ::testing::WithParamInterface<TakingCase>
{ };

// A sender is told its links were taken only once the application took them, and which: the
// links that arrive are the ones it was told were taken.
TEST_P(TakingTest, TheSenderIsToldWhatTheApplicationTook)
{
    const TakingCase& c = GetParam();
    LinkIntake intake(socketPath(), lockPath());
    intake.setTaking(c.taking);
    ASSERT_TRUE(intake.listen());
    QSignalSpy received(&intake, &LinkIntake::requestsReceived);
    QSignalSpy shortened(&intake, &LinkIntake::requestShortened);
    const QList<QUrl> links{QUrl("https://a.test/1"), QUrl("https://a.test/2"), QUrl("https://a.test/3")};
    // A receiver that runs no event loop is stuck: in painting that waits for a thread that never
    // starts, or in a write that does not end.
    EXPECT_EQ(
        c.receiverRuns ? forwardWhileServing(links) : LinkForwarding::forward(links, socketPath(), 200ms), c.told);
    if (c.arrived.isEmpty()) {
        // The stuck receiver comes back after the sender gave up: the links are not shown.
        QCoreApplication::sendPostedEvents(&intake);
        EXPECT_EQ(received.count(), 0);
    } else {
        EXPECT_EQ(requests(received, c.arrived.size()), c.arrived);
    }
    EXPECT_EQ(QList<QVariantList>(shortened), c.shortened);
}

INSTANTIATE_TEST_SUITE_P(Receivers, TakingTest,
    ::testing::Values(TakingCase{"everyLinkTaken", {}, true, 3,
                          {{QUrl("https://a.test/1"), QUrl("https://a.test/2"), QUrl("https://a.test/3")}}, {}},
        TakingCase{"firstTwoTaken", [](const QList<QUrl>& links) { return links.first(2); }, true, 2,
            {{QUrl("https://a.test/1"), QUrl("https://a.test/2")}}, {{qsizetype(2), qsizetype(3)}}},
        TakingCase{"noneTaken", [](const QList<QUrl>&) { return QList<QUrl>(); }, true, 0, {{}},
            {{qsizetype(0), qsizetype(3)}}},
        TakingCase{"receiverStuck", {}, false, std::unexpected(LinkIntakeError::unanswered), {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DisplayCase
{
    const char* name;
    // The sender's DISPLAY: none where it is unset.
    const char* display;
    bool taken;
    friend void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }
};

class DisplayTest : public LinkIntakeSocketTest, public ::testing::WithParamInterface<DisplayCase>
{
protected:
    ~DisplayTest() override
    {
        if (m_display)
            qputenv("DISPLAY", *m_display);
        else
            qunsetenv("DISPLAY");
    }

    static void setDisplay(const char* display)
    {
        if (display)
            qputenv("DISPLAY", display);
        else
            qunsetenv("DISPLAY");
    }

private:
    const std::optional<QByteArray> m_display
        = qEnvironmentVariableIsSet("DISPLAY") ? std::optional(qgetenv("DISPLAY")) : std::nullopt;
};

// Tavro shows its pickers on its own display: links from another display, whose sender would never
// see their picker, are refused, and the sender is told.
TEST_P(DisplayTest, OnlyLinksFromTavrosDisplayAreTaken)
{
    const DisplayCase& c = GetParam();
    setDisplay(":1");
    LinkIntake intake(socketPath(), lockPath());
    ASSERT_TRUE(intake.listen());
    QSignalSpy received(&intake, &LinkIntake::requestsReceived);
    setDisplay(c.display);
    const auto outcome = forwardWhileServing({QUrl("https://a.test/")});
    if (c.taken) {
        EXPECT_EQ(outcome, 1u);
        EXPECT_EQ(requests(received, 1), QList<QList<QUrl>>{{QUrl("https://a.test/")}});
    } else {
        EXPECT_EQ(outcome, std::unexpected(LinkIntakeError::otherDisplay));
        EXPECT_EQ(received.count(), 0);
        EXPECT_EQ(LinkHandOver::failureLine(LinkIntakeError::otherDisplay, {}, ":1"),
            "Tavro: Tavro runs on display :1, not on this one (" + std::string(c.display)
                + "); no links were handed over\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Senders, DisplayTest,
    ::testing::Values(DisplayCase{"sameDisplay", ":1", true}, DisplayCase{"anotherScreenOfIt", ":1.1", true},
        DisplayCase{"itsLocalName", "unix:1.0", true}, DisplayCase{"noDisplay", nullptr, true},
        DisplayCase{"anotherDisplay", ":2", false}, DisplayCase{"aRemoteDisplay", "localhost:1.0", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListeningIntakeTest, TwoSendersAtOnceAreBothServed)
{
    std::expected<std::size_t, LinkIntakeError> second;
    std::atomic<bool> secondDone = false;
    std::thread b([&] {
        second = LinkForwarding::forward({QUrl("https://b.test/")}, socketPath(), 5s);
        secondDone = true;
    });
    EXPECT_EQ(forwardWhileServing({QUrl("https://a.test/")}), 1u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return secondDone.load(); }, 10000));
    b.join();
    EXPECT_EQ(second, 1u);
    const QList<QList<QUrl>> taken = requests(received, 2);
    ASSERT_EQ(taken.size(), 2);
    QList<QUrl> links{taken.at(0) + taken.at(1)};
    std::sort(links.begin(), links.end(), [](const QUrl& l, const QUrl& r) { return l.toString() < r.toString(); });
    EXPECT_EQ(links, (QList<QUrl>{QUrl("https://a.test/"), QUrl("https://b.test/")}));
}

TEST_F(ListeningIntakeTest, HalfRequestsAreDroppedAndLaterSendersServed)
{
    // One sender dies after part of a request; another stays connected without finishing.
    connectAndWrite("https://half.test/\nhttps://ha").reset();
    const auto silent = connectAndWrite("https://silent.test/\n");

    EXPECT_TRUE(forwardWhileServing({QUrl("https://later.test/")}));
    EXPECT_EQ(requests(received, 1), QList<QList<QUrl>>{{QUrl("https://later.test/")}});
}

// Peers that connect and say nothing, far more than the intake serves at a time, neither keep a
// sender out nor wedge the socket for the ones after it: each gets its links in within its time.
TEST_F(ListeningIntakeTest, AThousandSilentPeersKeepNoSenderOut)
{
    constexpr int kSilentPeers = 1000;
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlimit before = limit;
    const auto restore = qScopeGuard([&] { ::setrlimit(RLIMIT_NOFILE, &before); });
    // Both ends of each connection are this process's.
    limit.rlim_cur = std::max<rlim_t>(limit.rlim_cur, std::min<rlim_t>(limit.rlim_max, 4 * kSilentPeers));
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    if (limit.rlim_cur < rlim_t(2 * kSilentPeers + 64))
        GTEST_SKIP() << "this process may not open enough files";
    const QByteArray path = QFile::encodeName(socketPath());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    std::vector<FileDescriptor> silent;
    for (int i = 0; i < kSilentPeers; ++i) {
        silent.emplace_back(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        ASSERT_EQ(::connect(silent.back().get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0)
            << "peer " << i << ": " << std::strerror(errno);
    }
    EXPECT_EQ(forwardWhileServing({QUrl("https://first.test/")}, LinkHandOver::kTimeout), 1u);
    EXPECT_EQ(forwardWhileServing({QUrl("https://second.test/")}, LinkHandOver::kTimeout), 1u);
    EXPECT_EQ(
        requests(received, 2), (QList<QList<QUrl>>{{QUrl("https://first.test/")}, {QUrl("https://second.test/")}}));
}

TEST_F(ListeningIntakeTest, MalformedLinesAreDroppedAndTheServerCarriesOn)
{
    const char garbage[] = "\x00\xff\xfe\nnot a link\nhttp://[::1/\nhttps://ok.test/a%7Cb\n\n";
    const auto socket = connectAndWrite(QByteArray(garbage, sizeof(garbage) - 1));
    EXPECT_EQ(requests(received, 1), QList<QList<QUrl>>{{QUrl("https://ok.test/a%7Cb")}});
    // Bytes after a finished request start nothing.
    socket->write("https://more.test/\n\n");
    EXPECT_TRUE(forwardWhileServing({QUrl("https://next.test/")}));
    EXPECT_EQ(
        requests(received, 2), (QList<QList<QUrl>>{{QUrl("https://ok.test/a%7Cb")}, {QUrl("https://next.test/")}}));
}

TEST_F(ListeningIntakeTest, OversizedRequestIsRefusedWithoutLinks)
{
    QList<QUrl> links;
    const QString longPath(4000, QLatin1Char('a'));
    for (int i = 0; i < 400; ++i)
        links.append(QUrl(QStringLiteral("https://a.test/") + longPath));
    auto outcome = forwardWhileServing(links);
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error(), LinkIntakeError::unanswered);
    EXPECT_EQ(received.count(), 0);
}

// A socket at this home's path that another user listens on gets no link, and the sender is told.
TEST_F(LinkIntakeSocketTest, AListenerOfAnotherUserIsRefused)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "only root can listen as another user";
    QFile::setPermissions(m_dir.path(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::WriteOther
            | QFileDevice::ExeOther);
    int listening[2];
    int received[2];
    ASSERT_EQ(::pipe(listening), 0);
    ASSERT_EQ(::pipe(received), 0);
    const QByteArray path = QFile::encodeName(socketPath());
    const pid_t other = ::fork();
    if (other == 0) {
        // Another user's program: listens, then says how many bytes its one caller sent.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), path.size());
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, 1) != 0)
            ::_exit(1);
        (void)!::write(listening[1], "1", 1);
        const int caller = ::accept(fd, nullptr, nullptr);
        char buffer[4096];
        ssize_t total = 0;
        for (ssize_t n; (n = ::read(caller, buffer, sizeof(buffer))) > 0;)
            total += n;
        (void)!::write(received[1], &total, sizeof(total));
        ::_exit(0);
    }
    char ready = 0;
    ASSERT_EQ(::read(listening[0], &ready, 1), 1);

    auto outcome = LinkForwarding::forward({QUrl("http://a.test/secret")}, socketPath(), 2s);
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error(), LinkIntakeError::foreignListener);
    EXPECT_TRUE(failureMessage(outcome.error()).contains("another user"));
    ssize_t bytes = -1;
    ASSERT_EQ(::read(received[0], &bytes, sizeof(bytes)), ssize_t(sizeof(bytes)));
    EXPECT_EQ(bytes, 0);
    ::waitpid(other, nullptr, 0);
    for (int fd : {listening[0], listening[1], received[0], received[1]})
        ::close(fd);
}

} // namespace
