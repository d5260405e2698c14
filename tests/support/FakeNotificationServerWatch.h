#pragma once

#include "platform/NotificationServerWatch.h"

namespace testing {

// A notification server that comes and goes when the test says.
class FakeNotificationServerWatch final : public platform::NotificationServerWatch {
public:
    void appear() { emit serverAppeared(); }
    void vanish() { emit serverVanished(); }
};

} // namespace testing
