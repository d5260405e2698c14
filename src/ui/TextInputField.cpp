/*
 * Builds a labelled single-line field: an optional caption over an outlined row holding an
 * optional symbol and a frameless QLineEdit. The row draws its outline in ink while the line edit
 * has focus and in the divider colour otherwise. The field's filter on the line edit repaints the
 * row on each focus change so the outline follows. Padding and palette are reapplied on
 * environment and parent changes. InputNaming names the line edit from the caption, else the
 * placeholder, and setTitle and setPlaceholder refresh it.
 */
#include "ui/TextInputField.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/Color.h"
#include "ui/Environment.h"
#include "ui/InputNaming.h"
#include "ui/KitLabel.h"
#include "ui/Symbol.h"
#include "ui/Typography.h"

namespace halvex {

namespace {

// The outlined row; it draws its outline from the focus of the input inside.
class OutlinedRow final : public QWidget {
public:
    OutlinedRow(QWidget *parent)
        : QWidget(parent)
    {}
    // Set by TextInputField just after construction; while null the outline is always the divider
    // colour.
    QLineEdit *input = nullptr;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool focused = input && input->hasFocus();
        p.setPen(QPen((focused ? Color::ink() : Color::divider()).resolve(this), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
                          TextInputField::cornerRadius, TextInputField::cornerRadius);
    }
};

} // namespace

TextInputField::TextInputField(Options options, QWidget *parent)
    : QWidget(parent)
    , m_row(new OutlinedRow(this))
    , m_input(new QLineEdit(m_row))
    , m_autoFocus(options.autoFocus)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    if (options.title) {
        m_title = new KitLabel(*options.title, Typography::caption11(), Color::inkMuted(), this);
        column->addWidget(m_title);
    }
    column->addWidget(m_row);

    // m_row is held as a plain widget but was made as an OutlinedRow above, so the cast holds.
    static_cast<OutlinedRow *>(m_row)->input = m_input;
    auto *row = new QHBoxLayout(m_row);
    row->setSpacing(6);
    if (options.icon) {
        m_icon =
            new SymbolView(*options.icon, Symbol::sizeForFont(Typography::body13().pixelSize()),
                           Color::inkMuted(), m_row);
        row->addWidget(m_icon, 0, Qt::AlignVCenter);
    }
    row->addWidget(m_input, 1);

    m_input->setFrame(false);
    m_input->setFont(Typography::body13());
    m_input->setPlaceholderText(options.placeholder);
    // Set before textChanged is connected, so the initial text is not emitted.
    m_input->setText(options.text);
    m_input->setObjectName(options.accessibilityID.value_or(QString()));
    // No macOS focus rectangle: the row's outline shows the focus instead.
    m_input->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_input->installEventFilter(this);
    setSecure(options.isSecure);
    connect(m_input, &QLineEdit::textChanged, this, &TextInputField::textChanged);
    // The caption is read on every refresh, so a title added later by setTitle is picked up.
    m_naming = new InputNaming(m_input, [this] { return m_title ? m_title->text() : QString(); });

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    applyPadding();
    applyTheme();
}

QString TextInputField::text() const
{
    return m_input->text();
}

void TextInputField::setText(const QString &text)
{
    // An equal text is left alone, since QLineEdit::setText would move the cursor and clear the
    // undo history.
    if (text != m_input->text())
        m_input->setText(text);
}

void TextInputField::setTitle(const QString &title)
{
    if (!m_title) {
        // Made on the first title and inserted at index 0, above the row.
        m_title = new KitLabel({}, Typography::caption11(), Color::inkMuted(), this);
        static_cast<QVBoxLayout *>(layout())->insertWidget(0, m_title);
    }
    m_title->setText(title);
    m_naming->refresh();
}

void TextInputField::setPlaceholder(const QString &placeholder)
{
    m_input->setPlaceholderText(placeholder);
    m_naming->refresh();
}

void TextInputField::setSecure(bool secure)
{
    m_secure = secure;
    m_input->setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

bool TextInputField::isFocused() const
{
    return m_input->hasFocus();
}

void TextInputField::applyPadding()
{
    // Only the vertical padding comes from the environment; the horizontal one is fixed.
    const int v = qRound(Environment::controlVerticalPadding(this));
    m_row->layout()->setContentsMargins(horizontalPadding, v, horizontalPadding, v);
    m_row->updateGeometry();
    updateGeometry();
}

void TextInputField::applyTheme()
{
    QPalette pal = m_input->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, Color::ink().resolve(this));
    pal.setColor(QPalette::PlaceholderText, Color::inkSubtle().resolve(this));
    pal.setColor(QPalette::Highlight, Color::accent().resolve(this));
    pal.setColor(QPalette::HighlightedText, Color::onAccent().resolve(this));
    m_input->setPalette(pal);
    m_row->update();
}

bool TextInputField::event(QEvent *event)
{
    if (Environment::isChange(event) || event->type() == QEvent::ParentChange) {
        applyPadding();
        applyTheme();
    }
    return QWidget::event(event);
}

void TextInputField::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show, from the window system, leaves the focus as it is.
    if (m_autoFocus && !event->spontaneous()) {
        // On the next turn of the loop, once the window has appeared.
        QTimer::singleShot(0, m_input,
                           [input = m_input] { input->setFocus(Qt::OtherFocusReason); });
    }
}

bool TextInputField::eventFilter(QObject *watched, QEvent *event)
{
    // Focus changes only repaint the row; the event still reaches the line edit.
    if (watched == m_input &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        m_row->update();
    return QWidget::eventFilter(watched, event);
}

} // namespace halvex
