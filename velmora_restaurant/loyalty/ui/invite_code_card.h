#pragma once

#include "velmora_foundation/ui/vm_card.h"
#include "velmora_restaurant/loyalty/domain/invite_info.h"

#include <QColor>

#include <functional>

class QLabel;
class QPushButton;

namespace velmora {

class ElidedText;
class QrView;

// "Your sign-up code": the QR image of the link in a frame, the pill with the display address that
// copies the link, Share and Print poster side by side, and Download code. The QR matrix is made
// again only when the link changes.
class InviteCodeCard : public VmCard
{
    Q_OBJECT
    Q_DISABLE_COPY(InviteCodeCard)

public:
    static constexpr const char* key = "invite-code-card";
    static constexpr const char* qrKey = "invite-qr";
    static constexpr const char* copyKey = "invite-copy";
    static constexpr const char* addressKey = "invite-address";
    static constexpr const char* shareKey = "invite-share";
    static constexpr const char* printKey = "invite-print";
    static constexpr const char* downloadKey = "invite-download";
    static constexpr int qrSize = 160;

    // `restaurantName` gives the restaurant's name in the interface language, for the poster.
    explicit InviteCodeCard(std::function<QString()> restaurantName, QWidget* parent = nullptr);

    void display(const InviteInfo& info, const QString& language);
    QrView* qrView() const { return m_qr; }

private:
    std::function<QString()> m_restaurantName;
    InviteInfo m_info;
    QString m_language;
    QColor m_iconInk;
    QColor m_iconLink;
    QLabel* m_title{nullptr};
    QWidget* m_qrFrame{nullptr};
    QrView* m_qr{nullptr};
    QPushButton* m_copy{nullptr};
    ElidedText* m_address{nullptr};
    QLabel* m_copyIcon{nullptr};
    QPushButton* m_share{nullptr};
    QPushButton* m_print{nullptr};
    QPushButton* m_download{nullptr};
};

} // namespace velmora
