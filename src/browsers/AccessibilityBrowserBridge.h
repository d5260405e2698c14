#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QObject>

#include "browsers/AXBackButton.h"
#include "browsers/BrowserURLProbe.h"
#include "browsers/FirefoxProfile.h"
#include "browsers/ShownPage.h"
#include "kit/AccessibilityProbe.h"
#include "platform/AccessibilityHost.h"
#include "platform/KeystrokeSending.h"
#include "platform/ProcessStartTime.h"
#include "platform/TimerScheduler.h"
#include "platform/Workspace.h"

namespace halvex {

class AXURLReader;

// What the accessibility bridges call on; all of it outlives the bridge.
struct AccessibilityBridgeServices {
    // The running applications, and activation before a keystroke.
    platform::Workspace *workspace = nullptr;
    platform::KeystrokeSending *keystrokes = nullptr;
    // The tree the back button is looked for in.
    platform::AccessibilityHost *accessibility = nullptr;
    const fennimar::AccessibilityProbe *trust = nullptr;
    const AXURLReader *reader = nullptr;
    // Bounds the waits for the browser to come to the front and to show a step.
    platform::TimerScheduler *scheduler = nullptr;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTimeUtc(); };
    // When a process started, in the clock's time; nothing when unknown.
    std::function<std::optional<QDateTime>(qint32 processIdentifier)> processStartTime =
        &platform::processStartTime;
    // Whether the profile a Firefox process runs with switches its
    // accessibility off; false where that cannot be told.
    std::function<bool(qint32 processIdentifier)> profileSwitchesAccessibilityOff =
        &firefoxProfile::accessibilitySwitchedOff;
};

// A browser read through the accessibility tree and steered by keystrokes,
// with a press of its toolbar's back button when a keystroke cannot go. Its
// permission is our accessibility trust. A read takes every page the window
// in front shows (both panes of a split view, a page beside docked developer
// tools). The tree is read at most once a second: a read is cached, whether
// or not it found a URL, until a step back or a tab close.
//
// A step for one page of several acts in that page's pane alone: the page is
// given the focus, which takes its pane to the front, and the step goes on
// once the browser shows that pane in front.
//
// What a step back does is one table in the source, by the kind of window
// (tabs in sight, a window without tabs such as an application's window or
// a popup, full screen with no tabs in sight) and what is known of the page
// before: a live or greyed-out back button, or for a window without tabs,
// what it was read showing. One read on another page goes back; one seen
// open on its page has nothing before it and closes at once; one that was
// open before the bridge first looked at its browser tries Back before it
// closes. A full-screen window with no back button in sight is left alone.
//
// A step waits for the browser to come to the front (the workspace's
// announcement, not a pause), and then for the browser to show it: a step
// back answers true once another page is read in the tab, and false when
// none was within landTimeout (stepTimeout where the window's title changed
// meanwhile: its tree may be late). A page that cannot be read yet (one still
// loading) is neither the page the step left nor another. Meanwhile reads
// find no page; after it, the page it landed on is the last read, so a look
// right after the step sees where the tab went even before its tree is
// whole again. A tab closed among others is done once its page's document
// has left the tree too, whatever copy of the page shows in its place. A
// tab is closed only where the browser is known to run on: with other tabs
// in its strip, or once a new tab has come up in front of it (closing a
// window's last tab would end the browser on this desktop);
// the same holds for a window without tabs, which closes behind a new
// window where it is the browser's only one. While a step back may still
// land, nothing is closed: the close asked for then has the window give way
// (minimised) instead. It is shown again once its title says another page
// came and that page is read there, and closed where its page still shows
// giveUpTimeout after the step; in full screen it stays minimised.
// Lives on the main thread.
//
// A browser that runs but is not on the accessibility bus cannot be read:
// a look at the bus tells it (see checkUnreadable()), with why where that
// can be told. One opened before the bus that runs now was opened on
// another, gone since, and never joins this one.
class AccessibilityBrowserBridge : public QObject, public BrowserURLProbe {
    Q_OBJECT
public:
    static constexpr double cacheLifetime = 1.0;
    // How long a running browser may stay off the bus before it counts as
    // unreadable, where nothing says it never joins: one that was just
    // launched, or that joins once accessibility is on, does within moments.
    static constexpr double joinGraceSeconds = 10.0;
    // How long the browser may take to come to the front; the step then
    // goes ahead, and a keystroke is refused unless it did.
    static constexpr double activationTimeout = 2.0;
    // How often the tree is read while a step shows, and for how long.
    static constexpr double pollInterval = 0.125;
    static constexpr double stepTimeout = 2.0;
    // How long a step back may take to show before its window gives way, if
    // its title has not changed meanwhile: a moment, so that the panel goes
    // within two seconds of the click.
    static constexpr double landTimeout = 0.75;
    // How long after a step back its window may show the page it left
    // before it is closed.
    static constexpr double giveUpTimeout = 8.0;

    ~AccessibilityBrowserBridge() override;
    Q_DISABLE_COPY_MOVE(AccessibilityBrowserBridge)

    BrowserAccessKind accessKind() const final { return BrowserAccessKind::accessibility; }
    QString installedIdentifier() const final { return m_installedIdentifier; }

    // Granted while trusted, otherwise not determined; never denied.
    fennimar::AutomationStatus automationStatus() final;
    // The first page fetchShownURLs() gives.
    QFuture<URLReadResult> fetchURL() final;
    QFuture<URLsReadResult> fetchShownURLs() final;
    QFuture<bool> goBack() final;
    QFuture<bool> closeTab() final;
    QFuture<bool> goBackFrom(const QUrl &page) final;
    QFuture<bool> closeTabOf(const QUrl &page) final;
    bool closedInLastStep(const QUrl &page, const platform::ApplicationWindow &window) const final;
    QFuture<fennimar::AutomationStatus> requestAccess() final;

    bool isRunning() const final;
    // While accessibility is on: whether the running browser in front of
    // the others is off the bus, and has been for the grace, or at once
    // where why says it never joins. Its start counts toward the grace
    // where a browser of its kind joins only when it starts with
    // accessibility on; otherwise only the time found missing counts.
    bool checkUnreadable() final;
    std::optional<UnreadableCause> unreadableCause() const final;
    // True once the running browser has been found unreadable; false again
    // once it is found on the bus, or a new process of it runs, or a look
    // finds it no longer running.
    bool needsRestart() const { return m_absence && m_absence->told; }

protected:
    // `installedIdentifier`: the desktop-file id of the browser installed
    // under this bridge's identifier, empty when none is.
    AccessibilityBrowserBridge(AccessibilityBridgeServices services, QString installedIdentifier,
                               QObject *parent);

    const AccessibilityBridgeServices &services() const { return m_services; }

    // The pages the browser's focused window shows, the one in front first,
    // read from its tree (trust and a running browser are checked before).
    virtual QList<ShownPage> readPages() = 0;
    // The address of the page in the pane the focused window has in front,
    // as the browser tells it; nothing where it does not.
    virtual std::optional<QString> readFrontAddress() = 0;
    virtual BackButtonLook backButton() const = 0;
    // Whether a step back presses the back button before it tries a
    // keystroke (otherwise the button is pressed when the keystroke cannot
    // go). Either way a greyed-out button means there is no page to go back
    // to, and nothing is sent.
    virtual bool pressesBackButtonFirst() const { return false; }

    // Whether a browser of this kind that runs off the bus joins it once
    // accessibility is switched on (otherwise only one started with it on does).
    virtual bool joinsWhenAccessibilityComesOn() const = 0;
    // Why the process is off the bus, looked at once each time it is found
    // missing: opened on a bus that has gone (before the one that runs now),
    // else nothing more is known.
    virtual UnreadableCause absenceCause(qint32 processIdentifier);
    // One lookup on the bus for the process; seen off a bus that answered,
    // flags it as unreadable when the grace is over (counted from its start
    // too, with `byStartTime`), or at once when why says it never joins. A
    // lookup that got no answer changes nothing.
    void judgeAbsence(qint32 processIdentifier, bool byStartTime);
    void forgetAbsence() { m_absence.reset(); }

private:
    struct Cached {
        QList<QUrl> urls;
        QDateTime readAt;
        // The window read: a read of another answers nothing for this one.
        std::optional<platform::ApplicationWindow> window;
    };
    using Done = std::function<void(bool)>;
    // A step on the browser's window in front, given the address it showed
    // when the step began.
    using Step = void (AccessibilityBrowserBridge::*)(const platform::ApplicationWindow &,
                                                      const std::optional<QString> &, Done);
    // A step back sent but not seen to land: in that window, from that
    // page (empty where it could not be read), the window's title as it was
    // sent, and whether the window gives way for it.
    struct Unseen {
        platform::ApplicationWindow window;
        QString page;
        QString title;
        bool givesWay = false;
    };
    // The browser's process found off the bus, since when, why, and
    // whether it has been told unreadable.
    struct Absence {
        qint32 processIdentifier;
        QDateTime since;
        UnreadableCause cause;
        bool told = false;
    };

    // Activates the browser and runs the step once it is in front, in the
    // window in front when the step was asked for, on the tab or pane that
    // shows `page` (by default the front tab's).
    QFuture<bool> inFront(Step step, std::optional<QUrl> page = std::nullopt);
    // Runs the step on the page, once its pane is in front where others
    // show beside it; true at once where the page shows no more.
    void startStep(Step step, const std::optional<QUrl> &page, Done done);
    QList<QUrl> readURLs();
    void stepBack(const platform::ApplicationWindow &window, const std::optional<QString> &shown,
                  Done done);
    void closeFrontTab(const platform::ApplicationWindow &window,
                       const std::optional<QString> &shown, Done done);
    // The only page of a window without tabs (a popup): the window goes,
    // where the browser has another to run on, or, where it is `alone` (no
    // tabs can be in it), behind a new window.
    void closeOnlyPage(const platform::ApplicationWindow &window, bool alone, Done done);
    // Asks the window manager to close the window; done once it is gone.
    void closeByWindowManager(const platform::ApplicationWindow &window, Done done);
    // `done`, noting the page closed with the window, for the copy that
    // shows in its place to bring its own panel.
    Done notingClosed(const platform::ApplicationWindow &window,
                      const std::optional<QString> &shown, Done done);
    // A window that gave way and still shows the page it left: it goes,
    // even where the browser ends with it.
    void closeGivenWay(const platform::ApplicationWindow &window,
                       const std::optional<QString> &shown, Done done);
    // While a step runs: whether its window is still the one in front. What
    // is read or sent once another window is in front would concern that one.
    bool inStepWindow() const;
    // The pages the step's window shows; none once it is not in front.
    QList<ShownPage> readStepPages();
    // In how many of the step window's panes the page shows now.
    qsizetype stepShowing(const QString &page);
    // Answers `done` with true once every pane is read again and one fewer
    // shows `before`, or with false, keeping `unseen`, after landTimeout
    // where the window's title has not changed either, else after
    // stepTimeout.
    void settle(const std::optional<QString> &before, Unseen unseen, Done done);
    // Out of sight while its step back may land: minimised, and watched
    // until its title changes or time is up.
    void giveWay(const platform::ApplicationWindow &window, const QString &page,
                 const QString &title, Done done);
    void watchGivenWay();
    void lookAtGivenWay();
    // Brings the window to the front, and once there reads where it is.
    void lookAgain(const platform::ApplicationWindow &window);
    void lookedAgain(const platform::ApplicationWindow &window, const QList<ShownPage> &pages);
    // Calls `then` with true as soon as `condition` holds, checked now and
    // every poll, or with false once the step's time-out has passed.
    void waitUntil(std::function<bool()> condition, Done then, int pollsLeft);
    // Refused unless the step's window is in front.
    bool send(quint16 keyCode, const platform::ApplicationWindow &window);
    // Keeps what a read of the window found, for showedAnotherPage().
    void rememberShown(const platform::ApplicationWindow &window, const QList<QUrl> &urls);
    // Keeps, at the first read of the browser's process, the windows it had
    // open then where it ran before this bridge: what they showed until
    // then nobody read.
    void rememberOpenBefore(const platform::RunningApplication &browser);
    bool wasOpenBefore(const platform::ApplicationWindow &window) const;
    // Whether the window was read showing another page than this one: a
    // window without tabs shows no back button, and this is what tells that
    // a page came before the one it shows.
    bool showedAnotherPage(const platform::ApplicationWindow &window, const QString &page) const;

    AccessibilityBridgeServices m_services;
    QString m_installedIdentifier;
    std::optional<Cached> m_cached;
    // The page a step back was seen to land on, read as it landed.
    std::optional<Cached> m_landed;
    // The last step back was sent but not seen to land, and may land yet.
    std::optional<Unseen> m_stepUnseen;
    // The window the step under way acts in; set while one is.
    std::optional<platform::ApplicationWindow> m_stepWindow;
    // The addresses that window showed as the step began, and the document
    // of the page the step is for (null where it was read without one).
    QStringList m_stepBefore;
    platform::AccessibleElement m_stepDocument;
    // The page whose tab or pane the last step closed, and its window.
    struct ClosedPage {
        platform::ApplicationWindow window;
        QUrl page;
    };
    std::optional<ClosedPage> m_closedInStep;
    // Windows that gave way for a step back: the page it left, the title
    // they had as it was sent, and the polls left till it is given up on.
    struct GivenWay {
        platform::ApplicationWindow window;
        QString page;
        QString title;
        int pollsLeft;
    };
    QList<GivenWay> m_givenWay;
    // When this bridge was made, and the windows of each browser process
    // that ran before then, as its first read found them.
    const QDateTime m_since;
    struct OpenBefore {
        qint32 processIdentifier;
        QList<platform::ApplicationWindow> windows;
    };
    QList<OpenBefore> m_openBefore;
    std::optional<Absence> m_absence;
    // The latest pages each of the latest windows read was seen showing,
    // the latest last.
    struct ShownIn {
        platform::ApplicationWindow window;
        QStringList addresses;
    };
    static constexpr qsizetype rememberedWindows = 16;
    static constexpr qsizetype rememberedPages = 4;
    QList<ShownIn> m_shownIn;
};

} // namespace halvex
