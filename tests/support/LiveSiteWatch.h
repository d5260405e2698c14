/*
 * Sets up one site streak and watches it live. The streak goes into an in-memory store, and the
 * engine reloads from that store. The trigger watcher follows the live workspace through the
 * frontmost-app detector and the browser probes, on the wall clock and system time zone. Triggers
 * the engine raises with no outcome yet are gathered in `events`. Members are built in declaration
 * order, so everything the watcher's services refer to exists before the watcher does.
 */
#pragma once

#include <memory>
#include <vector>

#include <QDateTime>
#include <QTimeZone>

#include "browsers/BrowserURLProbe.h"
#include "engine/AppFrontmostDetector.h"
#include "engine/StreakEngine.h"
#include "engine/TriggerWatcher.h"
#include "engine/UsageSessionRecorder.h"
#include "kit/AutomationStatus.h"
#include "model/DayClock.h"
#include "model/ModelContext.h"
#include "model/PersistenceController.h"
#include "model/Streak.h"
#include "model/TriggerEvent.h"
#include "platform/TimerScheduler.h"
#include "platform/X11Workspace.h"

namespace testing {

// One site streak on these rules, watched for real: a store in memory, the
// engine, and the watcher over the live workspace and browser bridges, on
// the wall clock. `events` gathers the triggers it brings, undecided.
// Header-only: the live browser tests link the core.
struct LiveSiteWatch {
    // A plain function, so its address can serve as the clock for the watcher, day clock and
    // recorder alike.
    static QDateTime now() { return QDateTime::currentDateTimeUtc(); }

    LiveSiteWatch(platform::X11Workspace &workspace, halvex::BrowserProbeTable probes,
                  const QString &ownBundleIdentifier, const QStringList &rules)
        : detector(workspace)
        , watcher(halvex::TriggerWatcher::Services{
              detector,
              workspace,
              std::move(probes),
              engine,
              persistence,
              recorder,
              [](const QString &) { return fennimar::AutomationStatus::notDetermined; },
              &now,
              QTimeZone::systemTimeZone(),
              platform::TimerScheduler::live(),
              ownBundleIdentifier,
          })
        , streak(std::make_shared<halvex::Streak>(
              QUuid::createUuid(), QStringLiteral("Watched"), halvex::StreakType::site,
              halvex::StrictnessMode::firm, rules, QStringList{}, QStringList{}, now().addDays(-3)))
    {
        // The streak is inserted and saved before the engine reloads, so the reload can find it in
        // the store.
        persistence.mainContext().insert(streak);
        // Kept so a test can check that the save returned a value.
        saved = persistence.mainContext().save().hasValue();
        engine.reload();
        // The connection's context is the engine, so the handler lives no longer than the engine.
        QObject::connect(&engine, &halvex::StreakEngine::triggerSubject, &engine,
                         [this](const std::shared_ptr<halvex::TriggerEvent> &event) {
                             // Only triggers whose raw outcome is still empty are collected.
                             if (event->outcomeRaw().isEmpty())
                                 events.push_back(event);
                         });
    }

    halvex::PersistenceController persistence{true};
    halvex::DayClock dayClock{&now, QTimeZone::systemTimeZone()};
    halvex::StreakEngine engine{persistence, dayClock};
    halvex::UsageSessionRecorder recorder{persistence, &now};
    halvex::AppFrontmostDetector detector;
    // Declared after the detector, persistence, engine and recorder it refers to, so they are
    // built before it.
    halvex::TriggerWatcher watcher;
    std::shared_ptr<halvex::Streak> streak;
    bool saved = false;
    std::vector<std::shared_ptr<halvex::TriggerEvent>> events;
};

} // namespace testing
