/*
 * Builds the About settings page from three parts: an identity card, an updates card whose
 * controls follow the update checker's state, and a card of link rows that open pages or mail
 * through the workspace. Link rows are hand-drawn buttons. The card chrome draws one rounded
 * outline, and each row rounds only the corners it shares with that outline, so hover fills and
 * focus rings stay inside it. Translated text is written by retranslate() and showUpdateState().
 * These run at construction and on each language change, and the checker's stateChanged signal
 * also drives showUpdateState(). A non-spontaneous hide resets the checker.
 */
#include "settings/AboutTab.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "editor/DividerLine.h"
#include "kit/AppVersion.h"
#include "kit/DistributionChannel.h"
#include "kit/LegalLinks.h"
#include "kit/TipJar.h"
#include "kit/UpdateChecker.h"
#include "platform/Workspace.h"
#include "ui/ActivityIndicator.h"
#include "ui/BrandMark.h"
#include "ui/Color.h"
#include "ui/Environment.h"
#include "ui/KeyboardFocusRing.h"
#include "ui/KitLabel.h"
#include "ui/PointingHandCursor.h"
#include "ui/PrimaryButton.h"
#include "ui/SecondaryButton.h"
#include "ui/SettingsCard.h"
#include "ui/Symbol.h"
#include "ui/Typography.h"

namespace halvex {

namespace {

// Corner radius of the card outline. Row hover fills and focus rings use it minus their own inset
// (1 and 2), so their curves run parallel to the outline's inner edge.
constexpr qreal chromeRadius = 8.0;
// Width kept for a leading symbol, both in link rows and in the updates row's SymbolView, so their
// titles start at the same x.
constexpr int symbolFrame = 20;

// A card's frame without padding: the surface behind, 8-point corners and a
// divider outline. What it holds draws inside the outline or, like the
// dividers between link rows, in the outline's own colour.
class AboutCardChrome final : public QWidget {
public:
    explicit AboutCardChrome(QWidget *parent = nullptr)
        : QWidget(parent)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Color::divider().resolve(this), 1.0));
        p.setBrush(Color::surface().resolve(this));
        // The half-pixel inset centres the 1-pixel pen on pixel centres. The outline then stays
        // crisp and inside the widget instead of being cut at its edges.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), chromeRadius,
                          chromeRadius);
    }
    bool event(QEvent *event) override
    {
        // Colours are resolved at paint time, so an environment change only needs a repaint.
        if (Environment::isChange(event))
            update();
        return QWidget::event(event);
    }
};

// A rectangle path whose corners are rounded only on the given top or bottom edge; the radius
// applies to both corners of that edge. For example, with edges = TopEdge and radius 7, top is 7
// and bottom is 0. The path starts 7 below the top-left, arcs to 7 right of it, runs to 7 short of
// the right, arcs down, then turns square corners at the bottom.
QPainterPath roundedShape(const QRectF &r, qreal radius, Qt::Edges edges)
{
    QPainterPath path;
    const qreal top = edges & Qt::TopEdge ? radius : 0;
    const qreal bottom = edges & Qt::BottomEdge ? radius : 0;
    path.moveTo(r.left(), r.top() + top);
    if (top > 0)
        path.arcTo(QRectF(r.left(), r.top(), 2 * top, 2 * top), 180, -90);
    path.lineTo(r.right() - top, r.top());
    if (top > 0)
        path.arcTo(QRectF(r.right() - 2 * top, r.top(), 2 * top, 2 * top), 90, -90);
    path.lineTo(r.right(), r.bottom() - bottom);
    if (bottom > 0)
        path.arcTo(QRectF(r.right() - 2 * bottom, r.bottom() - 2 * bottom, 2 * bottom, 2 * bottom),
                   0, -90);
    path.lineTo(r.left() + bottom, r.bottom());
    if (bottom > 0)
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 270, -90);
    path.closeSubpath();
    return path;
}

// One link row: the symbol name it shows, the object name that linkTitle() maps to its title, and
// the URL the row opens.
struct Link {
    const char *symbol;
    const char *id;
    QUrl destination;
};

// Looked up from the row's object name on every retranslate(), so each id here must match the one
// given in buildLinks(). Any id not listed falls through to the "More apps" title.
QString linkTitle(const QString &id)
{
    if (id == u"settings.about.link.website") {
        //% "Website"
        return qtTrId("settings.about.website");
    }
    if (id == u"settings.about.link.privacy") {
        //% "Privacy policy"
        return qtTrId("settings.about.privacy");
    }
    if (id == u"settings.about.link.terms") {
        //% "Terms of service"
        return qtTrId("settings.about.terms");
    }
    if (id == u"settings.about.link.support") {
        //% "Email support (%1)"
        return qtTrId("settings.about.support").arg(fennimar::LegalLinks::supportAddress());
    }
    if (id == u"settings.about.link.feedback") {
        //% "Send feedback"
        return qtTrId("settings.about.feedback");
    }
    if (id == u"settings.about.link.tip") {
        //% "Buy me a coffee"
        return qtTrId("settings.about.tip");
    }
    //% "More apps"
    return qtTrId("settings.about.more_apps");
}

} // namespace

// The workspace is held by reference in the click handler, so it must outlive the row. A failed
// openUrl() is ignored.
AboutLinkRow::AboutLinkRow(const QString &symbol, QUrl destination, platform::Workspace &workspace,
                           QWidget *parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    , m_destination(std::move(destination))
{
    setFont(Typography::body13Medium());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Reached by Tab like the page's other controls, and drawn so.
    setFocusPolicy(Qt::TabFocus);
    KeyboardFocusRing::track(this);
    HoverPointingHandCursor::apply(this);
    connect(this, &QAbstractButton::clicked, this,
            [this, &workspace] { static_cast<void>(workspace.openUrl(m_destination)); });
}

QSize AboutLinkRow::sizeHint() const
{
    const QFontMetrics fm(font());
    // Width is the padding, symbol frame, text, gaps and arrow added up. For text 100 pixels wide:
    // 12+20+8+100+8+8+10+12 = 178. Height is the font's height plus 8 above and below.
    return {12 + symbolFrame + 8 + fm.horizontalAdvance(text()) + 8 + 8 + 10 + 12,
            fm.height() + 16};
}

void AboutLinkRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_hovering) {
        p.setPen(Qt::NoPen);
        p.setBrush(Color::accent().withOpacity(hoverFillOpacity).resolve(this));
        // Inside the card's outline.
        const QRectF inside = QRectF(rect()).adjusted(1, m_roundedEdges & Qt::TopEdge ? 1 : 0, -1,
                                                      m_roundedEdges & Qt::BottomEdge ? -1 : 0);
        // The side inset is always 1, while the top and bottom insets are 1 only on rounded edges,
        // where the row touches the outline; elsewhere it meets a divider line. The radius shrinks
        // by the same 1.
        p.drawPath(roundedShape(inside, chromeRadius - 1, m_roundedEdges));
    }
    const QRect content = rect().adjusted(12, 0, -12, 0);
    const int symbolSize = Symbol::sizeForFont(font().pixelSize());
    // The symbol is centred inside the symbolFrame column and vertically in the row, whatever size
    // the font gives it.
    Symbol::paint(p,
                  QRect(content.left() + (symbolFrame - symbolSize) / 2,
                        (height() - symbolSize) / 2, symbolSize, symbolSize),
                  m_symbol, Color::accent().resolve(this));
    constexpr int arrowSize = 10;
    // QRect::right() is the last pixel, not one past it, so the +1 makes the arrow's right edge
    // land exactly on the content's right edge.
    const QRect arrow(content.right() - arrowSize + 1, (height() - arrowSize) / 2, arrowSize,
                      arrowSize);
    Symbol::paint(p, arrow, QStringLiteral("arrow.up.right"), Color::inkMuted().resolve(this));
    // The title takes the space between the symbol frame and the arrow, each with an 8-pixel gap,
    // and is elided on the right when it does not fit.
    const QRect title = content.adjusted(symbolFrame + 8, 0, -(arrowSize + 8), 0);
    p.setFont(font());
    p.setPen(Color::ink().resolve(this));
    p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(text(), Qt::ElideRight, title.width()));
    // The ring is inset 2 pixels with a radius 2 smaller, so its 2-pixel pen stays inside the card
    // outline on the row's rounded edges.
    if (KeyboardFocusRing::shows(this)) {
        p.setPen(QPen(Color::accent().resolve(this), 2.0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(
            roundedShape(QRectF(rect()).adjusted(2, 2, -2, -2), chromeRadius - 2, m_roundedEdges));
    }
}

void AboutLinkRow::enterEvent(QEnterEvent *event)
{
    // The hover fill is drawn only while this flag is set, so each enter and leave must repaint.
    m_hovering = true;
    update();
    QAbstractButton::enterEvent(event);
}

void AboutLinkRow::leaveEvent(QEvent *event)
{
    m_hovering = false;
    update();
    QAbstractButton::leaveEvent(event);
}

bool AboutLinkRow::event(QEvent *event)
{
    // Same reason as the chrome: resolved colours need a repaint after an environment change.
    if (Environment::isChange(event))
        update();
    return QAbstractButton::event(event);
}

AboutTab::AboutTab(fennimar::UpdateChecker &updates, platform::Workspace &workspace,
                   QWidget *parent)
    : SettingsScrollPage(parent)
    , m_updates(updates)
{
    // The sections are built first because retranslate() writes into the labels and buttons they
    // create; calling it earlier would dereference unset members.
    setObjectName(QStringLiteral("settings.about"));
    column()->addWidget(buildIdentity());
    column()->addWidget(buildUpdates());
    column()->addWidget(buildLinks(workspace));
    m_copyright = new KitLabel(QString(), Typography::caption11(), Color::inkSubtle());
    m_copyright->setObjectName(QStringLiteral("settings.about.copyright"));
    m_copyright->setContentsMargins(12, 0, 0, 0);
    column()->addWidget(m_copyright);

    // Every checker state change rewrites the status text and decides which controls are shown.
    connect(&m_updates, &fennimar::UpdateChecker::stateChanged, this, &AboutTab::showUpdateState);
    retranslate();
}

QWidget *AboutTab::buildIdentity()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(BrandMark::square(64, row), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    // The name is the product's, the same in every language.
    auto *name =
        new KitLabel(QStringLiteral("Halvex"), Typography::title22Semibold(), Color::ink(), row);
    name->setObjectName(QStringLiteral("settings.about.name"));
    texts->addWidget(name);
    m_version = new KitLabel(QString(), Typography::body13(), Color::inkMuted(), row);
    m_version->setObjectName(QStringLiteral("settings.about.version"));
    // Selectable so the version number can be copied.
    m_version->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    texts->addWidget(m_version);
    m_byline = new KitLabel(QString(), Typography::body13(), Color::inkMuted(), row);
    m_byline->setWordWrap(true);
    texts->addWidget(m_byline);
    layout->addLayout(texts, 1);
    return new SettingsCard(16, row);
}

QWidget *AboutTab::buildUpdates()
{
    auto *section = new QWidget;
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_updatesHeading =
        new KitLabel(QString(), Typography::headline17Semibold(), Color::ink(), section);
    layout->addWidget(m_updatesHeading);

    auto *chrome = new AboutCardChrome(section);
    auto *row = new QHBoxLayout(chrome);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);
    auto *symbol = new SymbolView(QStringLiteral("arrow.triangle.2.circlepath"),
                                  Symbol::sizeForFont(13), Color::accent(), chrome);
    symbol->setFixedWidth(symbolFrame);
    row->addWidget(symbol, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_updateTitle = new KitLabel(QString(), Typography::body13Medium(), Color::ink(), chrome);
    texts->addWidget(m_updateTitle);
    m_status = new KitLabel(QString(), Typography::caption11(), Color::inkMuted(), chrome);
    m_status->setObjectName(QStringLiteral("settings.about.updateStatus"));
    m_status->setWordWrap(true);
    texts->addWidget(m_status);
    row->addLayout(texts, 1);
    // The layout already puts 8 pixels between items, so adding 12 minus that spacing (4) makes
    // the gap before the activity indicator 12 in total.
    row->addSpacing(12 - row->spacing());
    m_progress = new ActivityIndicator(Color::inkMuted(), chrome);
    row->addWidget(m_progress, 0, Qt::AlignVCenter);
    // Check and Install share one slot. showUpdateState() shows exactly one of them: Install only
    // when an update is available.
    m_check =
        new SecondaryButton({.action = [this] { m_updates.check(); }, .compact = true}, chrome);
    row->addWidget(m_check, 0, Qt::AlignVCenter);
    m_install = new PrimaryButton(
        {.action = [this] { m_updates.presentUpdater(); }, .compact = true}, chrome);
    m_install->setObjectName(QStringLiteral("settings.about.installUpdate"));
    row->addWidget(m_install, 0, Qt::AlignVCenter);
    layout->addWidget(chrome);
    return section;
}

QWidget *AboutTab::buildLinks(platform::Workspace &workspace)
{
    using fennimar::LegalLinks;
    const QList<Link> links{
        {"globe", "settings.about.link.website", LegalLinks::appPage(slug)},
        {"lock.shield", "settings.about.link.privacy", LegalLinks::privacy()},
        {"doc.text", "settings.about.link.terms", LegalLinks::terms()},
        {"envelope", "settings.about.link.support", LegalLinks::supportMail()},
        {"exclamationmark.bubble", "settings.about.link.feedback",
         LegalLinks::feedback(slug, fennimar::AppVersion::current(),
                              fennimar::currentDistributionChannel())},
        // Straight to the page: only the sidebar's row is counted.
        {"cup.and.saucer", "settings.about.link.tip", fennimar::TipJar::url()},
        {"arrow.up.right", "settings.about.link.more_apps", LegalLinks::moreApps()},
    };

    auto *section = new QWidget;
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_linksHeading =
        new KitLabel(QString(), Typography::headline17Semibold(), Color::ink(), section);
    layout->addWidget(m_linksHeading);
    auto *chrome = new AboutCardChrome(section);
    auto *rows = new QVBoxLayout(chrome);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // Dividers go between rows, never before the first. Only the first row rounds its top and only
    // the last its bottom; a list of one link would round both.
    for (qsizetype i = 0; i < links.size(); ++i) {
        if (i > 0)
            rows->addWidget(new DividerLine(chrome));
        auto *row = new AboutLinkRow(QString::fromLatin1(links[i].symbol), links[i].destination,
                                     workspace, chrome);
        // This object name doubles as the key linkTitle() reads, so it must stay as the link's id.
        row->setObjectName(QString::fromLatin1(links[i].id));
        Qt::Edges edges;
        if (i == 0)
            edges |= Qt::TopEdge;
        if (i == links.size() - 1)
            edges |= Qt::BottomEdge;
        row->setRoundedEdges(edges);
        rows->addWidget(row);
        m_links << row;
    }
    layout->addWidget(chrome);
    return section;
}

// Maps the checker's current state to the status text and to visibility. The indicator shows only
// while checking. Install shows only when an update is available, and Check is hidden then. Check
// is disabled while checking. After a failure the button reads Retry and loses its object name.
void AboutTab::showUpdateState()
{
    using Kind = fennimar::UpdateChecker::State::Kind;
    const fennimar::UpdateChecker::State state = m_updates.state();
    switch (state.kind) {
    case Kind::idle:
        //% "See whether a newer version is out."
        m_status->setText(qtTrId("about.check_updates.idle"));
        break;
    case Kind::checking:
        //% "Checking for updates…"
        m_status->setText(qtTrId("about.check_updates.checking"));
        break;
    case Kind::upToDate:
        //% "Halvex %1 is the newest version."
        m_status->setText(qtTrId("about.check_updates.up_to_date").arg(state.version));
        break;
    case Kind::updateAvailable:
        //% "Version %1 is available."
        m_status->setText(qtTrId("about.check_updates.available").arg(state.version));
        break;
    case Kind::failed:
        //% "Couldn't check for updates. Your package manager brings new versions."
        m_status->setText(qtTrId("about.check_updates.failed"));
        break;
    }
    // The visibility rules below follow the same state, after the status text is set.
    m_progress->setVisible(state.kind == Kind::checking);
    m_install->setVisible(state.kind == Kind::updateAvailable);
    m_check->setVisible(state.kind != Kind::updateAvailable);
    m_check->setEnabled(state.kind != Kind::checking);
    if (state.kind == Kind::failed) {
        //% "Retry"
        m_check->setText(qtTrId("about.check_updates.retry"));
        // The object name is cleared while the button reads Retry and restored in the other
        // branch, so the name only marks the button while it reads "Check now".
        m_check->setObjectName(QString());
    } else {
        //% "Check now"
        m_check->setText(qtTrId("about.check_updates"));
        m_check->setObjectName(QStringLiteral("settings.about.checkUpdates"));
    }
}

void AboutTab::retranslate()
{
    //% "About"
    heading()->setText(qtTrId("settings.tab.about"));
    //% "Version %1"
    m_version->setText(qtTrId("about.panel.version").arg(fennimar::AppVersion::current()));
    //% "Made with care by Fennimar."
    m_byline->setText(qtTrId("settings.about.byline"));
    //% "Updates"
    m_updatesHeading->setText(qtTrId("settings.about.updates_heading"));
    //% "Software updates"
    m_updateTitle->setText(qtTrId("about.check_updates.title"));
    //% "Install"
    m_install->setText(qtTrId("about.check_updates.install"));
    //% "Links"
    m_linksHeading->setText(qtTrId("settings.about.links_heading"));
    // Rows paint their own text, so the accessible name is copied from it on each language change.
    for (AboutLinkRow *row : std::as_const(m_links)) {
        row->setText(linkTitle(row->objectName()));
        row->setAccessibleName(row->text());
    }
    //% "© 2026 Fennimar. All rights reserved."
    m_copyright->setText(qtTrId("settings.about.copyright"));
    // Called last so the status line and the Check/Retry text are translated too; retranslate()
    // sets neither itself.
    showUpdateState();
}

void AboutTab::hideEvent(QHideEvent *event)
{
    // Leaving the section or closing the window, not minimising it.
    if (!event->spontaneous())
        m_updates.reset();
    SettingsScrollPage::hideEvent(event);
}

void AboutTab::changeEvent(QEvent *event)
{
    // Every language change rewrites every translated string on the page.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    SettingsScrollPage::changeEvent(event);
}

} // namespace halvex
