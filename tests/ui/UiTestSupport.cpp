/*
 * Supports widget tests by rendering widgets to ARGB32 images, comparing colours within a
 * tolerance, and freezing running animations at a chosen time. It also offers two sweeps over a
 * whole window. scrollAreaFaults checks each visible kit scroll area for content that is cut off
 * or squeezed, and for a focused widget that the area fails to bring into view. wheelFaults sends
 * a fixed set of wheel and touchpad gestures through the window, as real input is sent, over every
 * visible widget and reports any setting that changed or appeared; settings are read as text
 * before and after each gesture. Both sweeps need a window that can be shown and process events,
 * and they return readable fault lines, empty when every check passes.
 */
#include "UiTestSupport.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QHash>
#include <QMetaProperty>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include "ui/Color.h"
#include "ui/KitScrollArea.h"
#include "ui/Motion.h"

namespace testing {

// The margin is applied on all sides. With null content the backdrop is only a painted area of
// twice the margin.
Backdrop::Backdrop(QWidget *content, int margin)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    if (content)
        layout->addWidget(content);
}

// Fills with the kit's background colour resolved against this widget, so rendered content sits on
// that ground.
void Backdrop::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), halvex::Color::background().resolve(this));
}

// Shows the window and activates its layout so geometry is settled before the grab; renderWidget
// then flushes posted events again.
QImage render(QWidget *window)
{
    window->show();
    if (window->layout())
        window->layout()->activate();
    QCoreApplication::processEvents();
    return renderWidget(window);
}

QImage renderWidget(QWidget *widget)
{
    // Palette changes reach plain Qt widgets as posted events.
    QCoreApplication::processEvents();
    // Converted to ARGB32 so pixel reads behave the same whatever format grab produced.
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Blends `top`, weighted by `alpha` times its own alpha, over `bottom`, whose alpha is ignored;
// the result is opaque. For example, opaque white at alpha 0.5 over black gives (0.5, 0.5, 0.5).
QColor over(const QColor &top, qreal alpha, const QColor &bottom)
{
    const qreal a = alpha * top.alphaF();
    return QColor::fromRgbF(top.redF() * a + bottom.redF() * (1 - a),
                            top.greenF() * a + bottom.greenF() * (1 - a),
                            top.blueF() * a + bottom.blueF() * (1 - a));
}

// Only red, green and blue are compared, each within `tolerance` of 0–255; alpha plays no part.
bool near(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

QString describe(const QColor &c)
{
    // The name includes alpha, as #AARRGGBB.
    return c.name(QColor::HexArgb);
}

// Pauses the animation Motion runs on the target's property and jumps it to `ms`, so a test can
// inspect an in-between frame. It returns false when none runs, which lets a test tell a missing
// animation apart from a wrong frame.
bool seek(QObject *target, const char *property, int ms)
{
    QAbstractAnimation *animation = halvex::Motion::runningAnimation(target, property);
    if (!animation)
        return false;
    animation->pause();
    animation->setCurrentTime(ms);
    return true;
}

// Counts the pixels in row y within tolerance of `colour`; y must lie inside the image.
int countInRow(const QImage &image, int y, const QColor &colour, int tolerance)
{
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        n += near(image.pixelColor(x, y), colour, tolerance) ? 1 : 0;
    return n;
}

namespace {

// Names an area for fault lines. It uses the area's own object name, or else the nearest named
// ancestor's name plus the area's class, or else the class alone.
QString areaName(const QWidget *area)
{
    for (const QWidget *w = area; w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty())
            return w == area
                       ? w->objectName()
                       : w->objectName() + u'/' + QLatin1String(area->metaObject()->className());
    }
    return QLatin1String(area->metaObject()->className());
}

} // namespace

// True only when the descendant's whole rectangle, mapped into the viewport, lies inside it; a
// partly shown widget counts as out of view.
bool fullyInView(const QScrollArea *area, const QWidget *descendant)
{
    const QRect r(descendant->mapTo(area->viewport(), QPoint(0, 0)), descendant->size());
    return area->viewport()->rect().contains(r);
}

QStringList scrollAreaFaults(QWidget *window)
{
    QStringList faults;
    // The check of reveals moves focus, so the window must be active first.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return {QStringLiteral("the window never became active, so nothing takes the focus")};
    // Pending layout requests are applied so the sizes read below are final.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Pages that went away may still be deleted while the focus is awaited.
    QList<QPointer<halvex::KitScrollArea>> areas;
    for (halvex::KitScrollArea *area : window->findChildren<halvex::KitScrollArea *>())
        areas << area;
    for (const QPointer<halvex::KitScrollArea> &area : std::as_const(areas)) {
        QWidget *content = area ? area->widget() : nullptr;
        if (!content || !area->isVisible())
            continue;
        const QString name = areaName(area);
        const QWidget *viewport = area->viewport();
        QScrollBar *bar = area->verticalScrollBar();
        // Content taller than its viewport with no vertical bar cannot be reached. For example,
        // 900 px of content in a 600 px viewport reports "300 of 900 px cut off below".
        if (content->height() > viewport->height() && !bar->isVisible())
            faults << name + QStringLiteral(": %1 of %2 px cut off below, and no bar shows it")
                                 .arg(content->height() - viewport->height())
                                 .arg(content->height());
        if (const QLayout *layout = content->layout()) {
            // The height the layout needs is its height at the content's current width when height
            // depends on width, and otherwise its minimum height.
            const int needed = layout->hasHeightForWidth()
                                   ? layout->totalHeightForWidth(content->width())
                                   : layout->totalMinimumSize().height();
            if (content->height() < needed)
                faults << name + QStringLiteral(": squeezed to %1 of the %2 px it needs")
                                     .arg(content->height())
                                     .arg(needed);
        }
        if (content->width() > viewport->width())
            faults << name + QStringLiteral(": %1 px cut off at the right")
                                 .arg(content->width() - viewport->width());

        // Picks the visible, enabled, tab-focusable widget whose bottom edge lies lowest in the
        // content. Widgets taller than the viewport are left out, since they could never be fully
        // in view.
        QWidget *lowest = nullptr;
        int lowestBottom = -1;
        for (QWidget *w : content->findChildren<QWidget *>()) {
            if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
                w->height() > viewport->height())
                continue;
            const int bottom = w->mapTo(content, QPoint(0, w->height())).y();
            if (bottom > lowestBottom) {
                lowest = w;
                lowestBottom = bottom;
            }
        }
        if (lowest) {
            // The area is scrolled to the top first, so the focus change alone must bring the
            // widget into view.
            bar->setValue(0);
            lowest->setFocus(Qt::TabFocusReason);
            if (!QTest::qWaitFor([&] { return fullyInView(area, lowest); }, 2000))
                faults << name + QStringLiteral(": the focused %1 \"%2\" stays out of view")
                                     .arg(QLatin1String(lowest->metaObject()->className()),
                                          lowest->objectName());
            lowest->clearFocus();
            // Its reveal may still be on its way.
            QCoreApplication::processEvents();
            // The area is scrolled back to the top after its reveal has run, so the window is left
            // as it was found.
            bar->setValue(0);
        }
    }
    return faults;
}

QList<WheelGesture> wheelGestures()
{
    // A single step of angle delta (x, y) with the given modifiers; 120 is one wheel notch.
    const auto notch = [](int x, int y, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return QList<WheelStep>{{QPoint(x, y), modifiers}};
    };
    // A touchpad's scroll comes as many small turns.
    const auto touchpad = [](int sign) {
        // Six steps of angle 24 and pixel delta 12 each, 144 in all, in the direction of `sign`.
        return QList<WheelStep>(6, WheelStep{QPoint(0, sign * 24), {}, QPoint(0, sign * 12)});
    };
    // Each gesture's name is what fault lines report. "down" uses a negative y angle and "up" a
    // positive one.
    return {
        {QStringLiteral("down"), notch(0, -120)},
        {QStringLiteral("up"), notch(0, 120)},
        {QStringLiteral("left"), notch(120, 0)},
        {QStringLiteral("right"), notch(-120, 0)},
        {QStringLiteral("ctrl+down"), notch(0, -120, Qt::ControlModifier)},
        {QStringLiteral("shift+up"), notch(0, 120, Qt::ShiftModifier)},
        {QStringLiteral("alt+down"), notch(0, -120, Qt::AltModifier)},
        {QStringLiteral("touchpad down"), touchpad(-1)},
        {QStringLiteral("touchpad up"), touchpad(1)},
    };
}

void turnWheel(QWidget *widget, const QPoint &at, const WheelStep &step)
{
    QWidget *window = widget->window();
    // The position is given both in window and in global coordinates, with no scroll phase and no
    // inversion.
    QWheelEvent event(widget->mapTo(window, QPointF(at)), widget->mapToGlobal(QPointF(at)),
                      step.pixels, step.angle, Qt::NoButton, step.modifiers, Qt::NoScrollPhase,
                      false);
    // Straight to notify(): sendEvent() would mark it as the program's own.
    QSpontaneKeyEvent::setSpontaneous(&event);
    // Handed to the window's QWindow so Qt routes it as real input, to whatever widget is under
    // the point, and the events that follow are processed before the next step.
    qApp->notify(window->windowHandle(), &event);
    QCoreApplication::processEvents();
}

namespace {

// Builds a path of classes from the widget up to the nearest named widget, which is included, or
// up to the window. For example, an unnamed QLineEdit inside a spin box named "size" reads
// "size/QLineEdit".
QString widgetName(const QWidget *widget, const QWidget *window)
{
    QStringList path;
    for (const QWidget *w = widget; w && w != window; w = w->parentWidget()) {
        if (!w->objectName().isEmpty()) {
            path.prepend(w->objectName());
            break;
        }
        path.prepend(QLatin1String(w->metaObject()->className()));
    }
    return path.join(u'/');
}

// Gives the accessible value plus its checked and selected state; an interface that is missing or
// invalid gives an empty string.
QString accessibleState(QAccessibleInterface *read)
{
    if (!read || !read->isValid())
        return {};
    const QAccessible::State state = read->state();
    QString said = read->text(QAccessible::Value);
    if (state.checkable)
        said += state.checked ? QStringLiteral(" checked") : QStringLiteral(" unchecked");
    if (state.selected)
        said += QStringLiteral(" selected");
    return said;
}

// What the user set in `widget`: its value, choice or switch as the widget
// and a screen reader tell it. Qt's user property is the value of a field,
// a switch, a slider or a choice list; a button's text tells a picker's choice.
QString settingOf(QWidget *widget, const QWidget *window)
{
    QStringList said;
    // Hidden-ness is part of the setting, so a gesture that shows or hides a widget counts as a
    // change.
    if (!widget->isVisibleTo(window))
        said << QStringLiteral("hidden");
    if (const QMetaProperty user = widget->metaObject()->userProperty(); user.isValid())
        said << QLatin1String(user.name()) + u'=' + user.read(widget).toString();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        said << button->text();
    if (auto *tabs = qobject_cast<QTabBar *>(widget))
        said << QString::number(tabs->currentIndex());
    if (auto *stack = qobject_cast<QStackedWidget *>(widget))
        said << QString::number(stack->currentIndex());
    if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
        // Records the current row and each selected row, so a wheel that moves either one is
        // caught.
        said << QString::number(view->currentIndex().row());
        if (view->selectionModel())
            for (const QModelIndex &index : view->selectionModel()->selectedIndexes())
                said << QString::number(index.row());
    }
    // Parts a widget draws itself are read as their own accessible children.
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(widget);
    said << accessibleState(read);
    // Accessible children that are widgets are skipped, because each widget is recorded on its
    // own.
    if (read && read->isValid())
        for (int i = 0; i < read->childCount(); ++i)
            if (QAccessibleInterface *child = read->child(i);
                child && !(child->object() && child->object()->isWidgetType()))
                said << child->text(QAccessible::Name) + u':' + accessibleState(child);
    return said.join(u' ');
}

// Scroll bars and anything inside one are excluded, so a wheel moving a bar is not reported as a
// changed setting.
bool isScrollBarPart(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (qobject_cast<const QScrollBar *>(w))
            return true;
    return false;
}

// Maps every widget in the window, except scroll bar parts, to its setting, keyed by pointer.
QHash<QWidget *, QString> settingsOf(QWidget *window)
{
    QHash<QWidget *, QString> settings;
    for (QWidget *w : window->findChildren<QWidget *>())
        if (!isScrollBarPart(w))
            settings.insert(w, settingOf(w, window));
    return settings;
}

// Brings all it can of `widget` into view in each scroller it lies in,
// innermost first.
void scrollIntoView(QWidget *widget)
{
    for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(up);
            area && area->widget() && area->widget()->isAncestorOf(widget))
            area->ensureWidgetVisible(widget, 0, 0);
    QCoreApplication::processEvents();
}

} // namespace

QStringList wheelFaults(QWidget *window)
{
    QStringList faults;
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return {QStringLiteral("the window never showed")};
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The visible widgets are collected once, through guarded pointers, since a gesture may delete
    // some of them.
    QList<QPointer<QWidget>> widgets;
    for (QWidget *w : window->findChildren<QWidget *>())
        if (w->isVisible() && !isScrollBarPart(w))
            widgets << w;
    // The baseline for comparison. After each gesture it becomes that gesture's result, so each
    // change is reported once, under the gesture that caused it.
    QHash<QWidget *, QString> before = settingsOf(window);
    int turned = 0;
    for (const QPointer<QWidget> &widget : std::as_const(widgets)) {
        for (const WheelGesture &gesture : wheelGestures()) {
            // A widget deleted or hidden by an earlier gesture gets no more gestures.
            if (!widget || !widget->isVisible())
                break;
            scrollIntoView(widget);
            // The wheel lands at the centre of the part of the widget that is actually shown, not
            // clipped or covered.
            const QRect seen = widget->visibleRegion().boundingRect();
            if (seen.isEmpty())
                break;
            ++turned;
            for (const WheelStep &step : gesture.steps)
                turnWheel(widget, seen.center(), step);
            const QHash<QWidget *, QString> after = settingsOf(window);
            for (auto it = after.cbegin(); it != after.cend(); ++it) {
                const auto was = before.constFind(it.key());
                // A widget absent from the baseline that is visible now was made by the gesture; a
                // new but hidden widget is not reported.
                if (was == before.cend() && it.key()->isVisibleTo(window))
                    faults << QStringLiteral("%1 over %2 made %3: %4")
                                  .arg(gesture.name, widgetName(widget, window),
                                       widgetName(it.key(), window), it.value());
                else if (was != before.cend() && *was != it.value())
                    faults << QStringLiteral("%1 over %2 changed %3: \"%4\" to \"%5\"")
                                  .arg(gesture.name, widgetName(widget, window),
                                       widgetName(it.key(), window), *was, it.value());
            }
            before = after;
        }
    }
    // A sweep that turned the wheel nowhere would pass without checking anything, so that case is
    // reported as a fault.
    if (turned == 0)
        faults << QStringLiteral("no widget on screen to turn the wheel over");
    return faults;
}

} // namespace testing
