/*
 * Tests of ModelContext over the SQLite store that ModelContainer opens: values surviving a
 * reopen, one object per row, fetches that merge unsaved changes, cascading deletes and their
 * undo, failed saves, one-to-one links, change signals, refused links and how dates become text.
 * Most tests open a container with an empty path and the second option true; those that must
 * reopen a file or rename its tables use openFile on a temporary directory. Failures are caused
 * from outside the context, through temporary SQLite triggers or by rewriting tables with plain
 * SQL on the container's own connection.
 */
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include "LogCapture.h"
#include "model/AppSettings.h"
#include "model/BypassUsage.h"
#include "model/ModelContainer.h"
#include "model/ModelContext.h"
#include "model/SchemaV1.h"
#include "model/Streak.h"
#include "model/Tombstone.h"
#include "model/TriggerEvent.h"
#include "model/UsageSession.h"
#include "model/WhyAnswer.h"

using namespace halvex;

namespace {

// Parses ISO 8601 text with milliseconds; a trailing Z gives a UTC time, so every fixed instant in
// these tests is unambiguous.
QDateTime at(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs);
}

// Builds an app streak in firm mode with the single bundle id "code" and a fixed creation time, so
// a reopened copy can be compared field by field; the sort order is set afterwards because the
// constructor takes none.
std::shared_ptr<Streak> makeStreak(const QString &name, int sortOrder = 0)
{
    auto s = std::make_shared<Streak>(
        QUuid::createUuid(), name, StreakType::app, StrictnessMode::firm, QStringList{},
        QStringList{}, QStringList{QStringLiteral("code")}, at("2026-01-01T00:00:00Z"));
    s->setSortOrder(sortOrder);
    return s;
}

// The event starts with no matched domain and an empty outcome; the link to its streak is made
// through setStreak, whose result is not checked here, so passing nullptr leaves it unlinked.
std::shared_ptr<TriggerEvent> makeEvent(const std::shared_ptr<Streak> &streak,
                                        const QDateTime &firedAt)
{
    auto e = std::make_shared<TriggerEvent>(QUuid::createUuid(), firedAt, TriggerSource::app,
                                            std::nullopt, QStringLiteral("code"));
    e->setStreak(streak);
    return e;
}

// Opens the file with the second option false; an open error yields nullptr, which callers check
// with QVERIFY before using it.
std::unique_ptr<ModelContainer> openFile(const QString &path)
{
    auto c = ModelContainer::open(SchemaV1::schema(), {path, false});
    return c ? std::move(c).value() : nullptr;
}

// Fails the next write to a table with the given message, as a full disk would.
void failWritesTo(ModelContainer &container, const QString &table)
{
    // Both triggers are TEMP, so they exist only on this connection and go away with it; their
    // fixed names mean a second call on the same connection fails its CREATE. Inserts and deletes
    // on the table abort, updates pass.
    QSqlQuery q(container.database());
    QVERIFY(q.exec(u"CREATE TEMP TRIGGER fail_insert BEFORE INSERT ON \"" + table +
                   u"\" BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));
    QVERIFY(q.exec(u"CREATE TEMP TRIGGER fail_delete BEFORE DELETE ON \"" + table +
                   u"\" BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));
}

} // namespace

// QTest runs the private slots in declaration order; each slot ending in _data supplies the rows
// for the slot of the same name.
class tst_ModelContext : public QObject {
    Q_OBJECT
private slots:
    void savedRecordsSurviveReopening();
    void identityMapGivesOneObjectPerRow();
    void fetchSeesUnsavedChanges_data();
    void fetchSeesUnsavedChanges();
    void sortAndLimitMergeUnsavedRows();
    void cascadeDeletesHistoryTransitively();
    void restoreTakesBackAnUnsavedCascade();
    void failedSaveRollsBackAndKeepsChanges();
    void whyAnswerLinkIsOneToOne();
    void changeSignalsNameTheField();
    void setterOnDeletedRecordIsIgnored();
    void linkToADeletedRecordIsRefused();
    void datesAreStoredAsUtcText_data();
    void datesAreStoredAsUtcText();
    void unsaveableChangeDoesNotBlockLaterSaves_data();
    void unsaveableChangeDoesNotBlockLaterSaves();
    void damagedTableReportsItsErrorUntilRepaired();
};

// Saves a streak and one event to a file, then reads them back through a fresh container to check
// every field, including optional and list values.
void tst_ModelContext::savedRecordsSurviveReopening()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.sqlite"));
    auto streak = makeStreak(QStringLiteral("Work"));
    streak->setPausedUntil(at("2026-02-03T04:05:06.789Z"));
    streak->setDomains({QStringLiteral("x.com/home"), QStringLiteral("news.ycombinator.com")});
    {
        // The first container lives only inside this block, so it is destroyed and the file closed
        // before the reopen below.
        auto container = openFile(path);
        QVERIFY(container);
        container->mainContext().insert(streak);
        auto event = makeEvent(streak, at("2026-02-03T10:00:00Z"));
        container->mainContext().insert(event);
        QVERIFY(container->mainContext().save().hasValue());
        QVERIFY(!container->mainContext().hasChanges());
    }
    auto container = openFile(path);
    QVERIFY(container);
    auto loaded = container->mainContext().find<Streak>(streak->id());
    QVERIFY(loaded);
    // A new container has its own identity map, so the loaded object is a different pointer with
    // the same id.
    QVERIFY(loaded != streak);
    QCOMPARE(loaded->name(), QStringLiteral("Work"));
    QCOMPARE(loaded->domains(), streak->domains());
    // The milliseconds of the pause end must survive the round trip, not only the seconds.
    QCOMPARE(loaded->pausedUntil().value(), at("2026-02-03T04:05:06.789Z"));
    QCOMPARE(loaded->createdAt(), streak->createdAt());
    QCOMPARE(loaded->bundleIdentifiers(), QStringList{QStringLiteral("code")});
    const auto events = loaded->triggerEvents();
    QCOMPARE(events.size(), size_t(1));
    QCOMPARE(events.front()->streak(), loaded);
    // An absent matched domain and an empty outcome come back as nullopt and an empty string.
    QCOMPARE(events.front()->matchedDomain(), std::nullopt);
    QCOMPARE(events.front()->outcomeRaw(), QString());
}

void tst_ModelContext::identityMapGivesOneObjectPerRow()
{
    auto container = ModelContainer::open(SchemaV1::schema(), {{}, true}).value();
    auto &ctx = container->mainContext();
    ctx.insert(makeStreak(QStringLiteral("A")));
    QVERIFY(ctx.save().hasValue());
    // Two separate fetches must hand back the very same shared_ptr for one row.
    auto first = ctx.fetch<Streak>().value();
    auto second = ctx.fetch<Streak>().value();
    QCOMPARE(first.size(), size_t(1));
    QCOMPARE(first.front(), second.front());
    // An unsaved edit is what every later fetch sees.
    first.front()->setName(QStringLiteral("Edited"));
    // find returns the in-memory object, so the unsaved name is seen without any save.
    QCOMPARE(ctx.find<Streak>(first.front()->id())->name(), QStringLiteral("Edited"));
}

void tst_ModelContext::fetchSeesUnsavedChanges_data()
{
    // Starting rows: a decided event at 10:00 today, an undecided one at 11:00 and a decided one
    // yesterday, so one row matches before any change; an added decided event makes 2, removing or
    // undeciding the match makes 0, deciding the 11:00 event makes 2.
    QTest::addColumn<bool>("saveFirst");
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("expected");
    // Predicate: today's decided events (outcome not empty).
    QTest::newRow("unsaved insert that matches") << false << "insertDecided" << 2;
    QTest::newRow("unsaved insert that does not") << false << "insertUndecided" << 1;
    QTest::newRow("saved row changed to stop matching") << true << "undecide" << 0;
    QTest::newRow("saved row deleted") << true << "delete" << 0;
    QTest::newRow("saved row changed to start matching") << true << "decideOther" << 2;
}

void tst_ModelContext::fetchSeesUnsavedChanges()
{
    QFETCH(bool, saveFirst);
    QFETCH(QString, change);
    QFETCH(int, expected);
    auto container = ModelContainer::open(SchemaV1::schema(), {{}, true}).value();
    auto &ctx = container->mainContext();
    auto streak = makeStreak(QStringLiteral("A"));
    ctx.insert(streak);
    auto decided = makeEvent(streak, at("2026-03-01T10:00:00Z"));
    decided->setOutcome(TriggerOutcome::openAnyway);
    auto undecided = makeEvent(streak, at("2026-03-01T11:00:00Z"));
    auto yesterday = makeEvent(streak, at("2026-02-28T11:00:00Z"));
    yesterday->setOutcome(TriggerOutcome::openAnyway);
    for (auto &e : {decided, undecided, yesterday})
        ctx.insert(e);
    // Without the save, the starting rows themselves are unsaved too, so the count comes wholly
    // from memory.
    if (saveFirst)
        QVERIFY(ctx.save().hasValue());

    if (change == u"insertDecided") {
        auto e = makeEvent(streak, at("2026-03-01T12:00:00Z"));
        e->setOutcome(TriggerOutcome::stepBack);
        ctx.insert(e);
    } else if (change == u"insertUndecided") {
        ctx.insert(makeEvent(streak, at("2026-03-01T12:00:00Z")));
    } else if (change == u"undecide") {
        // Setting the raw outcome to an empty string makes the notEqual test below fail for this
        // row.
        decided->setOutcomeRaw(QString());
    } else if (change == u"delete") {
        ctx.remove(decided);
    } else if (change == u"decideOther") {
        undecided->setOutcome(TriggerOutcome::pause);
    }

    // The firedAt bound of midnight UTC on 1 March is what excludes yesterday's decided event.
    const FetchDescriptor<TriggerEvent> today(
        Predicate::compare(QStringLiteral("firedAt"), Predicate::Op::greaterOrEqual,
                           at("2026-03-01T00:00:00Z")) &&
        Predicate::compare(QStringLiteral("outcomeRaw"), Predicate::Op::notEqual, QString()));
    // fetch and fetchCount must both apply the pending changes and agree on the count.
    QCOMPARE(int(ctx.fetch(today).value().size()), expected);
    QCOMPARE(ctx.fetchCount(today).value(), qint64(expected));
    // A save makes the store agree with what the context showed.
    QVERIFY(ctx.save().hasValue());
    QCOMPARE(ctx.fetchCount(today).value(), qint64(expected));
}

void tst_ModelContext::sortAndLimitMergeUnsavedRows()
{
    auto container = ModelContainer::open(SchemaV1::schema(), {{}, true}).value();
    auto &ctx = container->mainContext();
    auto a = makeStreak(QStringLiteral("A"), 1);
    auto b = makeStreak(QStringLiteral("B"), 2);
    auto c = makeStreak(QStringLiteral("C"), 3);
    for (auto &s : {a, b, c})
        ctx.insert(s);
    QVERIFY(ctx.save().hasValue());
    // After this, the store still has C at 3 while memory has it at 0; the fetch must use the
    // memory value.
    c->setSortOrder(0);                             // unsaved move to the front
    ctx.insert(makeStreak(QStringLiteral("D"), 5)); // unsaved, last
    const FetchDescriptor<Streak> bySort(Predicate(), {{QStringLiteral("sortOrder"), true}});
    QStringList names;
    for (const auto &s : ctx.fetch(bySort).value())
        names << s->name();
    // Ascending order on the merged rows: C at 0, A at 1, B at 2, then the unsaved D at 5.
    QCOMPARE(names, (QStringList{"C", "A", "B", "D"}));
    // The limit of 2 is applied after merging, so the unsaved move of C pushes B out of the first
    // two.
    const FetchDescriptor<Streak> firstTwo(Predicate(), {{QStringLiteral("sortOrder"), true}}, 2);
    names.clear();
    for (const auto &s : ctx.fetch(firstTwo).value())
        names << s->name();
    QCOMPARE(names, (QStringList{"C", "A"}));
}

void tst_ModelContext::cascadeDeletesHistoryTransitively()
{
    QTemporaryDir dir;
    auto container = openFile(dir.filePath(QStringLiteral("s.sqlite")));
    auto &ctx = container->mainContext();
    auto doomed = makeStreak(QStringLiteral("Doomed"));
    auto kept = makeStreak(QStringLiteral("Kept"));
    ctx.insert(doomed);
    ctx.insert(kept);
    auto e1 = makeEvent(doomed, at("2026-03-01T10:00:00Z"));
    auto e2 = makeEvent(doomed, at("2026-03-01T11:00:00Z"));
    auto keptEvent = makeEvent(kept, at("2026-03-01T11:00:00Z"));
    for (auto &e : {e1, e2, keptEvent})
        ctx.insert(e);
    auto answer = WhyAnswer::fromTypedText(QStringLiteral("bored"), at("2026-03-01T10:01:00Z"));
    ctx.insert(answer);
    // The answer hangs off e1, so deleting the streak reaches it only through the event, which is
    // the transitive step.
    e1->setWhyAnswer(answer);
    auto tomb = std::make_shared<Tombstone>(QUuid::createUuid(), 3, at("2026-02-01T00:00:00Z"),
                                            at("2026-02-04T00:00:00Z"), std::nullopt,
                                            QStringLiteral("firm"));
    tomb->setStreak(doomed);
    ctx.insert(tomb);
    auto usage = std::make_shared<BypassUsage>(QUuid::createUuid(), QStringLiteral("dailyFreePass"),
                                               at("2026-03-01T10:00:00Z"), std::nullopt);
    usage->setStreak(doomed);
    ctx.insert(usage);
    // One session for each streak, so exactly one UsageSession row must remain afterwards.
    for (auto &owner : {doomed, kept}) {
        auto session = std::make_shared<UsageSession>(
            QUuid::createUuid(), at("2026-03-01T10:00:00Z"), at("2026-03-01T10:01:30.250Z"), 90.25,
            QStringLiteral("app"));
        session->setStreak(owner);
        ctx.insert(session);
    }
    QVERIFY(ctx.save().hasValue());

    ctx.remove(doomed);
    // Mirrored in memory before the save...
    QVERIFY(e1->isDeleted() && e2->isDeleted() && answer->isDeleted() && tomb->isDeleted() &&
            usage->isDeleted());
    QVERIFY(!keptEvent->isDeleted());
    QVERIFY(ctx.save().hasValue());

    // ...and in the file after it.
    for (const QString table :
         {"Streak", "TriggerEvent", "WhyAnswer", "Tombstone", "BypassUsage", "UsageSession"}) {
        QSqlQuery q(container->database());
        QVERIFY(q.exec(u"SELECT COUNT(*) FROM \"" + table + u'"'));
        QVERIFY(q.next());
        const int expected =
            (table == u"Streak" || table == u"TriggerEvent" || table == u"UsageSession") ? 1 : 0;
        QCOMPARE(q.value(0).toInt(), expected);
    }
    QCOMPARE(kept->usageSessions().size(), size_t(1));
    // 90.25 seconds matches the 10:00:00 to 10:01:30.250 span and checks that fractional seconds
    // are stored.
    QCOMPARE(kept->usageSessions().front()->durationSec(), 90.25);
}

void tst_ModelContext::restoreTakesBackAnUnsavedCascade()
{
    auto container = ModelContainer::open(SchemaV1::schema(), {{}, true}).value();
    auto &ctx = container->mainContext();
    auto streak = makeStreak(QStringLiteral("A"));
    ctx.insert(streak);
    auto event = makeEvent(streak, at("2026-03-01T10:00:00Z"));
    ctx.insert(event);
    QVERIFY(ctx.save().hasValue());

    // The cascade removes the event with the streak; restore must bring back both.
    ctx.remove(streak);
    QVERIFY(ctx.fetch<Streak>().value().empty());
    QVERIFY(ctx.restore(streak));
    QVERIFY(!streak->isDeleted() && !event->isDeleted());
    // Removing and then restoring leaves nothing pending, so the next save writes nothing.
    QVERIFY(!ctx.hasChanges());
    QVERIFY(ctx.save().hasValue());
    QCOMPARE(ctx.fetch<Streak>().value().size(), size_t(1));
    QCOMPARE(streak->triggerEvents().size(), size_t(1));
    // With no pending removal, restore returns false.
    QVERIFY(!ctx.restore(streak)); // nothing to take back
}

void tst_ModelContext::failedSaveRollsBackAndKeepsChanges()
{
    auto container = ModelContainer::open(SchemaV1::schema(), {{}, true}).value();
    auto &ctx = container->mainContext();
    auto streak = makeStreak(QStringLiteral("A"));
    ctx.insert(streak);
    QVERIFY(ctx.save().hasValue());

    failWritesTo(*container, QStringLiteral("TriggerEvent"));
    // The rename and the event insert go into one save; the insert aborts through the trigger, so
    // the rename must be rolled back with it.
    streak->setName(QStringLiteral("Renamed"));
    ctx.insert(makeEvent(streak, at("2026-03-01T10:00:00Z")));
    auto saved = ctx.save();
    QVERIFY(!saved);
    QVERIFY(saved.error().localizedDescription().contains(QStringLiteral("disk is full")));
    // The failed save keeps both changes pending instead of dropping them.
    QVERIFY(ctx.hasChanges());
    {
        // The rename in the same transaction did not reach the file.
        QSqlQuery q(container->database());
        QVERIFY(q.exec(QStringLiteral("SELECT name FROM Streak")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("A"));
    }
    // Only the insert trigger is dropped; the delete trigger stays, which does not matter as this
    // save deletes nothing.
    QSqlQuery(container->database()).exec(QStringLiteral("DROP TRIGGER fail_insert"));
    QVERIFY(ctx.save().hasValue()); // the kept changes go through on retry
    QCOMPARE(ctx.fetchCount<TriggerEvent>().value(), qint64(1));
}

void tst_ModelContext::whyAnswerLinkIsOneToOne()
{
    auto container = ModelContainer::open(SchemaV1::schema(), {{}, true}).value();
    auto &ctx = container->mainContext();
    auto streak = makeStreak(QStringLiteral("A"));
    ctx.insert(streak);
    auto event = makeEvent(streak, at("2026-03-01T10:00:00Z"));
    ctx.insert(event);
    auto first = WhyAnswer::fromTypedText(QStringLiteral("one"), at("2026-03-01T10:00:01Z"));
    auto second = WhyAnswer::fromTypedText(QStringLiteral("two"), at("2026-03-01T10:00:02Z"));
    ctx.insert(first);
    ctx.insert(second);
    // Linking from the answer's side is seen from the event's side.
    first->setTriggerEvent(event);
    QCOMPARE(event->whyAnswer(), first);
    // Giving the event a second answer unlinks the first, so each side holds at most one partner.
    event->setWhyAnswer(second);
    QCOMPARE(event->whyAnswer(), second);
    QCOMPARE(second->triggerEvent(), event);
    QCOMPARE(first->triggerEvent(), nullptr);
    QVERIFY(ctx.save().hasValue());
    // Removing the answer clears the event's link but leaves the event itself; deletion cascades
    // from event to answer, not back.
    ctx.remove(second);
    QCOMPARE(event->whyAnswer(), nullptr);
    QVERIFY(!event->isDeleted());
}

void tst_ModelContext::changeSignalsNameTheField()
{
    auto container = ModelContainer::open(SchemaV1::schema(), {{}, true}).value();
    auto &ctx = container->mainContext();
    auto streak = makeStreak(QStringLiteral("A"));
    QSignalSpy inserted(&ctx, &ModelContext::recordInserted);
    QSignalSpy changed(&ctx, &ModelContext::recordChanged);
    QSignalSpy saved(&ctx, &ModelContext::didSave);
    // The insert signal and the name change follow in this order; the change comes after insert,
    // so it is reported for a record the context tracks.
    ctx.insert(streak);
    streak->setName(QStringLiteral("B"));
    streak->setName(QStringLiteral("B")); // no change, no signal
    QVERIFY(ctx.save().hasValue());
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(changed.count(), 1);
    // The second argument of recordChanged carries the name of the changed field.
    QCOMPARE(changed.at(0).at(1).toString(), QStringLiteral("name"));
    QCOMPARE(saved.count(), 1);
}

void tst_ModelContext::setterOnDeletedRecordIsIgnored()
{
    auto container = ModelContainer::open(SchemaV1::schema(), {{}, true}).value();
    auto &ctx = container->mainContext();
    auto streak = makeStreak(QStringLiteral("A"));
    ctx.insert(streak);
    QVERIFY(ctx.save().hasValue());
    ctx.remove(streak);
    QVERIFY(ctx.save().hasValue());
    // The streak was removed and that removal saved, so this setter must neither create a pending
    // change nor bring the row back.
    streak->setName(QStringLiteral("Ghost"));
    QVERIFY(!ctx.hasChanges());
    QVERIFY(ctx.fetch<Streak>().value().empty());
}

void tst_ModelContext::linkToADeletedRecordIsRefused()
{
    // A panel outliving its streak: the streak and its events are deleted
    // and saved, and the panel then answers for one of those events.
    auto container = ModelContainer::open(SchemaV1::schema(), {{}, true}).value();
    auto &ctx = container->mainContext();
    auto streak = makeStreak(QStringLiteral("A"));
    ctx.insert(streak);
    auto event = makeEvent(streak, at("2026-03-01T10:00:00Z"));
    ctx.insert(event);
    QVERIFY(ctx.save().hasValue());
    ctx.remove(streak);
    QVERIFY(ctx.save().hasValue());

    auto answer = WhyAnswer::fromTypedText(QStringLiteral("bored"), at("2026-03-01T10:01:00Z"));
    // Link setters return false when the other side is deleted, and leave the id null rather than
    // pointing at a row that is gone.
    QVERIFY(!answer->setTriggerEvent(event));
    QVERIFY(!event->setWhyAnswer(answer));
    QVERIFY(answer->triggerEventId().isNull());
    auto tomb = std::make_shared<Tombstone>(QUuid::createUuid(), 3, at("2026-02-01T00:00:00Z"),
                                            at("2026-02-04T00:00:00Z"), std::nullopt,
                                            QStringLiteral("firm"));
    QVERIFY(!tomb->setStreak(streak));
    // A fresh event with no streak is likewise refused a link to the deleted streak.
    QVERIFY(!makeEvent(nullptr, at("2026-03-01T10:00:00Z"))->setStreak(streak));
    QVERIFY(tomb->streakId().isNull());
}

void tst_ModelContext::datesAreStoredAsUtcText_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QString>("stored"); // empty: no text can hold it

    // Each row pairs a date with the UTC text it must be stored as, to the millisecond.
    QTest::newRow("the epoch") << QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)
                               << "1970-01-01T00:00:00.000Z";
    QTest::newRow("before the epoch")
        << at("1969-12-31T23:59:59.999Z") << "1969-12-31T23:59:59.999Z";
    QTest::newRow("a leap day") << at("2024-02-29T13:05:09.042Z") << "2024-02-29T13:05:09.042Z";
    // 02:30 in Kolkata, UTC+05:30, is 21:00 UTC on the previous day, so both the date and the time
    // change.
    QTest::newRow("a local time") << QDateTime(QDate(2026, 7, 1), QTime(2, 30),
                                               QTimeZone("Asia/Kolkata"))
                                  << "2026-06-30T21:00:00.000Z";
    QTest::newRow("the last moment")
        << at("9999-12-31T23:59:59.999Z") << "9999-12-31T23:59:59.999Z";
    // A five-digit year has no place in the stored text form.
    QTest::newRow("the year 10000")
        << QDateTime(QDate(10000, 1, 1), QTime(0, 0), Qt::UTC) << QString();
}

void tst_ModelContext::datesAreStoredAsUtcText()
{
    QFETCH(QDateTime, date);
    QFETCH(QString, stored);
    // dateText gives an empty string for a date it cannot write.
    QCOMPARE(storage::dateText(date), stored);
    auto container = ModelContainer::open(SchemaV1::schema(), {{}, true}).value();
    auto &ctx = container->mainContext();
    auto streak = makeStreak(QStringLiteral("A"));
    ctx.insert(streak);
    QVERIFY(ctx.save().hasValue());
    auto event = makeEvent(streak, date);
    ctx.insert(event);
    // A row no reader could place is never written: the change waits.
    QCOMPARE(ctx.save().hasValue(), !stored.isEmpty());
    QCOMPARE(ctx.hasChanges(), stored.isEmpty());
    QSqlQuery sql(container->database());
    QVERIFY(sql.exec(QStringLiteral("SELECT firedAt FROM TriggerEvent")));
    // When the save is refused no row exists, so the query has no row and the empty string is
    // compared.
    QCOMPARE(sql.next() ? sql.value(0).toString() : QString(), stored);
}

void tst_ModelContext::unsaveableChangeDoesNotBlockLaterSaves_data()
{
    QTest::addColumn<QString>("damage");
    // Three rows are changes no later save can store; disk full is the one a retry may get
    // through.
    QTest::addColumn<bool>("kept"); // the failing change is still pending afterwards
    QTest::newRow("links to a streak never stored") << "missingParent" << false;
    QTest::newRow("takes a stored id") << "takenId" << false;
    QTest::newRow("table cannot be written") << "brokenTable" << false;
    // A passing failure: the change waits for the next save.
    QTest::newRow("disk full") << "diskFull" << true;
}

void tst_ModelContext::unsaveableChangeDoesNotBlockLaterSaves()
{
    QFETCH(QString, damage);
    QFETCH(bool, kept);
    auto container = ModelContainer::open(SchemaV1::schema(), {{}, true}).value();
    auto &ctx = container->mainContext();
    auto streak = makeStreak(QStringLiteral("A"));
    ctx.insert(streak);
    QVERIFY(ctx.save().hasValue());
    QSqlQuery sql(container->database());

    // Held as the base Record type so every kind of failing change can be checked the same way
    // below.
    std::shared_ptr<Record> culprit;
    if (damage == u"missingParent") {
        // The parent streak was never inserted into the context, so the event points at a row that
        // does not exist.
        culprit =
            makeEvent(makeStreak(QStringLiteral("never inserted")), at("2026-03-01T10:00:00Z"));
    } else if (damage == u"takenId") {
        // A second streak object reusing the id of the streak already stored.
        culprit = std::make_shared<Streak>(streak->id(), QStringLiteral("twin"), StreakType::app,
                                           StrictnessMode::firm, QStringList{}, QStringList{},
                                           QStringList{}, at("2026-01-01T00:00:00Z"));
    } else if (damage == u"brokenTable") {
        // Its foreign key comes to name a table that does not exist.
        QVERIFY(sql.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Tombstone'")));
        QVERIFY(sql.next());
        // Reads the table's stored CREATE statement, points its foreign key at a table that does
        // not exist and recreates the table from it.
        const QString create = sql.value(0).toString().replace(
            QStringLiteral("REFERENCES \"Streak\""), QStringLiteral("REFERENCES \"Gone\""));
        QVERIFY(sql.exec(QStringLiteral("DROP TABLE \"Tombstone\"")));
        QVERIFY(sql.exec(create));
        auto tomb = std::make_shared<Tombstone>(QUuid::createUuid(), 3, at("2026-02-01T00:00:00Z"),
                                                at("2026-02-04T00:00:00Z"), std::nullopt,
                                                QStringLiteral("firm"));
        tomb->setStreak(streak);
        culprit = tomb;
    } else {
        failWritesTo(*container, QStringLiteral("TriggerEvent"));
        culprit = makeEvent(streak, at("2026-03-01T10:00:00Z"));
    }
    ctx.insert(culprit);
    testing::LogCapture log;
    QVERIFY(!ctx.save());
    // A dropped change logs one message in the persistence category; a kept change logs none.
    QCOMPARE(log.messages(QStringLiteral("com.fennimar.halvex.persistence")).size(), kept ? 0 : 1);

    // An unrelated change saved afterwards.
    streak->setName(QStringLiteral("Renamed"));
    // A dropped culprit no longer blocks, so the rename saves; a kept culprit rides along in the
    // same save and makes it fail again.
    QCOMPARE(ctx.save().hasValue(), !kept);
    QCOMPARE(ctx.hasChanges(), kept);
    // The context lets go of a dropped record, so its modelContext no longer points here.
    QCOMPARE(culprit->modelContext() == &ctx, kept);
    if (kept) {
        // With the insert trigger gone, the kept event and the rename both go through.
        QVERIFY(sql.exec(QStringLiteral("DROP TRIGGER fail_insert")));
        QVERIFY(ctx.save().hasValue());
        QCOMPARE(ctx.fetchCount<TriggerEvent>().value(), qint64(1));
    }
    // In every row exactly one Streak row remains, renamed; in the reused-id case the twin was
    // never written.
    QVERIFY(sql.exec(QStringLiteral("SELECT name FROM \"Streak\"")) && sql.next());
    QCOMPARE(sql.value(0).toString(), QStringLiteral("Renamed"));
    QVERIFY(!sql.next());
}

void tst_ModelContext::damagedTableReportsItsErrorUntilRepaired()
{
    QTemporaryDir dir;
    auto container = openFile(dir.filePath(QStringLiteral("s.sqlite")));
    auto &ctx = container->mainContext();
    auto streak = makeStreak(QStringLiteral("A"));
    ctx.insert(streak);
    QVERIFY(ctx.save().hasValue());
    // The events' parent loses its unique id.
    QSqlQuery sql(container->database());
    // Foreign keys are off during the rename, and legacy_alter_table keeps SQLite from rewriting
    // references in other tables, so TriggerEvent still points at "Streak".
    const auto rename = [&sql](const char *from, const char *to) {
        // Renamed so that the links keep naming "Streak".
        return sql.exec(QStringLiteral("PRAGMA foreign_keys = OFF")) &&
               sql.exec(QStringLiteral("PRAGMA legacy_alter_table = ON")) &&
               sql.exec(u"ALTER TABLE \"" + QLatin1String(from) + u"\" RENAME TO \"" +
                        QLatin1String(to) + u'"') &&
               sql.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    };
    QVERIFY(rename("Streak", "Kept"));
    // The new "Streak" table has no unique id column, so SQLite reports a foreign key mismatch on
    // any child insert.
    QVERIFY(sql.exec(QStringLiteral("CREATE TABLE \"Streak\" (\"id\" TEXT)")));

    ctx.insert(makeEvent(streak, at("2026-03-01T10:00:00Z")));
    const auto failed = ctx.save();
    QVERIFY(!failed);
    QVERIFY2(failed.error().localizedDescription().contains(QStringLiteral("foreign key mismatch")),
             qPrintable(failed.error().localizedDescription()));

    QVERIFY(sql.exec(QStringLiteral("DROP TABLE \"Streak\"")));
    QVERIFY(rename("Kept", "Streak"));
    ctx.insert(makeEvent(streak, at("2026-03-01T11:00:00Z")));
    QVERIFY(ctx.save().hasValue());
    // Only the event added after the repair is stored; the one from the failed save was not kept.
    QCOMPARE(streak->triggerEvents().size(), size_t(1));
}

// The tests need no widgets, so they run without a GUI application.
QTEST_GUILESS_MAIN(tst_ModelContext)
#include "tst_ModelContext.moc"
