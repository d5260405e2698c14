#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QStringList>
#include <QWidget>

#include "ui/ThemeColor.h"

class QScrollArea;

namespace testing {

// A window painted in the background token, to hold widgets under test.
class Backdrop final : public QWidget {
public:
    explicit Backdrop(QWidget *content = nullptr, int margin = 10);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Shows `window`, lays it out, and returns what it draws.
QImage render(QWidget *window);
// What `widget` draws, in the coordinates of `widget`.
QImage renderWidget(QWidget *widget);

// `top` at `alpha` over `bottom`.
QColor over(const QColor &top, qreal alpha, const QColor &bottom);
bool near(const QColor &a, const QColor &b, int tolerance = 6);
QString describe(const QColor &c);

// Light-appearance value of a token.
inline QColor light(const halvex::ThemeColor &token)
{
    return token.light();
}

// Pauses the running kit animation of `property` on `target` and sets it
// `ms` into its run, as if that much time had passed. False when none runs.
bool seek(QObject *target, const char *property, int ms);

// How many pixels of row `y` are within `tolerance` of `colour`.
int countInRow(const QImage &image, int y, const QColor &colour, int tolerance = 12);

// Whether all of `descendant` shows in the viewport of `area`.
bool fullyInView(const QScrollArea *area, const QWidget *descendant);

// What hides content in the kit's scroll areas of `window`, shown and laid
// out at the size to judge: one line per fault, none when all is well.
// Each area on screen either holds all of its content or shows its bar,
// gives the content all the height its layout needs, never cuts it at the
// right, and scrolls its lowest widget that takes the keyboard focus into
// full view when that widget is focused with the area at its top. The areas
// are left at their top.
QStringList scrollAreaFaults(QWidget *window);

// One event of a mouse wheel or a touchpad's scroll.
// X11 gives both as turns with no scroll phase.
struct WheelStep {
    QPoint angle;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QPoint pixels = {};
};
// What a user does with a wheel or a touchpad, each a few events long:
// notches down, up and sideways, plain and with Ctrl, Shift and Alt, and a
// touchpad's scroll each way.
struct WheelGesture {
    QString name;
    QList<WheelStep> steps;
};
QList<WheelGesture> wheelGestures();

// Sends `step` as the window system does: spontaneous, to the window at the
// pointer's place over `at` in `widget`. The window hands it to the widget
// under the pointer, where it goes up to whichever takes it, and may give
// the focus on the way.
void turnWheel(QWidget *widget, const QPoint &at, const WheelStep &step);

// What the wheel changes in `window`, shown: each widget on screen, scrolled
// into view in turn, gets every gesture of wheelGestures() over its middle.
// One line per value, choice or switch a gesture changed (a scroll bar's
// place is the wheel's to change), none when all is well.
QStringList wheelFaults(QWidget *window);

} // namespace testing

#define QCOMPARE_COLOR(actual, expected)                                                           \
    QVERIFY2(testing::near((actual), (expected)),                                                  \
             qPrintable(testing::describe(actual) + QStringLiteral(" != ") +                       \
                        testing::describe(expected)))
