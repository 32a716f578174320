/*
 * Keeps the language in force and announces each change. open() reads the starting code and gives
 * the constructor a function that stores later choices; after that only set() changes the code.
 */
#include "velmora_foundation/core/text/locale_controller.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/storage/preferences.h"

#include <QDebug>
#include <QMetaType>

namespace velmora {

// Falling back to Arabic does not call the handler, so an unsupported stored value stays as it is
// until the next choice.
LocaleController::LocaleController(const QString& initial, ChangeHandler onChanged, QObject* parent)
    : QObject{parent}, m_locale{AppL10n::isSupported(initial) ? initial : QStringLiteral("ar")}, m_onChanged{std::move(
                                                                                                     onChanged)}
{
}

std::unique_ptr<LocaleController> LocaleController::open(Preferences* preferences, QObject* parent)
{
    const QString key = QString::fromLatin1(preferenceKey);
    if (!preferences || !preferences->isAvailable()) {
        qDebug().noquote() << "[l10n]"
                           << "preferences unavailable: Arabic, language choices kept for this run only";
        return std::make_unique<LocaleController>(QStringLiteral("ar"), ChangeHandler{}, parent);
    }
    // Stays empty when nothing usable is stored, and the constructor then takes Arabic.
    QString stored;
    if (const std::optional<QVariant> value = preferences->value(key)) {
        if (value->typeId() == QMetaType::QString)
            stored = value->toString();
        else
            qDebug().noquote() << "[l10n]" << key << "does not hold a text; starting in Arabic";
    }
    // The key is captured by copy because the handler outlives this function; `preferences` is
    // captured as a bare pointer.
    auto store = [preferences, key](const QString& code) { preferences->setValue(key, code); };
    return std::make_unique<LocaleController>(stored, std::move(store), parent);
}

const AppL10n& LocaleController::l10n() const
{
    return AppL10n::of(m_locale);
}

void LocaleController::set(const QString& code)
{
    if (!AppL10n::isSupported(code) || code == m_locale)
        return;
    // Assigned before the handler and the signal, so that whoever reads locale() or l10n() from
    // them gets the new language.
    m_locale = code;
    if (m_onChanged)
        m_onChanged(code);
    emit changed();
}

} // namespace velmora
