#pragma once

#include <QString>

#include "platform/AccessibilityHost.h"

namespace halvex {

// One page a browser window shows: its address, and the document that shows
// it (a null element where the address was read from the address field).
struct ShownPage {
    QString address;
    platform::AccessibleElement document;

    friend bool operator==(const ShownPage &, const ShownPage &) = default;
};

} // namespace halvex
