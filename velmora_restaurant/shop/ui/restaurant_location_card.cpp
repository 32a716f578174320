/*
 * Shows where the restaurant is on the map and lets the user set or change that place. The
 * constructor builds the widget tree once, without texts, and wires it to the controller;
 * rebuild() then turns the controller's state, the language and the theme into texts, colours and
 * visibility. The card keeps no copy of that state, so each pass reads the controller again.
 * Buttons act on the controller, and its changed() signal leads back to rebuild().
 */
#include "velmora_restaurant/shop/ui/restaurant_location_card.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/adopt_child.h"
#include "velmora_foundation/ui/first_shown.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/shop/data/location_api.h"
#include "velmora_restaurant/shop/domain/shop_log_tag.h"
#include "velmora_restaurant/shop/l10n/location_texts.h"
#include "velmora_restaurant/shop/state/restaurant_location_controller.h"
#include "velmora_restaurant/shop/ui/pick_restaurant_place.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// fromRgba() reads the value as alpha, red, green, blue, so the leading FF makes the colour
// opaque.
const QColor kRestaurantLocationCardAccent = QColor::fromRgba(0xFFD93A2B);

// Changes only WindowText, the palette role a QLabel draws its text with. The colour is fixed once
// set, so rebuild() has to set it again after a theme change.
void setColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

QFont boldOf(QFont font)
{
    font.setBold(true);
    return font;
}

} // namespace

// `controller` is handed over in the initialiser list, so the body must use m_controller instead.
RestaurantLocationCard::RestaurantLocationCard(std::unique_ptr<RestaurantLocationController> controller,
                                               LocaleController& locale, Changed onChanged, QWidget* parent)
    : QWidget(parent), m_locale(locale), m_controller(adoptChild(std::move(controller), this))
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    m_icon = new QLabel(content);
    m_title = new QLabel(content);
    m_title->setFont(boldOf(m_title->font()));
    titleRow->addWidget(m_icon);
    titleRow->addWidget(m_title, 1);
    column->addLayout(titleRow);

    m_progress = new QProgressBar(content);
    // A range of 0 to 0 puts a QProgressBar in its busy mode, which shows activity without a
    // percentage.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(4);
    column->addWidget(m_progress);

    m_errorText = new QLabel(content);
    m_errorText->setObjectName(errorKey);
    m_errorText->setWordWrap(true);
    m_retry = new VmOutlinedButton(content);
    m_retry->setObjectName(retryKey);
    // A retry keeps the error shown until the answer, without the progress bar.
    connect(m_retry, &QPushButton::clicked, m_controller, &RestaurantLocationController::load);
    m_missing = new QLabel(content);
    m_missing->setObjectName(missingKey);
    m_missing->setWordWrap(true);
    m_address = new QLabel(content);
    m_address->setObjectName(addressKey);
    m_address->setWordWrap(true);
    m_address->setFont(boldOf(m_address->font()));
    m_edit = WidgetStyle::variant("accent", content);
    m_edit->setObjectName(editKey);
    connect(m_edit, &QPushButton::clicked, this, &RestaurantLocationCard::edit);
    column->addWidget(m_errorText);
    column->addWidget(m_retry, 0, Qt::AlignLeading);
    column->addWidget(m_missing);
    column->addWidget(m_address);
    column->addWidget(m_edit, 0, Qt::AlignLeading);

    m_card = new VmCard(content, QMargins{16, 16, 16, 16}, std::nullopt, 1, this);
    m_card->setObjectName(cardKey);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);

    connect(m_controller, &RestaurantLocationController::changed, this, &RestaurantLocationCard::rebuild);
    // An empty std::function throws when it is called, so it is connected only if the caller gave
    // one.
    if (onChanged)
        connect(m_controller, &RestaurantLocationController::locationSaved, this, std::move(onChanged));
    followLanguageAndTheme(this, &m_locale, &RestaurantLocationCard::rebuild);
    whenFirstShown(this, [this] { m_controller->load(); });
    // Until this first pass the labels and buttons have no text and none of the states is hidden.
    rebuild();
}

// The states are ranked: loading hides all but the title row and the bar, an error comes next, and
// only then does a known or missing place count. With loading and error false and no location,
// `missing` is true: the note shows, the button offers to set a place and the border warns.
void RestaurantLocationCard::rebuild()
{
    const QString lang = m_locale.locale();
    const VmColors& c = vm(this);
    const std::optional<RestaurantLocation>& location = m_controller->location();
    const bool loading = m_controller->loading();
    const bool error = m_controller->error();
    const bool known = location.has_value();
    const bool missing = !loading && !error && !known;

    m_icon->setPixmap(Icons::icon(IconName::store, known ? kRestaurantLocationCardAccent : c.textMuted).pixmap(22, 22));
    m_title->setText(LocationTexts::title.pick(lang));
    setColor(m_title, c.text);
    m_progress->setVisible(loading);

    m_errorText->setVisible(!loading && error);
    m_errorText->setText(LocationTexts::readFailed.pick(lang));
    setColor(m_errorText, c.error);
    // The pixel size is absolute, so repeating this on the label's own font at each pass does not
    // shrink it further.
    QFont small = m_errorText->font();
    small.setPixelSize(12);
    m_errorText->setFont(small);
    m_retry->setVisible(!loading && error);
    WidgetStyle::setText(m_retry, words::retry.pick(lang));

    m_missing->setVisible(missing);
    m_missing->setText(LocationTexts::missing.pick(lang));
    setColor(m_missing, c.text);
    m_address->setVisible(!loading && !error && known);
    m_address->setText(known ? location->address : QString());
    // An address is often written in Latin letters: it still starts where the screen's lines start.
    alignToStart(m_address, lang);
    setColor(m_address, c.text);

    // Hidden during a read and after a failed one, so this button cannot start an edit while it is
    // unknown whether a place is already stored.
    m_edit->setVisible(!loading && !error);
    WidgetStyle::setText(m_edit, known ? LocationTexts::edit.pick(lang) : LocationTexts::set.pick(lang));
    m_edit->setIcon(Icons::icon(IconName::place, Qt::white));
    // Set on each pass, also when nothing is missing, so that a warning colour from an earlier
    // pass does not stay.
    m_card->setBorderColor(missing ? std::optional<QColor>(c.warning) : std::nullopt);
}

const std::optional<RestaurantLocation>& RestaurantLocationCard::location() const
{
    return m_controller->location();
}

bool RestaurantLocationCard::isLoading() const
{
    return m_controller->loading();
}

// The language is read at the click and passed on as a string. No result is handled here: a change
// reaches the card through the controller's signals.
void RestaurantLocationCard::edit()
{
    launchTask(editRestaurantLocation(this, m_controller, m_locale.locale()), kShopLogTag, this);
}

} // namespace velmora
