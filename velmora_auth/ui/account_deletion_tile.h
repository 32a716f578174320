#pragma once

#include "velmora_auth/ui/account_deletion_screen.h"
#include "velmora_foundation/ui/list_row.h"

#include <QPointer>

#include <optional>

namespace velmora {

class AuthV2Api;
class LocaleController;

// The red "Delete account" entry of the More page; it opens the account deletion screen as a new
// page.
class AccountDeletionTile : public ListRow
{
    Q_OBJECT
    Q_DISABLE_COPY(AccountDeletionTile)

public:
    static constexpr const char* key = "delete-account-tile";

    // `api` must outlive the tile and the screen it opens.
    AccountDeletionTile(AuthV2Api& api, std::optional<QString> phone, AccountDeletionScreen::DeletedCallback onDeleted,
                        LocaleController* locale, QWidget* parent = nullptr);

    // The signed-in user's number, given to the screen the tile opens.
    void setPhone(std::optional<QString> phone);

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    void open();

    AuthV2Api& m_api;
    std::optional<QString> m_phone;
    AccountDeletionScreen::DeletedCallback m_onDeleted;
    QPointer<LocaleController> m_locale;
};

} // namespace velmora
