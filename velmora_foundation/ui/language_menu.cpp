#include "velmora_foundation/ui/language_menu.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QActionGroup>
#include <QEvent>
#include <QIcon>
#include <QMenu>

namespace velmora {

namespace {

constexpr int kIconSize = 24;

} // namespace

LanguageMenu::LanguageMenu(LocaleController* locale, QWidget* parent)
    : QToolButton{parent}, m_locale{locale}, m_menu{new QMenu{this}}
{
    setObjectName(QStringLiteral("language-menu"));
    setAutoRaise(true);
    setPopupMode(QToolButton::InstantPopup);
    setIconSize(QSize{kIconSize, kIconSize});
    m_menu->setObjectName(QStringLiteral("language-menu-list"));
    m_menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: 48px; padding: 0px 16px; }"));
    // The language in force carries the mark, and keeps it when chosen again: one of the group is
    // always marked, and choosing the marked one does not take its mark away.
    auto* marks = new QActionGroup(m_menu);
    marks->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (const QString& code : AppL10n::menuOrder()) {
        QAction* action = m_menu->addAction(WidgetStyle::literal(AppL10n::nativeName(code)));
        action->setObjectName(QStringLiteral("language-") + code);
        action->setCheckable(true);
        marks->addAction(action);
        connect(action, &QAction::triggered, this, [this, code] { choose(code); });
    }
    setMenu(m_menu);
    // No arrow beside the icon: the button is only the globe.
    setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    connect(locale, &LocaleController::changed, this, &LanguageMenu::rebuild);
    rebuild();
    updateIcon();
}

void LanguageMenu::choose(const QString& code)
{
    // The action fires while its menu is still running inside this button: a switch rebuilds
    // screens and may delete the button with the menu. The switch waits for the next turn of
    // the event loop, once the menu has closed.
    if (LocaleController* locale = m_locale)
        QMetaObject::invokeMethod(
            locale, [locale, code] { locale->set(code); }, Qt::QueuedConnection);
}

void LanguageMenu::changeEvent(QEvent* event)
{
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        updateIcon();
}

void LanguageMenu::rebuild()
{
    if (!m_locale)
        return;
    setToolTip(m_locale->l10n().languageTooltip());
    for (QAction* action : m_menu->actions())
        action->setChecked(action->objectName() == QStringLiteral("language-") + m_locale->locale());
}

void LanguageMenu::updateIcon()
{
    setIcon(Icons::icon(IconName::globe, vm(this).text));
}

} // namespace velmora
