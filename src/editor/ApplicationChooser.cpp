/*
 * A dialog for choosing applications. The constructor fills a QListWidget from
 * applications.choosable(), storing each application's identifier and icon in item roles, and a
 * private delegate paints every row. Typing in the search field hides and deselects items that
 * don't match. refreshState then swaps the list for the empty label when nothing is shown, and
 * enables confirm only while a shown item is selected. chosenIdentifiers returns selected, visible
 * items in list order. Acceptance comes from confirm, from Return/Enter, or from activating an
 * item, the last two only with a non-empty choice. The static choose wraps creation, exec, focus
 * restore and the callback in one closure that a host presenter may run later.
 */
#include "editor/ApplicationChooser.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "ui/Color.h"
#include "ui/Environment.h"
#include "ui/KitLabel.h"
#include "ui/PrimaryButton.h"
#include "ui/SecondaryButton.h"
#include "ui/Symbol.h"
#include "ui/TextInputField.h"
#include "ui/Typography.h"

namespace halvex {

namespace {

// identifierRole holds the identifier string. hasIconRole holds whether the stored icon was
// non-null when the list was filled, and paint branches on it.
constexpr int identifierRole = Qt::UserRole;
constexpr int hasIconRole = Qt::UserRole + 1;

// A row: icon (or the "app" symbol), name over identifier.
class ApplicationRowDelegate final : public QStyledItemDelegate {
public:
    // The delegate is parented to the view, so it is destroyed with the view. m_view is what
    // colours are resolved against when painting.
    explicit ApplicationRowDelegate(QWidget *view)
        : QStyledItemDelegate(view)
        , m_view(view)
    {}

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // Every row reports the same height, which matches setUniformItemSizes in the constructor.
        // The width of 200 only serves as a hint, because the horizontal scroll bar is off.
        return {200, ApplicationChooser::rowHeight};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const bool selected = option.state & QStyle::State_Selected;
        // The 4 px horizontal and 1 px vertical inset keeps the rounded selection of neighbouring
        // rows apart.
        const QRectF row = QRectF(option.rect).adjusted(4, 1, -4, -1);
        if (selected) {
            p->setPen(Qt::NoPen);
            p->setBrush(Color::accent().resolve(m_view));
            p->drawRoundedRect(row, 6, 6);
        }
        const QColor ink =
            selected ? Color::onAccent().resolve(m_view) : Color::ink().resolve(m_view);
        // darker(110) divides the colour's value by 1.1, giving a slightly dimmer text on the
        // accent for the identifier.
        const QColor muted = selected ? Color::onAccent().resolve(m_view).darker(110)
                                      : Color::inkMuted().resolve(m_view);
        const int size = ApplicationChooser::iconSize;
        // With a 44 px row at top 0, center().y() is (0+43)/2 = 21, so the icon top is 21-12+1 =
        // 10. The 24 px icon spans 10..33, leaving 10 px above and below. The +1 makes up for
        // center() rounding down.
        const QRect iconBox(int(row.left()) + 8, option.rect.center().y() - size / 2 + 1, size,
                            size);
        if (index.data(hasIconRole).toBool())
            index.data(Qt::DecorationRole).value<QIcon>().paint(p, iconBox);
        else
            Symbol::paint(*p, QRectF(iconBox), QStringLiteral("app"), muted);

        // Text begins 10 px past the icon's right edge and keeps 8 px clear of the row's right
        // edge.
        const qreal x = iconBox.right() + 10;
        const QRectF texts(x, row.top(), row.right() - x - 8, row.height());
        const QFontMetrics nameMetrics(Typography::body13Medium());
        const QFontMetrics idMetrics(Typography::caption11Mono());
        // Name, a 2 px gap and identifier form one block centred vertically. For example, with a
        // 42 px row, name height 16 and identifier height 14, the block starts (42-16-2-14)/2 = 5
        // px below the row top.
        const qreal top =
            texts.top() + (texts.height() - nameMetrics.height() - 2 - idMetrics.height()) / 2.0;
        p->setFont(Typography::body13Medium());
        p->setPen(ink);
        // The name is cut at its end, while the identifier is cut in the middle so both its start
        // and its end stay readable.
        p->drawText(QRectF(x, top, texts.width(), nameMetrics.height()),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    nameMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                           int(texts.width())));
        p->setFont(Typography::caption11Mono());
        p->setPen(muted);
        p->drawText(QRectF(x, top + nameMetrics.height() + 2, texts.width(), idMetrics.height()),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    idMetrics.elidedText(index.data(identifierRole).toString(), Qt::ElideMiddle,
                                         int(texts.width())));
        // restore undoes the pen, brush, font and hint changes so the view's other painting is
        // unaffected.
        p->restore();
    }

private:
    QWidget *m_view;
};

} // namespace

ApplicationChooser::ApplicationChooser(const InstalledApplications &applications, QWidget *parent)
    : ApplicationChooser(applications, Options(), parent)
{}

// `options` and `chosen` are moved into the closure. `applications` is captured by reference, so
// it must still exist whenever the presenter runs the closure.
void ApplicationChooser::choose(const InstalledApplications &applications, Options options,
                                QWidget *owner, std::function<void(const QStringList &)> chosen)
{
    // The QPointer lets the closure notice that `owner` was destroyed before a deferred run or
    // during exec.
    const QPointer<QWidget> self(owner);
    auto run = [self, &applications, options = std::move(options), chosen = std::move(chosen)] {
        if (!self)
            return;
        // What the keys went to before: the window manager may leave the
        // focus nowhere once the chooser is gone.
        const QPointer<QWidget> window = self->window();
        // Recorded before the dialog exists, since the dialog takes focus on show.
        const QPointer<QWidget> focused = window->focusWidget();
        // exec runs a nested event loop during which the dialog's parent window may be destroyed
        // and take the dialog with it. The QPointer then reads null.
        const QPointer<ApplicationChooser> chooser =
            new ApplicationChooser(applications, options, window);
        const int result = chooser->exec();
        // A chooser destroyed during exec ends the run without calling back.
        if (!chooser)
            return;
        // The identifiers are read before the dialog is deleted, and the dialog is deleted right
        // away instead of waiting for the event loop.
        const QStringList identifiers = chooser->chosenIdentifiers();
        delete chooser;
        // Activation and focus are restored only to a window still alive and visible. Focus goes
        // back only to a control still in that window and visible.
        if (window && window->isVisible()) {
            window->activateWindow();
            if (focused && focused->window() == window && focused->isVisible())
                focused->setFocus(Qt::OtherFocusReason);
        }
        // `owner` is checked again, since it can die during exec while its window survives. A
        // cancel gives no callback.
        if (self && result == QDialog::Accepted)
            chosen(identifiers);
    };
    // With a presenter set, the presenter decides when `run` happens. Otherwise the chooser runs
    // immediately.
    if (const Environment::ModalPanelPresenter presenter = Environment::modalPanelPresenter(owner))
        presenter(run);
    else
        run();
}

ApplicationChooser::ApplicationChooser(const InstalledApplications &applications, Options options,
                                       QWidget *parent)
    : QDialog(parent)
    , m_options(std::move(options))
    , m_search(new TextInputField(
          {.accessibilityID = QStringLiteral("streakEditor.apps.chooser.search")}, this))
    , m_list(new QListWidget(this))
    , m_empty(new KitLabel({}, Typography::body13(), Color::inkMuted(), this))
    , m_browsers(new KitLabel({}, Typography::caption11(), Color::inkMuted(), this))
    , m_cancel(new SecondaryButton({.action = [this] { reject(); }}, this))
    , m_confirm(new PrimaryButton({.action = [this] { accept(); }}, this))
{
    setObjectName(QStringLiteral("streakEditor.apps.chooser"));
    // Modal to its owner alone: a friction panel that comes up meanwhile
    // must take the pointer and the keys, and the other windows stay usable.
    setWindowModality(Qt::WindowModal);
    // This is only an initial size, and the user may resize the dialog.
    resize(440, 520);

    m_list->setObjectName(QStringLiteral("streakEditor.apps.chooser.list"));
    m_list->setSelectionMode(m_options.multipleSelection ? QAbstractItemView::ExtendedSelection
                                                         : QAbstractItemView::SingleSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setUniformItemSizes(true);
    m_list->setItemDelegate(new ApplicationRowDelegate(m_list));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only choosable applications are listed, in the order choosable() returns them.
    for (const InstalledApplications::Application &application : applications.choosable()) {
        auto *item = new QListWidgetItem(application.name, m_list);
        item->setData(identifierRole, application.identifier);
        const QIcon icon = InstalledApplications::icon(application.icon);
        item->setData(Qt::DecorationRole, icon);
        item->setData(hasIconRole, !icon.isNull());
        // The tooltip carries the full identifier, because the painted one may be cut in the
        // middle.
        item->setToolTip(application.identifier);
    }
    m_empty->setAlignment(Qt::AlignCenter);
    m_browsers->setObjectName(QStringLiteral("streakEditor.apps.chooser.browsers"));
    m_browsers->setWordWrap(true);
    // This must come before retranslate, which reads the line's hidden state to set the list's
    // accessible description.
    m_browsers->setVisible(!applications.browsers().isEmpty());
    m_cancel->setObjectName(QStringLiteral("streakEditor.apps.chooser.cancel"));
    m_confirm->setObjectName(QStringLiteral("streakEditor.apps.chooser.confirm"));

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(m_search);
    column->addWidget(m_list, 1);
    // The list and the empty label share the stretch, and refreshState keeps exactly one of them
    // visible.
    column->addWidget(m_empty, 1);
    column->addWidget(m_browsers);
    column->addLayout(buttons);

    connect(m_search, &TextInputField::textChanged, this, &ApplicationChooser::setFilter);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &ApplicationChooser::refreshState);
    // Activating an item accepts only when the selection, without hidden items, is non-empty.
    connect(m_list, &QListWidget::itemActivated, this, [this] {
        if (!chosenIdentifiers().isEmpty())
            accept();
    });
    Environment::setControlVerticalPadding(this, 8);
    retranslate();
    applyTheme();
    // Run last so the initial state holds: the list is shown if anything was listed, and confirm
    // is disabled because nothing is selected yet.
    refreshState();
}

QStringList ApplicationChooser::chosenIdentifiers() const
{
    QStringList chosen;
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem *item = m_list->item(row);
        // Hidden items are left out even if they are still selected.
        if (item->isSelected() && !item->isHidden())
            chosen << item->data(identifierRole).toString();
    }
    return chosen;
}

void ApplicationChooser::setFilter(const QString &text)
{
    // Whitespace around the text is ignored, so a blank or all-space search shows every item.
    const QString needle = text.trimmed();
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem *item = m_list->item(row);
        // Matching is a case-insensitive substring test on the name or the identifier. For
        // example, "fire" shows an item named "Firefox".
        const bool shown =
            needle.isEmpty() || item->text().contains(needle, Qt::CaseInsensitive) ||
            item->data(identifierRole).toString().contains(needle, Qt::CaseInsensitive);
        item->setHidden(!shown);
        // Deselecting hidden items keeps confirm's enabled state in step with what the user can
        // see.
        if (!shown)
            item->setSelected(false);
    }
    // When called from textChanged the text already matches, so nothing is set and no loop starts.
    // A direct call puts the text into the field.
    if (m_search->text() != text)
        m_search->setText(text);
    refreshState();
}

void ApplicationChooser::refreshState()
{
    bool anyShown = false;
    // The loop stops at the first visible item.
    for (int row = 0; row < m_list->count() && !anyShown; ++row)
        anyShown = !m_list->item(row)->isHidden();
    m_list->setVisible(anyShown);
    m_empty->setVisible(!anyShown);
    m_confirm->setEnabled(!chosenIdentifiers().isEmpty());
}

void ApplicationChooser::applyTheme()
{
    // Colours are resolved against this dialog and applied again on every environment change
    // through event().
    QPalette pal = m_list->palette();
    pal.setColor(QPalette::Base, Color::surface().resolve(this));
    pal.setColor(QPalette::Text, Color::ink().resolve(this));
    pal.setColor(QPalette::Highlight, Color::accent().resolve(this));
    pal.setColor(QPalette::HighlightedText, Color::onAccent().resolve(this));
    m_list->setPalette(pal);
    // The delegate resolves its own colours at paint time, so the viewport is repainted as well.
    m_list->viewport()->update();
    update();
}

void ApplicationChooser::retranslate()
{
    //% "Choose applications"
    const QString title = qtTrId("streakEditor.apps.chooser.title");
    // The option's function is called on every retranslate, so a caller's title follows language
    // changes too.
    setWindowTitle(m_options.title ? m_options.title() : title);
    //% "Search"
    m_search->input()->setPlaceholderText(qtTrId("streakEditor.apps.chooser.search"));
    //% "No applications found"
    m_empty->setText(qtTrId("streakEditor.apps.chooser.empty"));
    //% "Web browsers are not listed: their pages are guarded by site streaks."
    m_browsers->setText(qtTrId("streakEditor.apps.chooser.browsers"));
    // The description is empty when the browsers line is hidden, so it is said only when browsers
    // are left out.
    m_list->setAccessibleDescription(m_browsers->isHidden() ? QString() : m_browsers->text());
    //% "Cancel"
    m_cancel->setText(qtTrId("streakEditor.apps.chooser.cancel"));
    //% "Choose apps"
    const QString confirm = qtTrId("streakEditor.apps.choose");
    // The confirm text comes from the editor's own "Choose apps" string unless the caller supplied
    // confirmTitle.
    m_confirm->setText(m_options.confirmTitle ? m_options.confirmTitle() : confirm);
}

void ApplicationChooser::paintEvent(QPaintEvent *)
{
    // The dialog paints its own background colour, resolved at paint time.
    QPainter(this).fillRect(rect(), Color::background().resolve(this));
}

void ApplicationChooser::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // To the front of whatever application was active.
    raise();
    activateWindow();
    // Focus starts in the search field, so typing filters right away.
    m_search->input()->setFocus(Qt::OtherFocusReason);
}

void ApplicationChooser::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter are always consumed here and never reach QDialog. They accept only when
    // something visible is selected.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!chosenIdentifiers().isEmpty())
            accept();
        return;
    }
    // Down in the search field moves focus into the list, but only while the list is shown.
    if (event->key() == Qt::Key_Down && m_search->isFocused() && m_list->isVisible()) {
        m_list->setFocus(Qt::TabFocusReason);
        return;
    }
    QDialog::keyPressEvent(event);
}

void ApplicationChooser::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

bool ApplicationChooser::event(QEvent *event)
{
    // Colours are resolved again whenever Environment reports a change for this event.
    if (Environment::isChange(event))
        applyTheme();
    return QDialog::event(event);
}

} // namespace halvex
