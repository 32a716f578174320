#pragma once

#include "velmora_auth/ui/account_deletion_screen.h"
#include "velmora_foundation/ui/list_row.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace velmora {

class LocaleController;

// The red "Delete account" entry of the More page; it opens the account deletion screen as a new
// page.
class AccountDeletionTile : public ListRow
{
    Q_OBJECT
    Q_DISABLE_COPY(AccountDeletionTile)

public:
    static constexpr const char* key = "delete-account-tile";

    // Makes the flow of the screen the tile opens, for the number given; what it makes the flow over
    // must outlive that screen.
    using MakeFlow = std::function<std::unique_ptr<AccountDeletionController>(std::optional<QString> phone)>;

    AccountDeletionTile(MakeFlow makeFlow, std::optional<QString> phone,
                        AccountDeletionScreen::DeletedCallback onDeleted, LocaleController* locale,
                        QWidget* parent = nullptr);

    // The signed-in user's number, given to the screen the tile opens.
    void setPhone(std::optional<QString> phone);

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    void open();

    MakeFlow m_makeFlow;
    std::optional<QString> m_phone;
    AccountDeletionScreen::DeletedCallback m_onDeleted;
    QPointer<LocaleController> m_locale;
};

} // namespace velmora
