#include "Tavro/Controls/SpokenKeys.h"

#include "Tavro/Model/SettingsEnums.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <utility>

namespace tavro::SpokenKeys {

namespace {

// The names a PC keyboard prints on the keys the glyphs stand for; a screen reader says them as
// it says any key sequence.
constexpr std::array<std::pair<char16_t, QLatin1StringView>, 4> kWords{{{u'⌃', QLatin1StringView("Ctrl")},
    {u'⌥', QLatin1StringView("Alt")}, {u'⇧', QLatin1StringView("Shift")}, {u'⌘', QLatin1StringView("Super")}}};

QString words(QStringView glyphs)
{
    QStringList names;
    for (const QChar glyph : glyphs) {
        const auto word = std::ranges::find(kWords, glyph.unicode(), &std::pair<char16_t, QLatin1StringView>::first);
        names.append(word->second);
    }
    return names.join(QLatin1Char('+'));
}

} // namespace

QString spoken(const QString& shown)
{
    QString text = shown;
    // A glyph shown with its Mac name is one key, said once.
    for (const BypassModifier modifier : allCases<BypassModifier>()) {
        text.replace(QRegularExpression(QRegularExpression::escape(symbol(modifier)) + QStringLiteral("\\s+")
                         + QRegularExpression::escape(displayName(modifier)) + QStringLiteral("\\b")),
            symbol(modifier));
    }
    // A run of glyphs, and the key it is held with where one letter or digit follows alone.
    static const QRegularExpression combination(QStringLiteral(u"([⌃⌥⇧⌘]+)(?:\\s*([\\p{L}\\p{N}])(?=$|[\\s,.;)]))?"));
    QString result;
    qsizetype at = 0;
    for (auto it = combination.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(text).mid(at, match.capturedStart() - at);
        result += words(match.capturedView(1));
        if (match.hasCaptured(2))
            result += QLatin1Char('+') + match.captured(2);
        at = match.capturedEnd();
    }
    return result + text.mid(at);
}

} // namespace tavro::SpokenKeys
