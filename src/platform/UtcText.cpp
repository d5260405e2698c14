/*
 * Turns a day count into a Gregorian date, and a moment into fixed-width UTC text, with integer
 * arithmetic only; utcText splits the milliseconds into whole days, which it passes to
 * civilDateOfDay, and the time within the day.
 */
#include "platform/UtcText.h"

#include <array>

namespace platform {

namespace {

constexpr qint64 msPerDay = 86400000;

} // namespace

CivilDate civilDateOfDay(qint64 days)
{
    // Counted in 400-year eras from 0000-03-01, so that the leap day ends a year.
    days += 719468;
    // Floor division, so negative counts land in the earlier era and dayOfEra stays within
    // 0..146096.
    const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
    const qint64 dayOfEra = days - era * 146097;
    const qint64 yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = int(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // Day 0 gives dayOfEra 135080, yearOfEra 369, dayOfYear 306 and shiftedMonth 10, hence
    // 1970-01-01; months 1 and 2 belong to the following year.
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

QString utcText(const QDateTime &moment)
{
    if (!moment.isValid())
        return {};
    const qint64 ms = moment.toMSecsSinceEpoch();
    // Floors too: ms -1 gives day -1 and inDay 86399999, that is 1969-12-31T23:59:59.999Z.
    const qint64 days = (ms >= 0 ? ms : ms - (msPerDay - 1)) / msPerDay;
    const qint64 inDay = ms - days * msPerDay;
    const CivilDate date = civilDateOfDay(days);
    if (date.year < 0 || date.year > 9999)
        return {};

    // Exactly the 24 characters the format fills.
    std::array<char16_t, 24> text{};
    qsizetype at = 0;
    const auto put = [&](qint64 value, int width, char16_t after) {
        for (int i = width - 1; i >= 0; --i) {
            text[std::size_t(at + i)] = char16_t(u'0' + value % 10);
            value /= 10;
        }
        at += width;
        if (after)
            text[std::size_t(at++)] = after;
    };
    put(date.year, 4, u'-');
    put(date.month, 2, u'-');
    put(date.day, 2, u'T');
    put(inDay / 3600000, 2, u':');
    put(inDay / 60000 % 60, 2, u':');
    put(inDay / 1000 % 60, 2, u'.');
    put(inDay % 1000, 3, u'Z');
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

} // namespace platform
