/*
 * Lays out the settings window as a fixed-width sidebar, a 1-pixel divider and a content column
 * that takes the remaining width. The content column keeps an UnsavedChangesNotice at its top and,
 * below it, one page for the router's selected tab. Whenever the router reports a new tab, showTab
 * disposes of the current page and makePage builds the next one from the shared dependencies.
 */
#include "settings/SettingsRootView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "model/PersistenceController.h"
#include "settings/AboutTab.h"
#include "settings/GeneralTab.h"
#include "settings/HalvexSettingsSidebar.h"
#include "settings/SettingsRouter.h"
#include "settings/SettingsScrollPage.h"
#include "ui/Color.h"
#include "ui/Environment.h"
#include "ui/KitLabel.h"
#include "ui/UnsavedChangesNotice.h"

namespace halvex {

namespace {

// The Permissions section until the application hands in its page: the
// heading alone.
class PermissionsHeading final : public SettingsScrollPage {
public:
    // Built without a parent; showTab's addWidget gives it the content column as parent.
    PermissionsHeading()
    {
        setObjectName(QStringLiteral("settings.permissions"));
        heading()->setText(title(SettingsTab::permissions));
    }

protected:
    // The heading is set in the constructor, so it is set again on language change.
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            heading()->setText(title(SettingsTab::permissions));
        SettingsScrollPage::changeEvent(event);
    }
};

class VerticalDivider final : public QWidget {
public:
    explicit VerticalDivider(QWidget *parent)
        : QWidget(parent)
    {
        // A fixed width of 1 keeps the divider a hairline however the layout stretches.
        setFixedWidth(1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), Color::divider().resolve(this));
    }
};

} // namespace

SettingsRootView::SettingsRootView(const SettingsDependencies &dependencies, SettingsRouter &router,
                                   QWidget *parent)
    : QWidget(parent)
    , m_dependencies(dependencies)
{
    setObjectName(QStringLiteral("settings.root"));
    setMinimumSize(minimumSize);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_sidebar = new HalvexSettingsSidebar(router, dependencies.tipJar, this);
    m_sidebar->setFixedWidth(HalvexSettingsSidebar::width);
    layout->addWidget(m_sidebar);
    layout->addWidget(new VerticalDivider(this));
    m_content = new QWidget(this);
    auto *content = new QVBoxLayout(m_content);
    content->setContentsMargins(contentPadding, contentPadding, contentPadding, contentPadding);
    content->setSpacing(0);
    content->addWidget(new UnsavedChangesNotice(dependencies.persistence.mainContext(), m_content));
    // Stretch 1 gives the content column every pixel the sidebar does not take.
    layout->addWidget(m_content, 1);

    connect(&router, &SettingsRouter::selectedTabChanged, this, &SettingsRootView::showTab);
    // The first page is built directly for the router's current tab.
    showTab(router.selectedTab());
}

void SettingsRootView::showTab(SettingsTab tab)
{
    // There is no page yet on the first call.
    if (m_page) {
        // Later: the click that switched may still be on its way out of the
        // old page. Hidden now, so the page lets go of what it shows.
        m_page->hide();
        m_page->deleteLater();
    }
    m_page = makePage(tab);
    // The page lands below the notice, which was added to the layout first.
    m_content->layout()->addWidget(m_page);
    m_page->show();
}

QWidget *SettingsRootView::makePage(SettingsTab tab)
{
    switch (tab) {
    case SettingsTab::general:
        return new GeneralTab(m_dependencies, m_content);
    case SettingsTab::permissions:
        // The provider may be absent or may return nullptr; either way the section falls back to
        // the heading-only page.
        if (m_dependencies.permissionsPage) {
            if (QWidget *page = m_dependencies.permissionsPage()) {
                // Reparented into the content column like the built pages, so showTab's
                // deleteLater disposes of it the same way.
                page->setParent(m_content);
                return page;
            }
        }
        return new PermissionsHeading;
    case SettingsTab::about:
        return new AboutTab(m_dependencies.updates, m_dependencies.workspace, m_content);
    }
    // Reached only for a tab value the switch does not list, and gives an empty page.
    return new QWidget(m_content);
}

void SettingsRootView::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Color::background().resolve(this));
}

bool SettingsRootView::event(QEvent *event)
{
    if (Environment::isChange(event))
        update();
    return QWidget::event(event);
}

} // namespace halvex
