/*
 * Builds one streak's card and keeps it current as time passes. The constructor lays out a
 * fixed-width day column (a DaysNumeral above a unit label) beside a main column whose title line
 * holds the NameButton and the pause and "more" buttons. It then calls tick(), which reads the
 * clock. When the paused state has changed, tick() has rebuildLowerLines() replace the subtitle
 * and progress line, and applyColors() mutes or restores the ink. While paused, tick() schedules
 * itself again on the scheduler, and the destructor invalidates that pending tick. The row paints
 * its own card and the name's focus ring, and it handles left clicks and context-menu requests on
 * the card itself.
 */
#include "menubar/StreakManagerRow.h"

#include <cmath>

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

#include "editor/ModeChip.h"
#include "menubar/ClampedLabel.h"
#include "menubar/StreakRowProgressLine.h"
#include "platform/TimerScheduler.h"
#include "ui/Color.h"
#include "ui/Environment.h"
#include "ui/KeyboardFocusRing.h"
#include "ui/KitLabel.h"
#include "ui/PointingHandCursor.h"
#include "ui/SecondaryButton.h"
#include "ui/Symbol.h"
#include "ui/SymbolButton.h"
#include "ui/Typography.h"

namespace halvex {

namespace {

// The frame side given to both symbol buttons, so the pause and "more" buttons take the same room
// on the title line.
constexpr int iconFrame = 24;
constexpr qreal numeralSize = 26.0;
// The floor for shrinking: fittedFont never goes below floor(26 × 0.6) = 15 px, however long the
// number is.
constexpr qreal numeralMinimumScale = 0.6;

// The day count in a fixed-width column: it shrinks (to 0.6 of its size at
// most) rather than widening the column, and is cut beyond that.
class DaysNumeral final : public QWidget {
public:
    DaysNumeral(qint64 days, QWidget *parent)
        : QWidget(parent)
        , m_text(QString::number(days))
        , m_font(systemFont(numeralSize, FontWeight::bold, FontDesign::rounded))
    {
        // The height comes from the unscaled font, so a shrunk number never changes the row's
        // height.
        setFixedSize(StreakManagerRow::daysColumnWidth, QFontMetrics(m_font).height());
        // Clicks pass through to the row, where a left click edits the streak.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setColor(const ThemeColor &color)
    {
        // applyColors sets this when the pause state flips; the color is resolved only at paint
        // time.
        m_color = color;
        update();
    }
    // The font the number is drawn in at the column's width.
    QFont fittedFont() const
    {
        // Worked example for the 44-px column: a number 60 px wide at full size gets scale
        // max(0.6, 44/60 ≈ 0.733) and a pixel size of floor(26 × 0.733) = 19. A number 100 px wide
        // is held at 0.6 (15 px), and paintEvent elides what still overflows. qMax(1, …) keeps the
        // pixel size valid.
        QFont font = m_font;
        const int natural = QFontMetrics(m_font).horizontalAdvance(m_text);
        if (natural > width()) {
            const qreal scale = qMax(numeralMinimumScale, qreal(width()) / natural);
            font.setPixelSize(qMax(1, int(std::floor(numeralSize * scale))));
        }
        return font;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QFont font = fittedFont();
        p.setFont(font);
        // Resolving the ThemeColor on each paint lets a theme change take effect, since event()
        // repaints when the environment changes.
        p.setPen(m_color.resolve(this));
        p.drawText(rect(), Qt::AlignCenter,
                   QFontMetrics(font).elidedText(m_text, Qt::ElideRight, width()));
    }
    bool event(QEvent *event) override
    {
        // On an environment change the widget repaints so the ink is resolved again for the new
        // appearance.
        if (Environment::isChange(event))
            update();
        return QWidget::event(event);
    }

private:
    QString m_text;
    QFont m_font;
    ThemeColor m_color = Color::ink();
};

// The name as a button that edits the streak: up to two lines, cut at the
// end, and the whole rectangle takes the click.
class NameButton final : public QAbstractButton {
public:
    NameButton(ClampedLabel *label, QWidget *parent)
        : QAbstractButton(parent)
        , m_label(label)
    {
        // The label becomes a mouse-transparent child, so the button's whole rectangle takes the
        // click, and the label still draws the text.
        label->setParent(this);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(label);
        // Expanding and height-for-width, so the name takes what the title line leaves and wraps
        // to its two lines at that width.
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        // Keyboard tab focus only, so a mouse click edits without leaving a focus ring behind.
        setFocusPolicy(Qt::TabFocus);
        HoverPointingHandCursor::apply(this);
        KeyboardFocusRing::track(this);
    }
    // All size answers come from the label, so the button is exactly as big as its text.
    QSize sizeHint() const override { return m_label->sizeHint(); }
    QSize minimumSizeHint() const override { return m_label->minimumSizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return m_label->heightForWidth(width); }

protected:
    // Draws nothing: the label paints the text and the row paints the focus ring.
    void paintEvent(QPaintEvent *) override {}
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
    // The row draws the ring, around the name rather than over its letters.
    void focusInEvent(QFocusEvent *event) override
    {
        QAbstractButton::focusInEvent(event);
        // The row paints the ring in its own paintEvent, so it has to repaint whenever the name
        // gains or loses focus.
        parentWidget()->update();
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QAbstractButton::focusOutEvent(event);
        parentWidget()->update();
    }

private:
    ClampedLabel *m_label;
};

// The kind, the mode chip and the active hours: on one line when all three
// fit uncut, otherwise the kind (cut in the middle) and the chip on the
// first line and the hours on a line of their own.
class RowSubtitle final : public QWidget {
public:
    // An empty kind or absent hours creates no label at all. The accessible name joins only the
    // parts present, so a kind "Sites" with no hours is read as "Sites, " followed by the chip's
    // text.
    RowSubtitle(const QString &kind, StrictnessMode mode, const std::optional<QString> &hours,
                QWidget *parent)
        : QWidget(parent)
        , m_kind(kind.isEmpty() ? nullptr
                                : new ClampedLabel(kind, Typography::caption11(), Color::inkMuted(),
                                                   1, Qt::ElideMiddle, this))
        , m_chip(new ModeChip(mode, 8, this))
        , m_hours(hours ? new KitLabel(*hours, Typography::caption11(), Color::inkMuted(), this)
                        : nullptr)
    {
        setObjectName(QStringLiteral("popover.list.row.subtitle"));
        QStringList parts;
        if (m_kind)
            parts << kind;
        parts << m_chip->text();
        if (m_hours)
            parts << *hours;
        setAccessibleName(parts.join(QStringLiteral(", ")));
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool isWide() const { return fitsWide(width()); }
    ClampedLabel *kindLabel() const { return m_kind; }
    KitLabel *hoursLabel() const { return m_hours; }

    QSize sizeHint() const override { return {wideWidth(), lineHeight()}; }
    QSize minimumSizeHint() const override
    {
        // Sizes the narrow layout. The first line needs the kind's minimum, the spacing and the
        // chip; the second line needs the hours. The height is heightForWidth(0), which gives two
        // lines whenever there are hours, because no width of 0 fits the chip.
        const int first =
            (m_kind ? m_kind->minimumSizeHint().width() + spacing : 0) + m_chip->sizeHint().width();
        const int second = m_hours ? m_hours->sizeHint().width() : 0;
        return {qMax(first, second), heightForWidth(0)};
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // One line when everything fits side by side or there are no hours; otherwise the hours
        // drop below, adding 4 px and their own height.
        if (fitsWide(width) || !m_hours)
            return lineHeight();
        return lineHeight() + narrowSpacing + m_hours->sizeHint().height();
    }

protected:
    // The children are placed by hand on each resize; there is no layout object.
    void resizeEvent(QResizeEvent *) override { place(); }

private:
    static constexpr int spacing = 6;
    static constexpr int narrowSpacing = 4;

    // The tallest of the parts present; every part is centred vertically on this line.
    int lineHeight() const
    {
        int h = m_chip->sizeHint().height();
        if (m_kind)
            h = qMax(h, m_kind->sizeHint().height());
        if (m_hours)
            h = qMax(h, m_hours->sizeHint().height());
        return h;
    }
    int wideWidth() const
    {
        // Example: a kind of 80, a chip of 40 and hours of 60 give 40 + 86 + 66 = 192. At 192 px
        // the subtitle is one line; at 191 it splits.
        int w = m_chip->sizeHint().width();
        if (m_kind)
            w += m_kind->sizeHint().width() + spacing;
        if (m_hours)
            w += m_hours->sizeHint().width() + spacing;
        return w;
    }
    bool fitsWide(int width) const { return wideWidth() <= width; }
    void place()
    {
        const bool wide = fitsWide(width());
        const int line = lineHeight();
        const auto centred = [line](QWidget *w, int x, int width) {
            const int h = w->sizeHint().height();
            w->setGeometry(x, (line - h) / 2, width, h);
        };
        const QSize chip = m_chip->sizeHint();
        int x = 0;
        if (m_kind) {
            // Wide: the whole kind. Narrow: what the chip leaves.
            const int room =
                wide ? m_kind->sizeHint().width()
                     : qMax(0, qMin(m_kind->sizeHint().width(), width() - spacing - chip.width()));
            centred(m_kind, x, room);
            x += room + spacing;
        }
        centred(m_chip, x, chip.width());
        x += chip.width() + spacing;
        if (m_hours) {
            const QSize hours = m_hours->sizeHint();
            if (wide)
                centred(m_hours, x, hours.width());
            else
                m_hours->setGeometry(0, line + narrowSpacing, hours.width(), hours.height());
        }
    }

    ClampedLabel *m_kind;
    ModeChip *m_chip;
    KitLabel *m_hours;
};

} // namespace

// The name label is created without a parent, and NameButton takes ownership of it. The lower
// lines do not exist until the tick() at the end builds them.
StreakManagerRow::StreakManagerRow(Values values, Actions actions, Clock clock,
                                   platform::TimerScheduler &scheduler, QWidget *parent)
    : QWidget(parent)
    , m_values(std::move(values))
    , m_actions(std::move(actions))
    , m_clock(std::move(clock))
    , m_scheduler(scheduler)
    , m_numeral(new DaysNumeral(m_values.days, this))
    , m_unit(new KitLabel({}, Typography::caption11(), Color::inkMuted(), this))
    , m_nameLabel(
          new ClampedLabel(m_values.name, systemFont(14, FontWeight::semibold), Color::ink(), 2))
    , m_more(new SymbolButton(QStringLiteral("ellipsis"), Symbol::sizeForFont(13), iconFrame,
                              Color::inkMuted(), this))
{
    // Asks Qt for hover events on the row.
    setAttribute(Qt::WA_Hover);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    //% "days"
    m_unit->setText(qtTrId("streakManager.row.daysUnit"));
    m_unit->setAlignment(Qt::AlignHCenter);
    m_unit->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *daysColumn = new QWidget(this);
    daysColumn->setObjectName(QStringLiteral("popover.list.row.days"));
    daysColumn->setFixedWidth(daysColumnWidth);
    // Spoken in the count's own form ("1 day"), where the unit beneath the
    // numeral is the same word for every count.
    //% "%n\u00a0days"
    daysColumn->setAccessibleName(qtTrId("a11y.dayCount", int(m_values.days)));
    auto *days = new QVBoxLayout(daysColumn);
    days->setContentsMargins(0, 0, 0, 0);
    days->setSpacing(2);
    days->addWidget(m_numeral, 0, Qt::AlignHCenter);
    days->addWidget(m_unit, 0, Qt::AlignHCenter);

    auto *name = new NameButton(m_nameLabel, this);
    m_edit = name;
    name->setObjectName(QStringLiteral("popover.list.row.edit"));
    //% "Edit %1"
    name->setAccessibleName(qtTrId("a11y.streakManager.edit").arg(m_values.name));
    // onEdit may be empty, so the call is guarded.
    connect(name, &QAbstractButton::clicked, this, [this] {
        if (m_actions.onEdit)
            m_actions.onEdit();
    });

    // The pause button exists only when there is a pause action, which is why its click handler
    // calls onPause without a check.
    if (m_actions.onPause) {
        m_pause = new SymbolButton(QStringLiteral("pause"), Symbol::sizeForFont(13), iconFrame,
                                   Color::inkMuted(), this);
        m_pause->setObjectName(QStringLiteral("popover.list.row.pause"));
        //% "Pause %1 for 1\u00a0hour"
        m_pause->setAccessibleName(qtTrId("a11y.streakManager.pause").arg(m_values.name));
        //% "Pause for an hour"
        m_pause->setToolTip(qtTrId("friction.button.pauseOneHour"));
        connect(m_pause, &QAbstractButton::clicked, this, [this] { m_actions.onPause(); });
    }
    m_more->setObjectName(QStringLiteral("popover.list.row.more"));
    //% "More for %1"
    m_more->setAccessibleName(qtTrId("a11y.streakManager.more").arg(m_values.name));
    connect(m_more, &QAbstractButton::clicked, this,
            [this] { makeMenu()->popup(m_more->mapToGlobal(QPoint(0, m_more->height()))); });

    auto *title = new QHBoxLayout;
    title->setContentsMargins(0, 0, 0, 0);
    title->setSpacing(4);
    title->addWidget(name, 1, Qt::AlignVCenter);
    if (m_pause)
        title->addWidget(m_pause, 0, Qt::AlignVCenter);
    title->addWidget(m_more, 0, Qt::AlignVCenter);
    // Tab goes as the eye does: the name, then the buttons beside it.
    setTabOrder(name, m_pause ? static_cast<QWidget *>(m_pause) : m_more);
    if (m_pause)
        setTabOrder(m_pause, m_more);

    // Kept as members because rebuildLowerLines later appends the subtitle to m_textBlock and the
    // progress line to m_mainColumn.
    m_textBlock = new QVBoxLayout;
    m_textBlock->setContentsMargins(0, 0, 0, 0);
    m_textBlock->setSpacing(2);
    m_textBlock->addLayout(title);

    m_mainColumn = new QVBoxLayout;
    m_mainColumn->setContentsMargins(0, 0, 0, 0);
    m_mainColumn->setSpacing(6);
    m_mainColumn->addLayout(m_textBlock);

    auto *card = new QHBoxLayout(this);
    card->setContentsMargins(12, 10, 8, 10);
    card->setSpacing(12);
    card->addWidget(daysColumn, 0, Qt::AlignTop);
    card->addLayout(m_mainColumn, 1);

    // m_built is still false here, so this first tick always builds the lower lines and sets the
    // colors.
    tick();
}

StreakManagerRow::~StreakManagerRow()
{
    // The pending tick's callback captures this, so it is invalidated before the row goes.
    if (m_timer)
        m_timer->invalidate();
}

qint64 StreakManagerRow::pauseMinutesLeft(const QDateTime &until, const QDateTime &now)
{
    // Rounds up, so any part of a minute counts. 61 s left gives ceil(1.017) = 2, 60 s gives 1,
    // and 0.5 s gives 1. tick() calls this only while the end is still ahead of now.
    return qint64(std::ceil(now.msecsTo(until) / 1000.0 / 60.0));
}

QString StreakManagerRow::pausedText() const
{
    return m_pausedLabel ? m_pausedLabel->text() : QString();
}

void StreakManagerRow::tick()
{
    // Dropping the previous timer first keeps at most one tick pending, even when tick() is called
    // from outside.
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
    const QDateTime now = m_clock();
    const bool paused = m_values.pausedUntil && *m_values.pausedUntil > now;
    // The lower lines are rebuilt only on the first tick or when the state flips. For a pause
    // ending at 10:00:40, the tick at 10:00:00 only sets the text ("1 min"). The tick at 10:00:15
    // does the same. The tick at 10:00:30 still reads 1 min (10 s left rounds up). At 10:00:45 the
    // streak is no longer paused, so that tick rebuilds the subtitle and progress line and
    // schedules nothing further.
    if (!m_built || paused != m_paused) {
        m_built = true;
        m_paused = paused;
        rebuildLowerLines();
        applyColors();
    }
    if (m_paused) {
        //% "Paused, back on in %1\u00a0min"
        m_pausedLabel->setText(
            qtTrId("streakManager.row.paused").arg(pauseMinutesLeft(*m_values.pausedUntil, now)));
        // Only a running pause changes with time.
        m_timer = m_scheduler.scheduleOnce(tickSeconds, [this] { tick(); });
    }
}

void StreakManagerRow::rebuildLowerLines()
{
    // The old paused label is a child of the old subtitle and goes with it, which is why its
    // pointer is cleared too. A deleted widget also leaves its layout.
    delete m_subtitle;
    m_subtitle = nullptr;
    m_pausedLabel = nullptr;
    delete m_progress;
    m_progress = nullptr;
    if (m_pause)
        m_pause->setVisible(!m_paused);

    if (!m_paused) {
        m_subtitle =
            new RowSubtitle(m_values.kindLabel, m_values.mode, m_values.activeHoursLabel, this);
        m_textBlock->addWidget(m_subtitle);
        // forRow may return no line at all, in which case nothing is added.
        m_progress = StreakRowProgressLine::forRow(m_values.allowanceRemainingSeconds,
                                                   m_values.allowanceMinutes, m_values.days, this);
        if (m_progress)
            m_mainColumn->addWidget(m_progress);
        return;
    }

    m_subtitle = new QWidget(this);
    auto *line = new QHBoxLayout(m_subtitle);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    // Word wrap lets the pause text take a second line rather than push the Resume button out.
    m_pausedLabel =
        new KitLabel({}, systemFont(11, FontWeight::medium), Color::brand(), m_subtitle);
    m_pausedLabel->setObjectName(QStringLiteral("popover.list.row.subtitle"));
    m_pausedLabel->setWordWrap(true);
    line->addWidget(m_pausedLabel, 1, Qt::AlignVCenter);
    // The Resume button exists only with a resume action, so its lambda calls onResume without a
    // check.
    if (m_actions.onResume) {
        //% "Resume"
        auto *resume = new SecondaryButton({.title = qtTrId("streakManager.row.resume"),
                                            .action = [this] { m_actions.onResume(); },
                                            .compact = true},
                                           m_subtitle);
        resume->setObjectName(QStringLiteral("popover.list.row.resume"));
        //% "Resume %1"
        resume->setAccessibleName(qtTrId("a11y.streakManager.resume").arg(m_values.name));
        resume->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        line->addWidget(resume, 0, Qt::AlignVCenter);
    }
    m_textBlock->addWidget(m_subtitle);
}

void StreakManagerRow::applyColors()
{
    // Muted ink while paused, full ink otherwise. update() also repaints the card, whose fill and
    // border depend on m_paused.
    const ThemeColor &ink = m_paused ? Color::inkMuted() : Color::ink();
    static_cast<DaysNumeral *>(m_numeral)->setColor(ink);
    m_nameLabel->setColor(ink);
    update();
}

QMenu *StreakManagerRow::makeMenu()
{
    // A fresh menu on each call, deleted when it closes, so the Pause or Resume entry always
    // matches the current state.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("popover.list.row.menu"));
    // Wraps each action so that an empty one does nothing. Edit and Delete are added whatever
    // their actions are.
    const auto run = [](const std::function<void()> &action) {
        return [action] {
            if (action)
                action();
        };
    };
    //% "Edit"
    menu->addAction(qtTrId("popover.contextMenu.edit"), this, run(m_actions.onEdit));
    if (m_paused && m_actions.onResume) {
        //% "Resume"
        menu->addAction(qtTrId("streakManager.row.resume"), this, run(m_actions.onResume));
    } else if (!m_paused && m_actions.onPause) {
        //% "Pause for an hour"
        menu->addAction(qtTrId("friction.button.pauseOneHour"), this, run(m_actions.onPause));
    }
    menu->addSeparator();
    //% "Delete"
    QAction *remove =
        menu->addAction(qtTrId("popover.contextMenu.delete"), this, run(m_actions.onDelete));
    remove->setObjectName(QStringLiteral("popover.list.row.delete"));
    return menu;
}

void StreakManagerRow::setHovering(bool hovering)
{
    // A repeated value returns early and costs no repaint or cursor change.
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    PointingHandCursor::setActive(this, hovering);
    update();
}

void StreakManagerRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-px border on pixel centres inside the widget, so it is drawn
    // sharp and not clipped.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool surface = m_paused || m_hovering;
    p.setBrush((surface ? Color::surface() : Color::surfaceElevated()).resolve(this));
    QPen pen(Color::divider().resolve(this), 1.0);
    // A dashed border (4 on, 3 off) marks a paused card.
    if (m_paused)
        pen.setDashPattern({4.0, 3.0});
    p.setPen(pen);
    p.drawRoundedRect(r, cornerRadius, cornerRadius);
    // The ring is drawn around the name button's geometry, widened by 3 px each side and 2 px
    // above and below, with a radius of 4.
    KeyboardFocusRing::paint(p, m_edit, QRectF(m_edit->geometry()).adjusted(-3, -2, 3, 2), 4);
}

void StreakManagerRow::enterEvent(QEnterEvent *event)
{
    setHovering(true);
    QWidget::enterEvent(event);
}

void StreakManagerRow::leaveEvent(QEvent *event)
{
    setHovering(false);
    QWidget::leaveEvent(event);
}

void StreakManagerRow::mousePressEvent(QMouseEvent *event)
{
    // Taken so that the release comes here: a click on the card edits.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void StreakManagerRow::mouseReleaseEvent(QMouseEvent *event)
{
    // Edits only when the release lands inside the card, so pressing and dragging off cancels. The
    // buttons on the card take their own clicks before the card sees them.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        m_actions.onEdit)
        m_actions.onEdit();
}

void StreakManagerRow::contextMenuEvent(QContextMenuEvent *event)
{
    // The same menu the "more" button opens, at the pointer.
    makeMenu()->popup(event->globalPos());
}

bool StreakManagerRow::event(QEvent *event)
{
    // On an environment change the card repaints so its theme colors are resolved again.
    if (Environment::isChange(event))
        update();
    return QWidget::event(event);
}

} // namespace halvex
