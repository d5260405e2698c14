/*
 * Builds a strictness picker of three ModeChoice buttons, either compact cards in a row or stacked
 * rows in a column. Each choice's SelectionLook carries its selected state and the animated value
 * that paints its outline. A click goes through select, which sets m_mode, refreshes every choice
 * and emits modeEdited. setMode refreshes only on a real change and emits nothing. bindTo pairs
 * followStreak for reading with a connection that writes through engine.setMode, and because
 * setMode is silent, a read never triggers a write.
 */
#include "editor/ModeSelector.h"

#include <array>

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/KeyboardFocusRing.h"
#include "editor/ModeChip.h"
#include "editor/SelectionLook.h"
#include "editor/StreakFollower.h"
#include "engine/StreakEngine.h"
#include "ui/Color.h"
#include "ui/Environment.h"
#include "ui/KitLabel.h"
#include "ui/PointingHandCursor.h"
#include "ui/Symbol.h"
#include "ui/Typography.h"

namespace halvex {

namespace {

// The same radius is used for the card fill, the selection outline and the focus ring in both
// styles, so the three line up.
constexpr qreal cornerRadius = 8.0;
// The choices are built and appended to m_choices in this order. choice() looks them up by
// int(mode), so it returns the right widget only while the enum's values match positions in this
// array.
const std::array<StrictnessMode, 3> modes{StrictnessMode::gentle, StrictnessMode::firm,
                                          StrictnessMode::brutal};

// A choice of one mode. Clicking never unticks it: the selector decides.
class ModeChoice : public QAbstractButton {
public:
    ModeChoice(StrictnessMode mode, QWidget *parent)
        : QAbstractButton(parent)
        , m_mode(mode)
        , m_look(new SelectionLook(this, false))
    {
        setObjectName(QStringLiteral("streakEditor.mode.") + raw(mode));
        // Checked while selected, never by a click alone: what a screen
        // reader says of the chosen mode.
        setCheckable(true);
        // TabFocus only: a click does not take focus, but Tab does, which is when
        // KeyboardFocusRing shows.
        setFocusPolicy(Qt::TabFocus);
        HoverPointingHandCursor::apply(this);
        KeyboardFocusRing::track(this);
    }
    StrictnessMode mode() const { return m_mode; }
    // This is virtual so ModeRow can also toggle its checkmark. It keeps the look and the checked
    // state in step, which is the only way the checked state changes.
    virtual void setSelected(bool selected, bool animated)
    {
        m_look->setSelected(selected, animated);
        setChecked(selected);
    }
    bool isSelected() const { return m_look->isSelected(); }
    virtual void retranslate() = 0;

protected:
    qreal look() const { return m_look->value(); }
    // The whole rectangle counts as a hit, so clicks anywhere on a row land here; its labels and
    // symbol box are transparent to the mouse.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
    // Empty on purpose: a click never toggles checked, and only setSelected, driven by refresh,
    // changes it.
    void nextCheckState() override {}
    // Colours are resolved at paint time, so an environment change only needs a repaint.
    bool event(QEvent *event) override
    {
        if (Environment::isChange(event))
            update();
        return QAbstractButton::event(event);
    }

private:
    StrictnessMode m_mode;
    SelectionLook *m_look;
};

// One of the compact style's three cards: symbol over name.
class CompactModeCard final : public ModeChoice {
public:
    static constexpr int minimumHeight = 54;
    static constexpr int symbolSize = 15;
    static constexpr int gap = 4;

    CompactModeCard(StrictnessMode mode, QWidget *parent)
        : ModeChoice(mode, parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        retranslate();
    }
    void retranslate() override
    {
        setText(modeTitle(mode()));
        setAccessibleName(text());
    }
    QFont titleFont() const
    {
        // Selection changes the weight and so the text width; refresh calls updateGeometry so the
        // layout picks up the new sizeHint.
        return systemFont(11, isSelected() ? FontWeight::semibold : FontWeight::medium);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(titleFont());
        // The width is the text plus 16 px of padding. The height is at least 54: with a 14 px
        // line, 15 + 4 + 14 + 8 is 41, so 54 is used.
        return {fm.horizontalAdvance(text()) + 16,
                qMax(minimumHeight, symbolSize + gap + fm.height() + 8)};
    }
    // A minimum width of 40 lets cards squeeze below their text width; paintEvent then shrinks or
    // elides the title.
    QSize minimumSizeHint() const override { return {40, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Color::surfaceElevated().resolve(this));
        p.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
        SelectionLook::strokeOutline(p, this, look(), cornerRadius);

        const QColor ink = Color::ink().resolve(this);
        QFont font = titleFont();
        // The title gets the width minus 6 px on each side, the same margins as the text rectangle
        // drawn below.
        const int room = width() - 12;
        const int natural = QFontMetrics(font).horizontalAdvance(text());
        // The scale is room over natural, but never below 0.8. With room 70 and natural 80 it is
        // 0.875, so a pixel size of 11 becomes qRound(9.625) = 10. With room 40 it stops at 0.8.
        if (natural > room && natural > 0) {
            // Shrinks to fit, down to 0.8 of its size; past that it is cut.
            font.setPixelSize(qMax(1, qRound(font.pixelSize() * qMax(0.8, qreal(room) / natural))));
        }
        const QFontMetrics fm(font);
        // This centres the symbol, gap and title as one block vertically.
        const qreal top = (height() - (symbolSize + gap + fm.height())) / 2.0;
        Symbol::paint(p, QRectF((width() - symbolSize) / 2.0, top, symbolSize, symbolSize),
                      modeSymbolName(mode()), ink);
        p.setFont(font);
        p.setPen(ink);
        // Text still too wide at 0.8 scale is elided against room, not against the shrunken font's
        // own width.
        p.drawText(QRectF(6, top + symbolSize + gap, width() - 12, fm.height()), Qt::AlignCenter,
                   fm.elidedText(text(), Qt::ElideRight, room));
        // The focus ring is drawn last so it lies above the outline and text.
        SelectionLook::paintFocusRing(p, this, cornerRadius);
    }
};

// One of the stacked style's rows: symbol, name over description, and a
// checkmark while selected.
class ModeRow final : public ModeChoice {
public:
    ModeRow(StrictnessMode mode, QWidget *parent)
        : ModeChoice(mode, parent)
        , m_title(new KitLabel({}, Typography::body13Medium(), Color::ink(), this))
        , m_description(new KitLabel({}, Typography::caption11(), Color::inkMuted(), this))
        , m_check(new SymbolView(QStringLiteral("checkmark"), 14, Color::ink(), this))
    {
        auto *symbol = new SymbolView(modeSymbolName(mode), 23, Color::ink(), this);
        auto *symbolColumn = new QVBoxLayout;
        symbolColumn->setContentsMargins(0, 2, 0, 0);
        symbolColumn->addWidget(symbol, 0, Qt::AlignHCenter);
        symbolColumn->addStretch(1);
        auto *symbolBox = new QWidget(this);
        symbolBox->setFixedWidth(24);
        symbolBox->setLayout(symbolColumn);
        // Mouse-transparent children leave clicks to the row itself; otherwise they would swallow
        // presses and the button would not fire.
        symbolBox->setAttribute(Qt::WA_TransparentForMouseEvents);

        m_description->setWordWrap(true);
        m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_description->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *texts = new QVBoxLayout;
        texts->setContentsMargins(0, 0, 0, 0);
        texts->setSpacing(4);
        texts->addWidget(m_title);
        texts->addWidget(m_description);

        auto *checkColumn = new QVBoxLayout;
        checkColumn->setContentsMargins(0, 4, 0, 0);
        checkColumn->addWidget(m_check);
        checkColumn->addStretch(1);
        m_check->setVisible(false);

        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 12, 12, 12);
        row->setSpacing(12);
        row->addWidget(symbolBox);
        row->addLayout(texts, 1);
        row->addLayout(checkColumn);

        // Height-for-width lets the word-wrapped description claim enough height at the width the
        // column gives it.
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        retranslate();
    }
    void setSelected(bool selected, bool animated) override
    {
        ModeChoice::setSelected(selected, animated);
        m_check->setVisible(selected);
    }
    void retranslate() override
    {
        m_title->setText(modeTitle(mode()));
        m_description->setText(modeDescription(mode()));
        setAccessibleName(m_title->text());
        setAccessibleDescription(m_description->text());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Rows have no fill of their own, only the animated outline and the focus ring.
        SelectionLook::strokeOutline(p, this, look(), cornerRadius);
        SelectionLook::paintFocusRing(p, this, cornerRadius);
    }

private:
    KitLabel *m_title;
    KitLabel *m_description;
    SymbolView *m_check;
};

} // namespace

ModeSelector::ModeSelector(StrictnessMode mode, bool showsTitle, Style style, QWidget *parent)
    : QWidget(parent)
    , m_mode(mode)
    , m_style(style)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    if (showsTitle) {
        m_title = new KitLabel({}, Typography::caption11(), Color::inkMuted(), this);
        column->addWidget(m_title);
    }
    // Compact lays the cards side by side and stacked puts rows in a column; the spacing differs
    // per style.
    QBoxLayout *choices =
        style == Style::compact ? static_cast<QBoxLayout *>(new QHBoxLayout) : new QVBoxLayout;
    choices->setContentsMargins(0, 0, 0, 0);
    choices->setSpacing(style == Style::compact ? cardSpacing : spacing);
    for (StrictnessMode m : modes) {
        ModeChoice *choice = style == Style::compact
                                 ? static_cast<ModeChoice *>(new CompactModeCard(m, this))
                                 : new ModeRow(m, this);
        // Stretch 1 on each choice gives the three equal shares of the line.
        choices->addWidget(choice, 1);
        // Clicking the already chosen mode still goes through select, so modeEdited fires again.
        connect(choice, &QAbstractButton::clicked, this, [this, m] { select(m); });
        m_choices.append(choice);
    }
    column->addLayout(choices);
    if (style == Style::compact) {
        m_description = new KitLabel({}, Typography::caption11(), Color::inkMuted(), this);
        m_description->setWordWrap(true);
        column->addWidget(m_description);
    }
    retranslate();
    // The first refresh is not animated, so the initial mode appears already selected.
    refresh(false);
}

void ModeSelector::setMode(StrictnessMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    refresh();
}

QWidget *ModeSelector::choice(StrictnessMode mode) const
{
    // QList::value returns null for an index outside the list instead of failing.
    return m_choices.value(int(mode));
}

void ModeSelector::bindTo(StreakEngine &engine, const std::shared_ptr<Streak> &streak)
{
    // Reading goes through setMode, which emits nothing, so showing an edit made elsewhere does
    // not write it back through modeEdited.
    followStreak(this, streak, {QStringLiteral("modeRaw")},
                 [this, streak] { setMode(StreakEngine::modeBindingGet(streak)); });
    connect(this, &ModeSelector::modeEdited, &engine,
            [&engine, streak](StrictnessMode mode) { engine.setMode(streak, mode); });
}

void ModeSelector::select(StrictnessMode mode)
{
    // Unlike setMode, this does not compare with the current mode, so a repeated click still
    // refreshes and emits.
    m_mode = mode;
    refresh();
    emit modeEdited(mode);
}

void ModeSelector::refresh(bool animated)
{
    for (QWidget *w : std::as_const(m_choices)) {
        auto *choice = static_cast<ModeChoice *>(w);
        choice->setSelected(choice->mode() == m_mode, animated);
        // Compact cards' size hints depend on selection weight, so geometry is invalidated after
        // each change.
        choice->updateGeometry();
    }
    if (m_description)
        m_description->setText(modeDescription(m_mode));
}

void ModeSelector::retranslate()
{
    // m_title exists only when showsTitle was true at construction; m_description exists only in
    // the compact style.
    if (m_title)
        //% "Strictness"
        m_title->setText(qtTrId("streakEditor.mode.title"));
    for (QWidget *w : std::as_const(m_choices))
        static_cast<ModeChoice *>(w)->retranslate();
    if (m_description)
        m_description->setText(modeDescription(m_mode));
}

void ModeSelector::changeEvent(QEvent *event)
{
    // The texts are rebuilt before the base class handles the event, for every language change.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace halvex
