/*
 * Stores typed settings in an INI file through QSettings, either the per-user file of fixed
 * organization and application names or a file at a given path. Each read fetches the raw value
 * and converts it leniently, giving nothing when the key is missing or its text does not parse.
 * Each write replaces the key, with slashes swapped for backslashes. standard() gives one shared
 * instance for the process.
 */
#include "platform/UserDefaults.h"

#include <QTimeZone>

#include "platform/UtcText.h"

namespace platform {

namespace {
// Keys are dotted ("fennimar.automationGrants"); QSettings treats "/" as a
// group separator, so a key is stored whole in the general section.
QString settingsKey(const QString &key)
{
    QString k = key;
    // For example "a/b" is stored as "a\b"; a key without a slash is unchanged, and "a/b" and
    // "a\b" name the same entry.
    k.replace(u'/', u'\\');
    return k;
}
} // namespace

UserDefaults::UserDefaults()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QStringLiteral("fennimar"), QStringLiteral("halvex")))
{
}

UserDefaults::UserDefaults(const QString &iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
}

UserDefaults::~UserDefaults() = default;

UserDefaults &UserDefaults::standard()
{
    static UserDefaults defaults;
    return defaults;
}

QVariant UserDefaults::raw(const QString &key) const
{
    return m_settings->value(settingsKey(key));
}

bool UserDefaults::contains(const QString &key) const
{
    return m_settings->contains(settingsKey(key));
}

std::optional<bool> UserDefaults::boolValue(const QString &key) const
{
    const QVariant v = raw(key);
    if (!v.isValid())
        return std::nullopt;
    // INI files hand values back as text.
    const QString text = v.toString().trimmed().toLower();
    // A bool set in this run can still be a bool before the file is read back; text is matched
    // after trimming and lowering case, so " TRUE " counts but "yes" does not.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (text == u"true" || text == u"1")
        return true;
    if (text == u"false" || text == u"0")
        return false;
    return std::nullopt;
}

std::optional<qint64> UserDefaults::integerValue(const QString &key) const
{
    const QVariant v = raw(key);
    bool ok = false;
    // Text such as "12.5" or an empty value fails to parse and gives nothing rather than zero.
    const qint64 value = v.toString().toLongLong(&ok);
    return v.isValid() && ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<double> UserDefaults::doubleValue(const QString &key) const
{
    const QVariant v = raw(key);
    bool ok = false;
    const double value = v.toString().toDouble(&ok);
    return v.isValid() && ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<QString> UserDefaults::stringValue(const QString &key) const
{
    const QVariant v = raw(key);
    // A map or a list is never flattened into text; only single values come back as strings.
    if (!v.isValid() || v.typeId() == QMetaType::QVariantMap || v.typeId() == QMetaType::QStringList)
        return std::nullopt;
    return v.toString();
}

std::optional<QStringList> UserDefaults::stringListValue(const QString &key) const
{
    const QVariant v = raw(key);
    if (!v.isValid())
        return std::nullopt;
    if (v.typeId() == QMetaType::QStringList || v.typeId() == QMetaType::QVariantList)
        return v.toStringList();
    // A single stored value reads back as a one-element list, so "x" gives {"x"}.
    return QStringList{v.toString()};
}

std::optional<QDateTime> UserDefaults::dateValue(const QString &key) const
{
    const QVariant v = raw(key);
    if (!v.isValid())
        return std::nullopt;
    const QDateTime date = v.typeId() == QMetaType::QDateTime
                               ? v.toDateTime()
                               : QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
    // Text must be an ISO 8601 date, optionally with milliseconds; a valid result is always
    // converted to UTC.
    return date.isValid() ? std::optional<QDateTime>(date.toUTC()) : std::nullopt;
}

std::optional<QVariantMap> UserDefaults::dictionaryValue(const QString &key) const
{
    const QVariant v = raw(key);
    // Only a map that QSettings decoded itself counts; a plain string is never parsed into one.
    if (!v.isValid() || v.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return v.toMap();
}

void UserDefaults::setValue(const QString &key, bool value)
{
    m_settings->setValue(settingsKey(key), value);
}

void UserDefaults::setValue(const QString &key, qint64 value)
{
    m_settings->setValue(settingsKey(key), value);
}

void UserDefaults::setValue(const QString &key, double value)
{
    m_settings->setValue(settingsKey(key), value);
}

void UserDefaults::setValue(const QString &key, const QString &value)
{
    m_settings->setValue(settingsKey(key), value);
}

void UserDefaults::setValue(const QString &key, const QStringList &value)
{
    m_settings->setValue(settingsKey(key), value);
}

void UserDefaults::setValue(const QString &key, const QDateTime &value)
{
    // Our own text, not Qt's: this is also written while the process exits.
    m_settings->setValue(settingsKey(key), utcText(value));
}

void UserDefaults::setValue(const QString &key, const QVariantMap &value)
{
    m_settings->setValue(settingsKey(key), value);
}

void UserDefaults::remove(const QString &key)
{
    m_settings->remove(settingsKey(key));
}

void UserDefaults::synchronize()
{
    // Writes pending changes to the file and reloads what other writers changed; the setters alone
    // may leave changes in memory until this call.
    m_settings->sync();
}

} // namespace platform
