#pragma once

#include <QDateTime>
#include <QString>

namespace platform {

// A day of the proleptic Gregorian calendar.
struct CivilDate {
    qint64 year;
    int month;
    int day;
};

// The date of a day counted from 1970-01-01 (negative before it), by
// arithmetic alone.
CivilDate civilDateOfDay(qint64 daysSinceEpoch);

// A moment as "yyyy-MM-ddTHH:mm:ss.zzzZ" (UTC), worked out by arithmetic
// alone: it is also written while the process exits, when Qt's calendars
// and locales may already be gone. Empty for an invalid moment or one
// outside the years 0000 to 9999, which no reader could place.
QString utcText(const QDateTime &moment);

} // namespace platform
