/*
 * Shows the popover's editor for one streak, or a "no longer exists" page in its place, as two
 * pages of a stacked layout. The found page is built only when the streak exists at construction.
 * It stacks an unsaved-changes notice, a back header, a days summary, the rules editor and a
 * delete button. Each store change and each engine objectWillChange runs refresh(), which picks
 * the page and updates the title and summary. The header's back, the not-found button and the
 * delete button only emit dismissed() or deleteRequested(); the host acts on them.
 */
#include "menubar/PopoverEditStreakView.h"

#include <QEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "editor/PlainTextButton.h"
#include "editor/StreakFollower.h"
#include "editor/StreakRulesEditor.h"
#include "editor/StreakRuns.h"
#include "engine/StreakEngine.h"
#include "menubar/PopoverBackHeader.h"
#include "model/ModelContext.h"
#include "model/PersistenceController.h"
#include "ui/Color.h"
#include "ui/KitLabel.h"
#include "ui/KitScrollArea.h"
#include "ui/MessagePage.h"
#include "ui/PrimaryButton.h"
#include "ui/Typography.h"
#include "ui/UnsavedChangesNotice.h"

namespace halvex {

PopoverEditStreakView::PopoverEditStreakView(const QUuid &streakId,
                                             PersistenceController &persistence,
                                             StreakEngine &engine,
                                             const platform::DesktopEntryIndex &applications,
                                             QWidget *parent)
    : QWidget(parent)
    , m_streakId(streakId)
    , m_persistence(persistence)
    , m_engine(engine)
    , m_applications(applications)
    , m_pages(new QStackedLayout(this))
{
    // Without the streak now, m_found stays null and m_header, m_summary, m_rules and m_delete are
    // never set, so every later use of them is guarded by m_found.
    if (m_persistence.mainContext().find<Streak>(streakId))
        m_found = buildFound();
    m_notFound = buildNotFound();
    if (m_found)
        m_pages->addWidget(m_found);
    m_pages->addWidget(m_notFound);
    // A deletion elsewhere flips the view to the not-found page, and a rename or a new day count
    // updates the header and summary.
    followStore(this, m_persistence.mainContext(), [this] { refresh(); });
    connect(&m_engine, &StreakEngine::objectWillChange, this, [this] { refresh(); });
    // Sets every text before first show; with a found page retranslate() already refreshes, and
    // the refresh after it also covers the not-found case.
    retranslate();
    refresh();
}

QWidget *PopoverEditStreakView::buildFound()
{
    // Only called after the constructor's find succeeded, so streak is not null here.
    const auto streak = m_persistence.mainContext().find<Streak>(m_streakId);
    auto *page = new QWidget;

    m_header = new PopoverBackHeader(streak->name(), QStringLiteral("popover.edit.back"));
    connect(m_header, &PopoverBackHeader::backRequested, this, &PopoverEditStreakView::dismissed);
    m_summary = new KitLabel({}, Typography::caption11(), Color::inkMuted());
    m_summary->setObjectName(QStringLiteral("popover.edit.summary"));

    m_rules = new StreakRulesEditor(streak, m_engine, m_applications, true, 16);
    auto *remove = new PlainTextButton(
        {.font = Typography::body13Medium(), .color = Color::destructive(), .verticalPadding = 8});
    remove->setObjectName(QStringLiteral("popover.edit.delete"));
    connect(remove, &QAbstractButton::clicked, this, &PopoverEditStreakView::deleteRequested);
    m_delete = remove;

    auto *body = new QWidget;
    auto *sections = new QVBoxLayout(body);
    sections->setContentsMargins(20, 0, 20, 16);
    sections->setSpacing(16);
    sections->addWidget(m_rules);
    sections->addWidget(remove, 0, Qt::AlignHCenter);
    sections->addStretch(1);

    auto *scroll = new KitScrollArea;
    body->setAutoFillBackground(false);
    scroll->setWidget(body);

    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A change made here that cannot be stored is told here, as on the list.
    column->addWidget(new UnsavedChangesNotice(m_persistence.mainContext()));
    auto *top = new QVBoxLayout;
    top->setContentsMargins(20, 12, 20, 8);
    top->setSpacing(0);
    top->addWidget(m_header);
    column->addLayout(top);
    auto *line = new QVBoxLayout;
    line->setContentsMargins(20, 0, 20, 8);
    line->addWidget(m_summary);
    column->addLayout(line);
    column->addWidget(scroll, 1);
    return page;
}

QWidget *PopoverEditStreakView::buildNotFound()
{
    // Its button leads out the same way as the header's back chevron, through dismissed().
    auto *page = new MessagePage([this] { emit dismissed(); });
    page->setObjectName(QStringLiteral("popover.edit.notFound"));
    m_notFoundText = page->text();
    page->button()->setObjectName(QStringLiteral("popover.edit.notFound.back"));
    m_notFoundBack = page->button();
    return page;
}

// For example days 12, best 30, avg 9 give "12 days · best 30 · avg 9", with a non-breaking space
// keeping the number on the same line as "days".
QString PopoverEditStreakView::summaryText(qint64 days, qint64 best, qint64 average)
{
    //% "%1\u00a0days · best %2 · avg %3"
    return qtTrId("popover.edit.summary")
        .arg(QString::number(days), QString::number(best), QString::number(average));
}

bool PopoverEditStreakView::showsStreak() const
{
    return m_found && m_pages->currentWidget() == m_found;
}

void PopoverEditStreakView::refresh()
{
    const auto streak = m_persistence.mainContext().find<Streak>(m_streakId);
    // A streak missing at construction keeps the not-found page even if it appears later, since
    // the found page is never built after the constructor.
    if (!streak || !m_found) {
        m_pages->setCurrentWidget(m_notFound);
        return;
    }
    m_pages->setCurrentWidget(m_found);
    // One day count feeds best and average alike, so the three figures agree.
    const qint64 days = m_engine.days(*streak);
    m_header->setTitle(streak->name());
    m_summary->setText(summaryText(days, StreakRuns::bestDays(*streak, days),
                                   StreakRuns::averageDays(*streak, days)));
}

void PopoverEditStreakView::retranslate()
{
    if (m_found) {
        //% "Delete streak"
        m_delete->setText(qtTrId("popover.edit.delete"));
        // The new text changes the button's size hint in its centred row.
        m_delete->updateGeometry();
        // Reformats the summary with the new language's pattern.
        refresh();
    }
    //% "This streak no longer exists."
    m_notFoundText->setText(qtTrId("streakEditor.detail.saveFailed"));
    // The button leads back to the list: it reads "Back", as the header's chevron does.
    //% "Back"
    m_notFoundBack->setText(qtTrId("popover.nav.back"));
}

void PopoverEditStreakView::changeEvent(QEvent *event)
{
    // Texts are reset before the base class handles the event.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace halvex
