#pragma once

#include <QPointer>
#include <QWidget>

#include "model/UnsavedChangesMonitor.h"

namespace halvex {

class KitLabel;
class ModelContext;

// A line at the top of a window that says when changes made there could not
// be stored, and why, while they wait; then that they are stored. Hidden
// while there is nothing to say, and where the context has no monitor.
class UnsavedChangesNotice final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UnsavedChangesNotice)
public:
    // How long the word that the changes are stored (or that one was
    // refused) stays before the line goes.
    static constexpr int lingerMilliseconds = 6000;

    explicit UnsavedChangesNotice(ModelContext &context, QWidget *parent = nullptr);

    // The words, shared with the notifications and the question at quit.
    static QString notStoredText();
    static QString reasonText(UnsavedChangesMonitor::Reason reason);
    static QString retryingText();
    static QString refusedText();
    static QString storedText();
    // "Not stored yet" with its reason and what Halvex does meanwhile.
    static QString waitingText(UnsavedChangesMonitor::Reason reason);

    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    enum class Shown { nothing, waiting, refused, stored };
    void present(Shown shown);
    void retranslate();

    QPointer<UnsavedChangesMonitor> m_monitor;
    KitLabel *m_label = nullptr;
    Shown m_shown = Shown::nothing;
    UnsavedChangesMonitor::Reason m_reason = UnsavedChangesMonitor::Reason::unavailable;
    quint64 m_generation = 0;
};

} // namespace halvex
