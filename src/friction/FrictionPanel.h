#pragma once

#include <functional>

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace halvex {

// The borderless window that holds the friction card, above every other
// window and above the overlays, taking the keyboard focus. Each time it is
// activated the focus goes back where it rests (the panel itself, where keys
// answer nothing, unless the content says otherwise), not to a button left
// focused before. While it shows, no other window of the application takes
// a key. Where the card's rounded corners leave room it draws the overlay's
// backdrop that lies beneath it, so it looks right with or without a
// compositor. A screen reader meets it as a dialog named by its accessible
// name.
class FrictionPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrictionPanel)
public:
    static constexpr QSize panelSize{520, 420};

    explicit FrictionPanel(QWidget *parent = nullptr);
    ~FrictionPanel() override;

    // Hosts `content` (the panel takes it) at the panel's full size.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }

    // The backdrop of the screen the panel is on, with that screen's frame.
    void setBackdrop(const QImage &backdrop, const QRect &screenFrame);

    // Asks the content for the widget the focus rests on; without one, or
    // with no answer, it rests on the panel itself.
    void setRestingFocus(std::function<QWidget *()> restingFocus);
    QWidget *restingFocus();

signals:
    // The window went away (hidden by a caller, or `destroyed`): whatever
    // was shown with it must go too.
    void windowGone(bool destroyed);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Whether a key sent to `receiver` stays within the panel (its own
    // popups included).
    bool isWithin(const QObject *receiver) const;

    QPointer<QWidget> m_content;
    std::function<QWidget *()> m_restingFocus;
    QImage m_backdrop;
    QRect m_screenFrame;
};

} // namespace halvex
