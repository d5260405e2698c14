#include "browsers/AccessibilityBrowserBridge.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include <QPointer>
#include <QPromise>

#include "browsers/AXTabStrip.h"
#include "browsers/AccessibilityAttributes.h"
#include "browsers/BrowserURL.h"
#include "platform/Log.h"

namespace halvex {

namespace {

namespace ax = platform::ax;

const int pollsPerStep = int(std::lround(AccessibilityBrowserBridge::stepTimeout /
                                         AccessibilityBrowserBridge::pollInterval));

// How many of the addresses are the page, read one way or another.
qsizetype countOf(const QStringList &addresses, const QString &page)
{
    return std::count_if(addresses.cbegin(), addresses.cend(),
                         [&page](const QString &address) { return samePage(address, page); });
}

QStringList addressesOf(const QList<ShownPage> &pages)
{
    QStringList addresses;
    for (const ShownPage &page : pages)
        addresses << page.address;
    return addresses;
}

QList<QUrl> urlsOf(const QStringList &addresses)
{
    QList<QUrl> urls;
    for (const QString &address : addresses) {
        if (const std::optional<QUrl> url = browserURL(address))
            urls << *url;
    }
    return urls;
}

// The addresses now shown, those that were not before first: the pane a
// step moved is the one it gave the front to.
QStringList movedFirst(QStringList now, QStringList before)
{
    QStringList moved;
    for (const QString &address : std::as_const(now)) {
        const auto kept =
            std::find_if(before.begin(), before.end(),
                         [&address](const QString &was) { return samePage(was, address); });
        if (kept == before.end())
            moved << address;
        else
            before.erase(kept);
    }
    for (const QString &address : std::as_const(moved))
        now.removeOne(address);
    return moved + now;
}

// Step back's outcome, by the kind of window the blocked page shows in and
// what is known of the page before it. Whatever the row, a Back that lands
// on a page blocked too is followed by the close of a page with nothing
// before it, and a step for one pane of several first takes that pane to
// the front, then steps as its tab does (a pane that cannot be taken there,
// a side panel's, is left to the panel, which minimises the window).
enum class StepWindow {
    // Tabs in sight, across or down the side. Its close: Ctrl+W among
    // other tabs; the window's last tab closes behind a new one.
    tab,
    // No tabs to show (an application's window, a popup). Its close: the
    // window goes; the browser's only window closes behind a new one.
    withoutTabs,
    // In full screen, with no tabs in sight: they cannot be counted, and a
    // close could end the browser.
    fullScreen,
};
enum class Earlier {
    // The back button is live, or the window was read on another page.
    known,
    // The back button is greyed out, or the window was seen open on this page.
    none,
    // No back button in sight, nor a read that tells: the window was open
    // before the bridge first looked at its browser.
    unknown,
};
enum class Move {
    // Back is sent. Where another page does not show within landTimeout
    // (its window's title unchanged too), the window gives way: it is
    // minimised and the panel goes. Once its title says another page came,
    // it is shown again, and stays so where its page has left; where that
    // page still shows giveUpTimeout after the Back, it is closed.
    back,
    // Back is sent. Where another page does not show in time, the panel
    // minimises the window, and it stays so.
    backOrStay,
    // Nothing is sent: the close that follows closes the page.
    close,
    // Nothing is sent, nor closed: the panel minimises the window, and it
    // stays so.
    leave,
};
struct StepBackRule {
    StepWindow window;
    Earlier earlier;
    Move move;
};
constexpr StepBackRule stepBackRules[] = {
    {StepWindow::tab, Earlier::known, Move::back},
    {StepWindow::tab, Earlier::none, Move::close},
    // No back button found: the keystroke may still go back.
    {StepWindow::tab, Earlier::unknown, Move::back},
    {StepWindow::withoutTabs, Earlier::known, Move::back},
    {StepWindow::withoutTabs, Earlier::none, Move::close},
    // Opened before Halvex looked: Back is tried before it closes.
    {StepWindow::withoutTabs, Earlier::unknown, Move::back},
    {StepWindow::fullScreen, Earlier::known, Move::backOrStay},
    {StepWindow::fullScreen, Earlier::none, Move::leave},
    // A step that may have nowhere to go is not waited for there.
    {StepWindow::fullScreen, Earlier::unknown, Move::leave},
};

StepBackRule ruleFor(StepWindow window, Earlier earlier)
{
    for (const StepBackRule &rule : stepBackRules) {
        if (rule.window == window && rule.earlier == earlier)
            return rule;
    }
    Q_UNREACHABLE();
}

StepWindow kindOf(platform::AccessibilityHost &host, const fennimar::AccessibilityProbe &trust,
                  const platform::Workspace &workspace, const platform::ApplicationWindow &window)
{
    if (windowTabs(host, trust, window.application.processIdentifier))
        return StepWindow::tab;
    return workspace.isFullScreen(window) ? StepWindow::fullScreen : StepWindow::withoutTabs;
}

const int landPolls = int(std::lround(AccessibilityBrowserBridge::landTimeout /
                                      AccessibilityBrowserBridge::pollInterval));
const int givenWayPolls = int(std::lround(
    (AccessibilityBrowserBridge::giveUpTimeout - AccessibilityBrowserBridge::landTimeout) /
    AccessibilityBrowserBridge::pollInterval));

} // namespace

AccessibilityBrowserBridge::AccessibilityBrowserBridge(AccessibilityBridgeServices services,
                                                       QString installedIdentifier, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_installedIdentifier(std::move(installedIdentifier))
    , m_since(m_services.clock())
{}

AccessibilityBrowserBridge::~AccessibilityBrowserBridge() = default;

bool AccessibilityBrowserBridge::isRunning() const
{
    return !m_services.workspace->runningApplications(bundleIdentifier()).isEmpty();
}

bool AccessibilityBrowserBridge::checkUnreadable()
{
    const std::optional<platform::RunningApplication> browser =
        m_services.workspace->frontmostOf(bundleIdentifier());
    // With accessibility off no browser is on the bus, and that is the gap
    // the user is shown instead.
    if (!browser || !m_services.trust->isTrusted()) {
        forgetAbsence();
        return false;
    }
    judgeAbsence(browser->processIdentifier, !joinsWhenAccessibilityComesOn());
    return needsRestart();
}

std::optional<UnreadableCause> AccessibilityBrowserBridge::unreadableCause() const
{
    if (!needsRestart())
        return std::nullopt;
    return m_absence->cause;
}

UnreadableCause AccessibilityBrowserBridge::absenceCause(qint32 pid)
{
    const std::optional<qint32> keeper = m_services.accessibility->busKeeperProcessIdentifier();
    const std::optional<QDateTime> started = m_services.processStartTime(pid);
    const std::optional<QDateTime> busStarted =
        keeper ? m_services.processStartTime(*keeper) : std::nullopt;
    return started && busStarted && *started < *busStarted ? UnreadableCause::openedOnGoneBus
                                                           : UnreadableCause::offTheBus;
}

void AccessibilityBrowserBridge::judgeAbsence(qint32 pid, bool byStartTime)
{
    // A process that cannot be told cannot be looked for on the bus either.
    if (pid <= 0) {
        forgetAbsence();
        return;
    }
    const auto found = m_services.accessibility->findApplication(pid);
    // A bus that did not answer tells nothing either way: what was known stays.
    if (!found)
        return;
    if (!found->isNull()) {
        forgetAbsence();
        return;
    }
    const QDateTime now = m_services.clock();
    if (!m_absence || m_absence->processIdentifier != pid)
        m_absence = Absence{pid, now, absenceCause(pid)};
    if (m_absence->told)
        return;
    // Neither a switched-off profile nor a bus gone since ever lets it join.
    const bool neverJoins = m_absence->cause == UnreadableCause::accessibilitySwitchedOff ||
                            m_absence->cause == UnreadableCause::openedOnGoneBus;
    if (!neverJoins) {
        QDateTime since = m_absence->since;
        if (byStartTime) {
            if (const std::optional<QDateTime> started = m_services.processStartTime(pid);
                started && *started < since)
                since = *started;
        }
        if (since.msecsTo(now) < qint64(joinGraceSeconds * 1000))
            return;
    }
    m_absence->told = true;
    platform::log::permissions().notice(
        "%s (process %d) is not on the accessibility bus, as %s: its pages cannot be read "
        "until it is quit and opened again",
        {name(), pid, unreadableLogText(m_absence->cause)});
}

fennimar::AutomationStatus AccessibilityBrowserBridge::automationStatus()
{
    return m_services.trust->isTrusted() ? fennimar::AutomationStatus::granted
                                         : fennimar::AutomationStatus::notDetermined;
}

QFuture<URLReadResult> AccessibilityBrowserBridge::fetchURL()
{
    // Read at once: the future is ready.
    const URLsReadResult read = fetchShownURLs().result();
    if (!read)
        return QtFuture::makeReadyFuture(URLReadResult(platform::unexpected(read.error())));
    return QtFuture::makeReadyFuture(URLReadResult(
        read->isEmpty() ? std::optional<QUrl>() : std::optional<QUrl>(read->first())));
}

QFuture<URLsReadResult> AccessibilityBrowserBridge::fetchShownURLs()
{
    if (!isRunning())
        return QtFuture::makeReadyFuture(URLsReadResult(QList<QUrl>()));
    if (!m_services.trust->isTrusted())
        return QtFuture::makeReadyFuture(
            URLsReadResult(platform::unexpected(ProbeError::accessibilityDenied())));
    // Between the pages of a step a read would take a passing page for a
    // visit, and the page the step is leaving for a new one: until the step
    // is done a read finds no page.
    if (m_stepWindow)
        return QtFuture::makeReadyFuture(URLsReadResult(QList<QUrl>()));
    const QDateTime now = m_services.clock();
    const std::optional<platform::ApplicationWindow> window =
        m_services.workspace->frontWindowOf(bundleIdentifier());
    if (m_cached && m_cached->window == window) {
        const qint64 elapsedMs = m_cached->readAt.msecsTo(now);
        // A clock set back makes the read stale, not fresh for the gap.
        if (elapsedMs >= 0 && elapsedMs < qint64(cacheLifetime * 1000))
            return QtFuture::makeReadyFuture(URLsReadResult(m_cached->urls));
    }
    const QList<QUrl> urls = readURLs();
    m_cached = Cached{urls, now, window};
    // Read just as another window came to the front, the pages may be that
    // one's: they tell nothing of what came before in either.
    if (window && m_services.workspace->frontWindowOf(bundleIdentifier()) == window) {
        rememberOpenBefore(window->application);
        rememberShown(*window, urls);
    }
    return QtFuture::makeReadyFuture(URLsReadResult(urls));
}

void AccessibilityBrowserBridge::rememberOpenBefore(const platform::RunningApplication &browser)
{
    if (std::any_of(m_openBefore.cbegin(), m_openBefore.cend(), [&browser](const OpenBefore &b) {
            return b.processIdentifier == browser.processIdentifier;
        }))
        return;
    if (m_openBefore.size() >= rememberedWindows)
        m_openBefore.removeFirst();
    // A browser started after us had each window seen from its first page
    // on; one that ran before has shown what nobody read, where its start
    // is not known too.
    const std::optional<QDateTime> started = m_services.processStartTime(browser.processIdentifier);
    const bool ranBefore = !started || *started < m_since;
    QList<platform::ApplicationWindow> windows;
    if (ranBefore)
        windows = m_services.workspace->windowsOf(browser);
    m_openBefore.append({browser.processIdentifier, windows});
}

bool AccessibilityBrowserBridge::wasOpenBefore(const platform::ApplicationWindow &window) const
{
    return std::any_of(m_openBefore.cbegin(), m_openBefore.cend(), [&window](const OpenBefore &b) {
        return b.processIdentifier == window.application.processIdentifier &&
               b.windows.contains(window);
    });
}

void AccessibilityBrowserBridge::rememberShown(const platform::ApplicationWindow &window,
                                               const QList<QUrl> &urls)
{
    auto seen = std::find_if(m_shownIn.begin(), m_shownIn.end(),
                             [&window](const ShownIn &in) { return in.window == window; });
    if (seen == m_shownIn.end()) {
        if (m_shownIn.size() >= rememberedWindows)
            m_shownIn.removeFirst();
        m_shownIn.append({window, {}});
        seen = std::prev(m_shownIn.end());
    }
    for (const QUrl &url : urls) {
        // Every new window shows about:blank before its first page, which
        // no step back returns to.
        if (url.scheme() == QLatin1String("about"))
            continue;
        const QString address = url.toString(QUrl::FullyEncoded);
        seen->addresses.removeIf([&address](const QString &was) { return samePage(was, address); });
        seen->addresses.append(address);
        if (seen->addresses.size() > rememberedPages)
            seen->addresses.removeFirst();
    }
}

bool AccessibilityBrowserBridge::showedAnotherPage(const platform::ApplicationWindow &window,
                                                   const QString &page) const
{
    const auto seen = std::find_if(m_shownIn.cbegin(), m_shownIn.cend(),
                                   [&window](const ShownIn &in) { return in.window == window; });
    return seen != m_shownIn.cend() &&
           std::any_of(seen->addresses.cbegin(), seen->addresses.cend(),
                       [&page](const QString &address) { return !samePage(address, page); });
}

QList<QUrl> AccessibilityBrowserBridge::readURLs()
{
    return urlsOf(addressesOf(readPages()));
}

QFuture<bool> AccessibilityBrowserBridge::inFront(Step step, std::optional<QUrl> page)
{
    // The window in front now is the one the step is for: the caller has
    // brought it there, and a read a moment ago was of it.
    const std::optional<platform::ApplicationWindow> window =
        m_services.workspace->frontWindowOf(bundleIdentifier());
    if (!window)
        return QtFuture::makeReadyFuture(false);
    const platform::RunningApplication browser = window->application;

    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    QFuture<bool> future = promise->future();
    // Runs once: when the browser is announced in front, or at the time-out.
    auto pending = std::make_shared<std::function<void()>>(
        [self = QPointer<AccessibilityBrowserBridge>(this), step, page, window = *window, promise] {
            const Done done = [self, promise](bool result) {
                if (self) {
                    self->m_stepWindow.reset();
                    self->m_cached = std::exchange(self->m_landed, std::nullopt);
                }
                promise->addResult(result);
                promise->finish();
            };
            if (!self)
                return done(false);
            self->m_cached.reset();
            self->m_landed.reset();
            self->m_closedInStep.reset();
            self->m_stepWindow = window;
            self->startStep(step, page, done);
        });
    auto timer = std::make_shared<std::shared_ptr<platform::ScheduledTimer>>();
    auto announcement = std::make_shared<QMetaObject::Connection>();
    const auto run = [pending, timer, announcement] {
        QObject::disconnect(*announcement);
        if (const std::shared_ptr<platform::ScheduledTimer> armed = std::exchange(*timer, nullptr))
            armed->invalidate();
        if (const std::function<void()> work = std::exchange(*pending, nullptr))
            work();
    };
    // A browser with no window to bring forward is not waited for.
    if (!m_services.workspace->activate(browser) ||
        m_services.workspace->frontmostApplication() == browser) {
        run();
        return future;
    }
    *announcement = connect(m_services.workspace, &platform::Workspace::applicationActivated, this,
                            [run, browser](const platform::RunningApplication &application) {
                                if (application == browser)
                                    run();
                            });
    *timer = m_services.scheduler->scheduleOnce(activationTimeout, run);
    return future;
}

void AccessibilityBrowserBridge::startStep(Step step, const std::optional<QUrl> &page, Done done)
{
    const QList<ShownPage> pages = readStepPages();
    m_stepBefore = addressesOf(pages);
    m_stepDocument = {};
    const platform::ApplicationWindow window = *m_stepWindow;
    if (!page) {
        std::optional<QString> front;
        if (!pages.isEmpty()) {
            front = pages.first().address;
            m_stepDocument = pages.first().document;
        }
        return (this->*step)(window, front, std::move(done));
    }
    const QString wanted = page->toString(QUrl::FullyEncoded);
    const auto shown = std::find_if(pages.cbegin(), pages.cend(), [&wanted](const ShownPage &p) {
        return samePage(p.address, wanted);
    });
    if (shown == pages.cend()) {
        // Gone by now: there is nothing left to leave, and a step back that
        // was not seen to land has. A window read as showing nothing (a
        // page still loading) cannot tell.
        if (!pages.isEmpty()) {
            m_stepUnseen.reset();
            return done(true);
        }
        return (this->*step)(window, std::nullopt, std::move(done));
    }
    const QString address = shown->address;
    m_stepDocument = shown->document;
    if (pages.size() < 2)
        return (this->*step)(window, address, std::move(done));
    // One pane of several: the focus in its page takes it to the front, as a
    // click into it would, and the browser's back, close and shortcuts then
    // act there. A page that cannot be given the focus cannot be told apart.
    if (shown->document.isNull() || !inStepWindow() ||
        !m_services.accessibility
             ->setAttributeValue(shown->document, QString::fromLatin1(ax::focused),
                                 platform::AccessibilityValue(true))
             .hasValue())
        return done(false);
    waitUntil(
        [this, address] {
            const std::optional<QString> front = inStepWindow() ? readFrontAddress() : std::nullopt;
            return front && samePage(*front, address);
        },
        [this, step, address, done = std::move(done)](bool inFront) {
            if (!inFront || !m_stepWindow)
                return done(false);
            (this->*step)(*m_stepWindow, address, done);
        },
        pollsPerStep);
}

bool AccessibilityBrowserBridge::send(quint16 keyCode, const platform::ApplicationWindow &window)
{
    return inStepWindow() &&
           m_services.keystrokes->send(keyCode, window.application.processIdentifier);
}

bool AccessibilityBrowserBridge::inStepWindow() const
{
    return m_stepWindow && m_services.workspace->frontmostWindow() == m_stepWindow;
}

QList<ShownPage> AccessibilityBrowserBridge::readStepPages()
{
    if (!inStepWindow())
        return {};
    QList<ShownPage> pages = readPages();
    // Read just as the user brought another window forward: its pages.
    return inStepWindow() ? pages : QList<ShownPage>();
}

qsizetype AccessibilityBrowserBridge::stepShowing(const QString &page)
{
    return countOf(addressesOf(readStepPages()), page);
}

void AccessibilityBrowserBridge::stepBack(const platform::ApplicationWindow &window,
                                          const std::optional<QString> &shown, Done done)
{
    m_stepUnseen.reset();
    platform::AccessibilityHost &host = *m_services.accessibility;
    const fennimar::AccessibilityProbe &trust = *m_services.trust;
    const qint32 pid = window.application.processIdentifier;
    const auto button =
        inStepWindow() ? findBackButton(host, trust, pid, backButton()) : std::nullopt;
    const StepWindow kind = kindOf(host, trust, *m_services.workspace, window);
    Earlier earlier = Earlier::unknown;
    if (button) {
        earlier =
            copyBoolAttribute(host, *button, ax::enabled) == false ? Earlier::none : Earlier::known;
    } else if (kind == StepWindow::withoutTabs && shown) {
        // It shows no back button: what it was read showing tells whether a
        // page came before, where it was read from its opening on.
        earlier = showedAnotherPage(window, *shown) ? Earlier::known
                  : wasOpenBefore(window)           ? Earlier::unknown
                                                    : Earlier::none;
    }
    const Move move = ruleFor(kind, earlier).move;
    if (move != Move::back && move != Move::backOrStay)
        return done(false);
    const auto press = [this, &host, &button] {
        return button && inStepWindow() &&
               host.performAction(*button, QString::fromLatin1(ax::press)).hasValue();
    };
    // What the window is called before the step: another name tells that
    // another page came, where the window cannot be read.
    const QString title = m_services.workspace->windowTitle(window);
    const bool sent = pressesBackButtonFirst()
                          ? press() || send(platform::keycode::leftBracket, window)
                          : send(platform::keycode::leftBracket, window) || press();
    if (!sent)
        return done(false);
    settle(shown, Unseen{window, shown.value_or(QString()), title, move == Move::back},
           std::move(done));
}

void AccessibilityBrowserBridge::settle(const std::optional<QString> &before, Unseen unseen,
                                        Done done)
{
    const QPointer<AccessibilityBrowserBridge> self(this);
    const Done answer = [self, unseen, done = std::move(done)](bool moved) {
        // Sent but not shown: the browser may still go back, later.
        if (self && !moved)
            self->m_stepUnseen = unseen;
        done(moved);
    };
    // Nothing to tell the pages apart by: the step cannot be seen to land.
    if (!before)
        return answer(false);
    const QStringList pagesBefore = m_stepBefore;
    const qsizetype showing = countOf(pagesBefore, *before);
    // Past landTimeout a window whose name has not changed either gives up
    // waiting: its page before is slow to come, if it comes. One renamed
    // has its page before, whose tree may lag behind on a busy machine.
    auto polls = std::make_shared<int>(0);
    auto slow = std::make_shared<bool>(false);
    waitUntil(
        [this, before, pagesBefore, showing, unseen, polls, slow] {
            const QStringList now = addressesOf(readStepPages());
            // A pane whose page cannot be read yet (one still loading) is
            // not read again; the same page read another way, once its tree
            // is built, is no step: the press may have come to nothing.
            if (now.isEmpty() || now.size() < pagesBefore.size() ||
                countOf(now, *before) >= showing) {
                *slow = ++*polls > landPolls &&
                        m_services.workspace->windowTitle(unseen.window) == unseen.title;
                return *slow;
            }
            m_landed =
                Cached{urlsOf(movedFirst(now, pagesBefore)), m_services.clock(), m_stepWindow};
            return true;
        },
        [answer, slow](bool landed) { answer(landed && !*slow); }, pollsPerStep);
}

void AccessibilityBrowserBridge::closeFrontTab(const platform::ApplicationWindow &window,
                                               const std::optional<QString> &shown, Done done)
{
    platform::AccessibilityHost &host = *m_services.accessibility;
    const fennimar::AccessibilityProbe &trust = *m_services.trust;
    const qint32 pid = window.application.processIdentifier;
    // A step back that did not show in time may land yet, however long its
    // page takes: a tab or window closed now could be the page it went back
    // to. Where the table says so, the window gives way instead.
    if (const std::optional<Unseen> unseen = std::exchange(m_stepUnseen, std::nullopt)) {
        if (unseen->givesWay && unseen->window == window && !unseen->page.isEmpty())
            return giveWay(window, unseen->page, unseen->title, std::move(done));
        return done(false);
    }
    const QPointer<AccessibilityBrowserBridge> self(this);
    const Done closed = notingClosed(window, shown, std::move(done));
    const auto tabs = windowTabs(host, trust, pid);
    if (!tabs) {
        // No strip to count. A window with a page and no tabs that is not
        // in full screen holds that page alone (an application's window, a
        // popup), and closes with it. Otherwise (full screen, a tree not
        // built yet) the tab may be the window's last, and closing it would
        // end the browser. The page stays.
        const StepWindow kind = m_services.workspace->isFullScreen(window)
                                    ? StepWindow::fullScreen
                                    : StepWindow::withoutTabs;
        if (!shown || ruleFor(kind, Earlier::none).move != Move::close)
            return closed(false);
        // A back button but no strip: tabs may be there, not in the tree
        // yet; the page goes, but not by closing the window it is the last of.
        const bool mayHaveTabs =
            inStepWindow() && findBackButton(host, trust, pid, backButton()).has_value();
        return closeOnlyPage(window, !mayHaveTabs, closed);
    }
    // The tabs as they stand; -1 while the strip cannot be read, or once
    // another window is in front.
    const auto count = [this, &host, &trust, pid]() -> qsizetype {
        const auto now = inStepWindow() ? windowTabs(host, trust, pid) : std::nullopt;
        return now ? now->size() : -1;
    };
    if (const qsizetype before = tabs->size(); before > 1) {
        // The strip lets the tab go before the tree lets its page go: a read
        // in that moment would take the page for a new visit. Done once its
        // document has left too (the same address may show in the tab that
        // comes to the front), or, where the page was read without one, once
        // it shows in fewer places.
        const platform::AccessibleElement document = m_stepDocument;
        const qsizetype showing = shown ? stepShowing(*shown) : 0;
        if (!send(platform::keycode::w, window))
            return closed(false);
        return waitUntil(
            [this, count, before, shown, showing, document] {
                const qsizetype now = count();
                if (now < 0 || now >= before)
                    return false;
                if (showing == 0)
                    return true;
                if (document.isNull())
                    return stepShowing(*shown) < showing;
                const QList<ShownPage> pages = readStepPages();
                return std::none_of(pages.cbegin(), pages.cend(), [&document](const ShownPage &p) {
                    return p.document == document;
                });
            },
            closed, pollsPerStep);
    }
    // The window's last tab: closed alone it would end the browser here. A
    // new tab keeps the window, and the tab that was in front closes behind
    // it, out of sight.
    const platform::AccessibleElement tab = tabs->first();
    if (!send(platform::keycode::t, window))
        return closed(false);
    const auto closedBehind = [self, count, shown, closed] {
        self->waitUntil(
            [self, count, shown] {
                return count() == 1 && (!shown || self->stepShowing(*shown) == 0);
            },
            closed, pollsPerStep);
    };
    waitUntil([count] { return count() > 1; },
              [self, &host, tab, closedBehind, closed](bool opened) {
                  if (!self || !opened || !self->inStepWindow())
                      return closed(false);
                  if (pressCloseButton(host, tab))
                      return closedBehind();
                  // Only the tab in front shows its close button (vertical tabs):
                  // the tab comes to the front again for it, and is closed there.
                  if (!host.performAction(tab, QString::fromLatin1(ax::press)).hasValue())
                      return closed(false);
                  self->waitUntil([&host, tab] { return closeButton(host, tab).has_value(); },
                                  [self, &host, tab, closedBehind, closed](bool shows) {
                                      if (!self || !shows || !self->inStepWindow() ||
                                          !pressCloseButton(host, tab))
                                          return closed(false);
                                      closedBehind();
                                  },
                                  pollsPerStep);
              },
              pollsPerStep);
}

void AccessibilityBrowserBridge::closeOnlyPage(const platform::ApplicationWindow &window,
                                               bool alone, Done done)
{
    platform::Workspace &workspace = *m_services.workspace;
    const auto gone = [&workspace, window] { return !workspace.isOpen(window); };
    if (workspace.windowsOf(window.application).size() > 1) {
        if (!send(platform::keycode::w, window))
            return done(false);
        return waitUntil(gone, std::move(done), pollsPerStep);
    }
    if (!alone)
        return done(false);
    // Its last window closed, the browser would end on this desktop: a new
    // window comes first, and this one is asked to close behind it.
    if (!send(platform::keycode::n, window))
        return done(false);
    const QPointer<AccessibilityBrowserBridge> self(this);
    waitUntil([&workspace, window] { return workspace.windowsOf(window.application).size() > 1; },
              [self, window, done](bool opened) {
                  if (!self || !opened)
                      return done(false);
                  self->closeByWindowManager(window, done);
              },
              pollsPerStep);
}

void AccessibilityBrowserBridge::closeByWindowManager(const platform::ApplicationWindow &window,
                                                      Done done)
{
    platform::Workspace &workspace = *m_services.workspace;
    if (!workspace.requestClose(window))
        return done(false);
    waitUntil([&workspace, window] { return !workspace.isOpen(window); }, std::move(done),
              pollsPerStep);
}

AccessibilityBrowserBridge::Done
AccessibilityBrowserBridge::notingClosed(const platform::ApplicationWindow &window,
                                         const std::optional<QString> &shown, Done done)
{
    // Done once closed: whatever shows the page in its place is another copy.
    const QPointer<AccessibilityBrowserBridge> self(this);
    const std::optional<QUrl> page = shown ? browserURL(*shown) : std::nullopt;
    return [self, window, page, done = std::move(done)](bool gone) {
        if (self && gone && page)
            self->m_closedInStep = ClosedPage{window, *page};
        done(gone);
    };
}

void AccessibilityBrowserBridge::closeGivenWay(const platform::ApplicationWindow &window,
                                               const std::optional<QString> &shown, Done done)
{
    // Back from its icon, a window may take no keystroke until it is
    // clicked (Chromium's): the window manager closes it, behind a new
    // window of the browser where the keystroke for one is still taken.
    platform::Workspace &workspace = *m_services.workspace;
    const QPointer<AccessibilityBrowserBridge> self(this);
    const auto close = [self, window, closed = notingClosed(window, shown, std::move(done))](bool) {
        if (!self)
            return closed(false);
        self->closeByWindowManager(window, closed);
    };
    if (workspace.windowsOf(window.application).size() > 1 || !send(platform::keycode::n, window))
        return close(true);
    waitUntil([&workspace, window] { return workspace.windowsOf(window.application).size() > 1; },
              close, pollsPerStep / 2);
}

void AccessibilityBrowserBridge::giveWay(const platform::ApplicationWindow &window,
                                         const QString &page, const QString &title, Done done)
{
    platform::Workspace &workspace = *m_services.workspace;
    if (!workspace.hideWindow(window))
        return done(false);
    m_givenWay.removeIf([&window](const GivenWay &away) { return away.window == window; });
    m_givenWay.append({window, page, title, givenWayPolls});
    if (m_givenWay.size() == 1)
        watchGivenWay();
    waitUntil([&workspace, window] { return workspace.frontmostWindow() != window; },
              std::move(done), pollsPerStep);
}

void AccessibilityBrowserBridge::watchGivenWay()
{
    const QPointer<AccessibilityBrowserBridge> self(this);
    m_services.scheduler->scheduleOnce(pollInterval, [self] {
        if (self)
            self->lookAtGivenWay();
    });
}

void AccessibilityBrowserBridge::lookAtGivenWay()
{
    platform::Workspace &workspace = *m_services.workspace;
    // Closed meanwhile, or past bringing back (something keeps it from the
    // front): nothing is left to do.
    m_givenWay.removeIf([&workspace](const GivenWay &away) {
        return !workspace.isOpen(away.window) || away.pollsLeft < -pollsPerStep;
    });
    for (GivenWay &away : m_givenWay)
        --away.pollsLeft;
    // One look at a time, and none while a step has the front.
    const auto due =
        std::find_if(m_givenWay.cbegin(), m_givenWay.cend(), [&workspace](const GivenWay &away) {
            return away.pollsLeft <= 0 || workspace.windowTitle(away.window) != away.title;
        });
    if (due != m_givenWay.cend() && !m_stepWindow)
        lookAgain(due->window);
    if (!m_givenWay.isEmpty())
        watchGivenWay();
}

void AccessibilityBrowserBridge::lookAgain(const platform::ApplicationWindow &window)
{
    // Meanwhile reads find nothing: the page it may still show is no visit.
    m_stepWindow = window;
    if (!m_services.workspace->activateWindow(window)) {
        m_stepWindow.reset();
        return;
    }
    // Back from its icon, its tree may take a moment to be read again.
    auto pages = std::make_shared<QList<ShownPage>>();
    const QPointer<AccessibilityBrowserBridge> self(this);
    waitUntil(
        [this, pages] {
            *pages = readStepPages();
            return !pages->isEmpty();
        },
        [self, window, pages](bool) {
            if (!self)
                return;
            self->m_stepWindow.reset();
            self->lookedAgain(window, *pages);
        },
        pollsPerStep);
}

void AccessibilityBrowserBridge::lookedAgain(const platform::ApplicationWindow &window,
                                             const QList<ShownPage> &pages)
{
    const auto away = std::find_if(m_givenWay.begin(), m_givenWay.end(),
                                   [&window](const GivenWay &w) { return w.window == window; });
    // Not in front (a panel on its way out holds the front): looked at again.
    if (away == m_givenWay.end() || m_services.workspace->frontmostWindow() != window)
        return;
    // Another page came, or is coming (none can be read while it loads):
    // the window stays in front, and is done with.
    const auto shown = std::find_if(pages.cbegin(), pages.cend(), [&away](const ShownPage &p) {
        return samePage(p.address, away->page);
    });
    if (shown == pages.cend()) {
        m_givenWay.erase(away);
        return;
    }
    // Its name changed, not its page: out of sight again, till time is up.
    if (away->pollsLeft > 0) {
        away->title = m_services.workspace->windowTitle(window);
        m_services.workspace->hideWindow(window);
        return;
    }
    // Nothing came in time: the window closes. Back from its icon, it may
    // take a keystroke only once its page has the focus again.
    const std::optional<QUrl> page = browserURL(away->page);
    const platform::AccessibleElement document = shown->document;
    m_givenWay.erase(away);
    platform::AccessibilityHost &host = *m_services.accessibility;
    const bool focusing =
        !document.isNull() && host.setAttributeValue(document, QString::fromLatin1(ax::focused),
                                                     platform::AccessibilityValue(true))
                                  .hasValue();
    const QPointer<AccessibilityBrowserBridge> self(this);
    waitUntil(
        [&host, document, focusing] {
            return !focusing || copyBoolAttribute(host, document, ax::focused) == true;
        },
        [self, page](bool) {
            if (!self)
                return;
            self->inFront(&AccessibilityBrowserBridge::closeGivenWay, page)
                .then(self, [name = self->name()](bool closed) {
                    if (!closed)
                        platform::log::triggers().notice(
                            "%s: a window that gave way for a step back still shows its "
                            "page",
                            {name});
                });
        },
        pollsPerStep);
}

void AccessibilityBrowserBridge::waitUntil(std::function<bool()> condition, Done then,
                                           int pollsLeft)
{
    if (condition())
        return then(true);
    if (pollsLeft <= 0)
        return then(false);
    const QPointer<AccessibilityBrowserBridge> self(this);
    m_services.scheduler->scheduleOnce(pollInterval, [self, condition = std::move(condition),
                                                      then = std::move(then), pollsLeft]() mutable {
        if (!self)
            return then(false);
        self->waitUntil(std::move(condition), std::move(then), pollsLeft - 1);
    });
}

QFuture<bool> AccessibilityBrowserBridge::goBack()
{
    return inFront(&AccessibilityBrowserBridge::stepBack);
}

QFuture<bool> AccessibilityBrowserBridge::closeTab()
{
    return inFront(&AccessibilityBrowserBridge::closeFrontTab);
}

QFuture<bool> AccessibilityBrowserBridge::goBackFrom(const QUrl &page)
{
    return inFront(&AccessibilityBrowserBridge::stepBack, page);
}

QFuture<bool> AccessibilityBrowserBridge::closeTabOf(const QUrl &page)
{
    return inFront(&AccessibilityBrowserBridge::closeFrontTab, page);
}

bool AccessibilityBrowserBridge::closedInLastStep(const QUrl &page,
                                                  const platform::ApplicationWindow &window) const
{
    return m_closedInStep && m_closedInStep->window == window &&
           shownPageURL(m_closedInStep->page) == shownPageURL(page);
}

QFuture<fennimar::AutomationStatus> AccessibilityBrowserBridge::requestAccess()
{
    return QtFuture::makeReadyFuture(m_services.trust->requestTrust()
                                         ? fennimar::AutomationStatus::granted
                                         : fennimar::AutomationStatus::notDetermined);
}

} // namespace halvex
