/*
 * Builds a two-step review window held in a QStackedLayout. The first step is a form with a star
 * rating, an optional name and comment, Send and Not now buttons and two footer links; the second
 * is a thank-you page. The rating lives in m_rating and is mirrored into StarRating, whose stars
 * report clicks back through a callback, and Send stays disabled until a rating exists. Submitting
 * asks the injected reviewPrompt provider for a component, enters the sending state and waits for
 * the result, which leads either to the thanks step or to the error line. Name and comment are cut
 * back to their limits as they are typed.
 */
#include "stats/ReviewPromptView.h"

#include <algorithm>

#include <QAbstractAnimation>
#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStackedLayout>
#include <QTextCursor>
#include <QVBoxLayout>

#include "kit/AppVersion.h"
#include "kit/DistributionChannel.h"
#include "kit/LegalLinks.h"
#include "kit/ReviewPrompt.h"
#include "kit/TipJar.h"
#include "platform/Workspace.h"
#include "stats/GraphemeText.h"
#include "ui/BrandMark.h"
#include "ui/Color.h"
#include "ui/Environment.h"
#include "ui/KeyboardFocusRing.h"
#include "ui/KitLabel.h"
#include "ui/Motion.h"
#include "ui/OutlinedTextEdit.h"
#include "ui/PointingHandCursor.h"
#include "ui/PrimaryButton.h"
#include "ui/Symbol.h"
#include "ui/TextInputField.h"
#include "ui/Typography.h"

namespace halvex {

namespace {

// Rating values run from 1 to starCount; 0 means no rating yet.
constexpr int starCount = 5;
constexpr int starSymbolSize = 26;
constexpr int starSpacing = 8;
// Room around a control for its focus ring, clear of what it draws.
constexpr int ringRoom = 4;
// Fixed height of the outlined comment box.
constexpr int commentBoxHeight = 112;
// Width cap for the main button on both pages.
constexpr int primaryMaxWidth = 200;
const QString slug = QStringLiteral("halvex");

// The value fills %n, so a translation can choose its plural form by it.
QString starName(int value)
{
    //% "%n stars"
    return qtTrId("review_prompt.star.a11y", value);
}

} // namespace

// One to five stars. The pointer's star and those before it light up while
// the pointer is over them; otherwise the rating's do. A click sets the
// rating; nothing sets it back to no star.
class ReviewPromptView::StarRating final : public QWidget {
public:
    // One star button: it keeps its own value and asks its StarRating both what to draw and what
    // to do on a click.
    class Star final : public QAbstractButton {
    public:
        Star(int value, StarRating *rating)
            : QAbstractButton(rating)
            , m_value(value)
            , m_rating(rating)
        {
            setObjectName(u"review_prompt.star." + QString::number(value));
            // Checked stands for "selected": only the rating's own star is.
            setCheckable(true);
            setFocusPolicy(Qt::TabFocus);
            HoverPointingHandCursor::apply(this);
            KeyboardFocusRing::track(this);
        }
        QSize sizeHint() const override
        {
            // The 26-pixel symbol plus 4 pixels of ring room on each side, 34 square.
            return {starSymbolSize + 2 * ringRoom, starSymbolSize + 2 * ringRoom};
        }

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            // Lit when the displayed value (the hovered star's, or else the rating's) reaches this
            // star: with 3 hovered, stars 1 to 3 light up.
            const bool lit = m_value <= m_rating->displayed();
            const QRectF frame(rect());
            Symbol::paint(p, frame.adjusted(ringRoom, ringRoom, -ringRoom, -ringRoom),
                          lit ? QStringLiteral("star.fill") : QStringLiteral("star"),
                          (lit ? Color::accent() : Color::inkSubtle()).resolve(this));
            KeyboardFocusRing::paint(p, this, frame.adjusted(1, 1, -1, -1), ringRoom + 2);
        }
        void enterEvent(QEnterEvent *event) override
        {
            // Entering a star makes its value the hovered one at once, lighting every star up to
            // it.
            m_rating->setHovered(m_value);
            QAbstractButton::enterEvent(event);
        }
        void leaveEvent(QEvent *event) override
        {
            // Another star may have taken the pointer already.
            if (m_rating->hovered() == m_value)
                m_rating->setHovered(0);
            QAbstractButton::leaveEvent(event);
        }
        // Replaces the usual toggle: a click chooses this star's value instead of flipping its
        // checked state.
        void nextCheckState() override { m_rating->choose(m_value); }
        // The whole frame, ring room included, takes the click.
        bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

    private:
        int m_value;
        StarRating *m_rating;
    };

    // ReviewPromptView passes a callback that ends in this widget's setRating, which closes the
    // loop from click to checked star.
    explicit StarRating(std::function<void(int)> choose, QWidget *parent)
        : QWidget(parent)
        , m_choose(std::move(choose))
    {
        // With starSpacing 8 and ringRoom 4 the layout gap is 0, so the frames touch and the
        // symbols stand 8 pixels apart.
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        // The stars' frames hold their rings' room, so the gap between the
        // stars themselves stays the same.
        row->setSpacing(starSpacing - 2 * ringRoom);
        for (int value = 1; value <= starCount; ++value) {
            auto *star = new Star(value, this);
            row->addWidget(star);
            m_stars << star;
        }
        retranslate();
    }

    int hovered() const { return m_hovered; }
    // Hover wins over the rating: hovering star 2 while rated 4 shows two stars.
    int displayed() const { return m_hovered > 0 ? m_hovered : m_rating; }
    void setHovered(int value)
    {
        m_hovered = value;
        repaintStars();
    }
    // Checks only the rating's own star. QList::value returns nullptr for index -1 (rating 0) or
    // out of range, so then no star is checked.
    void setRating(int rating)
    {
        m_rating = rating;
        for (Star *star : std::as_const(m_stars))
            star->setChecked(star == m_stars.value(rating - 1));
        repaintStars();
    }
    // Reports the click, then re-applies m_rating, which the callback may or may not have changed,
    // so only the rating's star ends up checked either way.
    void choose(int value)
    {
        m_choose(value);
        // A click on the chosen star must not uncheck it.
        setRating(m_rating);
    }
    // Names are rebuilt from the stars' positions, so they follow the current language.
    void retranslate()
    {
        for (qsizetype i = 0; i < m_stars.size(); ++i)
            m_stars[i]->setAccessibleName(starName(int(i) + 1));
    }

protected:
    bool event(QEvent *event) override
    {
        if (Environment::isChange(event))
            repaintStars();
        return QWidget::event(event);
    }

private:
    // Every star paints from shared state, so any change repaints all of them.
    void repaintStars()
    {
        for (Star *star : std::as_const(m_stars))
            star->update();
    }

    std::function<void(int)> m_choose;
    QList<Star *> m_stars;
    // The rating last passed to setRating, 0 until one is set.
    int m_rating = 0;
    // Value of the star under the pointer, 0 when none.
    int m_hovered = 0;
};

// A plain text button in the muted ink, for the way out.
class ReviewPromptView::QuietButton final : public QAbstractButton {
public:
    // The id becomes the object name; the action runs on click only when it holds a callable.
    QuietButton(const QString &accessibilityID, std::function<void()> action, QWidget *parent)
        : QAbstractButton(parent)
    {
        setObjectName(accessibilityID);
        setFont(Typography::body13Medium());
        setFocusPolicy(Qt::TabFocus);
        HoverPointingHandCursor::apply(this);
        KeyboardFocusRing::track(this);
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
            if (action)
                action();
        });
    }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        // The text plus 12 pixels on each side and 8 above and below; minimumSizeHint returns the
        // same, so layouts never squeeze the label.
        return {fm.horizontalAdvance(text()) + 24, fm.height() + 16};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(font());
        p.setPen(Color::inkMuted().resolve(this));
        p.drawText(rect(), Qt::AlignCenter, text());
        p.setRenderHint(QPainter::Antialiasing);
        KeyboardFocusRing::paint(p, this, QRectF(rect()).adjusted(1, 1, -1, -1), 6);
    }
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
    bool event(QEvent *event) override
    {
        if (Environment::isChange(event))
            update();
        return QAbstractButton::event(event);
    }
};

// A link under the form: symbol, title and an outward arrow; the title
// darkens while the pointer is over it. A click hands the address to the
// desktop.
class ReviewPromptView::FooterLink final : public QAbstractButton {
public:
    // The workspace is captured by reference in the click lambda, so it has to outlive the link;
    // the result of openUrl is dropped.
    FooterLink(const QString &symbol, QUrl destination, const QString &accessibilityID,
               platform::Workspace &workspace, QWidget *parent)
        : QAbstractButton(parent)
        , m_symbol(symbol)
        , m_destination(std::move(destination))
    {
        setObjectName(accessibilityID);
        setFont(Typography::caption11());
        setFocusPolicy(Qt::TabFocus);
        HoverPointingHandCursor::apply(this);
        KeyboardFocusRing::track(this);
        connect(this, &QAbstractButton::clicked, this,
                [this, &workspace] { static_cast<void>(workspace.openUrl(m_destination)); });
    }
    const QUrl &destination() const { return m_destination; }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        // Width is ring room on both sides around symbol, gap, title, gap and the 8-pixel arrow.
        // Height is the taller of text and symbol, plus ring room above and below.
        return {symbolSize() + gap + fm.horizontalAdvance(text()) + gap + arrowSize + 2 * ringRoom,
                std::max(fm.height(), symbolSize()) + 2 * ringRoom};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The ring is drawn first, under the content; then the origin shifts by ringRoom so
        // everything else draws inside the ring's margin.
        KeyboardFocusRing::paint(p, this, QRectF(rect()).adjusted(1, 1, -1, -1), 4);
        p.translate(ringRoom, 0);
        const int s = symbolSize();
        Symbol::paint(p, QRectF(0, (height() - s) / 2.0, s, s), m_symbol,
                      Color::accent().resolve(this));
        const QFontMetrics fm(font());
        // The title rect is exactly the text's advance wide, so the arrow can follow it directly.
        const QRect title(s + gap, 0, fm.horizontalAdvance(text()), height());
        p.setFont(font());
        p.setPen((m_hovering ? Color::ink() : Color::inkMuted()).resolve(this));
        p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, text());
        // QRect's right() is left + width - 1, hence the + 1 before the gap.
        Symbol::paint(
            p, QRectF(title.right() + 1 + gap, (height() - arrowSize) / 2.0, arrowSize, arrowSize),
            QStringLiteral("arrow.up.right"), Color::inkSubtle().resolve(this));
    }
    void enterEvent(QEnterEvent *event) override
    {
        m_hovering = true;
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent *event) override
    {
        m_hovering = false;
        update();
        QAbstractButton::leaveEvent(event);
    }
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
    bool event(QEvent *event) override
    {
        if (Environment::isChange(event))
            update();
        return QAbstractButton::event(event);
    }

private:
    static constexpr int gap = 4;
    static constexpr int arrowSize = 8;
    // The symbol size follows the font's pixel size through Symbol::sizeForFont.
    int symbolSize() const { return Symbol::sizeForFont(font().pixelSize()); }

    QString m_symbol;
    QUrl m_destination;
    bool m_hovering = false;
};

// Both pages are built before retranslate, which writes texts into widgets on both. The form shows
// first, and Send starts disabled because no rating is set.
ReviewPromptView::ReviewPromptView(Services services, std::function<void()> onClose,
                                   QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("review_prompt.root"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);
    m_steps = new QStackedLayout;
    outer->addLayout(m_steps);
    m_form = buildForm();
    m_thanks = buildThanks();
    m_steps->addWidget(m_form);
    m_steps->addWidget(m_thanks);
    m_steps->setCurrentWidget(m_form);
    retranslate();
    refreshSendButton();
}

ReviewPromptView::~ReviewPromptView() = default;

QWidget *ReviewPromptView::buildForm()
{
    // Built without a parent; QStackedLayout reparents it to this view when the constructor adds
    // it.
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto *header = new QVBoxLayout;
    header->setSpacing(8);
    header->addWidget(BrandMark::square(56, page), 0, Qt::AlignHCenter);
    m_title = new KitLabel(QString(), Typography::headline17Semibold(), Color::ink(), page);
    m_title->setAlignment(Qt::AlignHCenter);
    m_title->setWordWrap(true);
    header->addWidget(m_title);
    m_subtitle = new KitLabel(QString(), Typography::caption11(), Color::inkMuted(), page);
    m_subtitle->setAlignment(Qt::AlignHCenter);
    m_subtitle->setWordWrap(true);
    header->addWidget(m_subtitle);
    column->addLayout(header);

    // Star clicks go through setRating, which clamps the value and mirrors it back into the stars.
    m_stars = new StarRating([this](int value) { setRating(value); }, page);
    column->addWidget(m_stars, 0, Qt::AlignHCenter);

    auto *fields = new QVBoxLayout;
    fields->setSpacing(8);
    m_name = new TextInputField({.accessibilityID = QStringLiteral("review_prompt.name")}, page);
    // Every edit is checked against nameLimit.
    connect(m_name, &TextInputField::textChanged, this, &ReviewPromptView::limitName);
    fields->addWidget(m_name);
    auto *box = new OutlinedTextEdit(QMargins(8, 4, 8, 4), page);
    box->setFixedHeight(commentBoxHeight);
    m_comment = box->editor();
    m_comment->setObjectName(QStringLiteral("review_prompt.comment"));
    m_comment->setAttribute(Qt::WA_MacShowFocusRect, false);
    connect(m_comment, &QPlainTextEdit::textChanged, this, &ReviewPromptView::limitComment);
    fields->addWidget(box);
    column->addLayout(fields);

    m_error = new KitLabel(QString(), Typography::caption11(), Color::destructive(), page);
    m_error->setObjectName(QStringLiteral("review_prompt.error"));
    m_error->setWordWrap(true);
    // Hidden until a submission fails.
    m_error->setVisible(false);
    column->addWidget(m_error);

    column->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_notNow = new QuietButton(
        QStringLiteral("review_prompt.not_now"),
        [this] {
            if (m_onClose)
                m_onClose();
        },
        page);
    buttons->addWidget(m_notNow);
    // The main button takes its room (up to its maximum) before the gap grows.
    buttons->addStretch();
    // Send calls submit, which itself refuses when there is no rating or a send is already
    // running.
    m_send = new PrimaryButton({.action = [this] { submit(); }, .fullWidth = true}, page);
    m_send->setObjectName(QStringLiteral("review_prompt.send"));
    m_send->setMaximumWidth(primaryMaxWidth);
    buttons->addWidget(m_send, 1);
    column->addLayout(buttons);

    auto *links = new QHBoxLayout;
    // With ringRoom 4 the layout gap is 8; with the links' own ring room, their contents stand 16
    // pixels apart.
    links->setSpacing(16 - 2 * ringRoom);
    // Stretches on both sides centre the two links.
    links->addStretch(1);
    m_tipLink =
        new FooterLink(QStringLiteral("cup.and.saucer"), fennimar::TipJar::url(),
                       QStringLiteral("review_prompt.link.tip"), m_services.workspace, page);
    links->addWidget(m_tipLink);
    m_feedbackLink =
        new FooterLink(QStringLiteral("exclamationmark.bubble"),
                       fennimar::LegalLinks::feedback(slug, fennimar::AppVersion::current(),
                                                      fennimar::currentDistributionChannel()),
                       QStringLiteral("review_prompt.link.feedback"), m_services.workspace, page);
    links->addWidget(m_feedbackLink);
    links->addStretch(1);
    column->addLayout(links);
    return page;
}

QWidget *ReviewPromptView::buildThanks()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // Stretches above and below centre the heart and the texts vertically.
    column->addStretch(1);
    column->addWidget(new SymbolView(QStringLiteral("heart"), 44, Color::accent(), page), 0,
                      Qt::AlignHCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(8);
    m_thanksTitle = new KitLabel(QString(), Typography::headline17Semibold(), Color::ink(), page);
    m_thanksTitle->setObjectName(QStringLiteral("review_prompt.thanks"));
    m_thanksTitle->setAlignment(Qt::AlignHCenter);
    m_thanksTitle->setWordWrap(true);
    texts->addWidget(m_thanksTitle);
    m_thanksBody = new KitLabel(QString(), Typography::body13(), Color::inkMuted(), page);
    m_thanksBody->setAlignment(Qt::AlignHCenter);
    m_thanksBody->setWordWrap(true);
    texts->addWidget(m_thanksBody);
    column->addLayout(texts);
    column->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_close = new QuietButton(
        QStringLiteral("review_prompt.close"),
        [this] {
            if (m_onClose)
                m_onClose();
        },
        page);
    buttons->addWidget(m_close);
    // The main button takes its room (up to its maximum) before the gap grows.
    buttons->addStretch();
    // Straight to the page, the window staying open.
    m_thanksTip = new PrimaryButton(
        {.action =
             [this] { static_cast<void>(m_services.workspace.openUrl(fennimar::TipJar::url())); },
         .fullWidth = true},
        page);
    m_thanksTip->setObjectName(QStringLiteral("review_prompt.thanks.tip"));
    m_thanksTip->setMaximumWidth(primaryMaxWidth);
    buttons->addWidget(m_thanksTip, 1);
    column->addLayout(buttons);
    return page;
}

void ReviewPromptView::setRating(int rating)
{
    // Clamped to the range 1 to 5: 0 becomes 1 and 9 becomes 5, so through this method a set
    // rating never returns to none.
    rating = std::clamp(rating, 1, starCount);
    // The same value again updates no stars and emits nothing.
    if (rating == m_rating)
        return;
    m_rating = rating;
    m_stars->setRating(rating);
    refreshSendButton();
    emit ratingChanged(rating);
}

QString ReviewPromptView::comment() const
{
    return m_comment->toPlainText();
}

QString ReviewPromptView::name() const
{
    return m_name->text();
}

void ReviewPromptView::submit()
{
    // Nothing happens without a rating or while a send is already running.
    if (m_rating < 1 || m_sending)
        return;
    // The provider is optional and may return nullptr; either way submit returns before the
    // sending state, so the form stays as it was.
    fennimar::ReviewPrompt *prompt = m_services.reviewPrompt ? m_services.reviewPrompt() : nullptr;
    if (!prompt)
        return;
    // Sending starts before the request, and any earlier error line is cleared.
    setSending(true);
    setFailed(false);
    // Without a language provider an empty code is sent.
    const QString language = m_services.languageCode ? m_services.languageCode() : QString();
    // The window may close while the rating travels. Qt 6.4 asserts when a
    // continuation's context goes first, so the answer comes back on the
    // library's component, which lives for the run, and reaches this form
    // only while it exists.
    const QPointer<ReviewPromptView> form(this);
    prompt->submit(m_rating, comment(), name(), language)
        .then(prompt, [form](const fennimar::ReviewPrompt::SubmitResult &result) {
            if (form)
                form->finishSubmission(bool(result));
        });
}

void ReviewPromptView::finishSubmission(bool succeeded)
{
    // Success moves on to the thanks page; failure shows the error line and leaves the form in
    // place for another try.
    if (succeeded)
        showStep(Step::thanks);
    else
        setFailed(true);
    // Sending ends in both cases, which takes Send out of its loading state.
    setSending(false);
}

void ReviewPromptView::setSending(bool sending)
{
    if (sending == m_sending)
        return;
    m_sending = sending;
    m_send->setLoading(sending);
    // retranslate chooses the Send or Sending text by m_sending, so it runs after the flag
    // changes.
    retranslate();
    emit sendingChanged(sending);
}

void ReviewPromptView::setFailed(bool failed)
{
    // No early return: every call sets the error line's visibility.
    m_failed = failed;
    m_error->setVisible(failed);
}

void ReviewPromptView::showStep(Step step)
{
    if (step == m_step)
        return;
    m_step = step;
    QWidget *page = step == Step::form ? m_form : m_thanks;
    m_steps->setCurrentWidget(page);
    // With reduced motion the page switches without a fade.
    if (!Motion::reduceMotion()) {
        // The effect is parented to the page; setGraphicsEffect(nullptr) removes it and deletes
        // it.
        auto *fade = new QGraphicsOpacityEffect(page);
        page->setGraphicsEffect(fade);
        QAbstractAnimation *animation =
            Motion::animate(fade, "opacity", 0.0, 1.0,
                            MotionPreset{QEasingCurve(QEasingCurve::InOutQuad), stepFadeMs});
        // Drawn straight again once it has faded in.
        if (animation)
            connect(animation, &QAbstractAnimation::finished, page,
                    [page] { page->setGraphicsEffect(nullptr); });
        else
            page->setGraphicsEffect(nullptr);
    }
    emit stepChanged(step);
}

void ReviewPromptView::limitName()
{
    const QString text = m_name->text();
    // Counts and cuts by GraphemeText instead of QString length. If setText raises textChanged
    // again, the second pass finds the text within the limit.
    if (GraphemeText::count(text) > nameLimit)
        m_name->setText(GraphemeText::prefix(text, nameLimit));
}

void ReviewPromptView::limitComment()
{
    const QString text = m_comment->toPlainText();
    if (GraphemeText::count(text) <= commentLimit)
        return;
    // Only the excess goes, so the caret and the undo history stay.
    QTextCursor cut(m_comment->document());
    // The kept prefix's QString length is where the cut starts, and KeepAnchor selects from there
    // to the end of the document.
    cut.setPosition(int(GraphemeText::prefix(text, commentLimit).size()));
    cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    // Removing the text raises textChanged again; the second pass returns early because the text
    // is now within commentLimit.
    cut.removeSelectedText();
}

void ReviewPromptView::refreshSendButton()
{
    // Send is enabled once any rating exists; m_rating only rises from 0, through setRating's
    // clamp.
    m_send->setEnabled(m_rating > 0);
}

void ReviewPromptView::retranslate()
{
    //% "Enjoying Halvex?"
    m_title->setText(qtTrId("review_prompt.title"));
    //% "Your rating reaches the people who make Halvex, and only when you press Send."
    m_subtitle->setText(qtTrId("review_prompt.subtitle"));
    //% "Your name (optional)"
    m_name->input()->setPlaceholderText(qtTrId("review_prompt.name.placeholder"));
    //% "What works for you? What could be better? (optional)"
    m_comment->setPlaceholderText(qtTrId("review_prompt.comment.placeholder"));
    //% "Couldn't send your review. Check your connection and try again."
    m_error->setText(qtTrId("review_prompt.error"));
    //% "Not now"
    m_notNow->setText(qtTrId("review_prompt.not_now"));
    // Send's label follows m_sending, which is why setSending calls this method.
    if (m_sending) {
        //% "Sending…"
        m_send->setText(qtTrId("review_prompt.sending"));
    } else {
        //% "Send"
        m_send->setText(qtTrId("review_prompt.send"));
    }
    //% "Buy me a coffee"
    m_tipLink->setText(qtTrId("settings.about.tip"));
    //% "Send feedback"
    m_feedbackLink->setText(qtTrId("settings.about.feedback"));
    //% "Thank you!"
    m_thanksTitle->setText(qtTrId("review_prompt.thanks.title"));
    //% "Your review helps Halvex get better for everyone who uses it."
    m_thanksBody->setText(qtTrId("review_prompt.thanks.body"));
    //% "Close"
    m_close->setText(qtTrId("review_prompt.close"));
    //% "Buy me a coffee"
    m_thanksTip->setText(qtTrId("settings.about.tip"));
    // The star names are read again in the new language.
    m_stars->retranslate();
}

void ReviewPromptView::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Color::background().resolve(this));
}

void ReviewPromptView::changeEvent(QEvent *event)
{
    // On LanguageChange every text on both pages is set again.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

bool ReviewPromptView::event(QEvent *event)
{
    if (Environment::isChange(event))
        update();
    return QWidget::event(event);
}

} // namespace halvex
