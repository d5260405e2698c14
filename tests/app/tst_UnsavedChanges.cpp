#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

#include "FakeUserNotificationCenter.h"
#include "StoreFixture.h"
#include "app/NotificationService.h"
#include "engine/StreakEngine.h"
#include "kit/NotificationAuthorizationCenter.h"
#include "model/AppSettings.h"
#include "model/TriggerEvent.h"
#include "model/UnsavedChangesMonitor.h"
#include "model/WhyAnswer.h"
#include "ui/TranslationLoader.h"
#include "ui/UnsavedChangesNotice.h"

using namespace halvex;
using Reason = UnsavedChangesMonitor::Reason;

namespace {

// A store whose writes fail the way a store turned read-only does, or
// succeed again.
void setReadOnly(testing::StoreFixture &f, bool readOnly)
{
    QVERIFY(QSqlQuery(f.persistence.container().database())
                .exec(readOnly ? "PRAGMA query_only = 1" : "PRAGMA query_only = 0"));
}

QVariant stored(testing::StoreFixture &f, const QString &sql)
{
    QSqlQuery q(f.persistence.container().database());
    return q.exec(sql) && q.next() ? q.value(0) : QVariant();
}

// One change of a kind the user makes, as the window or panel that offers
// it makes it; returns how to read the changed value in memory.
using Read = std::function<QVariant()>;
using StreakPtr = std::shared_ptr<Streak>;
using EventPtr = std::shared_ptr<TriggerEvent>;
using Change = Read (*)(testing::StoreFixture &, StreakEngine &, const StreakPtr &,
                        const EventPtr &);

// The editor writes each edit at once.
Read editMode(testing::StoreFixture &f, StreakEngine &, const StreakPtr &streak, const EventPtr &)
{
    streak->setModeRaw("brutal");
    (void)f.context().save();
    return [streak] { return streak->modeRaw(); };
}

Read setTheme(testing::StoreFixture &f, StreakEngine &, const StreakPtr &, const EventPtr &)
{
    AppSettings::fetchOrCreate(f.context())->setThemeRaw("dark");
    (void)f.context().save();
    return [&f] { return AppSettings::fetchOrCreate(f.context())->themeRaw(); };
}

Read stepBack(testing::StoreFixture &, StreakEngine &engine, const StreakPtr &,
              const EventPtr &event)
{
    engine.recordOutcome(event, TriggerOutcome::stepBack);
    return [event] { return event->outcomeRaw(); };
}

// As the panel stores a typed answer.
Read answerWhy(testing::StoreFixture &f, StreakEngine &, const StreakPtr &, const EventPtr &event)
{
    const auto answer = WhyAnswer::fromTypedText("bored", f.now);
    answer->setTriggerEvent(event);
    f.context().insert(answer);
    f.context().saveOrLog(platform::log::persistence(), "persistWhyAnswer");
    return [&f] {
        const auto kept = f.context().fetch<WhyAnswer>();
        return kept && kept->size() == 1 ? kept->front()->text() : QString();
    };
}

Read deleteStreak(testing::StoreFixture &f, StreakEngine &engine, const StreakPtr &streak,
                  const EventPtr &)
{
    engine.deleteStreak(streak->id());
    return [&f, streak] { return f.context().find<Streak>(streak->id()) != nullptr; };
}

// As the new-streak form does: a streak that did not save is taken back.
Read addStreak(testing::StoreFixture &f, StreakEngine &, const StreakPtr &, const EventPtr &)
{
    const auto added = f.addStreak();
    if (!f.context().saveOrLog(platform::log::persistence(), "new streak"))
        f.context().remove(added);
    return [&f] { return f.context().fetchCount<Streak>().valueOr(-1); };
}

} // namespace

Q_DECLARE_METATYPE(Change)

class tst_UnsavedChanges : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_texts.load("en")); }
    void eachChangeIsToldOnceKeptAndStoredByARetry_data();
    void eachChangeIsToldOnceKeptAndStoredByARetry();

private:
    TranslationLoader m_texts;
};

void tst_UnsavedChanges::eachChangeIsToldOnceKeptAndStoredByARetry_data()
{
    QTest::addColumn<Change>("change");
    // What the change reads as in memory, the whole time.
    QTest::addColumn<QVariant>("value");
    // What reads in the store once the retry went through; empty: the change
    // was refused and taken back, and nothing of it is stored.
    QTest::addColumn<QString>("storedSql");
    // The window in front carries the notice (an editor, Settings), or it
    // does not (the panel has gone): a notification says it.
    QTest::addColumn<bool>("toldInWindow");

    QTest::newRow("an edit in the editor")
        << Change(editMode) << QVariant("brutal") << "SELECT modeRaw FROM Streak" << true;
    QTest::newRow("a setting") << Change(setTheme) << QVariant("dark")
                               << "SELECT themeRaw FROM AppSettings" << true;
    QTest::newRow("a panel's step back")
        << Change(stepBack) << QVariant(raw(TriggerOutcome::stepBack))
        << "SELECT outcomeRaw FROM TriggerEvent" << false;
    QTest::newRow("a why-answer") << Change(answerWhy) << QVariant("bored")
                                  << "SELECT text FROM WhyAnswer" << false;
    QTest::newRow("a deleted streak, put back by the engine")
        << Change(deleteStreak) << QVariant(true) << "" << true;
    QTest::newRow("a new streak, taken back by its form")
        << Change(addStreak) << QVariant(qint64(1)) << "" << false;
}

void tst_UnsavedChanges::eachChangeIsToldOnceKeptAndStoredByARetry()
{
    QFETCH(Change, change);
    QFETCH(QVariant, value);
    QFETCH(QString, storedSql);
    QFETCH(bool, toldInWindow);
    testing::StoreFixture f;
    const auto streak = f.addStreak();
    auto event = std::make_shared<TriggerEvent>(QUuid::createUuid(), f.now, TriggerSource::app,
                                                std::nullopt, "code");
    event->setStreak(streak);
    f.context().insert(event);
    AppSettings::fetchOrCreate(f.context());
    QVERIFY(f.save());
    StreakEngine engine(f.persistence, f.dayClock, nullptr, f.scheduler);
    UnsavedChangesMonitor monitor(f.context(), f.scheduler, 5.0);
    QCOMPARE(UnsavedChangesMonitor::of(f.context()), &monitor);
    testing::FakeUserNotificationCenter center;
    fennimar::NotificationAuthorizationCenter::Configuration quiet;
    quiet.refreshOnForeground = quiet.refreshNow = false;
    fennimar::NotificationAuthorizationCenter authorization(std::move(quiet));
    NotificationService notifications(center, &authorization, [] { return false; });
    notifications.followUnsavedChanges(
        monitor, [&] { return toldInWindow; }, [&] { return f.now; });
    UnsavedChangesNotice notice(f.context());
    QSignalSpy unsaved(&monitor, &UnsavedChangesMonitor::unsaved);
    QSignalSpy refused(&monitor, &UnsavedChangesMonitor::refused);
    QSignalSpy storedSpy(&monitor, &UnsavedChangesMonitor::stored);
    const QString notification = toldInWindow ? QString() : "halvex.unsavedChanges";
    const auto posted = [&]() -> QStringList {
        QStringList all;
        for (const auto &request : center.pending)
            all << request.identifier + ": " + request.title + " | " + request.body;
        return all;
    };

    setReadOnly(f, true);
    const Read inMemory = change(f, engine, streak, event);
    QCOMPARE(inMemory(), value);
    const bool refusedKind = storedSql.isEmpty();
    QTRY_COMPARE(unsaved.count() + refused.count(), 1);
    QCOMPARE(refused.count(), refusedKind ? 1 : 0);
    QCOMPARE((refusedKind ? refused : unsaved).first().first().value<Reason>(), Reason::readOnly);
    QCOMPARE(monitor.isWaiting(), !refusedKind);
    QCOMPARE(notice.text(),
             refusedKind ? UnsavedChangesNotice::refusedText() + " Halvex's store is read-only."
                         : UnsavedChangesNotice::waitingText(Reason::readOnly));
    const QString told = refusedKind ? "halvex.unsavedChanges: A change was not stored | "
                                       "Halvex's store is read-only."
                                     : "halvex.unsavedChanges: Changes not stored yet | "
                                       "Halvex's store is read-only. Halvex keeps them and tries "
                                       "again every few seconds.";
    QCOMPARE(posted(), toldInWindow ? QStringList() : QStringList{told});

    // Retries, and the minute's own save, fail on: nothing more is told, and
    // the change stays as the user made it.
    f.scheduler.advance(5.0);
    engine.tick();
    f.scheduler.advance(5.0);
    QCoreApplication::processEvents();
    QCOMPARE(unsaved.count() + refused.count(), 1);
    QCOMPARE(posted().size(), toldInWindow ? 0 : 1);
    QCOMPARE(inMemory(), value);
    if (refusedKind) {
        // Taken back by whoever made it: the store and memory agree, and no
        // retry brings it in behind the user's back.
        setReadOnly(f, false);
        f.scheduler.advance(5.0);
        QCOMPARE(storedSpy.count(), 0);
        QCOMPARE(stored(f, "SELECT COUNT(*) FROM Streak").toInt(), 1);
        return;
    }
    QVERIFY(stored(f, storedSql) != value);

    setReadOnly(f, false);
    f.scheduler.advance(5.0);
    QCOMPARE(storedSpy.count(), 1);
    QVERIFY(!monitor.isWaiting());
    QCOMPARE(stored(f, storedSql), value);
    QCOMPARE(notice.text(), UnsavedChangesNotice::storedText());
    QCOMPARE(posted(), toldInWindow ? QStringList()
                                    : QStringList{"halvex.unsavedChanges: Changes saved | "
                                                  "Your changes are saved."});
    // Nothing waits: the timer is not armed again.
    f.scheduler.advance(60.0);
    QCOMPARE(storedSpy.count(), 1);
}

QTEST_MAIN(tst_UnsavedChanges)
#include "tst_UnsavedChanges.moc"
