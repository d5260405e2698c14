#pragma once

#include <memory>

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTest>

#include "AccessibleUi.h"
#include "DesktopHarness.h"

namespace halvex {
class Streak;
}

// QVERIFY2 builds its message even when the check passes; here the message
// (what the binary said: its accessible tree, its log's end, a picture) is
// made only on failure, so a passing run stays quick and its output short
// enough to show the failing check. VERIFY_OR_SAY calls the test object's said().
#define VERIFY_OR_TELL(statement, message)                                                         \
    do {                                                                                           \
        if (!(statement))                                                                          \
            QVERIFY2(false, qPrintable(message));                                                  \
    } while (false)
#define VERIFY_OR_SAY(statement) VERIFY_OR_TELL(statement, QStringLiteral(#statement) + said())

// Steps a user takes with the real halvex binary on the test desktop, read
// from what the accessibility bus shows and done with the real pointer.
// Each answers false when the state it waits for did not come in time; the
// caller says what the screen showed instead.
namespace testing::halvexSteps {

// A home past onboarding, with one site streak ("Feeds", on these domains,
// three days in), in the theme given by its raw value ("light", "dark") or
// the default; false when the store could not be written.
bool writeHomePastOnboarding(const QString &home, const QString &language = {},
                             const QStringList &domains = {QStringLiteral("example.com")},
                             const QString &theme = {});
// A home past onboarding whose one streak ("Distraction", three days in, in
// the mode of this raw value or gentle) blocks the application of this
// desktop-file id, in the language and theme given or the defaults; false
// when the store could not be written.
bool writeHomeBlockingApplication(const QString &home, const QString &applicationId,
                                  const QString &modeRaw = {}, const QString &language = {},
                                  const QString &theme = {});

// The first value `sql` selects from the store file of this home, read by
// a read-only connection of the test's own while the binary keeps the file
// open; empty when there is none.
QString storedValue(const QString &home, const QString &sql);

// A home past onboarding with these streaks, in the language given or the
// default; false when the store could not be written.
bool writeHomeWithStreaks(const QString &home,
                          const QList<std::shared_ptr<halvex::Streak>> &streaks,
                          const QString &language = {});

// The real binary as at a login (--ui-test: quiet, the popover waits for a
// click) with its accessibility on, once a screen reader can read it and its
// tray icon shows. What did not come in time stays empty: no process when
// it could not start, no tree, no icon. `arguments` come after --ui-test.
struct ReadableHalvex {
    QProcess *process = nullptr; // the desktop's
    std::unique_ptr<AccessibleUi> ui;
    QPoint iconCentre;
    bool ready() const { return process && ui && !iconCentre.isNull(); }
};
ReadableHalvex launchReadable(DesktopHarness &desktop, const QString &binary, int timeoutMs,
                              const QStringList &arguments = {},
                              const QProcessEnvironment &environment = {});

// Clicks the element once it takes input, is scrolled into view (a notch of
// the wheel at a time) and stays put: windows slide in, and a friction
// panel locks its buttons for a moment. `scale` is the one the process
// draws at: Qt gives accessible extents in its logical pixels.
bool clickOn(const DesktopHarness &desktop, AccessibleUi &ui, const AccessibleUi::Match &match,
             int timeoutMs, qreal scale = 1);
// Keys through xdotool to the focused window: key names between spaces
// ("Down Return", "ctrl+a").
bool press(const DesktopHarness &desktop, const QString &keys);
// Saves the whole screen as <name>.png among the screenshots once it has
// stopped changing (windows slide, fade and paint): `settledGrabs` grabs in
// a row alike. One still moving after `timeoutMs` is worth a look, not a
// failure: it is saved all the same, with a warning. The path, empty on failure.
QString screenshotOnceSettled(const DesktopHarness &desktop, const QString &name, int settledGrabs,
                              int timeoutMs);
// One notch of the wheel over the area.
void scroll(const DesktopHarness &desktop, const QRect &area, bool down);

// As the X server sees it: a window of the process at the popover's size is mapped.
bool popoverIsOpen(const DesktopHarness &desktop, qint64 processIdentifier);
// Opens the popover from the icon and waits until its quit button (named
// in the language shown) can be read. The application may reveal the
// popover by itself at any moment, so the icon is clicked only while the X
// server shows it closed, and each click is given time to map it: a click
// that closed what a reveal had just opened is followed by another.
bool openPopover(const DesktopHarness &desktop, AccessibleUi &ui, qint64 processIdentifier,
                 const QPoint &iconCentre, const QString &quitName, int timeoutMs);

} // namespace testing::halvexSteps
