/*
 * Keeps an ordered list of identifiers in m_identifiers and shows it as one row per entry inside
 * m_rows. Every change goes through rebuildRows, which throws all rows away and builds them again
 * from the list. Edits by the user (append from the chooser's callback, remove from a row's
 * button) change the list, rebuild it and emit bundleIdentifiersEdited with the whole list.
 * setBundleIdentifiers only rebuilds. bindTo links both directions to a stored streak, and
 * retranslate also rebuilds so that row texts follow a change of language.
 */
#include "editor/AppPicker.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "browsers/BrowserCatalog.h"
#include "editor/ApplicationChooser.h"
#include "editor/StreakFollower.h"
#include "ui/SymbolButton.h"
#include "engine/StreakEngine.h"
#include "ui/Color.h"
#include "ui/KitLabel.h"
#include "ui/SecondaryButton.h"
#include "ui/Symbol.h"
#include "ui/Typography.h"

namespace halvex {

// A null icon gives the "app" SymbolView. Otherwise the result is a fixed iconSize square label
// holding the icon's pixmap.
QWidget *AppPicker::iconView(const QIcon &icon, const QString &objectName, QWidget *parent)
{
    if (icon.isNull()) {
        auto *symbol = new SymbolView(QStringLiteral("app"), iconSize, Color::inkMuted(), parent);
        symbol->setObjectName(objectName);
        return symbol;
    }
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFixedSize(iconSize, iconSize);
    label->setAlignment(Qt::AlignCenter);
    // `parent` is dereferenced here, so it must not be null. The pixmap is rendered at the
    // parent's device pixel ratio so it stays sharp on high-density screens.
    label->setPixmap(icon.pixmap(QSize(iconSize, iconSize), parent->devicePixelRatioF()));
    return label;
}

// Child widgets are parented to this picker. The choose button's action captures `this`, so it
// calls choose() on this picker only.
AppPicker::AppPicker(const platform::DesktopEntryIndex &index, const QStringList &bundleIdentifiers,
                     QWidget *parent)
    : QWidget(parent)
    , m_applications(index)
    , m_identifiers(bundleIdentifiers)
    , m_title(new KitLabel({}, Typography::caption11(), Color::inkMuted(), this))
    , m_rows(new QWidget(this))
    , m_choose(new SecondaryButton({.action = [this] { choose(); }}, this))
{
    m_choose->setObjectName(QStringLiteral("streakEditor.apps.choose"));
    auto *rows = new QVBoxLayout(m_rows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(m_title);
    column->addWidget(m_rows);
    column->addWidget(m_choose, 0, Qt::AlignLeft);
    // retranslate also runs the first rebuildRows, which is what makes the constructor's initial
    // list appear.
    retranslate();
}

void AppPicker::setBundleIdentifiers(const QStringList &identifiers)
{
    // An equal list returns without a rebuild. When the follower in bindTo echoes back a list this
    // picker just emitted, the rows are not torn down a second time.
    if (identifiers == m_identifiers)
        return;
    m_identifiers = identifiers;
    rebuildRows();
}

void AppPicker::bindTo(StreakEngine &engine, const std::shared_ptr<Streak> &streak)
{
    // The follower reads the stored list through the engine's getter and shows it with
    // setBundleIdentifiers, which emits nothing, so showing a stored value never writes it back.
    followStreak(this, streak, {QStringLiteral("bundleIdentifiers")}, [this, streak] {
        setBundleIdentifiers(StreakEngine::bundleIdentifiersBindingGet(streak));
    });
    // The engine is captured by reference and is the connection's context, so the connection ends
    // when either the engine or this picker is destroyed.
    connect(this, &AppPicker::bundleIdentifiersEdited, &engine,
            [&engine, streak](const QStringList &identifiers) {
                engine.bundleIdentifiersBindingSet(streak, identifiers);
            });
}

void AppPicker::choose()
{
    // Empty Options keep the chooser's defaults: multiple selection and the editor's own titles.
    // Chosen identifiers arrive only through the callback, possibly later if a presenter defers
    // the run.
    ApplicationChooser::choose(m_applications, {}, this,
                               [this](const QStringList &chosen) { append(chosen); });
}

void AppPicker::append(const QStringList &identifiers)
{
    // Example: the list is [a, b] and the chooser returns [b, c, "", c]. b is already listed, the
    // empty string is skipped, and the second c is found by contains(). The result is [a, b, c],
    // with one rebuild and one signal.
    bool changed = false;
    for (const QString &identifier : identifiers) {
        if (identifier.isEmpty() || m_identifiers.contains(identifier))
            continue;
        m_identifiers.append(identifier);
        changed = true;
    }
    if (!changed)
        return;
    rebuildRows();
    emit bundleIdentifiersEdited(m_identifiers);
}

void AppPicker::remove(const QString &identifier)
{
    // removeAll returns the number of entries removed. Zero means the identifier was absent, so
    // nothing is rebuilt or emitted.
    if (m_identifiers.removeAll(identifier) == 0)
        return;
    rebuildRows();
    emit bundleIdentifiersEdited(m_identifiers);
}

void AppPicker::rebuildRows()
{
    // The clicked remove button may be among them: let it return first.
    for (QWidget *row : m_rows->findChildren<QWidget *>(QStringLiteral("streakEditor.apps.row"),
                                                        Qt::FindDirectChildrenOnly)) {
        // Detaching takes the old row out of m_rows's children and layout at once, so the rows
        // built below are the only ones found and laid out. Deletion waits for the event loop.
        row->hide();
        row->setParent(nullptr);
        row->deleteLater();
    }
    for (const QString &identifier : std::as_const(m_identifiers)) {
        // An identifier that is not installed has no Application. Its name then falls back to
        // nameOf and its icon to the generic symbol.
        const std::optional<InstalledApplications::Application> application =
            m_applications.find(identifier);
        auto *row = new QWidget(m_rows);
        row->setObjectName(QStringLiteral("streakEditor.apps.row"));
        // A row is found by its object name, and this property tells which identifier it shows.
        row->setProperty("bundleIdentifier", identifier);

        auto *name =
            new KitLabel(application ? application->name : m_applications.nameOf(identifier),
                         Typography::body13Medium(), Color::ink(), row);
        name->setObjectName(QStringLiteral("streakEditor.apps.name"));
        auto *id = new KitLabel(identifier, Typography::caption11Mono(), Color::inkMuted(), row);
        id->setObjectName(QStringLiteral("streakEditor.apps.identifier"));
        // The identifier can be selected with the mouse and copied, but not edited.
        id->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto *texts = new QVBoxLayout;
        texts->setContentsMargins(0, 0, 0, 0);
        texts->setSpacing(2);
        texts->addWidget(name);
        texts->addWidget(id);
        // Listed before the choosers left browsers out: the watcher reads its
        // pages and never blocks the browser itself.
        if (BrowserCatalog::contains(identifier)) {
            //% "Never blocked as an app: a site streak guards a browser's pages."
            auto *note = new KitLabel(qtTrId("streakEditor.apps.browserNote"),
                                      Typography::caption11(), Color::warning(), row);
            note->setObjectName(QStringLiteral("streakEditor.apps.browserNote"));
            note->setWordWrap(true);
            texts->addWidget(note);
        }

        auto *removeButton = new SymbolButton(QStringLiteral("xmark.circle.fill"),
                                              Symbol::sizeForFont(14), 22, Color::inkMuted(), row);
        removeButton->setObjectName(QStringLiteral("streakEditor.apps.remove"));
        //% "Remove"
        removeButton->setAccessibleName(qtTrId("streakEditor.apps.remove"));
        // The identifier is captured by value, so the click removes that entry even though the row
        // itself is destroyed by the rebuild that follows.
        connect(removeButton, &QAbstractButton::clicked, this,
                [this, identifier] { remove(identifier); });

        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 4, 0, 4);
        line->setSpacing(8);
        line->addWidget(
            iconView(application ? InstalledApplications::icon(application->icon) : QIcon(),
                     QStringLiteral("streakEditor.apps.icon"), row),
            0, Qt::AlignVCenter);
        line->addLayout(texts, 1);
        line->addSpacing(8);
        line->addWidget(removeButton, 0, Qt::AlignVCenter);
        // Rows are added in the list's order, so the display matches m_identifiers index for
        // index.
        m_rows->layout()->addWidget(row);
        // A child created under an already visible parent stays hidden until shown explicitly.
        row->show();
    }
}

void AppPicker::retranslate()
{
    //% "Applications"
    m_title->setText(qtTrId("streakEditor.apps.title"));
    //% "Choose apps"
    m_choose->setText(qtTrId("streakEditor.apps.choose"));
    // Row texts (name fallback, browser note, remove button's accessible name) are built from
    // translated strings, so the rows are rebuilt to pick up the new language.
    rebuildRows();
}

void AppPicker::changeEvent(QEvent *event)
{
    // Retranslation runs before the base handler sees the event.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace halvex
