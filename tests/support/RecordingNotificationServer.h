#pragma once

#include <utility>

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QVariantMap>

#include "platform/DBusUserNotificationCenter.h"

namespace testing {

// A notification server of the test's own on a bus, on a connection apart
// from the centre's, that keeps what it is asked to show. With
// `answersLate`, it shows at once and answers Notify only when told to, as a
// busy desktop may while it answers other calls.
class RecordingNotificationServer final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Shown {
        QString summary;
        QString body;
        QVariantMap hints;
    };

    explicit RecordingNotificationServer(QDBusConnection connection)
        : m_connection(std::move(connection))
    {
        using Center = platform::DBusUserNotificationCenter;
        m_registered = m_connection.registerObject(QString::fromLatin1(Center::path), this,
                                                   QDBusConnection::ExportAllSlots) &&
                       m_connection.registerService(QString::fromLatin1(Center::service));
    }
    ~RecordingNotificationServer() override
    {
        using Center = platform::DBusUserNotificationCenter;
        m_connection.unregisterService(QString::fromLatin1(Center::service));
        m_connection.unregisterObject(QString::fromLatin1(Center::path));
    }
    bool isRegistered() const { return m_registered; }

    QList<Shown> shown;
    bool answersLate = false;

    // Answers every Notify held back so far.
    void answerLateCalls()
    {
        for (const auto &[call, id] : std::exchange(m_late, {}))
            m_connection.send(call.createReply(id));
    }

public slots:
    uint Notify(const QString &, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &, const QVariantMap &hints, int)
    {
        shown.append({summary, body, hints});
        if (answersLate) {
            setDelayedReply(true);
            m_late.append({message(), uint(shown.size())});
        }
        return uint(shown.size());
    }
    QString GetServerInformation(QString &vendor, QString &version, QString &specVersion)
    {
        vendor = QStringLiteral("test");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("recording");
    }

private:
    QDBusConnection m_connection;
    bool m_registered = false;
    QList<std::pair<QDBusMessage, uint>> m_late;
};

} // namespace testing
