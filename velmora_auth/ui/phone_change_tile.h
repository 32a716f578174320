#pragma once

#include "velmora_auth/domain/auth_methods.h"
#include "velmora_auth/state/session_callback.h"
#include "velmora_foundation/ui/list_row.h"

#include <QPointer>

#include <optional>

namespace velmora {

class AuthController;
class LocaleController;

// The owner's "Change phone number" entry of the More page. It asks the server's sign-in
// capabilities once, when first shown, and stays hidden unless phone change is offered; tapping it
// opens the phone change screen as a new page.
class PhoneChangeTile : public ListRow
{
    Q_OBJECT
    Q_DISABLE_COPY(PhoneChangeTile)

public:
    static constexpr const char* key = "phone-change-tile";

    // `auth` must outlive the tile and the screen it opens. The number shown and offered is the
    // signed-in user's, followed as it changes.
    PhoneChangeTile(AuthController& auth, SessionCallback onChanged, LocaleController* locale,
                    QWidget* parent = nullptr);

    // The one capability answer, once it came.
    const std::optional<AuthMethods>& methods() const { return m_methods; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void restyle();
    void open();
    std::optional<QString> phone() const;
    QCoro::Task<> askMethods();

    AuthController& m_auth;
    SessionCallback m_onChanged;
    QPointer<LocaleController> m_locale;
    bool m_asked{false};
    std::optional<AuthMethods> m_methods;
};

} // namespace velmora
