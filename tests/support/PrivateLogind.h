#pragma once

#include <memory>

#include <QProcessEnvironment>
#include <QString>

#include "BusServiceStub.h"
#include "SessionBus.h"

namespace testing {

// A system bus of the test's own with logind's name on it, for a program
// started with environment(): it says when the computer goes to sleep and
// wakes. Its sleep locks are refused, as where no logind grants them.
class PrivateLogind final {
public:
    static constexpr const char *service = "org.freedesktop.login1";
    static constexpr const char *path = "/org/freedesktop/login1";
    static constexpr const char *interface = "org.freedesktop.login1.Manager";

    // Empty once logind's name is taken on a bus that answers; otherwise why not.
    QString start()
    {
        if (QString why = m_bus.start(); !why.isEmpty())
            return why;
        m_logind = std::make_unique<BusServiceStub>(m_bus.address(), QString::fromLatin1(service),
                                                    BusServiceStub::Answer::refuse);
        return m_logind->isRegistered() ? QString() : QStringLiteral("logind's name not taken");
    }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_bus.address());
        return environment;
    }
    // PrepareForSleep(sleeping), as logind sends it before a sleep and after it.
    bool prepareForSleep(bool sleeping) const
    {
        return m_logind &&
               m_logind->sendSignal(QString::fromLatin1(path), QString::fromLatin1(interface),
                                    QStringLiteral("PrepareForSleep"), {sleeping});
    }
    // The sleep locks asked for, one at each start and after each wake.
    int lockRequests() const { return m_logind ? m_logind->calls(QStringLiteral("Inhibit")) : 0; }

private:
    SessionBus m_bus;
    std::unique_ptr<BusServiceStub> m_logind;
};

} // namespace testing
