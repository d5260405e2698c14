#pragma once

#include "browsers/AccessibilityBrowserBridge.h"

namespace halvex {

// A browser of the Chromium family read through the accessibility bus. Its
// tree is wide (every toolbar button and panel), so the page is found by the
// browser's own search rather than a walk. Such a browser joins the bus only
// if accessibility was on when it started: one that runs but stays off the
// bus is noted, logged once, and explained to the user.
class ChromiumAccessibilityBridge final : public AccessibilityBrowserBridge {
    Q_OBJECT
public:
    ChromiumAccessibilityBridge(QString bundleIdentifier, QString name,
                                AccessibilityBridgeServices services,
                                QString installedIdentifier = {}, QObject *parent = nullptr);
    ~ChromiumAccessibilityBridge() override;
    Q_DISABLE_COPY_MOVE(ChromiumAccessibilityBridge)

    QString bundleIdentifier() const override { return m_bundleIdentifier; }
    QString name() const override { return m_name; }

protected:
    // A read that finds no page judges by the absence reads have seen
    // themselves: off the bus across reads for the grace.
    QList<ShownPage> readPages() override;
    // Its tree does not tell which pane of a split view is in front; its
    // address field shows that pane's page.
    std::optional<QString> readFrontAddress() override;
    BackButtonLook backButton() const override { return BackButtonLook::chromium(); }
    // Such a browser lets Alt+Left go unheeded while our panel covers its
    // page (its own shortcuts, Ctrl+W among them, it still takes); its
    // toolbar button acts whatever covers it and wherever the focus is.
    bool pressesBackButtonFirst() const override { return true; }
    // One started with accessibility off stays off the bus: the time since
    // its process started counts toward the grace, so one started long
    // before is told at the first look, one just launched is given the time
    // to join.
    bool joinsWhenAccessibilityComesOn() const override { return false; }
    // Off the bus that runs now, and not opened on an earlier one: opened
    // before accessibility was switched on.
    UnreadableCause absenceCause(qint32 processIdentifier) override;

private:
    QString m_bundleIdentifier;
    QString m_name;
};

} // namespace halvex
