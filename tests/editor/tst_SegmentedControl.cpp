/*
 * Checks how SegmentedControl reads to assistive tools: a page tab list under its accessible name,
 * with one page tab per title and the chosen tab selected. One test builds a bare control from
 * titles, moves the choice with an arrow key, and expects one segmentActivated signal, with
 * selection and focus moving to the new segment. The other reads AllowanceInput's picker in
 * English and German, then loads English again. The read helper gathers names and selected states,
 * and checks that each segment is found again both by index and at its centre point.
 */
#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include "editor/AllowanceInput.h"
#include "editor/SegmentedControl.h"
#include "ui/TranslationLoader.h"

using namespace halvex;

class tst_SegmentedControl : public QObject {
    Q_OBJECT

    std::optional<TranslationLoader> m_translations;

    // Names and selected flags in child order; a segment not found again adds an extra name, so
    // the names comparison fails showing where.
    struct Reading {
        QStringList names;
        QList<bool> selected;
    };
    static Reading read(SegmentedControl &control)
    {
        Reading reading;
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(&control);
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface *segment = list->child(i);
            reading.names << segment->text(QAccessible::Name);
            reading.selected << segment->state().selected;
            // Found again where the segment is.
            if (list->indexOfChild(segment) != i ||
                list->childAt(segment->rect().center().x(), segment->rect().center().y()) !=
                    segment)
                reading.names << QStringLiteral("(not found again)");
        }
        return reading;
    }

private slots:
    void initTestCase()
    {
        m_translations.emplace();
        QVERIFY(m_translations->load("en"));
    }

    // A page tab list of named tabs, the chosen one selected and focused as
    // the arrows move it.
    void readsAsNamedTabsFollowingTheArrows_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("after");
        QTest::newRow("sites, then apps")
            << QStringList{"Sites", "Apps"} << 0 << int(Qt::Key_Right) << 1;
        QTest::newRow("apps, then sites")
            << QStringList{"Sites", "Apps"} << 1 << int(Qt::Key_Left) << 0;
        QTest::newRow("15 min, then 30 min")
            << QStringList{"5 min", "15 min", "30 min", "60 min"} << 1 << int(Qt::Key_Right) << 2;
        // -1 starts with no segment selected; Right then selects the first, index 0.
        QTest::newRow("none, then the first")
            << QStringList{"5 min", "15 min", "30 min", "60 min"} << -1 << int(Qt::Key_Right) << 0;
    }
    void readsAsNamedTabsFollowingTheArrows()
    {
        QFETCH(QStringList, titles);
        QFETCH(int, selected);
        QFETCH(int, key);
        QFETCH(int, after);
        SegmentedControl control(titles);
        control.setAccessibleName(QStringLiteral("Blocks"));
        control.setSelectedIndex(selected);
        control.resize(control.sizeHint());
        control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&control));
        // Focus is awaited so the arrow key goes to a focused control.
        control.setFocus();
        QTRY_VERIFY(control.hasFocus());

        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(&control);
        QCOMPARE(list->role(), QAccessible::PageTabList);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Blocks"));
        QCOMPARE(list->childCount(), titles.size());
        QList<bool> expected(titles.size(), false);
        if (selected >= 0)
            expected[selected] = true;
        Reading reading = read(control);
        QCOMPARE(reading.names, titles);
        QCOMPARE(reading.selected, expected);
        QCOMPARE(list->child(0)->role(), QAccessible::PageTab);

        QSignalSpy activated(&control, &SegmentedControl::segmentActivated);
        QTest::keyClick(&control, Qt::Key(key));

        QCOMPARE(activated.count(), 1);
        // Exactly one segment, the one at after, is expected to be selected after the key.
        expected.fill(false);
        expected[after] = true;
        reading = read(control);
        QCOMPARE(reading.selected, expected);
        QVERIFY(list->child(after)->state().focused);
        // The accessible focus child must be the newly selected segment itself, not only one
        // flagged focused.
        QCOMPARE(list->focusChild(), list->child(after));
    }

    // The allowance's choices are named by the amounts, the list by the section.
    void allowanceNamesItsChoices_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("fifteen");
        // The expected names separate the amount from its unit with a no-break space (U+00A0), so
        // a plain space would not match.
        QTest::newRow("English") << "en"
                                 << "Daily allowance"
                                 << "15\u00a0min";
        QTest::newRow("German") << "de"
                                << "Tägliches Kontingent"
                                << "15\u00a0Min.";
    }
    void allowanceNamesItsChoices()
    {
        QFETCH(QString, language);
        QFETCH(QString, list);
        QFETCH(QString, fifteen);
        QVERIFY(m_translations->load(language));
        // Built with 15 selected; the test expects it at child 1 and selected.
        AllowanceInput allowance(true, 15);
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(allowance.picker());
        QCOMPARE(read->text(QAccessible::Name), list);
        QCOMPARE(read->childCount(), int(AllowanceInput::choices.size()));
        QCOMPARE(read->child(1)->text(QAccessible::Name), fifteen);
        QVERIFY(read->child(1)->state().selected);
        // Restores English so the next row or test starts from the same table.
        QVERIFY(m_translations->load("en"));
    }
};

QTEST_MAIN(tst_SegmentedControl)
#include "tst_SegmentedControl.moc"
