#pragma once

#include "browsers/AccessibilityBrowserBridge.h"

namespace halvex {

// Firefox, whose tree shows the page's address within a few levels of the
// window and names its back button "back-button". It joins the
// accessibility bus whenever accessibility comes on, but not where its
// profile switches accessibility off, nor a bus started after it: either
// is told as the reason it cannot be read.
class FirefoxBridge final : public AccessibilityBrowserBridge {
    Q_OBJECT
public:
    static constexpr const char *identifier = "org.mozilla.firefox";

    // `name` is the one the user knows the installed browser by, and
    // `installedIdentifier` its desktop-file id.
    explicit FirefoxBridge(AccessibilityBridgeServices services,
                           QString name = QStringLiteral("Firefox"),
                           QString installedIdentifier = {}, QObject *parent = nullptr);
    ~FirefoxBridge() override;
    Q_DISABLE_COPY_MOVE(FirefoxBridge)

    QString bundleIdentifier() const override { return QString::fromLatin1(identifier); }
    QString name() const override { return m_name; }

protected:
    QList<ShownPage> readPages() override;
    // Its window names the page of the pane in front.
    std::optional<QString> readFrontAddress() override;
    BackButtonLook backButton() const override { return BackButtonLook::firefox(); }
    bool joinsWhenAccessibilityComesOn() const override { return true; }
    // Its profile first: a profile that switches accessibility off keeps it
    // off any bus.
    UnreadableCause absenceCause(qint32 processIdentifier) override;

private:
    QString m_name;
};

} // namespace halvex
