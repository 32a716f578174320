#pragma once

#include "velmora_restaurant/loyalty/domain/invite_info.h"

#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

namespace velmora {

// What the code card's buttons do. Each tells the user its outcome with a notice in the window of
// `context` (keyed inviteNoticeKey); none of them throws.

inline constexpr const char* kInviteNoticeKey = "invite-notice";

// Puts the full link (never the display address) on the clipboard as plain text: "Link copied".
void copyInviteLink(QWidget* context, const QString& link, const QString& language);
// Offers the share text to the system; where there is no share sheet (the desktop) the bare link is
// copied instead.
QCoro::Task<> shareInviteLink(QWidget* context, QString link, QString language);
// Opens the poster in the browser's print flow.
QCoro::Task<> printInvitePoster(QWidget* context, InviteInfo info, QString restaurantName, QString language);
// Saves the QR image shown under `captureKey` as a 640 × 640 PNG where the user chooses. A
// cancelled dialog says nothing.
QCoro::Task<> downloadInviteQr(QWidget* context, QString captureKey, QString code, QString language);

} // namespace velmora
