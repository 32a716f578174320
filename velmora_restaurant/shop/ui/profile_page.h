#pragma once

#include "velmora_foundation/ui/titled_page.h"
#include "velmora_restaurant/shop/state/profile_request_controller.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

class QLabel;
class QPushButton;

namespace velmora {

class BidiText;
class LoadFrame;
class LocaleController;
class VmCard;

// The restaurant's details (names, address, phone) as the platform has verified them, the change
// request awaiting a decision with a way to cancel it, the last decision, and "Request a change",
// which opens the request dialog. Loads when first shown; the controller lives as long as the page.
class ProfilePage : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(ProfilePage)

public:
    // Test keys.
    static constexpr const char* errorKey = "profile-error";
    static constexpr const char* refreshKey = "profile-refresh";
    static constexpr const char* nameKey = "profile-name";
    static constexpr const char* nameFrKey = "profile-name-fr";
    static constexpr const char* nameEnKey = "profile-name-en";
    static constexpr const char* addressKey = "profile-address";
    static constexpr const char* phoneKey = "profile-phone";
    // The requested value under a value is keyed after it: "profile-name-requested", ...
    static constexpr const char* requestedSuffix = "-requested";
    static constexpr const char* pendingKey = "profile-pending";
    static constexpr const char* cancelKey = "profile-cancel";
    static constexpr const char* decidedKey = "profile-decided";
    static constexpr const char* requestKey = "profile-request";
    static constexpr const char* sentKey = "profile-sent";

    // The page keeps `controller`; `locale` must outlive the page.
    ProfilePage(std::unique_ptr<ProfileRequestController> controller, LocaleController& locale,
                QWidget* parent = nullptr);
    ~ProfilePage() override;

    ProfileRequestController& controller() const { return *m_controller; }

private:
    struct ValueRow
    {
        QLabel* label;
        BidiText* value;
        BidiText* requested;
    };

    QString language() const;
    void rebuild();
    static QCoro::Task<> requestChange(QPointer<ProfilePage> self);
    static QCoro::Task<> cancelPending(QPointer<ProfilePage> self, QString requestId);

    LocaleController& m_locale;
    ProfileRequestController* m_controller{nullptr};

    LoadFrame* m_loadFrame{nullptr};
    QWidget* m_content{nullptr};
    QLabel* m_notice{nullptr};
    QList<ValueRow> m_rows;
    VmCard* m_pendingCard{nullptr};
    QLabel* m_pendingIcon{nullptr};
    QLabel* m_pendingTitle{nullptr};
    QLabel* m_pendingText{nullptr};
    QPushButton* m_cancel{nullptr};
    VmCard* m_decidedCard{nullptr};
    QLabel* m_decidedIcon{nullptr};
    QLabel* m_decided{nullptr};
    QPushButton* m_request{nullptr};
};

} // namespace velmora
