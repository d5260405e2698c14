#pragma once

#include <memory>

#include <QObject>

#include "model/StoreError.h"
#include "platform/TimerScheduler.h"

namespace halvex {

class ModelContext;

// Watches the saves of one context for changes that could not be stored
// (a full disk, a store made read-only). A failure of changes not told
// before is told once; what is still pending then is tried again every few
// seconds until a save goes through, which is told too. A failure whose
// change the caller took back at once (a refused new streak, a deletion put
// back) is told as refused and not tried again. The judgement waits for the
// next turn of the event loop, so that callers can take back first. Made
// over the context as its child, so that the windows find it there.
// Main thread only.
class UnsavedChangesMonitor final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UnsavedChangesMonitor)
public:
    enum class Reason { diskFull, readOnly, unavailable };
    Q_ENUM(Reason)

    static constexpr double standardRetrySeconds = 5.0;

    UnsavedChangesMonitor(ModelContext &context, platform::TimerScheduler &scheduler,
                          double retrySeconds = standardRetrySeconds);
    ~UnsavedChangesMonitor() override;

    // The monitor made over `context`; null when there is none.
    static UnsavedChangesMonitor *of(const ModelContext &context);
    static Reason reasonFor(const StoreError &error);

    ModelContext &context() const { return m_context; }
    bool isWaiting() const { return m_waiting; }
    // Why the last save failed.
    Reason reason() const { return m_reason; }

    // One more try at once; true when nothing waits any more.
    bool retry();

signals:
    // Changes not told before could not be stored; they wait and are tried again.
    void unsaved(halvex::UnsavedChangesMonitor::Reason reason);
    // A change could not be stored and was taken back by whoever made it.
    void refused(halvex::UnsavedChangesMonitor::Reason reason);
    // What waited is stored now.
    void stored();

private:
    void failed(const StoreError &error);
    void judge();
    void saved();
    void arm();

    ModelContext &m_context;
    platform::TimerScheduler &m_scheduler;
    double m_retrySeconds;
    std::shared_ptr<platform::ScheduledTimer> m_timer;
    Reason m_reason = Reason::unavailable;
    quint64 m_toldChanges = 0;
    bool m_waiting = false;
    bool m_judgePending = false;
    bool m_retrying = false;
};

} // namespace halvex
