/*
 * A list row that opens the account deletion screen when clicked. Its title and colours are set in
 * restyle(), which runs at construction, on a language change and on a palette change, while the
 * number and callbacks are just held until a click needs them.
 */
#include "velmora_auth/ui/account_deletion_tile.h"

#include "velmora_auth/l10n/deletion_strings.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QEvent>

namespace velmora {

AccountDeletionTile::AccountDeletionTile(MakeFlow makeFlow, std::optional<QString> phone,
                                         AccountDeletionScreen::DeletedCallback onDeleted, LocaleController* locale,
                                         QWidget* parent)
    : ListRow{IconName::deleteForever, QString(), parent}, m_makeFlow{std::move(makeFlow)}, m_phone{std::move(phone)},
      m_onDeleted{std::move(onDeleted)}, m_locale{locale}
{
    setObjectName(QString::fromLatin1(key));
    setBold(true);
    connect(this, &ListRow::clicked, this, &AccountDeletionTile::open);
    if (locale)
        connect(locale, &LocaleController::changed, this, &AccountDeletionTile::restyle);
    restyle();
}

void AccountDeletionTile::setPhone(std::optional<QString> phone)
{
    // Read at the next click only; a screen that is already open keeps the flow made with the
    // earlier number.
    m_phone = std::move(phone);
}

void AccountDeletionTile::changeEvent(QEvent* event)
{
    ListRow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        restyle();
}

void AccountDeletionTile::restyle()
{
    setTitle(DeletionStrings::of(m_locale ? m_locale->locale() : QStringLiteral("ar")).tile());
    setIconColor(vm(this).error);
    setTitleColor(vm(this).error);
}

void AccountDeletionTile::open()
{
    // Each click makes a new flow, so an abandoned attempt is not resumed.
    Navigator::push(this, new AccountDeletionScreen(m_makeFlow(m_phone), m_onDeleted, m_locale));
}

} // namespace velmora
