/*
 * Converts field values between their typed in-memory form and the form kept in SQLite columns,
 * chosen by FieldType. encode writes ids as upper-case text without braces, booleans as 0 or 1,
 * dates as UTC text through platform::utcText, and string lists as compact JSON arrays. decode
 * reverses each of these and returns a null QVariant for anything it cannot read. Stored dates are
 * read by a fixed-position fast path before falling back to Qt's ISO parser.
 */
#include "model/EntitySchema.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <QUuid>

#include "platform/UtcText.h"

namespace halvex::storage {

// Ids are encoded, and bound for "id" lookups, through this same text form, so a lookup compares
// exactly the text that was written.
QString uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

QString dateText(const QDateTime &date)
{
    return platform::utcText(date);
}

namespace {

// Reads the stored form "yyyy-MM-ddTHH:mm:ss.zzzZ" directly: whole-history
// reads parse one date per row, and the general ISO parser is slow.
int digits(QStringView text, qsizetype at, qsizetype count, bool &ok)
{
    // Any non-digit clears ok and returns 0. Nothing sets ok back to true, so a series of calls
    // sharing one flag fails if any single group fails. For example, digits("12:30", 0, 2) gives
    // 12.
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') {
            ok = false;
            return 0;
        }
        value = value * 10 + int(c - u'0');
    }
    return value;
}

QDateTime parseStoredDate(const QString &text)
{
    const QStringView v(text);
    // Only the exact 24-character shape with separators in their fixed places takes the fast path.
    // An offset such as "+01:00" instead of "Z" goes to the general parser.
    if (v.size() == 24 && v[4] == u'-' && v[7] == u'-' && v[10] == u'T' && v[13] == u':' &&
        v[16] == u':' && v[19] == u'.' && v[23] == u'Z') {
        bool ok = true;
        // All seven groups are read even after one fails, since they share ok. An impossible value
        // such as month 13 digit-parses fine but fails isValid, which also sends the text to the
        // fallback.
        const QDate date(digits(v, 0, 4, ok), digits(v, 5, 2, ok), digits(v, 8, 2, ok));
        const QTime time(digits(v, 11, 2, ok), digits(v, 14, 2, ok), digits(v, 17, 2, ok),
                         digits(v, 20, 3, ok));
        if (ok && date.isValid() && time.isValid())
            return QDateTime(date, time, Qt::UTC);
    }
    // The fallback accepts other ISO forms with an offset and normalises them to UTC. Unreadable
    // text gives an invalid QDateTime, which decode turns into null.
    const QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    return date.isValid() ? date.toUTC() : QDateTime();
}

} // namespace

QVariant encode(FieldType type, const QVariant &typed)
{
    // Null and invalid inputs both encode to a null QVariant, which writeRecord binds as a typed
    // NULL.
    if (typed.isNull() || !typed.isValid())
        return {};
    switch (type) {
    case FieldType::uuid:
    case FieldType::reference: {
        const QUuid id = typed.toUuid();
        return id.isNull() ? QVariant() : QVariant(uuidText(id));
    }
    case FieldType::text: {
        // The SQLite driver binds a null QString as NULL; an empty text is a value.
        const QString text = typed.toString();
        // For example, QString() is stored as "" rather than NULL.
        return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
    }
    case FieldType::integer:
        return typed.toLongLong();
    case FieldType::real:
        return typed.toDouble();
    case FieldType::boolean:
        // decode reads any nonzero integer back as true.
        return typed.toBool() ? 1LL : 0LL;
    case FieldType::date: {
        // Null also for a date no text can hold: the writer refuses that.
        const QString text = dateText(typed.toDateTime());
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case FieldType::textList: {
        const QJsonArray array = QJsonArray::fromStringList(typed.toStringList());
        // For example, {"a","b"} is stored as ["a","b"].
        return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
    }
    }
    return {};
}

QVariant decode(FieldType type, const QVariant &stored)
{
    if (stored.isNull() || !stored.isValid())
        return {};
    switch (type) {
    case FieldType::uuid:
    case FieldType::reference: {
        const QUuid id = QUuid::fromString(stored.toString());
        return id.isNull() ? QVariant() : QVariant(id);
    }
    case FieldType::text:
        return stored.toString();
    case FieldType::integer:
    case FieldType::boolean: {
        bool ok = false;
        const qlonglong value = stored.toLongLong(&ok);
        if (!ok)
            return {};
        // Integer and boolean share the parse, so a stored 2 decodes as 2 for an integer field and
        // as true for a boolean one.
        return type == FieldType::boolean ? QVariant(value != 0) : QVariant(value);
    }
    case FieldType::real: {
        bool ok = false;
        const double value = stored.toDouble(&ok);
        return ok ? QVariant(value) : QVariant();
    }
    case FieldType::date: {
        const QDateTime date = parseStoredDate(stored.toString());
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case FieldType::textList: {
        // Text that is not a JSON array decodes as null. Array elements that are not strings
        // become empty strings through QJsonValue::toString.
        const QJsonDocument doc = QJsonDocument::fromJson(stored.toString().toUtf8());
        if (!doc.isArray())
            return {};
        QStringList list;
        for (const auto &value : doc.array())
            list << value.toString();
        return list;
    }
    }
    return {};
}

} // namespace halvex::storage
