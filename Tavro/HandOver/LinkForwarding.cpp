#include "Tavro/HandOver/LinkForwarding.h"

#include "Tavro/HandOver/HomeFolder.h"
#include "Tavro/Starting/CommandLine.h"
#include "Tavro/Starting/LinkSocketName.h"

#include <QCache>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QStandardPaths>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace tavro {

namespace {

// RFC 3986: scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ), then ":". A one-letter scheme
// would be a drive letter elsewhere; here it is never worth guessing at, so it makes a path.
// Checked by hand: a regular expression would load and compile PCRE in every `tavro` started.
bool startsWithScheme(const QString& text)
{
    const auto isLetter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    const auto isSchemeCharacter
        = [&](char16_t c) { return isLetter(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'.' || c == u'-'; };
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 2 || !isLetter(text.at(0).unicode()))
        return false;
    return std::all_of(
        text.cbegin() + 1, text.cbegin() + colon, [&](QChar c) { return isSchemeCharacter(c.unicode()); });
}

// How much of a refused argument a message shows.
constexpr qsizetype kShownArgumentLength = 80;

// `argument` as one short line: control characters stand out as "?", a long text is cut.
QString shownArgument(const QByteArray& argument)
{
    QString text = QString::fromLocal8Bit(argument);
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    }
    if (text.size() > kShownArgumentLength)
        text = text.left(kShownArgumentLength - 1) + QChar(0x2026);
    return text;
}

// Whether `text[i]` starts a percent-escape: "%" and two hex digits.
bool startsEscape(const QByteArray& text, qsizetype i)
{
    return text.at(i) == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text.at(i + 1)))
        && std::isxdigit(static_cast<unsigned char>(text.at(i + 2)));
}

// `argument` with each byte a browser takes in a link as it is kept as it is, escapes and every "#"
// among them; the rest percent-encoded: a "%" that starts no escape, spaces, control characters,
// and bytes beyond ASCII, whether or not they are UTF-8.
QByteArray escapedWhereABrowserWould(const QByteArray& argument)
{
    QByteArray escaped;
    escaped.reserve(argument.size());
    for (qsizetype i = 0; i < argument.size(); ++i) {
        const auto byte = static_cast<unsigned char>(argument.at(i));
        if (byte <= ' ' || byte >= 0x7f || (byte == '%' && !startsEscape(argument, i)))
            escaped += '%' + QByteArray(1, char(byte)).toHex().toUpper();
        else
            escaped += char(byte);
    }
    return escaped;
}

// How many links' forms this process keeps: more than one request brings.
constexpr qsizetype kKeptForms = 1024;

// The forms the latest links came in, in this process: its command line's and the requests it read.
struct KeptForms
{
    QMutex mutex;
    QCache<QUrl, QByteArray> forms{kKeptForms};
};

KeptForms& keptForms()
{
    static KeptForms kept;
    return kept;
}

// Keeps `form` as the one `link` goes on in, where a browser takes it as it is.
void keepForm(const QUrl& link, const QByteArray& form)
{
    if (!link.isValid() || form != escapedWhereABrowserWould(form))
        return;
    KeptForms& kept = keptForms();
    const QMutexLocker lock(&kept.mutex);
    kept.forms.insert(link, new QByteArray(form));
}

// Where the authority of a link lies in `argument`, between "://" and the path, query or fragment.
std::pair<qsizetype, qsizetype> authority(const QByteArray& argument)
{
    const qsizetype colon = argument.indexOf(':');
    if (argument.mid(colon + 1, 2) != "//")
        return {colon + 1, colon + 1};
    const std::string_view text(argument.constData(), std::size_t(argument.size()));
    const std::size_t end = text.find_first_of("/?#", std::size_t(colon + 3));
    return {colon + 3, end == std::string_view::npos ? argument.size() : qsizetype(end)};
}

// A URL as it was typed: read tolerantly, and kept in the form it goes on in, the bytes typed but
// those `escapedWhereABrowserWould` encodes. A host beyond ASCII goes in its ASCII form, as a
// browser sends it; one whose bytes are no UTF-8 names no host, and the link is none.
QUrl typedLink(const QByteArray& argument)
{
    QByteArray form = escapedWhereABrowserWould(argument);
    const QUrl link = QUrl::fromEncoded(form, QUrl::TolerantMode);
    const auto [start, end] = authority(argument);
    if (std::any_of(argument.begin() + start, argument.begin() + end, [](char c) { return c & 0x80; })) {
        form = argument.left(start) + link.authority(QUrl::FullyEncoded).toLatin1()
            + escapedWhereABrowserWould(argument.mid(end));
    }
    keepForm(link, form);
    return link;
}

// This process's working directory as the system names it, bytes that are no UTF-8 kept.
QByteArray workingDirectory()
{
    const std::unique_ptr<char, decltype(&std::free)> path(::getcwd(nullptr, 0), &std::free);
    return path ? QByteArray(path.get()) : QByteArrayLiteral("/");
}

// The local file at `path` (bytes as the system names them) as a link: made absolute against
// `workingDirectory`, cleaned, and each byte that a path may not hold in a URL percent-encoded as
// it is. Qt's own file URLs go through text, where bytes that are no UTF-8 are lost.
QUrl fileLink(const QByteArray& path, const QByteArray& workingDirectory)
{
    const QByteArray absolute = path.startsWith('/') ? path : workingDirectory + '/' + path;
    // Latin-1 keeps every byte as one character, and cleaning touches only "/" and ".".
    const QByteArray cleaned = QDir::cleanPath(QString::fromLatin1(absolute)).toLatin1();
    // What a path may hold unencoded in a URL besides letters, digits and "-._~".
    static const QByteArray kPathCharacters = QByteArrayLiteral("/!$&'()*+,;=:@");
    return QUrl::fromEncoded("file://" + cleaned.toPercentEncoding(kPathCharacters), QUrl::StrictMode);
}

// The home folder's bytes, as the socket's and the lock's names take them.
std::string home()
{
    return HomeFolder::nativePath().toStdString();
}

} // namespace

QString failureMessage(LinkIntakeError error)
{
    // Read once: the record names both the socket and the display of the Tavro that runs.
    const auto running = LinkSocketName::recorded(home());
    const std::string socketPath
        = running ? running->socketPath : QFile::encodeName(LinkForwarding::defaultSocketPath()).toStdString();
    return QString::fromStdString(
        LinkHandOver::failureLine(error, socketPath, running ? running->display : std::string()));
}

namespace LinkForwarding {

QString defaultSocketPath()
{
    // Looked up once: Qt warns on every lookup where the session sets no runtime folder.
    static const QString runtimeFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtimeFolder + QLatin1Char('/') + QString::fromStdString(LinkSocketName::fileName(home()));
}

QString defaultLockPath()
{
    return QFile::decodeName(QByteArray::fromStdString(LinkSocketName::lockPath(home())));
}

QString runningSocketPath()
{
    const auto running = LinkSocketName::recorded(home());
    return running ? QFile::decodeName(QByteArray::fromStdString(running->socketPath)) : defaultSocketPath();
}

bool isAcceptedLink(const QUrl& link)
{
    if (!link.isValid())
        return false;
    // Schemes are case-insensitive, whatever form the sender used. A web link names a host, a file
    // link a file: "http://" or "file:" alone would only make the browser show an error page.
    const QString scheme = link.scheme();
    if (scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0
        || scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        return !link.host().isEmpty();
    return scheme.compare(QLatin1String("file"), Qt::CaseInsensitive) == 0 && !link.path().isEmpty();
}

CommandLineLinks linksFromArguments(const QByteArrayList& arguments, const QByteArray& workingDirectory)
{
    std::vector<std::string_view> views;
    views.reserve(std::size_t(arguments.size()));
    for (const QByteArray& argument : arguments)
        views.emplace_back(argument.constData(), std::size_t(argument.size()));
    CommandLineLinks found;
    for (const std::size_t i : CommandLine::linkArguments(views)) {
        const QByteArray& argument = arguments.at(qsizetype(i));
        // An empty argument names no file: made absolute, it would name the working directory.
        const QUrl link = argument.isEmpty()                  ? QUrl()
            : startsWithScheme(QString::fromLatin1(argument)) ? typedLink(argument)
                                                              : fileLink(argument, workingDirectory);
        if (isAcceptedLink(link))
            found.links.append(link);
        else
            found.refused.append(argument);
    }
    return found;
}

std::optional<QList<QUrl>> linksToHandOver(int argc, char** argv)
{
    if (const auto option = CommandLine::unknownOption(CommandLine::arguments(argc, argv))) {
        std::fputs(CommandLine::unknownOptionLine(*option).c_str(), stderr);
        return std::nullopt;
    }
    QByteArrayList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    auto [links, refused] = linksFromArguments(arguments, workingDirectory());
    if (refused.isEmpty())
        return links;
    QString message = QStringLiteral("Tavro: not a web link or a file: ") + shownArgument(refused.first());
    if (refused.size() > 1)
        message += QStringLiteral(" (and %1 more)").arg(refused.size() - 1);
    std::fputs((message + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    if (links.isEmpty())
        return std::nullopt;
    return links;
}

std::expected<std::size_t, LinkIntakeError> forward(
    const QList<QUrl>& links, const QString& socketPath, std::chrono::milliseconds timeout)
{
    QByteArrayList encoded;
    std::vector<std::string_view> lines;
    for (const QUrl& link : links)
        encoded.append(sentForm(link));
    for (const QByteArray& line : encoded)
        lines.emplace_back(line.constData(), std::size_t(line.size()));
    return LinkHandOver::send(LinkHandOver::request(lines), QFile::encodeName(socketPath).toStdString(), timeout);
}

QByteArray sentForm(const QUrl& link)
{
    KeptForms& kept = keptForms();
    const QMutexLocker lock(&kept.mutex);
    const QByteArray* form = kept.forms.object(link);
    return form ? *form : link.toEncoded();
}

QList<QUrl> decodeRequest(const QByteArray& request)
{
    QList<QUrl> links;
    for (const QByteArray& line : request.split('\n')) {
        if (line.isEmpty())
            continue;
        const QUrl link = QUrl::fromEncoded(line, QUrl::TolerantMode);
        if (!link.isValid() || link.isRelative())
            continue;
        keepForm(link, line);
        links.append(link);
    }
    return links;
}

} // namespace LinkForwarding

} // namespace tavro
