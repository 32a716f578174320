#pragma once

#include <QColor>
#include <QString>

namespace velmora {

// What the invite poster is made of. Colours are CSS colour texts ("#16254f").
struct InvitePoster
{
    QString band;
    QString ink;
    QString muted;
    QString paper;
    // "ar" lays the page out right to left; every other code left to right.
    QString languageCode;
    QString restaurantName;
    QString scanLine;
    QString loyaltyLine;
    // Encoded in the QR code as it stands.
    QString link;
    // Printed under the code, always left to right.
    QString displayAddress;
};

// The printable A5 page inviting customers: the brand band, the restaurant's name, the scan and
// loyalty lines, the QR code of the link and the display address, as one line of HTML. Every text
// is escaped; the page holds no script. Throws QrError when a colour is refused or the link does
// not fit in a QR code.
QString invitePosterHtml(const InvitePoster& poster);

// The name the save dialog proposes for the QR image: "velmora-invite-" + the code + ".png", the
// code kept to letters, digits, "-" and "_" ("velmora-invite.png" when nothing is left).
QString inviteQrFileName(const QString& code);

// "#" and the colour's red, green and blue as six lower-case hex digits; alpha is dropped.
QString hexColour(const QColor& colour);

} // namespace velmora
