/*
 * Carries out what a user can do with a restaurant's invite link and code: copy, share, print a
 * poster or save the QR image. Sharing falls back to copying when shareLink() reports false.
 * Printing and saving only prepare the texts, file name and page, then return the task of the
 * shared QR helpers. Notices shown here and the texts given to those helpers use the same notice
 * key.
 */
#include "velmora_restaurant/loyalty/ui/invite_code_actions.h"

#include "velmora_foundation/core/platform/file_export_io.h"
#include "velmora_foundation/core/text/language_table.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/qr_file_actions.h"
#include "velmora_restaurant/loyalty/domain/invite_poster.h"
#include "velmora_restaurant/loyalty/domain/loyalty_log_tag.h"
#include "velmora_restaurant/loyalty/l10n/invite_texts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

namespace velmora {

namespace {

void tell(QWidget* context, const UiText& text, const QString& language)
{
    Notice::show(context, text.pick(language), QString::fromLatin1(kInviteNoticeKey));
}

QrActionTexts fileTexts()
{
    return {invite_texts::testRun, invite_texts::actionFailed, invite_texts::printFailed,
            QString::fromLatin1(kInviteNoticeKey), kLoyaltyLogTag};
}

} // namespace

void copyInviteLink(QWidget* context, const QString& link, const QString& language)
{
    QGuiApplication::clipboard()->setText(link);
    tell(context, invite_texts::linkCopied, language);
}

QCoro::Task<> shareInviteLink(QWidget* context, QString link, QString language)
{
    // The widget may be deleted while the share is open, and the copy's notice needs it; without
    // it nothing is copied.
    const QPointer<QWidget> guard(context);
    // The shared message is the translated text with the link directly after it; the fallback
    // copies the bare link.
    auto sharing = shareLink(invite_texts::shareText.pick(language) + link);
    const bool shared = co_await std::move(sharing);
    if (!shared && guard)
        copyInviteLink(guard, link, language);
}

QCoro::Task<> printInvitePoster(QWidget* context, InviteInfo info, QString restaurantName, QString language)
{
    InvitePoster poster;
    poster.band = hexColour(QColor(0xFD, 0xC2, 0x18));
    poster.ink = hexColour(QColor(0x16, 0x25, 0x4F));
    poster.muted = hexColour(QColor(0x4C, 0x5B, 0x85));
    poster.paper = hexColour(Qt::white);
    poster.languageCode = tableLanguage(language);
    poster.restaurantName = restaurantName;
    poster.scanLine = invite_texts::posterScan.pick(language);
    poster.loyaltyLine = invite_texts::posterLoyalty.fill(language, {{QStringLiteral("name"), restaurantName}});
    poster.link = info.link;
    poster.displayAddress = info.displayAddress;
    // The lambda holds its own copy of poster, as this function returns the task without awaiting
    // it and its locals end then. A name such as a.png becomes a-poster.html.
    return printQrPage(
        context, [poster] { return invitePosterHtml(poster); },
        inviteQrFileName(info.code).replace(".png", "-poster.html"), fileTexts(), language);
}

QCoro::Task<> downloadInviteQr(QWidget* context, QString captureKey, QString code, QString language)
{
    // A cancelled dialog says nothing.
    return saveQrImage(context, captureKey, inviteQrFileName(code), fileTexts(), language, false);
}

} // namespace velmora
