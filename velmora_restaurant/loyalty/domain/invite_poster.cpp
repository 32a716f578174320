/*
 * Composes the printable invite page as one HTML string, and the file name and colour texts that
 * go with it. invitePosterHtml makes the QR image first, then wraps escaped texts in div blocks
 * whose class names must match the selectors in style. A class renamed in one place only loses its
 * formatting without any error.
 */
#include "velmora_restaurant/loyalty/domain/invite_poster.h"

#include "velmora_foundation/core/platform/file_name_part.h"
#include "velmora_restaurant/printing/domain/print_docs.h"
#include "velmora_restaurant/printing/domain/qr_sticker.h"

namespace velmora {

namespace {

// The content is inserted as it stands, because the QR block passes SVG markup through here. Texts
// must therefore be escaped by the caller.
QString div(const QString& cls, const QString& content)
{
    return QStringLiteral("<div class=\"") + cls + QStringLiteral("\">") + content + QStringLiteral("</div>");
}

QString style(const InvitePoster& p)
{
    // With border-box the 10mm padding and the 4px border count inside the full width, so the
    // frame does not run over the page. The QR block takes 66% of the width, up to 80mm. The
    // address is set left to right and isolated, so that it keeps its order on a right-to-left
    // page.
    return QStringLiteral("@page{size:A5;margin:8mm}body{margin:0;background:") + p.paper +
           QStringLiteral(";font-family:Cairo,Poppins,Arial,sans-serif;color:") + p.ink +
           QStringLiteral("}.poster{box-sizing:border-box;width:100%;min-height:100vh;display:flex;flex-direction:"
                          "column;align-items:center;justify-content:center;text-align:center;border:4px solid ") +
           p.ink + QStringLiteral(";border-radius:22px;padding:10mm;background:") + p.paper +
           QStringLiteral("}.band{background:") + p.band +
           QStringLiteral(";border-radius:14px;padding:8px 22px;font-weight:800;font-size:18px;margin-bottom:14px}"
                          ".name{font-size:30px;font-weight:800;margin-bottom:6px}.scan{font-size:20px;font-weight:"
                          "700}.loyal{font-size:15px;color:") +
           p.muted +
           QStringLiteral(";margin:4px 0 14px}.qr{width:66%;max-width:80mm}.qr svg{width:100%;height:auto;display:"
                          "block}.url{margin-top:12px;font-size:20px;font-weight:800;direction:ltr;unicode-bidi:"
                          "isolate}.brand{margin-top:6px;font-size:13px;color:") +
           p.muted + QStringLiteral(";font-weight:700}");
}

} // namespace

QString invitePosterHtml(const InvitePoster& p)
{
    // The QR code first: it checks the colours before any of them is written into the style.
    const QString qr = qrSvg(p.link, p.paper, p.ink);
    // Escaped once and used twice, in the page title and in the heading.
    const QString name = PrintDocs::esc(p.restaurantName);
    // The language code is escaped as every other text (the codes given stay as they are), so a
    // stray quote cannot end its attribute.
    return QStringLiteral("<!doctype html><html lang=\"") + PrintDocs::esc(p.languageCode) +
           QStringLiteral("\" dir=\"") + PrintDocs::dir(p.languageCode) +
           QStringLiteral("\"><head><meta charset=\"utf-8\"><title>") + name + QStringLiteral("</title><style>") +
           style(p) + QStringLiteral("</style></head><body><section class=\"poster\">") +
           div(QStringLiteral("band"), QStringLiteral("Velmora")) + div(QStringLiteral("name"), name) +
           div(QStringLiteral("scan"), PrintDocs::esc(p.scanLine)) +
           div(QStringLiteral("loyal"), PrintDocs::esc(p.loyaltyLine)) + div(QStringLiteral("qr"), qr) +
           div(QStringLiteral("url"), PrintDocs::esc(p.displayAddress)) +
           div(QStringLiteral("brand"), QStringLiteral("velmora")) + QStringLiteral("</section></body></html>");
}

QString inviteQrFileName(const QString& code)
{
    const QString kept = fileNamePart(code);
    // Without this case the name would end in a stray hyphen, "velmora-invite-.png". A code such
    // as AB-12 gives "velmora-invite-AB-12.png".
    if (kept.isEmpty())
        return QStringLiteral("velmora-invite.png");
    return QStringLiteral("velmora-invite-") + kept + QStringLiteral(".png");
}

QString hexColour(const QColor& colour)
{
    // rgb() carries alpha in its top byte, and the mask removes it. Padding with zeros to six
    // digits matters for colours with little red: red 0, green 128, blue 255 gives "#0080ff",
    // where the unpadded "#80ff" would be read by CSS as another colour.
    return QStringLiteral("#%1").arg(colour.rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

} // namespace velmora
