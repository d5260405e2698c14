/*
 * Measures a focus ring by comparing an unfocused and a focused capture pixel by pixel. It counts
 * the changed pixels and those outside `around`, and keeps the highest contrast ratio between any
 * changed pixel's old and new colour, using WCAG relative luminance.
 */
#include "FocusRingPixels.h"

#include <cmath>

#include <QColor>

namespace testing::focusring {

namespace {

qreal luminance(const QColor &c)
{
    const auto channel = [](qreal v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

Difference compare(const QImage &unfocused, const QImage &focused, const QRect &around)
{
    Difference d;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            const QColor was = unfocused.pixelColor(x, y), now = focused.pixelColor(x, y);
            if (was == now)
                continue;
            ++d.changed;
            d.astray += !around.contains(x, y);
            const qreal a = luminance(was), b = luminance(now);
            // For example, black against white gives (1 + 0.05) / (0 + 0.05) = 21.
            d.contrast = qMax(d.contrast, (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05));
        }
    }
    return d;
}

} // namespace testing::focusring
