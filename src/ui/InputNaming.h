#pragma once

#include <functional>

#include <QObject>
#include <QString>

class QWidget;

namespace halvex {

// Keeps a text input's accessible name on its caption or, without one, on
// its placeholder ("placeholderText"): what a screen reader announces as
// the field's name. Owners often set the placeholder on the input itself as
// they translate, so the name is brought up to date whenever the input
// shows, changes language or takes the focus, as well as on refresh(). A
// name the owner gives the input directly wins. Lives as the input's child.
class InputNaming final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InputNaming)
public:
    explicit InputNaming(QWidget *input, std::function<QString()> caption = {});

    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_input;
    std::function<QString()> m_caption;
    // The name this object gave last: any other non-empty name is the owner's.
    QString m_given;
};

} // namespace halvex
