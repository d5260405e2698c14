/*
 * Tests TimeInputField, which holds a time of day as minutes since midnight, 0 to 1439. It covers
 * the text shown under a German default locale, what a screen reader reads, the refusal of minutes
 * outside the day, typing into the hour and minute sections, and how the field takes the focus and
 * the wheel inside a scrolled form. ScrolledForm places a widget between two 400-pixel gaps in a
 * small KitScrollArea. The wheel test builds two such forms, one around the field and one around a
 * blank of the same size, and sends every step to both, so the form's scroll place is compared
 * with and without the field.
 */
#include <algorithm>

#include <QAccessible>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "UiTestSupport.h"
#include "ui/KitScrollArea.h"
#include "ui/TimeInputField.h"

using namespace halvex;

// Lets QList<WheelStep> serve as a QTest data column.
Q_DECLARE_METATYPE(QList<testing::WheelStep>)

namespace {

// A scrolled form with `middle` halfway down its content. A name field at
// its top takes the focus as the form opens.
struct ScrolledForm {
    explicit ScrolledForm(QWidget *middle)
        : middle(middle)
    {
        // The column is a name field, a 400-pixel gap, `middle` and another 400-pixel gap, far
        // taller than the 160-pixel area, so the area scrolls.
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->addWidget(new QLineEdit);
        column->addSpacing(400);
        column->addWidget(middle);
        column->addSpacing(400);
        area.setWidget(content);
        area.resize(240, 160);
        area.show();
        // Lets the showing, the layout and the name field's first focus settle before a test uses
        // the form.
        QCoreApplication::processEvents();
    }
    // The middle in view and the form part of the way down, so it can go
    // either way.
    void scrollToMiddle()
    {
        QCoreApplication::processEvents(); // a reveal of the focus on its way
        // Puts the top of `middle` 60 pixels below the viewport's top; with `middle` at y = 450 in
        // the content, the bar is set to 390.
        area.verticalScrollBar()->setValue(middle->mapTo(area.widget(), QPoint(0, 0)).y() - 60);
    }
    int place() const { return area.verticalScrollBar()->value(); }

    QWidget *middle;
    // The area owns the content and so `middle`, and destroying the form deletes both.
    KitScrollArea area;
};

} // namespace

class tst_TimeInputField : public QObject {
    Q_OBJECT

private slots:
    // A fixed default locale keeps the expected strings the same on any machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void showsTheTimeOfDay_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("midnight") << 0 << "00:00";
        // 1439 = 23 × 60 + 59, the last minute of the day.
        QTest::newRow("one minute before midnight") << 1439 << "23:59";
        QTest::newRow("half past one") << 90 << "01:30";
        // 425 = 7 × 60 + 5.
        QTest::newRow("07:05") << 425 << "07:05";
    }
    void showsTheTimeOfDay()
    {
        QFETCH(int, minutes);
        QFETCH(QString, shown);
        TimeInputField field(minutes, QStringLiteral("editor.activeFrom"));
        QCOMPARE(field.objectName(), QStringLiteral("editor.activeFrom"));
        QCOMPARE(field.text(), shown);
        QCOMPARE(field.minutes(), minutes);
    }

    // A screen reader reads the shown time as the value, never a number.
    void readsTheShownTime_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("midnight") << 0 << "00:00";
        QTest::newRow("07:05") << 425 << "07:05";
        QTest::newRow("one minute before midnight") << 1439 << "23:59";
    }
    void readsTheShownTime()
    {
        QFETCH(int, minutes);
        QFETCH(QString, shown);
        TimeInputField field(minutes);
        // The name comes from the owner, while the value must be the shown text.
        field.setAccessibleName(QStringLiteral("From"));
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(&field);
        QVERIFY(read);
        QCOMPARE(read->role(), QAccessible::SpinBox);
        QCOMPARE(read->text(QAccessible::Name), QStringLiteral("From"));
        QCOMPARE(read->text(QAccessible::Value), shown);
        // With no value interface and a text interface holding the whole shown text, a reader gets
        // "07:05" rather than 425.
        QVERIFY(!read->valueInterface());
        QVERIFY(read->textInterface());
        QCOMPARE(read->textInterface()->text(0, read->textInterface()->characterCount()), shown);
        QCOMPARE(read->childCount(), 0);
    }

    void valuesOutsideTheDayAreRefused_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("taken");
        // -1, 1440 and 5000 lie outside 0 to 1439; the last two rows are the ends of the range.
        QTest::newRow("-1") << -1 << false;
        QTest::newRow("1440") << 1440 << false;
        QTest::newRow("5000") << 5000 << false;
        QTest::newRow("0") << 0 << true;
        QTest::newRow("1439") << 1439 << true;
    }
    void valuesOutsideTheDayAreRefused()
    {
        QFETCH(int, minutes);
        QFETCH(bool, taken);
        TimeInputField field(600);
        QSignalSpy changes(&field, &TimeInputField::minutesChanged);
        // setMinutes returns whether it took the value; a refusal leaves 600 and emits nothing.
        QCOMPARE(field.setMinutes(minutes), taken);
        QCOMPARE(field.minutes(), taken ? minutes : 600);
        QCOMPARE(changes.size(), taken ? 1 : 0);
        // Writing the same value again changes nothing.
        field.setMinutes(field.minutes());
        QCOMPARE(changes.size(), taken ? 1 : 0);
    }

    void typingATimeStoresItsMinutes()
    {
        TimeInputField field(0, QStringLiteral("editor.activeTo"));
        field.show();
        // The field must be active and focused for the key clicks to edit it.
        QApplication::setActiveWindow(&field);
        field.setFocus();
        QSignalSpy changes(&field, &TimeInputField::minutesChanged);
        // Typing "07" into the hour section and "05" into the minute section gives 7 × 60 + 5 =
        // 425.
        field.setSelectedSection(QDateTimeEdit::HourSection);
        QTest::keyClicks(&field, QStringLiteral("07"));
        field.setSelectedSection(QDateTimeEdit::MinuteSection);
        QTest::keyClicks(&field, QStringLiteral("05"));
        QCOMPARE(field.minutes(), 425);
        QVERIFY(!changes.isEmpty());
        QCOMPARE(changes.last().first().toInt(), 425);
    }

    // Only the wheel passes it by: Tab and a click still give it the focus.
    void takesTheFocusByTabAndClick_data()
    {
        QTest::addColumn<bool>("byTab");
        QTest::newRow("Tab") << true;
        QTest::newRow("click") << false;
    }
    void takesTheFocusByTabAndClick()
    {
        QFETCH(bool, byTab);
        // 9 × 60 = 540, shown as 09:00.
        auto *field = new TimeInputField(9 * 60);
        ScrolledForm form(field);
        // The name field at the top of the form holds the focus, so the field starts without it.
        QApplication::setActiveWindow(&form.area);
        QVERIFY(QTest::qWaitForWindowActive(&form.area));
        QVERIFY(!field->hasFocus());
        if (byTab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else
            QTest::mouseClick(field->findChild<QLineEdit *>(), Qt::LeftButton);
        // QTRY_VERIFY polls, since the focus may arrive through queued events.
        QTRY_VERIFY(field->hasFocus());
    }

    // The wheel over the field scrolls the form as it would over a blank
    // of the field's size, and leaves the time and the focus as they were.
    void theWheelScrollsTheFormAroundIt_data()
    {
        QTest::addColumn<QList<testing::WheelStep>>("steps");
        QTest::addColumn<bool>("focused");
        // Every gesture runs twice, with the field unfocused and focused.
        for (const testing::WheelGesture &gesture : testing::wheelGestures())
            for (bool focused : {false, true})
                QTest::addRow("%s%s", qPrintable(gesture.name), focused ? ", focused" : "")
                    << gesture.steps << focused;
    }
    void theWheelScrollsTheFormAroundIt()
    {
        QFETCH(QList<testing::WheelStep>, steps);
        QFETCH(bool, focused);
        // 17 × 60 + 30 = 1050, shown as 17:30.
        auto *field = new TimeInputField(17 * 60 + 30, QStringLiteral("editor.activeTo"));
        ScrolledForm form(field);
        auto *blank = new QWidget;
        // The blank takes the field's size hint, so both forms lay out alike and scroll to the
        // same place.
        blank->setFixedSize(field->sizeHint());
        ScrolledForm without(blank);
        QApplication::setActiveWindow(&form.area);
        QVERIFY(QTest::qWaitForWindowActive(&form.area));
        if (focused)
            field->setFocus(Qt::TabFocusReason);
        QCOMPARE(field->hasFocus(), focused);
        form.scrollToMiddle();
        without.scrollToMiddle();
        // Both forms must start from the same place, or the comparison after the wheel means
        // nothing.
        QCOMPARE(form.place(), without.place());
        QSignalSpy changes(field, &TimeInputField::minutesChanged);

        const int start = form.place();
        for (const testing::WheelStep &step : steps) {
            // Each step goes to the field and then to the blank, so both forms get the same
            // sequence.
            testing::turnWheel(field, field->rect().center(), step);
            testing::turnWheel(blank, blank->rect().center(), step);
        }
        // The wheel must leave the time, the signal count and the focus untouched and scroll the
        // form just as far as the blank form.
        QCOMPARE(field->minutes(), 17 * 60 + 30);
        QCOMPARE(changes.size(), 0);
        QCOMPARE(field->hasFocus(), focused);
        QCOMPARE(form.place(), without.place());
        // A plain turn up or down moves the form, so the above compared a scroll.
        if (std::all_of(steps.cbegin(), steps.cend(), [](const testing::WheelStep &step) {
                return step.modifiers == Qt::NoModifier && step.angle.x() == 0;
            }))
            QVERIFY(form.place() != start);
    }
};

QTEST_MAIN(tst_TimeInputField)
#include "tst_TimeInputField.moc"
