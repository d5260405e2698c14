#pragma once

#include <QColor>
#include <QObject>

class QPainter;
class QRectF;
class QWidget;

namespace halvex {

// Whether a control draws its focus ring: only while its focus came from the
// keyboard (Tab, Backtab, a shortcut), so a window that opens with focus on
// it, or a click, shows none.
class KeyboardFocusRing final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeyboardFocusRing)
public:
    static constexpr qreal width = 2.0;

    static void track(QWidget *widget);
    static bool shows(const QWidget *widget);

    // Strokes the ring on `rect`, whatever the focus.
    static void draw(QPainter &painter, const QRectF &rect, qreal radius, const QColor &colour);
    // Strokes it while `widget` shows it, in `colour` or else the accent.
    static void paint(QPainter &painter, const QWidget *widget, const QRectF &rect, qreal radius,
                      const QColor &colour = {});

    // Gives `widget` the focus on behalf of the input being handled: after a
    // key as the keyboard would, so the ring shows; after a click, or before
    // any input, as a program does, without it.
    static void focusForInput(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KeyboardFocusRing(QWidget *widget);
    bool m_fromKeyboard = false;
};

} // namespace halvex
