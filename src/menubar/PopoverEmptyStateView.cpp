/*
 * Shows the screen for when no streak exists yet: a large decorative "0", a wrapped title and
 * subtitle, and a row of cards, one per offered preset set. Clicking a card emits
 * startFromSetRequested() with that card's preset. retranslate() fills every text, including each
 * card's name, site count and accessible name. It runs once at construction and again on language
 * or locale changes. The locale matters because the section title is upper-cased with it.
 */
#include "menubar/PopoverEmptyStateView.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "editor/DomainListInput.h"
#include "menubar/ClampedLabel.h"
#include "ui/Color.h"
#include "ui/Environment.h"
#include "ui/KeyboardFocusRing.h"
#include "ui/KitLabel.h"
#include "ui/PointingHandCursor.h"
#include "ui/Typography.h"

namespace halvex {

namespace {

// Used for the card's outline. The focus ring, drawn 2 px further in, uses one less so its curve
// follows the outline.
constexpr qreal chipCornerRadius = 8.0;

// One preset set as a card: its name (up to two lines) over its size.
class PresetChip final : public QAbstractButton {
public:
    // The object name is built from the preset's raw value, so each card has its own name. Both
    // labels start empty and are filled by retranslate() at the end.
    PresetChip(DomainPreset preset, QWidget *parent)
        : QAbstractButton(parent)
        , m_preset(preset)
        , m_name(new ClampedLabel({}, Typography::body13Medium(), Color::ink(), 2, Qt::ElideRight,
                                  this))
        , m_count(new ClampedLabel({}, Typography::caption11(), Color::inkMuted(), 1,
                                   Qt::ElideRight, this))
    {
        setObjectName(QStringLiteral("popover.empty.set.") + raw(preset));
        setFocusPolicy(Qt::TabFocus);
        HoverPointingHandCursor::apply(this);
        KeyboardFocusRing::track(this);
        // The labels let mouse events through, so a press anywhere on the card reaches the button.
        m_name->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_count->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(10, 8, 10, 8);
        column->setSpacing(2);
        // The stretches above and below centre the name and count vertically when the card is
        // taller than they need.
        column->addStretch(1);
        column->addWidget(m_name);
        column->addWidget(m_count);
        column->addStretch(1);
        setMinimumHeight(PopoverEmptyStateView::chipMinimumHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        retranslate();
    }
    DomainPreset preset() const { return m_preset; }
    void retranslate()
    {
        m_name->setText(DomainListInput::presetTitle(m_preset));
        //% "%n sites"
        m_count->setText(qtTrId("popover.empty.sets.count", int(domains(m_preset).size())));
        // Screen readers get name and count as one phrase, rebuilt on every retranslation.
        setAccessibleName(m_name->text() + u", " + m_count->text());
    }
    // Asking for zero width leaves widths to the row's equal stretch factors. The height is the
    // layout's need, never below the shared minimum.
    QSize sizeHint() const override
    {
        // Equal shares of the row: no chip asks for more than another.
        return {0, qMax(PopoverEmptyStateView::chipMinimumHeight, layout()->sizeHint().height())};
    }
    QSize minimumSizeHint() const override { return {0, PopoverEmptyStateView::chipMinimumHeight}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Color::surfaceElevated().resolve(this));
        p.setPen(QPen(Color::divider().resolve(this), 1.0));
        // Inset by half a pixel so the 1 px pen lands on whole pixels inside the widget instead of
        // being clipped at its edges.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), chipCornerRadius,
                          chipCornerRadius);
        KeyboardFocusRing::paint(p, this, QRectF(rect()).adjusted(2, 2, -2, -2),
                                 chipCornerRadius - 1);
    }
    // The whole rectangle counts as a hit, including the corners outside the rounded outline.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
    bool event(QEvent *event) override
    {
        // Colours are resolved at paint time, so an environment change only needs a repaint.
        if (Environment::isChange(event))
            update();
        return QAbstractButton::event(event);
    }

private:
    DomainPreset m_preset;
    ClampedLabel *m_name;
    ClampedLabel *m_count;
};

QFont setsTitleFont()
{
    // Small semibold type with added letter spacing for the upper-cased section title.
    QFont font = systemFont(11, FontWeight::semibold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    return font;
}

} // namespace

const QList<DomainPreset> &PopoverEmptyStateView::offeredPresets()
{
    // The order here is the left-to-right order of the cards.
    static const QList<DomainPreset> presets{DomainPreset::social, DomainPreset::video,
                                             DomainPreset::news};
    return presets;
}

PopoverEmptyStateView::PopoverEmptyStateView(QWidget *parent)
    : QWidget(parent)
    , m_title(new KitLabel({}, Typography::headline17Semibold(), Color::ink(), this))
    , m_subtitle(new KitLabel({}, Typography::body13(), Color::inkMuted(), this))
    , m_setsTitle(new KitLabel({}, setsTitleFont(), Color::inkMuted(), this))
{
    setObjectName(QStringLiteral("popover.empty.root"));
    m_title->setWordWrap(true);
    m_subtitle->setWordWrap(true);

    // The day count every streak starts from; decoration only.
    auto *zero =
        new KitLabel(QStringLiteral("0"), systemFont(64, FontWeight::bold, FontDesign::rounded),
                     Color::brand(), this);
    zero->setAccessibleName(QString());

    auto *hero = new QVBoxLayout;
    hero->setSpacing(8);
    hero->addWidget(zero);
    hero->addWidget(m_title);
    hero->addWidget(m_subtitle);

    auto *chips = new QHBoxLayout;
    chips->setSpacing(6);
    for (DomainPreset preset : offeredPresets()) {
        auto *chip = new PresetChip(preset, this);
        // The preset is captured by value, so each card's click carries its own preset.
        connect(chip, &QAbstractButton::clicked, this,
                [this, preset] { emit startFromSetRequested(preset); });
        // Equal stretch factors give every card the same share of the row's width.
        chips->addWidget(chip, 1);
        m_chips << chip;
    }
    auto *sets = new QVBoxLayout;
    sets->setSpacing(8);
    sets->addWidget(m_setsTitle);
    sets->addLayout(chips);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addLayout(hero);
    column->addLayout(sets);
    retranslate();
}

void PopoverEmptyStateView::retranslate()
{
    //% "Day zero starts with a name."
    m_title->setText(qtTrId("popover.empty.title"));
    //% "Pick the site or app you keep opening without meaning to. Halvex counts the days you stay
    // away."
    m_subtitle->setText(qtTrId("popover.empty.subtitle"));
    //% "Start from a set"
    m_setsTitle->setText(locale().toUpper(qtTrId("popover.empty.sets.title")));
    // Every entry of m_chips was created as a PresetChip in the constructor, which makes the
    // downcast valid.
    for (QWidget *chip : std::as_const(m_chips))
        static_cast<PresetChip *>(chip)->retranslate();
}

void PopoverEmptyStateView::changeEvent(QEvent *event)
{
    // LocaleChange matters as well as LanguageChange, because upper-casing the section title
    // depends on the locale.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace halvex
