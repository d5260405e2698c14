#pragma once

#include <QImage>
#include <QRect>

namespace testing::focusring {

// How a grab with a control focused differs from one without: how many
// pixels changed, how many of those lie outside `around`, and the strongest
// contrast (WCAG's ratio) between a changed pixel's two colours.
struct Difference {
    int changed = 0;
    int astray = 0;
    qreal contrast = 0;
};

Difference compare(const QImage &unfocused, const QImage &focused, const QRect &around);

} // namespace testing::focusring
