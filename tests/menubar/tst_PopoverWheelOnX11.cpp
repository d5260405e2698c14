// The real halvex binary's popover read down and back up with the wheel, a
// notch at a time through XTest, the pointer resting in the form over its
// time fields: the form scrolls end to end and the active hours stay as
// they were, on screen (AT-SPI) and in the store.
#include <algorithm>
#include <functional>
#include <memory>

#include <QDateTime>
#include <QFile>
#include <QTest>
#include <QUuid>

#include "AccessibleUi.h"
#include "HalvexSteps.h"
#include "model/ModelContext.h"
#include "model/PersistenceController.h"
#include "model/Streak.h"

using namespace halvex;
using testing::AccessibleUi;

namespace {

const QString binary = QStringLiteral(HALVEX_BINARY);
constexpr int stepTimeoutMs = 20000;
// A notch the form does not follow in this time counts as one it ignored.
constexpr int notchAnswerMs = 3000;
const QString evenings = QStringLiteral("Evenings");
constexpr int startMinutes = 9 * 60;
constexpr int endMinutes = 17 * 60 + 30;

} // namespace

class tst_PopoverWheelOnX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readingTheFormWithTheWheelKeepsItsHours();
    void cleanupTestCase();

private:
    using Element = AccessibleUi::Element;

    // Notches of the wheel at `at`, one at a time, each once the form has
    // followed the last, until `arrived`; false when the form stops short.
    bool scrollUntil(const Element &bar, const QPoint &at, bool down,
                     const std::function<bool()> &arrived);
    // The same, until the bar is at its end that way.
    bool scrollToEnd(const Element &bar, const QPoint &at, bool down);
    QString shown(const QString &what);

    testing::DesktopHarness m_desktop;
    QProcess *m_halvex = nullptr;
    std::unique_ptr<AccessibleUi> m_ui;
};

void tst_PopoverWheelOnX11::initTestCase()
{
    QVERIFY2(QFile::exists(binary), qPrintable(binary));
    for (const QString &piece : {m_desktop.startWindowManager(), m_desktop.startAccessibilityBus(),
                                 m_desktop.startTrayHost()})
        QVERIFY2(piece.isEmpty(), qPrintable(piece));
    QVERIFY(testing::halvexSteps::writeHomePastOnboarding(m_desktop.homePath()));
    {
        PersistenceController store(
            false,
            {m_desktop.homePath() + QStringLiteral("/.local/share"), m_desktop.homePath(), {}});
        QVERIFY(!store.degraded());
        auto streak = std::make_shared<Streak>(
            QUuid::createUuid(), evenings, StreakType::site, StrictnessMode::gentle,
            QStringList{QStringLiteral("news.example.org"), QStringLiteral("video.example.org")},
            QStringList{}, QStringList{}, QDateTime::currentDateTimeUtc().addDays(-5));
        streak->setActiveWindowEnabled(true);
        streak->setActiveWindowStartMinutes(startMinutes);
        streak->setActiveWindowEndMinutes(endMinutes);
        streak->setAllowanceEnabled(true);
        store.mainContext().insert(streak);
        QVERIFY(store.mainContext().save().hasValue());
    }

    auto launched = testing::halvexSteps::launchReadable(m_desktop, binary, stepTimeoutMs);
    const bool ready = launched.ready();
    m_halvex = launched.process;
    m_ui = std::move(launched.ui);
    VERIFY_OR_TELL(ready, m_halvex ? m_desktop.logEndOf(m_halvex) : QStringLiteral("no halvex"));
    VERIFY_OR_TELL(testing::halvexSteps::openPopover(m_desktop, *m_ui, m_halvex->processId(),
                                                     launched.iconCentre,
                                                     QStringLiteral("Quit Halvex"), stepTimeoutMs),
                   shown(QStringLiteral("no popover")));
}

bool tst_PopoverWheelOnX11::scrollUntil(const Element &bar, const QPoint &at, bool down,
                                        const std::function<bool()> &arrived)
{
    const auto place = [&] { return m_ui->currentValue(bar).value_or(-1); };
    // Far more notches than the form is long; a few ignored in a row end it.
    for (int notch = 0, ignored = 0; notch < 100 && ignored < 3; ++notch) {
        if (arrived())
            return true;
        const double before = place();
        testing::halvexSteps::scroll(m_desktop, QRect(at, QSize(1, 1)), down);
        ignored =
            QTest::qWaitFor([&] { return place() != before; }, notchAnswerMs) ? 0 : ignored + 1;
    }
    return arrived();
}

bool tst_PopoverWheelOnX11::scrollToEnd(const Element &bar, const QPoint &at, bool down)
{
    const double end = down ? m_ui->maximumValue(bar).value_or(-1) : 0;
    return scrollUntil(bar, at, down, [&] { return m_ui->currentValue(bar) == end; });
}

QString tst_PopoverWheelOnX11::shown(const QString &what)
{
    (void)m_desktop.screenshot(QStringLiteral("popover-wheel-failed"));
    return what + QStringLiteral("; on screen:\n") + m_ui->dump() +
           QStringLiteral("halvex said:\n") + m_desktop.logEndOf(m_halvex);
}

void tst_PopoverWheelOnX11::readingTheFormWithTheWheelKeepsItsHours()
{
    VERIFY_OR_TELL(testing::halvexSteps::clickOn(m_desktop, *m_ui,
                                                 {.role = QStringLiteral("push button"),
                                                  .name = QStringLiteral("Edit ") + evenings},
                                                 stepTimeoutMs),
                   shown(QStringLiteral("no row to edit")));
    const AccessibleUi::Match from{.role = QStringLiteral("spin box"),
                                   .name = QStringLiteral("From")};
    const AccessibleUi::Match to{.role = QStringLiteral("spin box"), .name = QStringLiteral("To")};
    std::optional<Element> toField;
    QTRY_VERIFY_WITH_TIMEOUT((toField = m_ui->find(to)).has_value(), stepTimeoutMs);
    const auto fromField = m_ui->find(from);
    QVERIFY(fromField);
    const QString fromShown = m_ui->text(*fromField);
    const QString toShown = m_ui->text(*toField);
    QVERIFY2(!fromShown.isEmpty() && !toShown.isEmpty(), qPrintable(m_ui->dump()));
    const auto bar = m_ui->find({.role = QStringLiteral("scroll bar")});
    VERIFY_OR_TELL(bar && m_ui->maximumValue(*bar).value_or(0) > 0,
                   shown(QStringLiteral("the form does not scroll")));
    const auto area = m_ui->clippingAncestor(*toField);
    QVERIFY(area);

    // Down, in the column of the time fields, until the To field shows;
    // then the pointer rests on it, and the form goes on to its end and
    // back to its top from there.
    const QRect view = m_ui->visibleExtents(*area);
    const int column = m_ui->extents(*toField).center().x();
    const auto hours = [&] {
        return QStringLiteral("; the hours read %1 to %2")
            .arg(m_ui->text(*m_ui->find(from)), m_ui->text(*m_ui->find(to)));
    };
    VERIFY_OR_TELL(scrollUntil(*bar, QPoint(column, view.bottom() - 40), true,
                               [&] { return view.contains(m_ui->extents(*toField)); }),
                   shown(QStringLiteral("the To field never came into view") + hours()));
    const QPoint rest = m_ui->extents(*toField).center();
    VERIFY_OR_TELL(scrollToEnd(*bar, rest, true),
                   shown(QStringLiteral("the form stopped short of its end") + hours()));
    (void)testing::halvexSteps::screenshotOnceSettled(
        m_desktop, QStringLiteral("popover-wheel-at-end"), 4, stepTimeoutMs);
    VERIFY_OR_TELL(scrollToEnd(*bar, rest, false),
                   shown(QStringLiteral("the form stopped short of its top") + hours()));
    // Down again until the hours show, for a look at them.
    VERIFY_OR_TELL(
        scrollUntil(*bar, rest, true, [&] { return view.contains(m_ui->extents(*toField)); }),
        shown(QStringLiteral("the To field never came into view again") + hours()));
    (void)testing::halvexSteps::screenshotOnceSettled(
        m_desktop, QStringLiteral("popover-wheel-after"), 4, stepTimeoutMs);

    // The same hours, and the wheel gave neither field the focus.
    QCOMPARE(m_ui->text(*m_ui->find(from)), fromShown);
    QCOMPARE(m_ui->text(*m_ui->find(to)), toShown);
    for (const auto &field : {m_ui->find(from), m_ui->find(to)})
        QVERIFY(!m_ui->hasState(*field, AccessibleUi::State::focused));
    // A click and Tab still do; Tab walks the hours and minutes of From first.
    const auto focused = [&](const AccessibleUi::Match &field, int timeoutMs) {
        return QTest::qWaitFor(
            [&] { return m_ui->hasState(*m_ui->find(field), AccessibleUi::State::focused); },
            timeoutMs);
    };
    QVERIFY(m_desktop.click(m_ui->centre(*m_ui->find(from))));
    VERIFY_OR_TELL(focused(from, stepTimeoutMs),
                   shown(QStringLiteral("a click did not focus From")));
    bool reached = false;
    for (int tab = 0; tab < 4 && !reached; ++tab)
        reached = testing::halvexSteps::press(m_desktop, QStringLiteral("Tab")) &&
                  focused(to, notchAnswerMs);
    VERIFY_OR_TELL(reached, shown(QStringLiteral("Tab never reached To")));
    QCOMPARE(m_ui->text(*m_ui->find(from)), fromShown);
    QCOMPARE(m_ui->text(*m_ui->find(to)), toShown);

    // Nor did anything reach the store.
    m_halvex->terminate();
    QVERIFY(m_halvex->waitForFinished(stepTimeoutMs));
    PersistenceController store(
        false, {m_desktop.homePath() + QStringLiteral("/.local/share"), m_desktop.homePath(), {}});
    QVERIFY(!store.degraded());
    const auto fetched = store.mainContext().fetch<Streak>();
    QVERIFY(fetched.hasValue());
    const auto &streaks = fetched.value();
    const auto stored = std::find_if(streaks.cbegin(), streaks.cend(),
                                     [](const auto &s) { return s->name() == evenings; });
    QVERIFY(stored != streaks.cend());
    QCOMPARE((*stored)->activeWindowStartMinutes(), startMinutes);
    QCOMPARE((*stored)->activeWindowEndMinutes(), endMinutes);
    QVERIFY((*stored)->activeWindowEnabled());
}

void tst_PopoverWheelOnX11::cleanupTestCase()
{
    m_ui.reset();
}

int main(int argc, char **argv)
{
    return testing::DesktopHarness::run<tst_PopoverWheelOnX11>(argc, argv);
}

#include "tst_PopoverWheelOnX11.moc"
