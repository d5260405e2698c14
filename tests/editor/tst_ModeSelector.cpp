/*
 * Checks ModeSelector, the choice of gentle, firm or brutal strictness, in its compact card style
 * and its stacked row style. Each test builds a selector on a bound mode and finds its three
 * choices by object name. It drives them with mouse clicks, key presses or direct calls, then
 * compares what shows as selected, what is emitted and what the accessibility layer reports.
 * Translations are loaded once in initTestCase, and a test that swaps them loads English again at
 * its end, since later tests compare English texts. The last test binds a selector to a stored
 * streak through the editor fixture and follows edits in both directions.
 */
#include <optional>

#include <QAbstractButton>
#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include "EditorFixture.h"
#include "editor/ModeChip.h"
#include "editor/ModeSelector.h"
#include "ui/KitLabel.h"
#include "ui/Motion.h"
#include "ui/Symbol.h"
#include "ui/TranslationLoader.h"

using namespace halvex;
using Style = ModeSelector::Style;

// Lets StrictnessMode be a QTest data column and be read back out of QSignalSpy arguments with
// value<StrictnessMode>().
Q_DECLARE_METATYPE(halvex::StrictnessMode)

namespace {

// The order follows StrictnessMode values, so ids[int(mode)] finds a mode's choice: gentle is 0,
// firm 1 and brutal 2, as the {true, false, false} expected for gentle shows. In the "no table"
// row these ids are also the expected untranslated button texts.
const QStringList ids{"streakEditor.mode.gentle", "streakEditor.mode.firm",
                      "streakEditor.mode.brutal"};

// What each choice shows as selected: a card's checked trait, a row's checkmark.
QList<bool> selection(const ModeSelector &selector)
{
    QList<bool> shown;
    for (const QString &id : ids) {
        auto *choice = selector.findChild<QAbstractButton *>(id);
        bool selected = choice->isChecked();
        // In the stacked style the button's checked state is overruled: the row counts as selected
        // only if any of its SymbolView children, nested ones included, is a checkmark that is not
        // hidden.
        if (selector.style() == Style::stacked) {
            selected = false;
            for (auto *symbol : choice->findChildren<SymbolView *>())
                selected = selected || (symbol->name() == u"checkmark" && !symbol->isHidden());
        }
        shown << selected;
    }
    return shown;
}

// Collects every KitLabel under the widget, at any depth, so titleOnlyWhenAsked can look for the
// title text wherever it sits.
QStringList labelTexts(const QWidget &widget)
{
    QStringList texts;
    for (auto *label : widget.findChildren<KitLabel *>())
        texts << label->text();
    return texts;
}

} // namespace

class tst_ModeSelector : public QObject {
    Q_OBJECT

    std::optional<TranslationLoader> m_translations;

private slots:
    void initTestCase()
    {
        // Set before any selector is built; the tests read the selection straight after each click
        // or key without waiting.
        Motion::setReduceMotion(true);
        // Kept in an optional so namesWithAndWithoutTable can drop the table or swap in another
        // language; English is loaded because the tests compare English names.
        m_translations.emplace();
        QVERIFY(m_translations->load("en"));
    }

    void clickSelects_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<StrictnessMode>("bound");
        QTest::addColumn<StrictnessMode>("clicked");
        QTest::newRow("compact: firm, then brutal")
            << int(Style::compact) << StrictnessMode::firm << StrictnessMode::brutal;
        // Clicking the mode that is already chosen still counts: the test expects modeEdited
        // exactly once, carrying that same mode.
        QTest::newRow("compact: the chosen one again")
            << int(Style::compact) << StrictnessMode::firm << StrictnessMode::firm;
        QTest::newRow("stacked: gentle, then firm")
            << int(Style::stacked) << StrictnessMode::gentle << StrictnessMode::firm;
    }
    void clickSelects()
    {
        QFETCH(int, style);
        QFETCH(StrictnessMode, bound);
        QFETCH(StrictnessMode, clicked);
        // The second argument asks for the title; titleOnlyWhenAsked shows the difference.
        ModeSelector selector(bound, true, Style(style));
        // A 360-wide layout at the hinted height gives each choice a real size, so the click at
        // width - 3 lands inside it.
        selector.resize(360, selector.sizeHint().height());
        selector.show();
        QList<bool> expected{false, false, false};
        expected[int(bound)] = true;
        QCOMPARE(selection(selector), expected);

        QSignalSpy edited(&selector, &ModeSelector::modeEdited);
        auto *choice = selector.findChild<QAbstractButton *>(ids[int(clicked)]);
        // Anywhere in the card or row, not only on its text.
        QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(choice->width() - 3, 3));
        QCOMPARE(edited.count(), 1);
        QCOMPARE(edited.at(0).at(0).value<StrictnessMode>(), clicked);
        QCOMPARE(selector.mode(), clicked);
        expected = {false, false, false};
        expected[int(clicked)] = true;
        QCOMPARE(selection(selector), expected);
        // Only the compact style has a description label, which follows the clicked mode; in the
        // stacked style descriptionLabel() returns null.
        if (Style(style) == Style::compact)
            QCOMPARE(selector.descriptionLabel()->text(), modeDescription(clicked));
        else
            QVERIFY(!selector.descriptionLabel());

        // The host's value shows, and is not echoed back.
        selector.setMode(StrictnessMode::gentle);
        // Still 1 after setMode(gentle): a host-set mode moves the selection without emitting
        // modeEdited.
        QCOMPARE(edited.count(), 1);
        QCOMPARE(selection(selector), (QList<bool>{true, false, false}));
    }

    // A screen reader reads each row or card by its mode's name, checked
    // while chosen; a choice made with the keyboard moves the check.
    void choicesReadCheckedFollowingKeys_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<StrictnessMode>("bound");
        QTest::addColumn<StrictnessMode>("chosen");
        QTest::newRow("stacked: gentle, then brutal")
            << int(Style::stacked) << StrictnessMode::gentle << StrictnessMode::brutal;
        QTest::newRow("compact: brutal, then firm")
            << int(Style::compact) << StrictnessMode::brutal << StrictnessMode::firm;
    }
    void choicesReadCheckedFollowingKeys()
    {
        QFETCH(int, style);
        QFETCH(StrictnessMode, bound);
        QFETCH(StrictnessMode, chosen);
        ModeSelector selector(bound, true, Style(style));
        selector.resize(360, selector.sizeHint().height());
        selector.show();
        QVERIFY(QTest::qWaitForWindowExposed(&selector));
        // A choice reads as checked only when it is both checkable and checked.
        const auto checked = [&] {
            QList<bool> states;
            for (const QString &id : ids) {
                QAccessibleInterface *read = QAccessible::queryAccessibleInterface(
                    selector.findChild<QAbstractButton *>(id));
                states << (read->state().checkable && read->state().checked);
            }
            return states;
        };
        const QStringList names{"Gentle", "Firm", "Brutal"};
        for (int i = 0; i < 3; ++i) {
            QAccessibleInterface *read = QAccessible::queryAccessibleInterface(
                selector.findChild<QAbstractButton *>(ids[i]));
            QCOMPARE(read->text(QAccessible::Name), names[i]);
            // Every choice reads as a check box in both styles, named by its English mode name.
            QCOMPARE(read->role(), QAccessible::CheckBox);
        }
        QList<bool> expected{false, false, false};
        expected[int(bound)] = true;
        QCOMPARE(checked(), expected);

        auto *choice = selector.findChild<QAbstractButton *>(ids[int(chosen)]);
        // Focus is awaited before Space is sent, so the key press goes to a focused button.
        choice->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(choice->hasFocus());
        QTest::keyClick(choice, Qt::Key_Space);
        QCOMPARE(selector.mode(), chosen);
        expected = {false, false, false};
        expected[int(chosen)] = true;
        QCOMPARE(checked(), expected);
        // A second press leaves it chosen rather than unticking it.
        QTest::keyClick(choice, Qt::Key_Space);
        QCOMPARE(checked(), expected);
    }

    void titleOnlyWhenAsked()
    {
        ModeSelector with(StrictnessMode::firm, true, Style::compact);
        ModeSelector without(StrictnessMode::firm, false, Style::compact);
        QVERIFY(labelTexts(with).contains("Strictness"));
        QVERIFY(!labelTexts(without).contains("Strictness"));
        // And no gap left for it: the cards come first.
        without.resize(360, without.sizeHint().height());
        without.show();
        // With no title the first card starts at y 0.
        QCOMPARE(without.findChild<QWidget *>(ids[0])->y(), 0);
    }

    void namesWithAndWithoutTable_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("chipNames");
        QTest::addColumn<QStringList>("selectorNames");
        // With no table loaded, ModeChip is expected to fall back to English names while the
        // selector's buttons show their raw ids.
        QTest::newRow("no table") << QString() << QStringList{"Gentle", "Firm", "Brutal"} << ids;
        QTest::newRow("German") << "de" << QStringList{"Sanft", "Bestimmt", "Brutal"}
                                << QStringList{"Sanft", "Bestimmt", "Brutal"};
    }
    void namesWithAndWithoutTable()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, chipNames);
        QFETCH(QStringList, selectorNames);
        // Drops the loaded table; a new one is loaded only when the row names a language.
        m_translations.reset();
        if (!language.isEmpty()) {
            m_translations.emplace();
            QVERIFY(m_translations->load(language));
        }
        ModeSelector selector(StrictnessMode::firm, false, Style::compact);
        for (int i = 0; i < 3; ++i) {
            const auto mode = StrictnessMode(i);
            QCOMPARE(ModeChip(mode).text(), chipNames[i]);
            QCOMPARE(selector.findChild<QAbstractButton *>(ids[i])->text(), selectorNames[i]);
        }
        // Restores English for later tests, such as boundToStoredStreak comparing "Firm".
        m_translations.emplace();
        QVERIFY(m_translations->load("en"));
    }

    void boundToStoredStreak()
    {
        editortest::EngineFixture f;
        f.streak->setModeRaw("strict"); // no such mode: reads as firm
        QVERIFY(f.save());
        ModeSelector selector(StrictnessMode::gentle, false, Style::compact);
        selector.bindTo(f.engine, f.streak);
        // bindTo takes the stored mode over the gentle passed to the constructor; the unknown raw
        // value reads as firm.
        QCOMPARE(selector.mode(), StrictnessMode::firm);
        ModeChip chip(f.streak->mode());
        QCOMPARE(chip.text(), "Firm");

        QSignalSpy reloads(&f.engine, &StreakEngine::streaksChanged);
        const QDateTime stamped = f.streak->updatedAt();
        // One click on brutal is expected to write the raw "brutal", advance updatedAt, leave no
        // pending changes in the context and emit streaksChanged exactly once.
        selector.findChild<QAbstractButton *>(ids[2])->click();
        QCOMPARE(f.streak->modeRaw(), "brutal");
        QVERIFY(f.streak->updatedAt() > stamped);
        QVERIFY(!f.context().hasChanges());
        QCOMPARE(reloads.count(), 1);

        // An edit made elsewhere shows here.
        f.engine.setMode(f.streak, StrictnessMode::gentle);
        // An engine-side setMode reaches the bound selector.
        QCOMPARE(selector.mode(), StrictnessMode::gentle);
        QCOMPARE(selection(selector), (QList<bool>{true, false, false}));
    }
};

QTEST_MAIN(tst_ModeSelector)
#include "tst_ModeSelector.moc"
