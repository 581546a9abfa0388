#include "Tavro/Platform/WindowShape.h"

#include <QGuiApplication>
#include <QTransform>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <vector>

namespace tavro::WindowShape {

void set(QWindow* window, const QRegion& devicePixels)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) {
        const qreal ratio = window->devicePixelRatio();
        window->setMask(QTransform::fromScale(1 / ratio, 1 / ratio).map(devicePixels));
        return;
    }
    std::vector<xcb_rectangle_t> rectangles;
    rectangles.reserve(size_t(devicePixels.rectCount()));
    for (const QRect& rect : devicePixels) {
        rectangles.push_back({qint16(rect.x()), qint16(rect.y()), quint16(rect.width()), quint16(rect.height())});
    }
    xcb_shape_rectangles(x11->connection(), XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED,
        xcb_window_t(window->winId()), 0, 0, uint32_t(rectangles.size()), rectangles.data());
    xcb_flush(x11->connection());
}

} // namespace tavro::WindowShape
