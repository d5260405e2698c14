/*
 * Applies the settings record's language and theme when start() is called, and again whenever the
 * record's language or theme field changes. It does this through one subscription to the context's
 * record-change signal, and it emits languageChanged only when other translation tables were
 * actually loaded.
 */
#include "app/LanguageSwitch.h"

#include "friction/HalvexLocalizedRoot.h"
#include "model/AppSettings.h"
#include "model/ModelContext.h"
#include "ui/ThemeController.h"
#include "ui/TranslationLoader.h"

namespace halvex {

LanguageSwitch::LanguageSwitch(ModelContext &context, TranslationLoader &translations,
                               ThemeController &theme, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_translations(translations)
    , m_theme(theme)
{}

LanguageSwitch::~LanguageSwitch() = default;

void LanguageSwitch::start()
{
    apply();
    // A repeated start() applies the choices again but never connects a second time.
    if (m_subscription)
        return;
    m_subscription = connect(&m_context, &ModelContext::recordChanged, this,
                             [this](Record *record, const QString &field) {
                                 // Changes to other record types, or to other fields of the
                                 // settings, are ignored.
                                 if (dynamic_cast<AppSettings *>(record) &&
                                     (field == u"languageRaw" || field == u"themeRaw"))
                                     apply();
                             });
}

QString LanguageSwitch::currentLanguageCode() const
{
    return m_translations.languageCode();
}

void LanguageSwitch::apply()
{
    const std::shared_ptr<AppSettings> settings = AppSettings::fetchOrCreate(m_context);
    const QString code = HalvexLocalizedRoot::resolveLanguageCode(settings->languageRaw());
    // Loading installs new tables, which every widget hears of; only a real
    // change is worth that.
    const bool changed = m_translations.languageCode() != code;
    if (changed)
        m_translations.load(code);
    // The theme is set on every apply, even when only the language field changed.
    m_theme.setThemeRaw(settings->themeRaw());
    if (changed)
        emit languageChanged();
}

} // namespace halvex
