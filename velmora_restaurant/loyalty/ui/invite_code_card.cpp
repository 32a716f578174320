/*
 * Builds its widgets once in the constructor and refills them in place in display(), which
 * InvitePage::rebuild calls for new data and for a changed language or theme. display() also
 * stores the invite and the language in members, and the click handlers read those members when a
 * button is pressed, so a button acts on what was last displayed. Copying is a plain call, while
 * sharing, printing and downloading are coroutines handed to launchTask. Before the first
 * display() the card has no texts and its buttons would act on an empty invite.
 */
#include "velmora_restaurant/loyalty/ui/invite_code_card.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/card_column.h"
#include "velmora_foundation/ui/elided_text.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/qr_view.h"
#include "velmora_foundation/ui/styled_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/loyalty/domain/loyalty_log_tag.h"
#include "velmora_restaurant/loyalty/l10n/invite_texts.h"
#include "velmora_restaurant/loyalty/ui/invite_code_actions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Used both for the layout margin in the constructor and for the border set in display(), so the
// two stay in step.
constexpr int kFrameBorder = 3;
constexpr int kPillHeight = 44;

} // namespace

// `restaurantName` is kept and called only when Print is pressed, so the poster gets the name as
// it is at that moment. It is called without a test, so it must hold a function.
InviteCodeCard::InviteCodeCard(std::function<QString()> restaurantName, QWidget* parent)
    : VmCard(nullptr, QMargins(16, 16, 16, 12), std::nullopt, 1, parent), m_restaurantName(std::move(restaurantName))
{
    setObjectName(QString::fromLatin1(key));
    QVBoxLayout* column = cardColumn(this, 12);
    QWidget* body = column->parentWidget();
    m_title = addPlainTextLabel(column, "invite-code-title");
    m_title->setAlignment(Qt::AlignCenter);

    m_qrFrame = new QWidget(body);
    m_qrFrame->setObjectName(QStringLiteral("invite-qr-frame"));
    auto* frameLayout = new QVBoxLayout(m_qrFrame);
    // The margin is the border plus 4 px of the frame's own fill: 3 + 4 = 7 px on each side
    // between the frame's edge and the QR view.
    frameLayout->setContentsMargins(kFrameBorder + 4, kFrameBorder + 4, kFrameBorder + 4, kFrameBorder + 4);
    m_qr = new QrView(QString(), QString::fromLatin1(qrKey), qrSize, m_qrFrame);
    frameLayout->addWidget(m_qr);
    column->addWidget(m_qrFrame, 0, Qt::AlignHCenter);

    // The pill: the display address on one line and the copy icon; a click anywhere copies.
    m_copy = WidgetStyle::button(copyKey, "outlined", body);
    // The button has no text or icon of its own, only child widgets, and QPushButton takes its
    // size hint from its own text and icon. This minimum gives the pill its height.
    m_copy->setMinimumHeight(kPillHeight);
    auto* pill = new QHBoxLayout(m_copy);
    pill->setContentsMargins(16, 0, 12, 0);
    pill->setSpacing(8);
    m_address = new ElidedText(1, m_copy);
    m_address->setObjectName(QString::fromLatin1(addressKey));
    // The text and the icon let mouse events through to the button beneath, which makes the whole
    // pill one click target with one hover state.
    m_address->setAttribute(Qt::WA_TransparentForMouseEvents);
    pill->addWidget(m_address, 1, Qt::AlignVCenter);
    m_copyIcon = new QLabel(m_copy);
    m_copyIcon->setObjectName(QStringLiteral("invite-copy-icon"));
    m_copyIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    pill->addWidget(m_copyIcon);
    column->addWidget(m_copy);

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    m_share = WidgetStyle::button(shareKey, nullptr, body);
    m_print = WidgetStyle::button(printKey, "outlined", body);
    m_print->setMinimumHeight(52);
    // Share and Print divide the width 5 to 4 as far as their minimum sizes allow: with 282 px,
    // 270 remain after the 12 px gap, giving 150 and 120.
    row->addWidget(m_share, 5);
    row->addWidget(m_print, 4);
    column->addLayout(row);
    m_download = WidgetStyle::button(downloadKey, "text", body);
    m_download->setIconSize(QSize(20, 20));
    column->addWidget(m_download, 0, Qt::AlignHCenter);

    connect(m_copy, &QPushButton::clicked, this, [this] { copyInviteLink(this, m_info.link, m_language); });
    // The coroutine takes the link and the language by value, so a display() that comes while it
    // is suspended does not change what is being shared.
    connect(m_share, &QPushButton::clicked, this,
            [this] { launchTask(shareInviteLink(this, m_info.link, m_language), kLoyaltyLogTag, this); });
    connect(m_print, &QPushButton::clicked, this, [this] {
        launchTask(printInvitePoster(this, m_info, m_restaurantName(), m_language), kLoyaltyLogTag, this);
    });
    connect(m_download, &QPushButton::clicked, this, [this] {
        // The image is found by its key, so this must be the same qrKey that was given to the
        // QrView in the constructor.
        launchTask(downloadInviteQr(this, QString::fromLatin1(qrKey), m_info.code, m_language), kLoyaltyLogTag, this);
    });
}

void InviteCodeCard::display(const InviteInfo& info, const QString& language)
{
    // Stored before anything is drawn because the click handlers have no other source for the
    // link, the code and the language.
    m_info = info;
    m_language = language;
    const VmColors& colors = vm(this);
    setStyledText(m_title, invite_texts::codeTitle.pick(language), colors.text, language, VmTextRole::titleMedium,
                  true);
    // The same link keeps its matrix.
    m_qr->setText(info.link);
    // The fill is white in both themes, as scanners expect a light margin around a code; only the
    // border follows the theme's text colour.
    WidgetStyle::setFill(m_qrFrame, Qt::white, 12, colors.text, kFrameBorder);
    // The isolate keeps the address in left-to-right order inside a right-to-left layout, where
    // its dots and slashes could otherwise move.
    m_address->setText(ltrIsolate(info.displayAddress));
    m_address->setColor(colors.text);
    WidgetStyle::setRole(m_address, language, VmTextRole::bodyLarge, QFont::DemiBold);
    const QString copyLabel = invite_texts::copyLink.pick(language);
    // The pill shows only an address and an icon, so the action's name has to reach screen readers
    // and the tooltip separately.
    m_copy->setAccessibleName(copyLabel);
    m_copy->setToolTip(copyLabel);
    m_copyIcon->setAccessibleName(copyLabel);
    WidgetStyle::setText(m_share, invite_texts::share.pick(language));
    WidgetStyle::setText(m_print, invite_texts::printPoster.pick(language));
    WidgetStyle::setText(m_download, invite_texts::downloadCode.pick(language));
    // The icons are drawn again only for another theme.
    if (m_iconInk != colors.text || m_iconLink != colors.link) {
        // Both colours start as invalid QColors, which differ from a valid theme colour, so the
        // first display() draws the icons; later calls with the same two colours skip this block.
        m_iconInk = colors.text;
        m_iconLink = colors.link;
        m_copyIcon->setPixmap(Icons::pixmap(IconName::document, colors.text, 20, devicePixelRatioF()));
        m_download->setIcon(Icons::icon(IconName::download, colors.link));
    }
}

} // namespace velmora
