/*
 * Checks that keyboard focus on a kit control draws a visible ring and that other focus draws
 * nothing. Each data row builds a window from one of three builders, shows and activates it, and
 * compares grabs of the whole window: with no focus, with focus set by the program, with focus
 * given by Tab, and with the focus cleared again. The ring is judged by focusring::compare over
 * the control's rectangle, and the Tab-focused grab is saved as a screenshot named after the
 * control and the appearance. cleanup sets the light appearance back after each row, so one dark
 * row does not carry over into the next.
 */
#include <functional>
#include <memory>

#include <QApplication>
#include <QTest>

#include "FakeWorkspace.h"
#include "FocusRingPixels.h"
#include "Screenshots.h"
#include "UiTestSupport.h"
#include "menubar/PopoverEmptyStateView.h"
#include "onboarding/OnboardingScreenLayout.h"
#include "stats/ReviewPromptView.h"
#include "stats/ReviewPromptWindowController.h"
#include "ui/Environment.h"
#include "ui/Motion.h"
#include "ui/TranslationLoader.h"

using namespace halvex;

namespace {

using Build = std::function<QWidget *(platform::Workspace &)>;

// The two lambdas return a null pointer and an empty string, and the last callback does nothing;
// the view is sized to the content size its window controller uses.
QWidget *reviewPrompt(platform::Workspace &workspace)
{
    auto *view =
        new ReviewPromptView({workspace, [] { return nullptr; }, [] { return QString(); }}, [] {});
    view->resize(ReviewPromptWindowController::contentSize);
    return view;
}

QWidget *onboardingScreen(platform::Workspace &)
{
    // A Backdrop margin of 0 makes the layout fill the window, painted on the background token.
    return new testing::Backdrop(new OnboardingScreenLayout(
                                     2, [] {}, new QWidget, new QWidget),
                                 0);
}

QWidget *emptyPopover(platform::Workspace &)
{
    auto *view = new PopoverEmptyStateView;
    // The width is fixed so the empty state is laid out and grabbed at one width.
    view->setFixedWidth(340);
    return new testing::Backdrop(view, 0);
}

} // namespace

// Every control Tab reaches draws a ring while the keyboard put the focus on
// it, near the control and in contrast, in either appearance; a focus put
// there by the program or a click draws nothing.
class tst_FocusRings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // With motion reduced, a grab taken straight after a focus change should show the final
        // ring rather than one caught part of the way in.
        Motion::setReduceMotion(true);
        // The row stops here if the "en" translations fail to load.
        QVERIFY(m_translations.load("en"));
    }
    void cleanup() { Environment::setApplicationAppearance(Appearance::light); }

    void keyboardFocusShows_data()
    {
        QTest::addColumn<Appearance>("appearance");
        QTest::addColumn<Build>("build");
        QTest::addColumn<QString>("control");
        // Five controls times two appearances give ten rows, named like "dark,
        // review_prompt.not_now".
        const std::pair<Build, QString> controls[] = {
            {reviewPrompt, "review_prompt.star.3"},        {reviewPrompt, "review_prompt.not_now"},
            {reviewPrompt, "review_prompt.link.feedback"}, {onboardingScreen, "onboarding.back"},
            {emptyPopover, "popover.empty.set.video"},
        };
        for (const auto &[appearance, look] :
             {std::pair{Appearance::light, "light"}, {Appearance::dark, "dark"}}) {
            for (const auto &[build, control] : controls)
                QTest::addRow("%s, %s", look, qPrintable(control))
                    << appearance << build << control;
        }
    }
    void keyboardFocusShows()
    {
        QFETCH(Appearance, appearance);
        QFETCH(Build, build);
        QFETCH(QString, control);
        Environment::setApplicationAppearance(appearance);
        testing::FakeWorkspace workspace;
        // The unique_ptr deletes the window and its children when the row ends, also when a check
        // returns early.
        const std::unique_ptr<QWidget> window(build(workspace));
        window->show();
        window->activateWindow();
        // Activation must be complete before setFocus, or the focus would not reach the target.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto *target = window->findChild<QWidget *>(control);
        QVERIFY(target);
        // Whatever took the focus on showing is cleared, so `unfocused` shows no ring anywhere.
        if (QWidget *first = QApplication::focusWidget())
            first->clearFocus();
        const QImage unfocused = window->grab().toImage();

        // Focus given by the program must leave every pixel as it was.
        target->setFocus(Qt::OtherFocusReason);
        QVERIFY(target->hasFocus());
        QCOMPARE(window->grab().toImage(), unfocused);
        target->clearFocus();

        target->setFocus(Qt::TabFocusReason);
        const QImage focused = window->grab().toImage();
        // The control's rectangle in window coordinates: a control at (30,40) inside a child
        // placed at (10,10) maps to (40,50).
        const QRect at(target->mapTo(window.get(), QPoint()), target->size());
        // The row needs more than 20 changed pixels, 0 astray ones and a contrast of at least 3.0.
        const auto [changed, astray, contrast] =
            testing::focusring::compare(unfocused, focused, at);
        QVERIFY2(changed > 20, qPrintable(QString::number(changed)));
        QCOMPARE(astray, 0);
        QVERIFY2(contrast >= 3.0, qPrintable(QString::number(contrast)));
        const QString look = appearance == Appearance::dark ? "dark" : "light";
        // An empty path returned from save fails the row; the name reads like
        // "focus-ring-onboarding.back-dark".
        QVERIFY(
            !testing::screenshots::save(focused, u"focus-ring-" + control + u'-' + look).isEmpty());

        // Clearing the focus must bring back exactly the unfocused pixels, so the ring leaves no
        // trace.
        target->clearFocus();
        QCOMPARE(window->grab().toImage(), unfocused);
    }

private:
    // Held as a member so it lives for the whole test object, past initTestCase.
    TranslationLoader m_translations;
};

QTEST_MAIN(tst_FocusRings)
#include "tst_FocusRings.moc"
