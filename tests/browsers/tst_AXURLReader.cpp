/*
 * Tests how halvex reads the address a browser window shows, and how it presses a back button,
 * through accessibility calls on a scripted testbed. Each window is written as indented lines of
 * "Role|attribute=value", two spaces per level, and the testbed turns them into elements. Each row
 * calls the reader or pressBackButton, then checks the result and the calls the testbed's host
 * recorded. Rows can make the host refuse a search, a switch or a press, so the tests can cover
 * the fallbacks: walking the tree, a retry with the browser's accessibility switches set, and
 * logging when no button is found.
 */
#include <QTest>

#include "AccessibilityTestbed.h"
#include "LogCapture.h"
#include "browsers/AXBackButton.h"
#include "browsers/AXURLReader.h"

using platform::AccessibilityError;
using platform::AccessibleElement;
using Testbed = testing::AccessibilityTestbed;
namespace ax = platform::ax;

namespace {
// The exact message the tests expect under the triggers category each time pressBackButton finds a
// window but no back button in it.
const QString notFound = QStringLiteral("AX back button not found - step back falls through");

// The window, groups down to depth, then leaf there.
QStringList chain(int depth, const QString &leaf)
{
    // Puts the leaf depth levels below the window, with depth minus one groups between them. For
    // example, chain(3, "X") gives "AXWindow", "  AXGroup", "    AXGroup", "      X", and chain(1,
    // "X") puts X directly under the window.
    QStringList lines{QStringLiteral("AXWindow")};
    for (int d = 1; d < depth; ++d)
        lines << QString(d * 2, QLatin1Char(' ')) + QStringLiteral("AXGroup");
    // operator<< returns the list, so the leaf is appended and the list returned in one step.
    return lines << QString(depth * 2, QLatin1Char(' ')) + leaf;
}

// What Firefox shows on screen of a window with eight tabs: menus, the tab
// strip, the navigation bar with its address field, optionally a side
// panel with a page of its own, then the tab's page (at depth 4) with these
// lines below it.
QStringList firefoxWindow(const QString &page, const QStringList &inPage, bool sidePanel)
{
    QStringList lines{"AXWindow", "  AXToolbar"};
    // These menu items and the eight tabs below add many elements before the page, so walking the
    // tree costs many calls while a search costs few.
    for (const char *menu : {"File", "Edit", "View", "History", "Bookmarks", "Tools", "Help"})
        lines << QStringLiteral("    AXMenuBarItem|title=") + QLatin1String(menu);
    lines << "  AXToolbar"
          << "    AXButton|title=Firefox View"
          << "    AXTabGroup";
    for (int tab = 1; tab <= 8; ++tab)
        lines << QStringLiteral("      AXRadioButton|title=Page %1").arg(tab)
              << "        AXButton|title=Close tab";
    lines << "      AXButton|title=New tab"
          << "    AXButton|title=List all tabs";
    // The navigation bar holds the address field, whose value has no scheme. name=address gives
    // the field a path of its own in the recorded calls, as name=front does for the page.
    lines << "  AXToolbar"
          << "    AXButton|id=back-button"
          << "    AXButton|id=forward-button"
          << "    AXButton|id=reload-button"
          << "    AXGroup"
          << "      AXGroup"
          << "        AXButton|title=Site information"
          << "        AXTextField|value=example.com/page|name=address"
          << "        AXButton|title=Bookmark";
    // The side panel's page comes before the tab's page in depth-first order, so a search that no
    // window names a page for finds the panel first.
    if (sidePanel)
        lines << "  AXGroup"
              << "    AXWebArea|url=https://panel.example/";
    // The page sits at depth 4: window, group, scroll area, group. The 10-space prefix puts the
    // first inPage lines at depth 5, and their own indentation goes deeper.
    lines << "  AXGroup"
          << "    AXScrollArea"
          << "      AXGroup"
          << "        " + page;
    for (const QString &line : inPage)
        lines << "          " + line;
    return lines;
}
// A window with a toolbar and its content panes side by side, each with
// what its browser keeps there: a page, docked developer tools and the page
// beside them, a side panel's page, a background tab's off screen.
QStringList paneWindow(const QList<QStringList> &panes)
{
    // Naming the window "window" gives it the path /window, which calls such as "search /window
    // AXWebArea" refer to.
    QStringList lines{"AXWindow|name=window", "  AXToolbar", "    AXButton|title=Back",
                      "  AXGroup"};
    // Each pane becomes a group at depth 2 under the content group. Its lines start at depth 3 and
    // keep their own indentation below that.
    for (const QStringList &pane : panes) {
        lines << "    AXGroup";
        for (const QString &line : pane)
            lines << "      " + line;
    }
    return lines;
}
} // namespace

class tst_AXURLReader : public QObject {
    Q_OBJECT
private slots:
    // QTest calls init before every test function and every data row, so each row starts with a
    // new testbed and an empty call record.
    void init() { m_bed = std::make_unique<Testbed>(); }
    void readsTheFocusedWindow_data();
    void readsTheFocusedWindow();
    void looksAtAFirefoxWindowInAFewCalls_data();
    void looksAtAFirefoxWindowInAFewCalls();
    void enhancedModeOnlyWhenNothingIsFound_data();
    void enhancedModeOnlyWhenNothingIsFound();
    void windowThatAppearsOnTheRetryIsRead();
    void nothingIsTouchedWithoutTrustOrBrowser_data();
    void nothingIsTouchedWithoutTrustOrBrowser();
    void pressesTheFirstBackButton_data();
    void pressesTheFirstBackButton();
    void documentReadSearchesInsteadOfWalking_data();
    void documentReadSearchesInsteadOfWalking();
    void chromiumBackButtonIsKnownByItsViewOrLabel_data();
    void chromiumBackButtonIsKnownByItsViewOrLabel();
    void everyPageTheWindowShowsIsRead_data();
    void everyPageTheWindowShowsIsRead();

private:
    // A new reader is built on each call, so nothing a reader might keep carries from one read to
    // the next.
    halvex::AXURLReader reader() const
    {
        return halvex::AXURLReader(m_bed->host, m_bed->probe, m_bed->workspace);
    }
    // Every read in these tests asks for the testbed's Firefox application.
    std::optional<QString> read() const { return reader().readURL(Testbed::firefox); }
    std::unique_ptr<Testbed> m_bed;
};

// An empty expected string stands for no address at all.
void tst_AXURLReader::readsTheFocusedWindow_data()
{
    QTest::addColumn<QStringList>("window");
    QTest::addColumn<QString>("expected"); // empty: nothing

    QTest::newRow("web area URL") << QStringList{"AXWindow", "  AXGroup",
                                                 "    AXWebArea|url=https://example.com/a?b=1"}
                                  << "https://example.com/a?b=1";
    QTest::newRow("web area URL as text, kept as it is")
        << QStringList{"AXWindow", "  AXWebArea|urlText=example.com/raw path"}
        << "example.com/raw path";
    // The address field comes first in the tree, yet the page's URL is still chosen, so web areas
    // take priority over fields.
    QTest::newRow("web area before an earlier address field")
        << QStringList{"AXWindow", "  AXTextField|value=other.example|name=field",
                       "  AXWebArea|url=https://page.example/"}
        << "https://page.example/";
    // A web area without a URL does not end the search; the web areas inside it are looked at.
    QTest::newRow("web area without URL: its children are searched")
        << QStringList{"AXWindow", "  AXWebArea", "    AXWebArea|url=https://inner.example/"}
        << "https://inner.example/";
    QTest::newRow("first web area depth-first wins")
        << QStringList{"AXWindow", "  AXGroup", "    AXWebArea|url=https://deep.example/",
                       "  AXWebArea|url=https://shallow.example/"}
        << "https://deep.example/";
    // With depth 6 found and depth 7 not, these two rows pin the deepest level the reader looks
    // at.
    QTest::newRow("web area at depth 6")
        << chain(6, "AXWebArea|url=https://six.example/") << "https://six.example/";
    QTest::newRow("web area at depth 7") << chain(7, "AXWebArea|url=https://seven.example/") << "";
    QTest::newRow("roles compare case-sensitively")
        << QStringList{"AXWindow", "  AXwebArea|url=https://example.com/"} << "";
    QTest::newRow("address without scheme gains https")
        << QStringList{"AXWindow", "  AXToolbar", "    AXTextField|value=example.com/path"}
        << "https://example.com/path";
    QTest::newRow("address beginning with http is kept")
        << QStringList{"AXWindow", "  AXTextField|value=http://example.com/x"}
        << "http://example.com/x";
    // A value with a space and a single word like localhost are not taken as addresses, so they
    // give no URL.
    QTest::newRow("address with a space is none")
        << QStringList{"AXWindow", "  AXTextField|value=search example.com"} << "";
    QTest::newRow("bare word is none")
        << QStringList{"AXWindow", "  AXTextField|value=localhost"} << "";
    QTest::newRow("unsuitable field skipped for a later one")
        << QStringList{"AXWindow", "  AXTextField|value=find me", "  AXGroup",
                       "    AXTextField|value=later.example"}
        << "https://later.example";
    QTest::newRow("address field at depth 6")
        << chain(6, "AXTextField|value=six.example") << "https://six.example";
    QTest::newRow("address field at depth 7") << chain(7, "AXTextField|value=seven.example") << "";
    // Puts maximumSearched web areas without a URL before the one that has a URL. The reader must
    // still reach that page even though a search hands back no more than maximumSearched results.
    QStringList crowded{"AXWindow"};
    for (int i = 0; i < halvex::AXURLReader::maximumSearched; ++i)
        crowded << "  AXWebArea";
    QTest::newRow("more pages than a search hands back: the one past them")
        << (crowded << "  AXWebArea|url=https://past.example/") << "https://past.example/";
}

// Reads once, then makes the host refuse searches for both roles and reads again. Both reads must
// give the same answer, and the second must show a walk.
void tst_AXURLReader::readsTheFocusedWindow()
{
    QFETCH(QStringList, window);
    QFETCH(QString, expected);
    const AccessibleElement shown = m_bed->showWindow(window);
    // An empty expected string maps to std::nullopt.
    QCOMPARE(read(), expected.isEmpty() ? std::nullopt : std::optional(expected));
    // A web area found leaves the address field unread.
    if (expected.startsWith(QLatin1String("https://page")))
        QVERIFY(!m_bed->host.calls.contains(QStringLiteral("copy /field AXValue")));
    // An application that cannot search its tree is walked, to the same end.
    for (const char *role : {ax::webAreaRole, ax::textFieldRole})
        m_bed->host.fail(shown, QString::fromLatin1(role),
                         AccessibilityError::attributeUnsupported);
    // Clearing the calls leaves only the second read's calls for the check below.
    m_bed->host.calls.clear();
    QCOMPARE(read(), expected.isEmpty() ? std::nullopt : std::optional(expected));
    // A call fetching AXChildren shows that the reader walked the tree rather than searched it.
    QVERIFY(!m_bed->host.calls.filter(QStringLiteral(" AXChildren")).isEmpty());
}

void tst_AXURLReader::looksAtAFirefoxWindowInAFewCalls_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("inPage");
    QTest::addColumn<bool>("sidePanel"); // with a page of its own, before the tab's
    QTest::addColumn<bool>("named");     // the window names its page in front
    QTest::addColumn<bool>("searches");  // the application searches its own tree
    QTest::addColumn<QString>("expected");
    // mostCalls caps every call the host recorded in the read. Rows that are searched must stay
    // within it.
    QTest::addColumn<int>("mostCalls"); // -1: a walk
    // name=front gives the page the path /front, which the embedded document set by the test
    // points to.
    const QString page = QStringLiteral("AXWebArea|url=https://front.example/|name=front");
    const QStringList text{"AXGroup", "  AXStaticText", "AXGroup", "  AXLink"};
    const QString front = QStringLiteral("https://front.example/");
    QTest::newRow("the page the window names")
        << page << text << false << true << true << front << 12;
    QTest::newRow("a side panel's page first: still the tab's, which the window names")
        << page << text << true << true << true << front << 12;
    QTest::newRow("none named: the first page searched, the side panel's")
        << page << text << true << false << true << "https://panel.example/" << 12;
    QTest::newRow("none named: the tab's page searched")
        << page << text << false << false << true << front << 12;
    // When the named page has no URL, the reader looks inside it for a framed page. That costs
    // more calls, so the cap is 20.
    QTest::newRow("the named page without an address: the page in its frame")
        << "AXWebArea|name=front"
        << QStringList{"AXGroup", "  AXWebArea|url=https://framed.example/"} << false << true
        << true << "https://framed.example/" << 20;
    // When no page has an address, the reader falls back to the address field, and the value
    // "example.com/page" gains https.
    QTest::newRow("no page has an address: the address field")
        << "AXWebArea|name=front" << text << false << true << true << "https://example.com/page"
        << 20;
    QTest::newRow("the application cannot search: walked, to the same page")
        << page << text << false << false << false << front << -1;
}

void tst_AXURLReader::looksAtAFirefoxWindowInAFewCalls()
{
    QFETCH(QString, page);
    QFETCH(QStringList, inPage);
    QFETCH(bool, sidePanel);
    QFETCH(bool, named);
    QFETCH(bool, searches);
    QFETCH(QString, expected);
    QFETCH(int, mostCalls);
    // Setting the embedded document on the window to the element at /front is how the window names
    // the page in front.
    const AccessibleElement window = m_bed->showWindow(firefoxWindow(page, inPage, sidePanel));
    if (named)
        m_bed->host.setAttribute(
            window, QString::fromLatin1(ax::embeddedDocument),
            AccessibleElement{QStringLiteral("fake"), QStringLiteral("/front")});
    // When the host refuses both searches, the reader can only walk the tree.
    if (!searches) {
        for (const char *role : {ax::webAreaRole, ax::textFieldRole})
            m_bed->host.fail(window, QString::fromLatin1(role),
                             AccessibilityError::attributeUnsupported);
    }
    QCOMPARE(read(), std::optional(expected));
    // Trust, the application and its window included.
    const int calls = int(m_bed->host.calls.size());
    if (mostCalls >= 0)
        QVERIFY2(calls <= mostCalls, qPrintable(m_bed->host.calls.join(QLatin1Char('\n'))));
    else // a call or two for each element on the way
        QVERIFY2(calls > 60, qPrintable(QString::number(calls)));
}

// The expected column lists the calls made on the browser's application element, in order.
void tst_AXURLReader::enhancedModeOnlyWhenNothingIsFound_data()
{
    QTest::addColumn<QStringList>("window");
    QTest::addColumn<bool>("switchesRefused");
    QTest::addColumn<QStringList>("expected");
    const QString focused = QStringLiteral("copy /app AXFocusedWindow");
    // The window found is looked at again, not looked for again.
    const QStringList retry{focused, QStringLiteral("set /app AXEnhancedUserInterface"),
                            QStringLiteral("set /app AXManualAccessibility")};
    QTest::newRow("found at once") << QStringList{"AXWindow", "  AXWebArea|url=https://a.example/"}
                                   << false << QStringList{focused};
    // Nothing is found in the first window, so the reader sets both switches and reads the same
    // window again, without asking for the focused window a second time.
    QTest::newRow("nothing found: one retry")
        << QStringList{"AXWindow|name=window", "  AXGroup"} << false << retry;
    // With no window, the reader asks for the focused window once more after setting the switches.
    QTest::newRow("no window: one retry") << QStringList{} << false << retry + QStringList{focused};
    // Even when the host refuses both switches, the reader still makes its second read.
    QTest::newRow("refused switches still retry")
        << QStringList{"AXWindow|name=window"} << true << retry;
}

void tst_AXURLReader::enhancedModeOnlyWhenNothingIsFound()
{
    QFETCH(QStringList, window);
    QFETCH(bool, switchesRefused);
    QFETCH(QStringList, expected);
    // An empty list leaves the testbed with no window shown.
    if (!window.isEmpty())
        m_bed->showWindow(window);
    if (switchesRefused) {
        // Failing both attributes on the browser element makes each set of a switch fail.
        for (const char *attribute : {ax::enhancedUserInterface, ax::manualAccessibility})
            m_bed->host.fail(m_bed->browser, QString::fromLatin1(attribute),
                             AccessibilityError::attributeUnsupported);
    }
    read();
    QCOMPARE(m_bed->host.callsOn(m_bed->browser), expected);
    // A retry searches the window it found once more.
    const QString searched = QStringLiteral("search /window AXWebArea");
    // Only rows that retry on a window named "window" have three expected calls. Those search
    // /window twice; the first row's window has no name, and the no-window row never searches.
    QCOMPARE(m_bed->host.calls.count(searched), expected.size() == 3 ? 2 : 0);
    // Nothing remembers the switch: the next read does the same.
    read();
    // callsOn keeps all calls made so far, so the second read must add exactly the same calls
    // again.
    QCOMPARE(m_bed->host.callsOn(m_bed->browser), expected + expected);
}

void tst_AXURLReader::windowThatAppearsOnTheRetryIsRead()
{
    // Shows a window only when the manual accessibility switch is set, so the window exists only
    // for the retry's fresh request for the focused window.
    m_bed->host.onSet = [&](const AccessibleElement &, const QString &attribute) {
        if (attribute == QLatin1String(ax::manualAccessibility))
            m_bed->showWindow({"AXWindow", "  AXWebArea|url=https://late.example/"});
    };
    QCOMPARE(read(), std::optional<QString>("https://late.example/"));
}

void tst_AXURLReader::nothingIsTouchedWithoutTrustOrBrowser_data()
{
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<bool>("running");
    QTest::newRow("not trusted") << false << true;
    QTest::newRow("not running") << true << false;
}

// An untrusted host or a browser that is not running gives no URL. The untrusted case also checks
// that pressing the back button does nothing.
void tst_AXURLReader::nothingIsTouchedWithoutTrustOrBrowser()
{
    QFETCH(bool, trusted);
    QFETCH(bool, running);
    m_bed->host.trusted = trusted;
    // With the running list empty, the workspace reports no browser.
    if (!running)
        m_bed->workspace.running.clear();
    m_bed->showWindow(
        {"AXWindow", "  AXButton|id=back-button", "  AXWebArea|url=https://a.example/"});
    QCOMPARE(read(), std::nullopt);
    // The not-running row stops after the read; the checks below are for the untrusted row.
    if (!running)
        return;
    QVERIFY(!halvex::pressBackButton(m_bed->host, m_bed->probe, Testbed::browserPid));
    // Without trust, pressBackButton must not even look up the browser or call its application
    // element.
    QCOMPARE(m_bed->browserLookups(), 0);
    QVERIFY(m_bed->host.callsOn(m_bed->browser).isEmpty());
}

void tst_AXURLReader::pressesTheFirstBackButton_data()
{
    QTest::addColumn<QStringList>("window");
    // pressed is the path of the button expected to be pressed, taken from its name.
    QTest::addColumn<QString>("pressed"); // empty: none found
    QTest::addColumn<bool>("pressFails");
    const QString back = QStringLiteral("AXButton|id=back-button|name=back");
    QTest::newRow("in the toolbar")
        << QStringList{"AXWindow", "  AXToolbar", "    AXButton|id=reload-button", "    " + back}
        << "/back" << false;
    QTest::newRow("first depth-first wins")
        << QStringList{"AXWindow", "  AXGroup", "    AXButton|id=back-button|name=deep",
                       "  AXButton|id=back-button|name=shallow"}
        << "/deep" << false;
    // Like the address search, the button search reaches depth 6 but not depth 7.
    QTest::newRow("at depth 6") << chain(6, back) << "/back" << false;
    QTest::newRow("at depth 7") << chain(7, back) << "" << false;
    // The back-button identifier counts only on a button, not on a group.
    QTest::newRow("identifier on a group")
        << QStringList{"AXWindow", "  AXGroup|id=back-button"} << "" << false;
    QTest::newRow("identifiers compare case-sensitively")
        << QStringList{"AXWindow", "  AXButton|id=Back-Button"} << "" << false;
    // The press is reported as failed, yet no message is logged, because a button was found.
    QTest::newRow("press fails: false, nothing logged")
        << QStringList{"AXWindow", "  " + back} << "/back" << true;
    QTest::newRow("no window: false, nothing logged") << QStringList{} << "" << false;
}

void tst_AXURLReader::pressesTheFirstBackButton()
{
    QFETCH(QStringList, window);
    QFETCH(QString, pressed);
    QFETCH(bool, pressFails);
    if (!window.isEmpty())
        m_bed->showWindow(window);
    // The failure is set on the element at the expected path, for the press action, so only that
    // button's press errors.
    if (pressFails)
        m_bed->host.fail({QStringLiteral("fake"), pressed}, QString::fromLatin1(ax::press),
                         AccessibilityError::cannotComplete);
    // LogCapture collects the messages logged while it is alive, including those from both calls
    // below.
    testing::LogCapture log;
    const auto press = [&] {
        return halvex::pressBackButton(m_bed->host, m_bed->probe, Testbed::browserPid);
    };

    // The result is true only when a button was found and its press succeeded.
    QCOMPARE(press(), !pressed.isEmpty() && !pressFails);
    QCOMPARE(m_bed->host.calls.filter(QStringLiteral("perform ")),
             pressed.isEmpty() ? QStringList() : QStringList{"perform " + pressed + " AXPress"});
    // Said once for each call that finds no button in a window.
    QVERIFY(!press() || !pressed.isEmpty());
    // Only a shown window without a button logs anything. A missing window and a failed press stay
    // silent.
    const QStringList expectedLog =
        pressed.isEmpty() && !window.isEmpty() ? QStringList{notFound, notFound} : QStringList();
    QCOMPARE(log.messages(QStringLiteral("com.fennimar.halvex.triggers")), expectedLog);
}

// readDocumentURL must find addresses by search alone. A page deeper than a walk goes is still
// found, but only a limited number of pages are looked at.
void tst_AXURLReader::documentReadSearchesInsteadOfWalking_data()
{
    QTest::addColumn<QStringList>("window");
    QTest::addColumn<QString>("expected"); // empty: nothing
    QTest::newRow("a page deeper than a walk goes")
        << chain(9, "AXWebArea|urlText=https://deep.example/") << "https://deep.example/";
    QTest::newRow("panels without an address are passed over")
        << QStringList{"AXWindow", "  AXWebArea", "  AXGroup",
                       "    AXWebArea|url=https://page.example/"}
        << "https://page.example/";
    // Four web areas without a URL come before the fifth page, and this row expects that fifth
    // page not to be read.
    QTest::newRow("no more pages than the limit are looked at")
        << QStringList{"AXWindow",    "  AXWebArea", "  AXWebArea",
                       "  AXWebArea", "  AXWebArea", "  AXWebArea|url=https://fifth.example/"}
        << "";
    // A page whose tree was never built, as Chromium leaves a popup's when busy.
    QTest::newRow("no page has an address: the field the user is not typing in is read")
        << QStringList{"AXWindow", "  AXTextField|value=example.com/path|focused=false",
                       "  AXWebArea"}
        << "https://example.com/path";
    QTest::newRow("a page's address comes before the field's")
        << QStringList{"AXWindow", "  AXTextField|value=typed.example|focused=false",
                       "  AXWebArea|url=https://page.example/"}
        << "https://page.example/";
    QTest::newRow("the field the user types in is not read")
        << QStringList{"AXWindow", "  AXTextField|value=example.com/path|focused=true",
                       "  AXWebArea"}
        << "";
    // A field without a focused attribute is treated like one the user types in, and is not read.
    QTest::newRow("a field that does not say where the focus is is not read")
        << QStringList{"AXWindow", "  AXTextField|value=example.com/path"} << "";
}

void tst_AXURLReader::documentReadSearchesInsteadOfWalking()
{
    QFETCH(QStringList, window);
    QFETCH(QString, expected);
    m_bed->showWindow(window);
    QCOMPARE(reader().readDocumentURL(Testbed::firefox),
             expected.isEmpty() ? std::nullopt : std::optional(expected));
    // No call fetches AXChildren here, so readDocumentURL never walks the tree, even when nothing
    // is found.
    QVERIFY(m_bed->host.calls.filter(QStringLiteral(" AXChildren")).isEmpty());
    const QString focused = QStringLiteral("copy /app AXFocusedWindow");
    const QStringList retry{focused, QStringLiteral("set /app AXEnhancedUserInterface"),
                            QStringLiteral("set /app AXManualAccessibility")};
    // A retry with both switches happens only when nothing was found.
    QCOMPARE(m_bed->host.callsOn(m_bed->browser),
             expected.isEmpty() ? retry : QStringList{focused});
}

void tst_AXURLReader::chromiumBackButtonIsKnownByItsViewOrLabel_data()
{
    // The toolbar lines are already indented four spaces, so they land at depth 2, under the
    // window's toolbar.
    QTest::addColumn<QStringList>("toolbar");
    QTest::addColumn<QString>("pressed"); // empty: none found
    // The Minimize and Forward buttons are passed over, and the button titled Back is the one
    // pressed.
    QTest::newRow("labelled Back, after the window's own buttons")
        << QStringList{"    AXButton|title=Minimize", "    AXButton|title=Back|name=back",
                       "    AXButton|title=Forward"}
        << "/back";
    // The identifier alone is enough, whatever the button's title says.
    QTest::newRow("its view's id, whatever the label")
        << QStringList{"    AXButton|title=Zurück", "    AXButton|id=view_1001|name=back"}
        << "/back";
    // mid(1) drops chain's own window line. The button stays at depth 8, past the depth of 6 a
    // walk reaches, so it can only be found by a search.
    QTest::newRow("deeper than a walk goes: searched")
        << chain(8, "AXButton|id=view_1001|name=back").mid(1) << "/back";
    QTest::newRow("labels compare case-sensitively")
        << QStringList{"    AXButton|title=back|name=lower"} << "";
    // The chromium look does not match Firefox's back-button identifier.
    QTest::newRow("Firefox's identifier is not Chromium's look")
        << QStringList{"    AXButton|id=back-button|name=firefox"} << "";
}

void tst_AXURLReader::chromiumBackButtonIsKnownByItsViewOrLabel()
{
    QFETCH(QStringList, toolbar);
    QFETCH(QString, pressed);
    m_bed->showWindow(QStringList{"AXWindow", "  AXToolbar"} + toolbar);
    // Passing halvex::BackButtonLook::chromium() makes pressBackButton use the Chromium way of
    // spotting a back button.
    QCOMPARE(halvex::pressBackButton(m_bed->host, m_bed->probe, Testbed::browserPid,
                                     halvex::BackButtonLook::chromium()),
             !pressed.isEmpty());
    QCOMPARE(m_bed->host.calls.filter(QStringLiteral("perform ")),
             pressed.isEmpty() ? QStringList() : QStringList{"perform " + pressed + " AXPress"});
}

void tst_AXURLReader::everyPageTheWindowShowsIsRead_data()
{
    // Chromium rows go through readDocumentPages and Firefox rows through readPages.
    QTest::addColumn<bool>("chromium");
    QTest::addColumn<QStringList>("window");
    // An empty front string leaves the window naming no document.
    QTest::addColumn<QString>("front"); // the document the window names as in front
    QTest::addColumn<QStringList>("expected");
    const QString left = QStringLiteral("http://127.0.0.1/left");
    const QString right = QStringLiteral("http://127.0.0.1/right");
    const QString leftPage = "AXWebArea|url=" + left + "|name=left";
    const QString rightPage = "AXWebArea|url=" + right + "|name=right";
    // Chromium lists the panes in tree order, even though the window names the right pane as in
    // front.
    QTest::newRow("chromium: both panes of a split view, in their order")
        << true << paneWindow({{leftPage}, {rightPage}}) << "right" << QStringList{left, right};
    // The developer tools page is not listed, but the page beside it in the same pane is.
    QTest::newRow("chromium: docked developer tools are no page; the page beside them is")
        << true
        << paneWindow({{"AXWebArea|url=devtools://devtools/bundled/devtools_app.html", rightPage}})
        << "" << QStringList{right};
    QTest::newRow("chromium: a side panel's page beside the tab's")
        << true
        << paneWindow({{leftPage}, {"AXWebArea|url=chrome-untrusted://read-anything-side-panel/"}})
        << "" << QStringList{left, "chrome-untrusted://read-anything-side-panel/"};
    // Frames nested in a page are not listed as pages of their own.
    QTest::newRow("chromium: a page's frames are part of it")
        << true
        << paneWindow({{leftPage, "  AXGroup", "    AXWebArea|url=https://framed.example/",
                        "      AXWebArea|url=https://deeper.example/"},
                       {rightPage}})
        << "" << QStringList{left, right};
    // A top web area without an address does not count as a page, but the addressed page inside it
    // does.
    QTest::newRow("chromium: a panel's frame without an address is none, a page in it one")
        << true << paneWindow({{"AXWebArea", "  AXWebArea|url=" + left}, {rightPage}}) << ""
        << QStringList{left, right};
    // Firefox lists the page the window names first, then the others in tree order.
    QTest::newRow("firefox: both panes of a split view, the one selected first")
        << false << paneWindow({{leftPage}, {rightPage}}) << "right" << QStringList{right, left};
    // The hidden background page is left out, while both visible panes are listed.
    QTest::newRow("firefox: a background tab's page is off screen, the panes are not")
        << false
        << paneWindow(
               {{"AXWebArea|url=https://background.example/|hidden"}, {leftPage}, {rightPage}})
        << "right" << QStringList{right, left};
    // The front page "empty" has no address, so its framed page's address, left, stands for it in
    // first place.
    QTest::newRow("firefox: a pane's page without an address, its frame's")
        << false << paneWindow({{"AXWebArea|name=empty", "  AXWebArea|url=" + left}, {rightPage}})
        << "empty" << QStringList{left, right};
}

void tst_AXURLReader::everyPageTheWindowShowsIsRead()
{
    QFETCH(bool, chromium);
    QFETCH(QStringList, window);
    QFETCH(QString, front);
    QFETCH(QStringList, expected);
    const AccessibleElement shown = m_bed->showWindow(window);
    // Makes the window name the element whose path is "/" plus front as its document in front.
    if (!front.isEmpty())
        m_bed->host.setAttribute(shown, QString::fromLatin1(ax::embeddedDocument),
                                 AccessibleElement{QStringLiteral("fake"), '/' + front});
    const QList<halvex::ShownPage> pages = chromium ? reader().readDocumentPages(Testbed::firefox)
                                                    : reader().readPages(Testbed::firefox);
    QStringList addresses;
    for (const halvex::ShownPage &page : pages)
        addresses << page.address;
    QCOMPARE(addresses, expected);
    // Each names its document, for a step to act on.
    for (const halvex::ShownPage &page : pages)
        QVERIFY(!page.document.isNull());
}

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_AXURLReader)
#include "tst_AXURLReader.moc"
