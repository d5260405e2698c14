/*
 * Builds the friction panel's buttons as two arrangements stacked in one column, of which only one
 * shows at a time. The firm arrangement is a countdown beside a cancel button. The normal
 * arrangement is a step-back button, an open-anyway link, and a more-options link that folds a
 * line of secondary buttons open and shut. Every action forwards to the view model, which the row
 * keeps by reference. The row follows the view model's firm, countdown and free-pass signals. The
 * constructor ends with retranslate and refreshArrangement because both use every button pointer.
 */
#include "friction/FrictionButtonRow.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "friction/CountdownButton.h"
#include "friction/FrictionLinkButton.h"
#include "friction/FrictionPrimaryButton.h"
#include "friction/FrictionRootView.h"
#include "friction/FrictionSecondaryButton.h"
#include "friction/FrictionViewModel.h"
#include "friction/MoreOptionsLine.h"
#include "ui/Color.h"

namespace halvex {

FrictionButtonRow::FrictionButtonRow(FrictionViewModel &viewModel, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    // Each action lambda captures this pointer by value, so its closure needs only the view model
    // and not the row.
    FrictionViewModel *vm = &viewModel;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    // The firm arrangement.
    m_firm = new QWidget(this);
    auto *firm = new QHBoxLayout(m_firm);
    firm->setContentsMargins(0, 0, 0, 0);
    firm->setSpacing(12);
    // This calls the same requestOpenAnyway as the open-anyway link, so in the firm arrangement
    // the countdown is the way through.
    m_countdown = new CountdownButton(
        vm->countdownRemaining(), vm->countdownDuration(), true, [vm] { vm->requestOpenAnyway(); },
        m_firm);
    m_countdown->setObjectName(QStringLiteral("friction.button.firmCountdown"));
    m_cancel = new FrictionSecondaryButton(
        {}, [vm] { vm->cancelFirmCountdown(); }, m_firm);
    m_cancel->setObjectName(QStringLiteral("friction.button.firmCancel"));
    firm->addWidget(m_countdown, 1);
    firm->addWidget(m_cancel);
    // The firm arrangement is capped at the root view's column width and centred within the
    // full-width column.
    m_firm->setMaximumWidth(FrictionRootView::columnWidth);
    column->addLayout(FrictionRootView::centred(m_firm));

    // The normal arrangement.
    m_normal = new QWidget(this);
    auto *normal = new QVBoxLayout(m_normal);
    normal->setContentsMargins(0, 0, 0, 0);
    normal->setSpacing(8);
    m_stepBack = new FrictionPrimaryButton(
        {}, QStringLiteral("arrow.uturn.backward"), [vm] { vm->stepBack(); }, m_normal);
    m_stepBack->setObjectName(QStringLiteral("friction.button.stepBack"));
    m_stepBack->setMaximumWidth(stepBackMaximumWidth);
    m_openAnyway = new FrictionLinkButton(
        {}, Color::destructive(), std::nullopt, [vm] { vm->requestOpenAnyway(); }, m_normal);
    m_openAnyway->setObjectName(QStringLiteral("friction.button.openAnyway"));
    m_moreOptions = new FrictionLinkButton(
        {}, Color::inkMuted(), false, [this] { setShowMoreOptions(!m_showMoreOptions); }, m_normal);
    m_moreOptions->setObjectName(QStringLiteral("friction.button.moreOptions"));
    m_moreLine = new MoreOptionsLine(m_normal);
    m_pause = new FrictionSecondaryButton({}, [vm] { vm->pauseOneHour(); });
    m_pause->setObjectName(QStringLiteral("friction.button.pause"));
    m_freePass = new FrictionSecondaryButton({}, [vm] { vm->useFreePass(); });
    m_freePass->setObjectName(QStringLiteral("friction.button.freePass"));
    m_externalBypass = new FrictionSecondaryButton({}, [vm] { vm->openWithoutCounting(); });
    m_externalBypass->setObjectName(QStringLiteral("friction.button.externalBypass"));
    m_moreLine->addButton(m_pause);
    m_moreLine->addButton(m_freePass);
    m_moreLine->addButton(m_externalBypass);
    // The link bypass is decided when the panel opens; the free pass follows
    // the local day and the zone.
    m_freePass->setVisible(vm->canUseFreePass());
    m_externalBypass->setVisible(vm->canUseExternalLink());
    connect(vm, &FrictionViewModel::canUseFreePassChanged, this,
            [this] { m_freePass->setVisible(m_viewModel.canUseFreePass()); });

    normal->addLayout(FrictionRootView::centred(m_stepBack));
    normal->addWidget(m_openAnyway, 0, Qt::AlignHCenter);
    normal->addWidget(m_moreOptions, 0, Qt::AlignHCenter);
    normal->addWidget(m_moreLine);
    column->addWidget(m_normal);

    connect(vm, &FrictionViewModel::isFirmActiveChanged, this,
            &FrictionButtonRow::refreshArrangement);
    // The countdown is refreshed on every tick, even while the firm arrangement is hidden.
    connect(vm, &FrictionViewModel::countdownRemainingChanged, this, [this] {
        m_countdown->setState(m_viewModel.countdownRemaining(), m_viewModel.countdownDuration(),
                              true);
    });
    retranslate();
    refreshArrangement();
}

QString FrictionButtonRow::openAnywayLabel(int days)
{
    // Zero or negative days give the plain label. For days = 5, the %n form yields "your 5‑day
    // streak resets", with a non-breaking hyphen so the number stays joined to "day".
    if (days < 1)
        //% "Open anyway"
        return qtTrId("friction.button.openAnyway");
    //% "Open anyway (your %n\u2011day streak resets)"
    return qtTrId("friction.button.openAnywayCost", days);
}

void FrictionButtonRow::setShowMoreOptions(bool show)
{
    // Returning early on an unchanged value avoids restarting the chevron and the line's show or
    // hide.
    if (show == m_showMoreOptions)
        return;
    m_showMoreOptions = show;
    m_moreOptions->setTrailingChevronExpanded(show);
    m_moreLine->setShown(show);
}

void FrictionButtonRow::refreshArrangement()
{
    // The two arrangements always take opposite visibility, so exactly one shows.
    const bool firm = m_viewModel.isFirmActive();
    m_firm->setVisible(firm);
    m_normal->setVisible(!firm);
    // The countdown is re-synced on each switch, since no countdownRemainingChanged may arrive
    // when the firm state flips.
    m_countdown->setState(m_viewModel.countdownRemaining(), m_viewModel.countdownDuration(), true);
}

void FrictionButtonRow::retranslate()
{
    //% "Cancel"
    m_cancel->setText(qtTrId("friction.button.cancel"));
    //% "Step back"
    m_stepBack->setText(qtTrId("friction.button.stepBack"));
    // The streak length in this label is read only when retranslate runs, which is at construction
    // and on a language change.
    m_openAnyway->setText(openAnywayLabel(m_viewModel.days()));
    //% "More options"
    m_moreOptions->setText(qtTrId("friction.button.moreOptions"));
    //% "Pause for an hour"
    m_pause->setText(qtTrId("friction.button.pauseOneHour"));
    //% "Use today's free pass"
    m_freePass->setText(qtTrId("friction.button.useFreePass"));
    //% "Open without counting"
    m_externalBypass->setText(qtTrId("friction.button.openDontCount"));
}

void FrictionButtonRow::changeEvent(QEvent *event)
{
    // A LanguageChange event arrives when the translators change. The labels are rebuilt before
    // the base class handles the event.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace halvex
