#include "Tavro/Controls/PictureLoader.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace tavro;

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

const QByteArray kDrawing = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4">)"
                            R"(<rect width="8" height="4" fill="red"/></svg>)";

QByteArray drawingOf(qsizetype elements, qsizetype padding = 0)
{
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4">)" + QByteArray(padding, ' ')
        + QByteArray("<rect width=\"1\" height=\"1\"/>").repeated(elements) + "</svg>";
}

} // namespace

// Each picture at each box it is asked for: a drawing is parsed once (the file gone after the first
// size draws the second all the same), and one that would cost too much, or a photo of too many
// pixels, gives no picture, so that the generic one takes its place.
TEST(PictureLoaderTest, APictureIsDecodedWithinItsBoundsAndADrawingParsedOnce)
{
    QTemporaryDir folder;
    const struct
    {
        const char* name;
        std::function<void(const QString&)> make;
        QSize box;
        QSize decoded; // none when invalid
    } cases[]{
        {"drawing.svg", [](const QString& p) { write(p, kDrawing); }, {16, 16}, {16, 8}},
        {"drawing.svg", [](const QString& p) { ASSERT_TRUE(QFile::remove(p)); }, {64, 64}, {64, 32}},
        {"busy.svg", [](const QString& p) { write(p, drawingOf(PictureLoader::kMaximumDrawingElements)); }, {16, 16},
            {}},
        {"large.svg", [](const QString& p) { write(p, drawingOf(1, PictureLoader::kMaximumDrawingSize)); }, {16, 16},
            {}},
        {"small.svg", [](const QString& p) { write(p, drawingOf(100)); }, {16, 16}, {16, 8}},
        {"huge.png",
            [](const QString& p) {
                QImage huge(4097, 4096, QImage::Format_Mono);
                huge.fill(0);
                ASSERT_TRUE(huge.save(p));
            },
            {16, 16}, {}},
        {"photo.png",
            [](const QString& p) {
                QImage photo(40, 20, QImage::Format_ARGB32);
                photo.fill(Qt::blue);
                ASSERT_TRUE(photo.save(p));
            },
            {16, 16}, {16, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(c.name);
        c.make(path);
        const std::optional<QImage> image = PictureLoader::decode(path, c.box);
        EXPECT_EQ(image ? image->size() : QSize(), c.decoded);
    }
}
