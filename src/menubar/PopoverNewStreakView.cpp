/*
 * Hosts the new-streak form in the popover, in its compact form, under a back header titled "New
 * streak". A notice at the top reports a streak that could not be stored. The optional preset
 * seeds the form. Both leaving paths, the header's back button and the form's own dismissal, come
 * out as the one dismissed() signal.
 */
#include "menubar/PopoverNewStreakView.h"

#include <QEvent>
#include <QVBoxLayout>

#include "editor/NewStreakFormContent.h"
#include "menubar/PopoverBackHeader.h"
#include "model/PersistenceController.h"
#include "ui/UnsavedChangesNotice.h"

namespace halvex {

// The form is padded by 20 px to line up with the header's margins, and it does not take the focus
// on its own.
PopoverNewStreakView::PopoverNewStreakView(PersistenceController &persistence, StreakEngine &engine,
                                           MilestonePlanning &milestonePlanning,
                                           const platform::DesktopEntryIndex &applications,
                                           std::optional<DomainPreset> seed, QWidget *parent)
    : QWidget(parent)
    , m_header(new PopoverBackHeader({}, QStringLiteral("popover.new.back"), this))
    , m_form(new NewStreakFormContent(
          persistence, engine, milestonePlanning, applications,
          {.horizontalPadding = 20, .autoFocusName = false, .seed = seed, .compact = true}, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A streak that cannot be stored is told here, not by a notification
    // over the popover.
    column->addWidget(new UnsavedChangesNotice(persistence.mainContext()));
    auto *header = new QVBoxLayout;
    header->setContentsMargins(20, 12, 20, 8);
    header->addWidget(m_header);
    column->addLayout(header);
    column->addWidget(m_form, 1);

    // Forwarding signal to signal lets the host handle both ways out with a single connection.
    connect(m_header, &PopoverBackHeader::backRequested, this, &PopoverNewStreakView::dismissed);
    connect(m_form, &NewStreakFormContent::dismissed, this, &PopoverNewStreakView::dismissed);
    retranslate();
}

void PopoverNewStreakView::retranslate()
{
    //% "New streak"
    m_header->setTitle(qtTrId("streakEditor.new.title"));
}

void PopoverNewStreakView::changeEvent(QEvent *event)
{
    // Only the header title is translated here, so locale changes need no work.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace halvex
