/*
 * Tests TextInputField: which parts it builds from its Options, how text flows between the field
 * and its QLineEdit, the secure toggle, auto-focus and the outline colour it paints, the name a
 * screen reader reads, and the row padding taken from Environment. Most tests build the field
 * alone or inside a Backdrop and reach the inner QLineEdit through input(). outlineOf renders the
 * input row and samples one pixel of its left edge. Motion is reduced once for the whole case.
 */
#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QLayout>
#include <QTest>

#include "UiTestSupport.h"
#include "ui/Color.h"
#include "ui/Environment.h"
#include "ui/KitLabel.h"
#include "ui/Motion.h"
#include "ui/OutlinedTextEdit.h"
#include "ui/Symbol.h"
#include "ui/TextInputField.h"

using namespace halvex;

class tst_TextInputField : public QObject {
    Q_OBJECT

    // The outline's colour, read on the left edge of the input row.
    static QColor outlineOf(TextInputField *field)
    {
        // The input's parent is the outlined row; sampling x = 0 at half its height reads the
        // outline away from the text, e.g. a row 40 pixels tall is read at (0, 20).
        QWidget *row = field->input()->parentWidget();
        const QImage image = testing::renderWidget(row);
        return image.pixelColor(0, row->height() / 2);
    }

private slots:
    void initTestCase() { Motion::setReduceMotion(true); }

    void parts_data()
    {
        QTest::addColumn<bool>("withTitle");
        QTest::addColumn<bool>("withIcon");
        QTest::newRow("input row only") << false << false;
        QTest::newRow("title") << true << false;
        QTest::newRow("icon") << false << true;
        QTest::newRow("title and icon") << true << true;
    }
    void parts()
    {
        QFETCH(bool, withTitle);
        QFETCH(bool, withIcon);
        TextInputField::Options options{.placeholder = QStringLiteral("Name")};
        if (withTitle)
            options.title = QStringLiteral("Streak name");
        if (withIcon)
            options.icon = QStringLiteral("globe");
        TextInputField field(options);
        // Across the four rows there is one KitLabel only with a title and one SymbolView only
        // with an icon.
        const auto labels = field.findChildren<KitLabel *>();
        QCOMPARE(labels.size(), withTitle ? 1 : 0);
        if (withTitle)
            QCOMPARE(labels.first()->text(), QStringLiteral("Streak name"));
        QCOMPARE(field.findChildren<SymbolView *>().size(), withIcon ? 1 : 0);
        QCOMPARE(field.input()->placeholderText(), QStringLiteral("Name"));
        // Without an accessibilityID the input keeps an empty object name.
        QCOMPARE(field.input()->objectName(), QString()); // no identifier given
    }

    void typingUpdatesTheText()
    {
        // The accessibilityID becomes the input's object name, which is how findChild finds the
        // QLineEdit below.
        testing::Backdrop window(
            new TextInputField({.placeholder = QStringLiteral("Domain"),
                                .accessibilityID = QStringLiteral("editor.domain")}));
        window.show();
        auto *input = window.findChild<QLineEdit *>(QStringLiteral("editor.domain"));
        QVERIFY(input);
        auto *field = window.findChild<TextInputField *>();
        QSignalSpy changes(field, &TextInputField::textChanged);
        // keyClicks sends one key event per character; the last textChanged must carry the whole
        // text.
        QTest::keyClicks(input, QStringLiteral("x.com"));
        QCOMPARE(field->text(), QStringLiteral("x.com"));
        QCOMPARE(changes.last().first().toString(), QStringLiteral("x.com"));
        // setText goes the other way, from the field into the QLineEdit.
        field->setText(QStringLiteral("y.org"));
        QCOMPARE(input->text(), QStringLiteral("y.org"));
    }

    void secureSwapKeepsTheText()
    {
        // Designated initialisers must follow the declaration order of Options, so placeholder is
        // given first even when empty.
        TextInputField field(
            {.placeholder = QString(), .text = QStringLiteral("hunter2"), .isSecure = true});
        QCOMPARE(field.input()->echoMode(), QLineEdit::Password);
        // Changing the echo mode either way keeps the text.
        field.setSecure(false);
        QCOMPARE(field.input()->echoMode(), QLineEdit::Normal);
        QCOMPARE(field.text(), QStringLiteral("hunter2"));
        field.setSecure(true);
        QCOMPARE(field.input()->echoMode(), QLineEdit::Password);
        QCOMPARE(field.text(), QStringLiteral("hunter2"));
    }

    void autoFocusTakesFocusAfterAppearingAndInksTheOutline_data()
    {
        QTest::addColumn<bool>("autoFocus");
        QTest::newRow("auto-focus") << true;
        QTest::newRow("no auto-focus") << false;
    }
    void autoFocusTakesFocusAfterAppearingAndInksTheOutline()
    {
        QFETCH(bool, autoFocus);
        // An earlier field gets the window's first focus.
        auto *first = new QLineEdit;
        // The Backdrop lays out `first` ahead of the field, so `first` is earlier in the window.
        testing::Backdrop window(first);
        auto *field = new TextInputField({.placeholder = QString(), .autoFocus = autoFocus});
        window.layout()->addWidget(field);
        window.show();
        QApplication::setActiveWindow(&window);
        QCOMPARE(QApplication::focusWidget(), first); // not during the appearance itself
        // Once the queued events run, only an auto-focus field holds the focus.
        QCoreApplication::processEvents();
        QCOMPARE(field->isFocused(), autoFocus);
        // The test runs in the light appearance, so the outline is compared with the light value
        // of ink when focused and of divider otherwise.
        QCOMPARE_COLOR(outlineOf(field),
                       autoFocus ? testing::light(Color::ink()) : testing::light(Color::divider()));
    }

    // What a screen reader reads as each input's name: the title, else the
    // placeholder, also one an owner sets on the input itself as it translates.
    void inputsAreNamed_data()
    {
        QTest::addColumn<bool>("outlinedEdit");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<bool>("placeholderOnInput");
        QTest::addColumn<QString>("ownName");
        QTest::addColumn<QString>("name");
        // Columns are: outlined edit, title, placeholder, placeholder set on the input itself,
        // name set by the owner, and the name expected.
        QTest::newRow("placeholder")
            << false << QString() << "example.com" << false << QString() << "example.com";
        QTest::newRow("title over placeholder")
            << false << "Name"
            << "e.g. Social media" << false << QString() << "Name";
        QTest::newRow("placeholder set on the input")
            << false << QString() << "Your name (optional)" << true << QString()
            << "Your name (optional)";
        QTest::newRow("the owner's name wins")
            << false << QString() << "example.com" << true << "Search"
            << "Search";
        QTest::newRow("plain-text editor's placeholder")
            << true << QString() << "What works for you?" << true << QString()
            << "What works for you?";
        QTest::newRow("plain-text editor named by its owner")
            << true << QString() << QString() << true << "Write down why"
            << "Write down why";
    }
    void inputsAreNamed()
    {
        QFETCH(bool, outlinedEdit);
        QFETCH(QString, title);
        QFETCH(QString, placeholder);
        QFETCH(bool, placeholderOnInput);
        QFETCH(QString, ownName);
        QFETCH(QString, name);
        std::unique_ptr<QWidget> owner;
        QWidget *input = nullptr;
        if (outlinedEdit) {
            // The OutlinedTextEdit's inner editor is the widget whose name is read.
            auto *edit = new OutlinedTextEdit(QMargins(8, 4, 8, 4));
            edit->editor()->setPlaceholderText(placeholder);
            input = edit->editor();
            owner.reset(edit);
        } else {
            auto *field = new TextInputField({});
            if (!title.isEmpty())
                field->setTitle(title);
            // Setting the placeholder straight on the QLineEdit bypasses the field, so the name
            // must follow the input's own placeholder.
            if (placeholderOnInput)
                field->input()->setPlaceholderText(placeholder);
            else
                field->setPlaceholder(placeholder);
            input = field->input();
            owner.reset(field);
        }
        // An accessible name set on the input must win over the title and the placeholder.
        if (!ownName.isEmpty())
            input->setAccessibleName(ownName);
        owner->show();
        // The accessible interface is queried only after the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(owner.get()));
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(input);
        QVERIFY(read);
        QCOMPARE(read->role(), QAccessible::EditableText);
        QCOMPARE(read->text(QAccessible::Name), name);

        // A new language's placeholder, set as the owner translates.
        if (ownName.isEmpty() && !placeholder.isEmpty()) {
            // Set through the property so one call serves both QLineEdit and QPlainTextEdit; the
            // LanguageChange event then prompts a new name, which is still the title when one is
            // set.
            input->setProperty("placeholderText", QStringLiteral("beispiel.de"));
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(input, &change);
            QCOMPARE(read->text(QAccessible::Name),
                     title.isEmpty() ? QStringLiteral("beispiel.de") : title);
        }
    }

    void rowPaddingComesFromTheEnvironment()
    {
        auto *field = new TextInputField({.placeholder = QString()});
        testing::Backdrop window(field);
        testing::render(&window);
        QWidget *row = field->input()->parentWidget();
        // The default padding adds 26 to the input's height; since a padding of 6 adds 12 below,
        // the padding counts twice, so the default is 13. With an input hint of 30 the row is 56,
        // then 42.
        QCOMPARE(row->height(), field->input()->sizeHint().height() + 26);
        Environment::setControlVerticalPadding(&window, 6);
        // activate recomputes the layout at once, without waiting for the event loop.
        window.layout()->activate();
        QCOMPARE(row->height(), field->input()->sizeHint().height() + 12);
        // The input starts at horizontalPadding from the row's left edge, whatever the vertical
        // padding.
        QCOMPARE(field->input()->geometry().left(), TextInputField::horizontalPadding);
    }
};

QTEST_MAIN(tst_TextInputField)
#include "tst_TextInputField.moc"
