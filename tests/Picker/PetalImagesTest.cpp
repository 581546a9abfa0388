#include "Tavro/Async/SerialQueue.h"
#include "Tavro/Controls/BrowserIcon.h"
#include "Tavro/Controls/PictureCache.h"
#include "Tavro/Controls/PictureLoader.h"
#include "Tavro/Controls/ProfilePhoto.h"
#include "Tavro/Model/Brand.h"
#include "Tavro/Picker/DestinationPickerView.h"
#include "Tavro/Picker/NodeGlyph.h"
#include "Tavro/Picker/PickerViewModel.h"
#include "Tavro/Picker/ProfileNodeImage.h"
#include "tests/Picker/PickerFixtures.h"
#include "tests/Support/Pixels.h"
#include "tests/Support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <atomic>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tavro;
using namespace std::chrono_literals;

namespace {

using test::png;

// An application bundle under ~/Applications with a red PNG as its icon.
void installApp(const test::TempHome& home, const QString& name, const QString& bundleIdentifier, int iconSide = 16)
{
    const QString contents = "Applications/" + name + ".app/Contents/";
    home.writeFile(contents + "Info.plist",
        QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>CFBundleIdentifier</key><string>%1</string>
<key>CFBundleExecutable</key><string>%2</string>
<key>CFBundleIconFile</key><string>icon.png</string>
</dict></plist>)")
            .arg(bundleIdentifier, name)
            .toUtf8());
    home.writeFile(contents + "Resources/icon.png", png(Qt::red, iconSide));
}

QString uniqueId()
{
    return "org.example." + QUuid::createUuid().toString(QUuid::Id128);
}

// The icon once it is found and decoded, with no look-up left under way (a miss is looked up again
// at every call) that could see the test install or remove the application halfway.
std::optional<QImage> loadedIcon(const QString& id, double size = BrowserIcon::kLargeSize)
{
    (void)BrowserIcon::icon(id, size);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !BrowserIcon::isLoading(id); }));
    auto icon = BrowserIcon::icon(id, size);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !BrowserIcon::isLoading(id); }));
    return icon;
}

// The size of the photo at `path` once it is read.
std::optional<QSize> loadedPhoto(const QString& path)
{
    (void)ProfilePhoto::image(path);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ProfilePhoto::isLoading(path); }));
    return ProfilePhoto::image(path);
}

// Paints the photo at `path` in `rect` once it is decoded for it.
bool paintedPhoto(QPainter& painter, const QRectF& rect, const QString& path)
{
    (void)loadedPhoto(path);
    (void)ProfilePhoto::paint(painter, rect, path, Appearance::light);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ProfilePhoto::isLoading(path); }));
    return ProfilePhoto::paint(painter, rect, path, Appearance::light);
}

} // namespace

TEST(BrowserIconTest, AnIconFoundStaysAndAMissIsLookedUpAgain)
{
    test::TempHome home;
    const QString id = uniqueId();
    EXPECT_FALSE(loadedIcon(id));
    installApp(home, "Example", id);
    const auto icon = loadedIcon(id);
    ASSERT_TRUE(icon) << "a miss is not remembered";
    EXPECT_EQ(icon->pixelColor(icon->width() / 2, icon->height() / 2), QColor(Qt::red));
    QDir(home.filePath("Applications")).removeRecursively();
    EXPECT_TRUE(BrowserIcon::icon(id)) << "a found icon stays for the life of the process";
}

TEST(BrowserIconTest, AnIconIsDecodedAtTheSizeItIsDrawnOnly)
{
    test::TempHome home;
    const QString id = uniqueId();
    installApp(home, "Large", id, 512);
    // Points asked, pixels decoded: in whole steps, and a larger size replaces the smaller.
    const qsizetype before = PictureCache::keptBytes();
    for (const auto& [points, pixels] : QList<std::pair<double, int>>{{15, 16}, {34, 48}, {20, 48}}) {
        SCOPED_TRACE(points);
        const auto icon = loadedIcon(id, points);
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->size(), QSize(pixels, pixels));
        EXPECT_EQ(PictureCache::keptBytes() - before, pixels * pixels * 4);
    }
}

TEST(BrowserIconTest, ABundleWithoutAnIconGetsTheGenericApplicationIconAndKeepsIt)
{
    test::TempHome home;
    const QString id = uniqueId();
    home.writeFile("Applications/Plain.app/Contents/Info.plist",
        QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>CFBundleIdentifier</key><string>%1</string></dict></plist>)")
            .arg(id)
            .toUtf8());
    const auto icon = loadedIcon(id);
    ASSERT_TRUE(icon) << "an installed application always has an icon";
    EXPECT_NE(icon->pixelColor(icon->width() / 2, icon->height() * 3 / 24).alpha(), 0) << "the generic icon's frame";
    // Filled, where an empty outline would read as a check box beside the real one.
    EXPECT_EQ(icon->pixelColor(icon->width() / 7, icon->height() / 2).alpha(), 255) << "a filled tile";
    EXPECT_EQ(icon->pixelColor(icon->width() / 2, icon->height() * 3 / 4).alpha(), 255) << "a window on it";
    QDir(home.filePath("Applications")).removeRecursively();
    EXPECT_TRUE(BrowserIcon::icon(id)) << "kept, so each animation frame does not look it up again";
}

TEST(BrowserIconTest, AMissingBrowserIsDrawnAsTheGlobe)
{
    test::TempHome home;
    const QString id = uniqueId();
    QSignalSpy arrivals(&PictureLoader::arrivals(), &PictureArrivals::arrived);
    EXPECT_FALSE(loadedIcon(id));
    // What drew nothing while the look-up ran is told, so that it draws the globe.
    EXPECT_TRUE(arrivals.contains(QVariantList{id}));
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        BrowserIcon::paint(painter, QRectF(0, 0, 40, 40), id, appearance);
        painter.end();
        // The globe takes 80 % of the square, so the border stays clear, and it is drawn in chainDark.
        EXPECT_EQ(image.pixelColor(1, 20).alpha(), 0);
        EXPECT_EQ(image.pixelColor(20, 20).rgb(), Brand::kChainDark.color(appearance == Appearance::dark).rgb());
    }
}

// An icon read slowly (here: the icons' queue held until the picker has drawn) is read on the icons'
// queue: the picker draws at once without the icon, and draws its petal again with the icon once it
// arrives.
TEST(BrowserIconTest, APetalDrawsWhileItsIconIsReadAndAgainOnceItArrives)
{
    test::TempHome home;
    const QString id = uniqueId();
    installApp(home, "Slow", id);
    std::promise<void> drawn;
    std::atomic<bool> waited = false;
    PictureLoader::queue().async([&waited, released = drawn.get_future().share()] {
        waited = released.wait_for(5s) != std::future_status::ready;
    });

    PickerViewModel model;
    model.destinations = {test::destination("Slow", id)};
    model.url = QUrl("https://example.com/");
    model.reduceAnimations = true;
    DestinationPickerView view(&model, 1.0, false);
    const QRect petal = view.petalRect(0).toAlignedRect();
    const QImage first = view.grab().toImage();
    drawn.set_value();
    EXPECT_FALSE(test::hasColourNear(first, petal, Qt::red, 8)) << "no icon before it is read";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !BrowserIcon::isLoading(id); }));
    EXPECT_FALSE(waited.load()) << "the picker waited for the icon";
    EXPECT_TRUE(test::hasColourNear(view.grab().toImage(), petal, Qt::red, 8)) << "the icon once it arrived";
}

// A named pipe in an icon file's place holds no reader: the look-up ends at once, as for an
// application without an icon.
TEST(BrowserIconTest, AnIconFileThatIsAPipeIsNoIcon)
{
    test::TempHome home;
    const QString id = uniqueId();
    installApp(home, "Piped", id);
    const QString icon = home.filePath("Applications/Piped.app/Contents/Resources/icon.png");
    ASSERT_TRUE(QFile::remove(icon));
    ASSERT_EQ(::mkfifo(QFile::encodeName(icon).constData(), 0600), 0);
    BrowserIcon::icon(id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !BrowserIcon::isLoading(id); }));
    const auto image = BrowserIcon::icon(id);
    ASSERT_TRUE(image);
    EXPECT_FALSE(test::hasColourNear(*image, image->rect(), Qt::red, 8));
}

class ProfilePhotoTest : public testing::Test
{
protected:
    QString path(const QString& name) const { return home.filePath(name); }
    test::TempHome home;
};

TEST_F(ProfilePhotoTest, AFailureIsRememberedUntilTheNextScan)
{
    const QString file = path("late.png");
    EXPECT_FALSE(loadedPhoto(file));
    home.writeFile("late.png", png(Qt::blue));
    EXPECT_FALSE(loadedPhoto(file)) << "not read again before the failures are dropped";
    ProfilePhoto::invalidateFailures();
    ASSERT_TRUE(loadedPhoto(file));
    QFile::remove(file);
    ProfilePhoto::invalidateFailures();
    EXPECT_TRUE(ProfilePhoto::image(file)) << "a loaded photo stays cached under its path";
}

TEST_F(ProfilePhotoTest, APhotoIsDecodedToFillTheCircleItIsDrawnIn)
{
    QImage wide(512, 256, QImage::Format_ARGB32);
    wide.fill(Qt::green);
    ASSERT_TRUE(wide.save(path("wide.png")));
    EXPECT_EQ(loadedPhoto(path("wide.png")), QSize(512, 256));
    const qsizetype before = PictureCache::keptBytes();
    QImage image(30, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    EXPECT_TRUE(paintedPhoto(painter, QRectF(0, 0, 30, 30), path("wide.png")));
    painter.end();
    EXPECT_EQ(PictureCache::keptBytes() - before, 64 * 32 * 4) << "its shorter side fills the 32-pixel step";
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::green));
}

// A file that is no picture fails, and so does a named pipe in its place, without holding the read.
TEST_F(ProfilePhotoTest, AFileThatIsNoPictureFails)
{
    home.writeFile("broken.png", "not a picture");
    EXPECT_FALSE(loadedPhoto(path("broken.png")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("piped.png")).constData(), 0600), 0);
    EXPECT_FALSE(loadedPhoto(path("piped.png")));
}

// A photo read slowly (here: the queue held until it has painted) leaves a photo's widget painting at
// once, without it, and the widget paints it once it arrives.
TEST_F(ProfilePhotoTest, AWidgetPaintsWhileItsPhotoIsReadAndAgainOnceItArrives)
{
    home.writeFile("slow.png", png(Qt::green, 64));
    std::promise<void> painted;
    std::atomic<bool> waited = false;
    PictureLoader::queue().async([&waited, released = painted.get_future().share()] {
        waited = released.wait_for(5s) != std::future_status::ready;
    });
    ProfilePhoto photo(path("slow.png"), 30);
    photo.resize(30, 30);
    const QImage first = photo.grab().toImage();
    painted.set_value();
    EXPECT_NE(first.pixelColor(15, 15), QColor(Qt::green)) << "no photo before it is read";
    EXPECT_TRUE(QTest::qWaitFor([&] { return photo.grab().toImage().pixelColor(15, 15) == QColor(Qt::green); }))
        << "the photo once it arrived";
    EXPECT_FALSE(waited.load()) << "the painting waited for the photo";
}

TEST_F(ProfilePhotoTest, GlyphsPreferAPhotoThatLoadsThenTheEmoji)
{
    home.writeFile("photo.png", png(Qt::green));
    ASSERT_TRUE(loadedPhoto(path("photo.png")));
    ASSERT_FALSE(loadedPhoto(path("missing.png")));
    auto d = test::destination("Work");
    EXPECT_FALSE(NodeGlyph::isResolvable(d));

    d.profilePhotoPath = path("missing.png");
    EXPECT_FALSE(NodeGlyph::isResolvable(d)) << "a photo that does not load is no glyph";
    d.profileEmoji = QStringLiteral("🚀");
    EXPECT_TRUE(NodeGlyph::isResolvable(d)) << "it falls back to the emoji";

    d.profileEmoji = QString();
    EXPECT_TRUE(NodeGlyph::isResolvable(d)) << "an empty emoji still counts";

    d.profileEmoji.reset();
    d.profilePhotoPath = path("photo.png");
    EXPECT_TRUE(NodeGlyph::isResolvable(d));
    d.preferEmojiOverPhoto = true;
    EXPECT_FALSE(NodeGlyph::isResolvable(d)) << "preferring the emoji without one shows nothing";
}

TEST_F(ProfilePhotoTest, APhotoIsDrawnAsACircle)
{
    home.writeFile("photo.png", png(Qt::green, 64));
    QImage image(30, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    EXPECT_TRUE(paintedPhoto(painter, QRectF(0, 0, 30, 30), path("photo.png")));
    EXPECT_FALSE(paintedPhoto(painter, QRectF(0, 0, 30, 30), path("none.png")));
    painter.end();
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0) << "the corners are cut away";
}

TEST_F(ProfilePhotoTest, BesideTheIconTheGlyphTakesRoomCentreAndCornersDoNot)
{
    auto d = test::destination("Work");
    EXPECT_EQ(ProfileNodeImage(d, EmojiPosition::besideIcon, 30).size(), QSizeF(30, 30));
    d.profileEmoji = QStringLiteral("🚀");
    EXPECT_EQ(ProfileNodeImage(d, EmojiPosition::besideIcon, 30).size(), QSizeF(0.73 * 30 + 6 + 30, 30));
    for (const auto position : {EmojiPosition::center, EmojiPosition::bottomLeft, EmojiPosition::bottomRight})
        EXPECT_EQ(ProfileNodeImage(d, position, 30).size(), QSizeF(30, 30));
}
