#include "Tavro/Controls/PictureLoader.h"

#include <algorithm>

namespace tavro {

std::optional<PictureLoader::Decoding> PictureLoader::Decodings::start(
    const PicturePlace& place, QSize box, bool oneAtATime)
{
    const bool forProcess = !place.window;
    const bool underWay = std::ranges::any_of(m_underWay, [&](const Decoding& under) {
        return oneAtATime
            || (under.window == place.window && under.forProcess == forProcess && under.box.width() >= box.width()
                && under.box.height() >= box.height());
    });
    if (underWay)
        return std::nullopt;
    const Decoding decoding{place.window, forProcess, box};
    m_underWay.append(decoding);
    return decoding;
}

void PictureLoader::keep(const QString& key, const Decoding& decoding, const QImage& image)
{
    if (decoding.forProcess || decoding.window)
        PictureCache::keep(key, {decoding.box, decoding.window.data()}, image);
}

PictureArrivals& PictureLoader::arrivals()
{
    static PictureArrivals told;
    return told;
}

SerialQueue& PictureLoader::queue()
{
    // Never destroyed, as the pictures it reads are kept: stopped with every queue as Tavro ends.
    static SerialQueue* const pictures = new SerialQueue(QStringLiteral("tavro.icons"));
    return *pictures;
}

} // namespace tavro
