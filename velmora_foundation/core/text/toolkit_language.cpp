/*
 * Sets Qt's default locale, the application's layout direction and the translator of Qt's own
 * texts from the current language. apply() does all three, once from the constructor and again at
 * each changed signal. m_qtTranslator holds a translator only while it is installed, which is what
 * the destructor relies on.
 */
#include "velmora_foundation/core/text/toolkit_language.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/locale_controller.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace velmora {

namespace {

// The Algerian variants: Western digits in Arabic too, as everywhere else in the interface.
QLocale toolkitLocale(const QString& code)
{
    if (code == u"fr")
        return QLocale{QLocale::French, QLocale::Algeria};
    if (code == u"en")
        return QLocale{QLocale::English, QLocale::UnitedStates};
    return QLocale{QLocale::Arabic, QLocale::Algeria};
}

} // namespace

ToolkitLanguage::ToolkitLanguage(LocaleController* locale, QObject* parent) : QObject{parent}, m_locale{locale}
{
    connect(locale, &LocaleController::changed, this, &ToolkitLanguage::apply);
    apply();
}

ToolkitLanguage::~ToolkitLanguage()
{
    if (m_qtTranslator)
        QCoreApplication::removeTranslator(m_qtTranslator.get());
}

void ToolkitLanguage::apply()
{
    // The guarded pointer turns null once the controller is destroyed; what was applied last then
    // stays.
    if (!m_locale)
        return;
    const AppL10n& l10n = m_locale->l10n();
    QLocale::setDefault(toolkitLocale(l10n.localeName()));
    QGuiApplication::setLayoutDirection(l10n.layoutDirection());

    // The old translator goes first because English and a failed load both return below, and must
    // not leave the previous language's texts in place.
    if (m_qtTranslator) {
        QCoreApplication::removeTranslator(m_qtTranslator.get());
        m_qtTranslator.reset();
    }
    // Qt's texts are written in English: English needs no translation.
    if (l10n.localeName() == u"en")
        return;
    auto translator = std::make_unique<QTranslator>();
    const QString name = QStringLiteral("qtbase_") + l10n.localeName();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(name, folder)) {
        qDebug().noquote() << "[l10n]"
                           << "no Qt translation" << name << "in" << folder;
        return;
    }
    QCoreApplication::installTranslator(translator.get());
    // Installing takes no ownership, so the member keeps the translator alive.
    m_qtTranslator = std::move(translator);
}

} // namespace velmora
