/*
 * Shows the logo and the cover as two blocks of the same widgets in one card and keeps them in
 * step with the settings controller. The constructor makes the widgets once through build; after
 * that rebuild and rebuildBlock only change texts, colours, addresses, visibility and the shown
 * page. A click goes straight to the controller and changes nothing here itself: the spinner, the
 * new picture or the error appears when the controller's changed signal runs rebuild.
 */
#include "velmora_restaurant/shop/ui/restaurant_settings_pictures_card.h"

#include "velmora_foundation/core/images/image_error_text.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/net_image.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/restaurant_logo.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/shop/l10n/restaurant_settings_texts.h"
#include "velmora_restaurant/shop/state/shop_controller.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace velmora {

namespace {

using T = RestaurantSettingsTexts;
const QColor kRestaurantSettingsPicturesCardAccent = QColor::fromRgba(0xFFD93A2B);
// Both previews have this height: the logo is 64 by 64, the cover twice as wide, 128 by 64.
constexpr int kPreviewHeight = 64;
constexpr qreal kRestaurantSettingsPicturesCardRadius = 14;

} // namespace

// The order at the end matters: rebuild writes to both blocks and to m_coverIcon without null
// checks, so it can run only after both build calls.
RestaurantSettingsPicturesCard::RestaurantSettingsPicturesCard(RestaurantSettingsController& controller,
                                                               LocaleController& locale, QWidget* parent)
    : QWidget{parent}, m_controller{controller}, m_locale{locale}
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    build(m_logo, column, new RestaurantLogo(kPreviewHeight, kRestaurantSettingsPicturesCardAccent), logoImageKey,
          logoUploadKey, logoRemoveKey, logoErrorKey, kPreviewHeight);
    auto* divider = new VmDivider(content);
    column->addSpacing(8);
    column->addWidget(divider);
    column->addSpacing(8);
    // Without a cover: a wide box holding a picture sign.
    m_coverIcon = new QLabel;
    m_coverIcon->setAlignment(Qt::AlignCenter);
    m_coverIcon->setAutoFillBackground(true);
    build(m_cover, column, m_coverIcon, coverImageKey, coverUploadKey, coverRemoveKey, coverErrorKey,
          2 * kPreviewHeight);

    auto* card = new VmCard(content, QMargins{16, 16, 16, 16}, std::nullopt, 1, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);

    // The signal tells of later changes only, so the first fill is the direct call below. With the
    // card as the receiver, the connection ends when the card is destroyed.
    connect(&m_controller, &RestaurantSettingsController::changed, this, &RestaurantSettingsPicturesCard::rebuild);
    rebuild();
}

// Makes one block's widgets and stores them in `block`, whose picture must already be set because
// the click handlers copy it. The placeholder goes into the stack first and the image second;
// rebuildBlock relies on those positions, 0 and 1.
void RestaurantSettingsPicturesCard::build(Block& block, QVBoxLayout* column, QWidget* placeholder,
                                           const char* imageKey, const char* uploadKey, const char* removeKey,
                                           const char* errorKey, qreal width)
{
    QWidget* parent = column->parentWidget();
    block.heading = WidgetStyle::label(parent);
    block.note = WidgetStyle::label(parent);
    column->addWidget(block.heading);
    column->addWidget(block.note);

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    block.preview = new QStackedWidget(parent);
    block.preview->setFixedSize(int(width), kPreviewHeight);
    placeholder->setFixedSize(int(width), kPreviewHeight);
    block.preview->addWidget(placeholder);
    block.image = new NetImage(QString(), kPreviewHeight, kRestaurantSettingsPicturesCardRadius, width);
    block.image->setObjectName(QString::fromLatin1(imageKey));
    block.preview->addWidget(block.image);
    row->addWidget(block.preview);

    block.upload = WidgetStyle::button(uploadKey, "outlined", parent);
    block.spinner = new ProgressSpinner(18, 2, parent);
    block.remove = WidgetStyle::button(removeKey, "text", parent);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(4);
    auto* uploadRow = new QHBoxLayout;
    uploadRow->setSpacing(8);
    uploadRow->addWidget(block.spinner);
    uploadRow->addWidget(block.upload);
    uploadRow->addStretch();
    buttons->addLayout(uploadRow);
    // The leading alignment keeps the button from filling the column and puts it on the side where
    // reading starts, so it changes sides in a right-to-left layout.
    buttons->addWidget(block.remove, 0, Qt::AlignLeading);
    row->addLayout(buttons, 1);
    column->addLayout(row);

    block.error = WidgetStyle::label(parent, errorKey);
    column->addWidget(block.error);

    // Each handler holds its own copy of the value, so one build serves both blocks and a click
    // still names the right picture.
    const Picture picture = block.picture;
    connect(block.upload, &QPushButton::clicked, this, [this, picture] { m_controller.uploadPicture(picture); });
    connect(block.remove, &QPushButton::clicked, this, [this, picture] { m_controller.removePicture(picture); });
}

// The language and the colours are read again on each run, so a call after either changes brings
// the new ones in.
void RestaurantSettingsPicturesCard::rebuild()
{
    const QString lang = m_locale.locale();
    const VmColors& c = vm(this);
    // Without a shop controller, or while it has no state, both addresses below are none and both
    // blocks show their placeholders.
    const std::optional<ShopState> state = m_controller.shop() ? m_controller.shop()->state() : std::nullopt;
    WidgetStyle::setText(m_logo.heading, T::logoTitle.pick(lang));
    WidgetStyle::setText(m_logo.note, T::logoNote.pick(lang));
    WidgetStyle::setText(m_logo.upload, T::uploadLogo.pick(lang));
    WidgetStyle::setText(m_logo.remove, T::removeLogo.pick(lang));
    WidgetStyle::setText(m_cover.heading, T::coverTitle.pick(lang));
    WidgetStyle::setText(m_cover.note, T::coverNote.pick(lang));
    WidgetStyle::setText(m_cover.upload, T::uploadCover.pick(lang));
    WidgetStyle::setText(m_cover.remove, T::removeCover.pick(lang));
    m_coverIcon->setPixmap(Icons::icon(IconName::image, c.textMuted).pixmap(28, 28));
    WidgetStyle::setFill(m_coverIcon, c.surfaceLow, int(kRestaurantSettingsPicturesCardRadius));
    rebuildBlock(m_logo, state ? state->image : std::nullopt);
    rebuildBlock(m_cover, state ? state->coverImage : std::nullopt);
}

void RestaurantSettingsPicturesCard::rebuildBlock(Block& block, const std::optional<QString>& url)
{
    const QString lang = m_locale.locale();
    const VmColors& c = vm(this);
    const bool busy = m_controller.pictureBusy(block.picture);
    const ImageError error = m_controller.pictureError(block.picture);
    // An empty address counts as no picture, the same as none.
    const bool has = url && !url->isEmpty();
    WidgetStyle::setTextStyle(block.heading, c.text, lang, VmTextRole::titleSmall, true);
    WidgetStyle::setTextStyle(block.note, c.textMuted, lang, VmTextRole::bodySmall);
    // Without a picture the last address stays in the image widget, which is then hidden behind
    // page 0.
    if (has)
        block.image->setUrl(*url);
    block.preview->setCurrentIndex(has ? 1 : 0);
    WidgetStyle::setEnabled(block.upload, !busy && m_controller.uploadsAllowed());
    // While the picture's action runs, the spinner takes the icon's place.
    const IconName icon = block.picture == Picture::logo ? IconName::addPhoto : IconName::image;
    block.upload->setIcon(busy ? QIcon() : Icons::icon(icon, c.text));
    WidgetStyle::setVisible(block.spinner, busy);
    WidgetStyle::setVisible(block.remove, has);
    // Removing also needs a restaurant id. The button's visibility follows the picture, not the
    // action, so during a removal it stays in place, disabled, until the state stops naming the
    // picture.
    WidgetStyle::setEnabled(block.remove, !busy && !m_controller.restaurantId().isEmpty());
    WidgetStyle::setVisible(block.error, error != ImageError::none);
    WidgetStyle::setTextStyle(block.error, c.error, lang, VmTextRole::bodySmall);
    WidgetStyle::setText(block.error, error == ImageError::none ? QString() : imageErrorText(m_locale.l10n(), error));
}

} // namespace velmora
