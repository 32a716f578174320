/*
 * Lets the restaurant's user edit service times, minimum order and categories, and reach related
 * settings from one scrolling column of cards. The constructor builds the widgets without texts
 * and leaves out the cards whose input is absent; rebuild() fills in texts, colours and states, at
 * first and again whenever the controller, the language or the theme changes. Typed values stay in
 * the line edits until the save button hands them to the controller, while a category click
 * reaches it at once. The controller's answer to a save arrives in saveFinished(), which closes
 * the page on success.
 */
#include "velmora_restaurant/shop/ui/restaurant_settings_page.h"

#include "velmora_foundation/core/money/currency_unit.h"
#include "velmora_foundation/core/money/money.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/adopt_child.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/restaurant_logo.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/shop/l10n/restaurant_settings_texts.h"
#include "velmora_restaurant/shop/state/restaurant_settings_controller.h"
#include "velmora_restaurant/shop/ui/restaurant_location_card.h"
#include "velmora_restaurant/shop/ui/restaurant_settings_pictures_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

using T = RestaurantSettingsTexts;
const QColor kRestaurantSettingsPageAccent = QColor::fromRgba(0xFFD93A2B);

// An absent value gives an empty field, while a stored zero is still shown: no value becomes an
// empty string, 0 becomes "0" and 25 becomes "25".
QString minutesText(const std::optional<int>& minutes)
{
    return minutes ? QString::number(*minutes) : QString();
}

// A restaurantSettingsPageCard that runs its action when clicked anywhere.
class LinkCard : public VmCard
{
public:
    LinkCard(QWidget* child, std::function<void()> action) : VmCard{child}, m_action{std::move(action)}
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Acts on release, so a press can still be taken back by moving off the card first: on a card
    // 300 wide, a release at x = 310 is outside rect() and does nothing. The action comes last
    // because it may lead away from the page, and nothing here touches the card after it.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        VmCard::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_action)
            m_action();
    }

private:
    std::function<void()> m_action;
};

// Adds an empty card to `column` and points `inner` at the layout inside it. The constructor
// reuses one `inner` variable for several cards, so whatever belongs to a card must be added
// before the next call redirects it.
VmCard* restaurantSettingsPageCard(QVBoxLayout* column, QVBoxLayout*& inner)
{
    auto* content = new QWidget;
    inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(8);
    auto* made = new VmCard(content);
    column->addWidget(made);
    return made;
}

} // namespace

// m_controller is taken out of m_in, so m_in must be declared before it in the class: members are
// initialised in the order of declaration, not in the order written here. After that the settings
// controller is reached through m_controller only.
RestaurantSettingsPage::RestaurantSettingsPage(Inputs inputs, QWidget* parent)
    : TitledPage{nullptr, parent}, m_in{std::move(inputs)}, m_controller{
                                                                adoptChild(std::move(m_in.controllers.settings), this)}
{
    setObjectName(QStringLiteral("restaurant-settings"));
    QVBoxLayout* column = setScrollingColumn();
    column->setSpacing(12);
    QVBoxLayout* inner = nullptr;

    // The name: shown, never edited here.
    restaurantSettingsPageCard(column, inner);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(12);
    nameRow->addWidget(new RestaurantLogo(44, kRestaurantSettingsPageAccent), 0, Qt::AlignTop);
    auto* nameColumn = new QVBoxLayout;
    nameColumn->setSpacing(4);
    m_name = WidgetStyle::label(nullptr, nameKey);
    m_nameNote = WidgetStyle::label(nullptr);
    nameColumn->addWidget(m_name);
    nameColumn->addWidget(m_nameNote);
    nameRow->addLayout(nameColumn, 1);
    inner->addLayout(nameRow);

    // Without an action there is no card and m_offerTitle stays null, which is what rebuild()
    // tests before it touches the offer's labels. The welcome card further down works the same
    // way.
    if (m_in.requestOffer)
        column->addWidget(linkCard(requestOfferKey, m_offerTitle, m_offerNote, m_offerIcon, m_in.requestOffer));
    // The move empties m_in.controllers.location, so this test tells whether there is a location
    // only before the card is made.
    if (m_in.controllers.location)
        column->addWidget(new RestaurantLocationCard(std::move(m_in.controllers.location), m_in.locale));
    column->addWidget(new RestaurantSettingsPicturesCard(*m_controller, m_in.locale));

    restaurantSettingsPageCard(column, inner);
    m_timesTitle = WidgetStyle::label(nullptr);
    m_timesNote = WidgetStyle::label(nullptr);
    inner->addWidget(m_timesTitle);
    inner->addWidget(m_timesNote);
    m_prep = field(inner, prepKey, m_prepLabel, m_prepUnit);
    m_delivery = field(inner, deliveryKey, m_deliveryLabel, m_deliveryUnit);
    m_minOrder = field(inner, minOrderKey, m_minLabel, m_minUnit);
    // Taken once: later polls of the shop state leave what the user types alone.
    const ServiceSettings& initial = m_controller->initial();
    m_prep->setText(minutesText(initial.prepMinutes));
    m_delivery->setText(minutesText(initial.deliveryMinutes));
    // A minimum of 0 means none and leaves the field empty, so that the placeholder set in
    // rebuild() can show. Any other amount is turned from minor units into input text.
    m_minOrder->setText(initial.minOrderMinor == 0 ? QString() : dinarInputText(initial.minOrderMinor));

    restaurantSettingsPageCard(column, inner);
    m_categoriesTitle = WidgetStyle::label(nullptr);
    m_categoriesNote = WidgetStyle::label(nullptr);
    m_categoriesSpinner = new ProgressSpinner(24, 3);
    m_categoriesError = WidgetStyle::label(nullptr, categoriesErrorKey);
    m_chips = new QWidget;
    m_chipsFlow = new FlowLayout(m_chips);
    inner->addWidget(m_categoriesTitle);
    inner->addWidget(m_categoriesNote);
    inner->addWidget(m_categoriesSpinner, 0, Qt::AlignHCenter);
    inner->addWidget(m_categoriesError);
    inner->addWidget(m_chips);

    if (m_in.welcome)
        column->addWidget(linkCard(welcomeKey, m_welcomeTitle, m_welcomeNote, m_welcomeIcon, m_in.welcome));

    m_invalid = WidgetStyle::label(nullptr, invalidKey);
    column->addWidget(m_invalid);
    m_save = WidgetStyle::button(saveKey, nullptr, nullptr);
    column->addWidget(m_save);
    // Takes up the spare height on a tall page, so the cards stay together at the top.
    column->addStretch(1);

    // The texts are passed on as typed. If the controller finds them unusable it reports
    // invalid(), and rebuild() shows the message above the button.
    connect(m_save, &QPushButton::clicked, this,
            [this] { m_controller->save(m_prep->text(), m_delivery->text(), m_minOrder->text()); });
    connect(m_controller, &RestaurantSettingsController::changed, this, &RestaurantSettingsPage::rebuild);
    connect(m_controller, &RestaurantSettingsController::saveFinished, this, &RestaurantSettingsPage::saveFinished);
    followLanguageAndTheme(this, &m_in.locale, &RestaurantSettingsPage::rebuild);
    rebuild();
    // Called after the connections and the first rebuild(), so a changed() sent during this call
    // already reaches a page that is fully set up.
    m_controller->loadCatalogue();
}

// Returns the line edit and hands out its label and unit through the references, both without
// text, for rebuild() to fill. The widgets are created without a parent and get one when they are
// added to the card's layout.
QLineEdit* RestaurantSettingsPage::field(QVBoxLayout* column, const char* key, QLabel*& label, QLabel*& unit)
{
    label = WidgetStyle::label(nullptr);
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(key));
    // Numbers are typed and read left to right, also in Arabic.
    edit->setLayoutDirection(Qt::LeftToRight);
    // Only a hint for on-screen keyboards: other characters can still be typed or pasted, so the
    // text needs checking when it is saved.
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    edit->setMaximumWidth(240);
    unit = new QLabel;
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(edit, 1);
    row->addWidget(unit);
    row->addStretch();
    column->addSpacing(4);
    column->addWidget(label);
    column->addLayout(row);
    return edit;
}

// Hands out title, note and icon for rebuild() to fill, as field() does. The chevron is not handed
// out; rebuild() finds it by its object name.
VmCard* RestaurantSettingsPage::linkCard(const char* key, QLabel*& title, QLabel*& note, QLabel*& icon,
                                         std::function<void()> action)
{
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    icon = new QLabel;
    title = WidgetStyle::label(nullptr);
    note = WidgetStyle::label(nullptr);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title);
    texts->addWidget(note);
    auto* chevron = new QLabel;
    // Every link card uses this same name, and rebuild() looks it up, so a change here has to be
    // made there too.
    chevron->setObjectName(QStringLiteral("chevron"));
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    auto* made = new LinkCard(content, std::move(action));
    made->setObjectName(QString::fromLatin1(key));
    return made;
}

// May run at any time, also while the user is typing: it sets the labels, the units and a
// placeholder, but never the text of the three input fields.
void RestaurantSettingsPage::rebuild()
{
    const QString lang = m_in.locale.locale();
    const VmColors& c = vm(this);
    // Has to come before the rest, because the chevron's direction and the alignment of the name
    // are both read from layoutDirection().
    setLayoutDirection(m_in.locale.l10n().layoutDirection());
    setTitle(T::title.pick(lang));

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    WidgetStyle::setText(m_name, m_in.name);
    WidgetStyle::setTextStyle(m_name, c.text, lang, VmTextRole::titleMedium, true);
    // A name in Latin letters still starts where the screen's lines start.
    alignToStart(m_name, layoutDirection());
    WidgetStyle::setText(m_nameNote, T::nameNote.pick(lang));
    WidgetStyle::setTextStyle(m_nameNote, c.textMuted, lang, VmTextRole::bodySmall);

    // The arrow is drawn for left to right. Scaling x by -1 mirrors it for right to left, and the
    // default QTransform leaves it unchanged.
    const QPixmap chevron = Icons::icon(IconName::chevron, c.textMuted)
                                .pixmap(20, 20)
                                .transformed(rtl ? QTransform().scale(-1, 1) : QTransform());
    // The search covers all descendants of the page, so any QLabel with this name, in whichever
    // card, gets the pixmap.
    for (QLabel* mark : findChildren<QLabel*>(QStringLiteral("chevron")))
        mark->setPixmap(chevron);
    // The title and note come from callbacks that take the language, so they are asked again at
    // each pass. A callback that was not given yields an empty text.
    if (m_offerTitle) {
        WidgetStyle::setText(m_offerTitle, m_in.requestOfferTitle ? m_in.requestOfferTitle(lang) : QString{});
        WidgetStyle::setTextStyle(m_offerTitle, c.text, lang, VmTextRole::titleSmall, true);
        WidgetStyle::setText(m_offerNote, m_in.requestOfferNote ? m_in.requestOfferNote(lang) : QString{});
        WidgetStyle::setTextStyle(m_offerNote, c.textMuted, lang, VmTextRole::bodySmall);
        m_offerIcon->setPixmap(Icons::icon(IconName::tag, kRestaurantSettingsPageAccent).pixmap(24, 24));
    }
    if (m_welcomeTitle) {
        WidgetStyle::setText(m_welcomeTitle, T::welcomeTitle.pick(lang));
        WidgetStyle::setTextStyle(m_welcomeTitle, c.text, lang, VmTextRole::titleSmall, true);
        WidgetStyle::setText(m_welcomeNote, T::welcomeNote.pick(lang));
        WidgetStyle::setTextStyle(m_welcomeNote, c.textMuted, lang, VmTextRole::bodySmall);
        m_welcomeIcon->setPixmap(Icons::icon(IconName::gift, kRestaurantSettingsPageAccent).pixmap(24, 24));
    }

    WidgetStyle::setText(m_timesTitle, T::timesTitle.pick(lang));
    WidgetStyle::setTextStyle(m_timesTitle, c.text, lang, VmTextRole::titleSmall, true);
    WidgetStyle::setText(m_timesNote, T::timesNote.pick(lang));
    WidgetStyle::setTextStyle(m_timesNote, c.textMuted, lang, VmTextRole::bodySmall);
    const QList<std::pair<QLabel*, const UiText*>> labels{
        {m_prepLabel, &T::prep}, {m_deliveryLabel, &T::delivery}, {m_minLabel, &T::minOrder}};
    for (const auto& [label, text] : labels) {
        WidgetStyle::setText(label, text->pick(lang));
        WidgetStyle::setTextStyle(label, c.text, lang, VmTextRole::bodyMedium);
    }
    for (QLabel* unit : {m_prepUnit, m_deliveryUnit})
        WidgetStyle::setText(unit, T::minutes.pick(lang));
    // The minimum order is an amount of money, so its unit is the currency and it stays out of the
    // minutes loop above.
    WidgetStyle::setText(m_minUnit, currencyUnit(lang));
    m_minOrder->setPlaceholderText(T::noMinimum.pick(lang));

    WidgetStyle::setText(m_categoriesTitle, T::categoriesTitle.pick(lang));
    WidgetStyle::setTextStyle(m_categoriesTitle, c.text, lang, VmTextRole::titleSmall, true);
    WidgetStyle::setText(m_categoriesNote, T::categoriesNote.pick(lang));
    WidgetStyle::setTextStyle(m_categoriesNote, c.textMuted, lang, VmTextRole::bodySmall);
    rebuildCategories();

    WidgetStyle::setVisible(m_invalid, m_controller->invalid());
    WidgetStyle::setText(m_invalid, T::invalid.pick(lang));
    WidgetStyle::setTextStyle(m_invalid, c.error, lang, VmTextRole::bodyMedium);
    WidgetStyle::setText(m_save, words::save.pick(lang));
    // Disabled while a save is running, so a second click cannot start another one.
    WidgetStyle::setEnabled(m_save, !m_controller->saving());
}

// Shows the spinner, the error or the chips, depending on the catalogue's state, and then brings
// the chips in line with the catalogue. It runs as part of rebuild() and also directly after a
// chip is clicked.
void RestaurantSettingsPage::rebuildCategories()
{
    const QString lang = m_in.locale.locale();
    const VmColors& c = vm(this);
    using Catalogue = RestaurantSettingsController::Catalogue;
    const Catalogue state = m_controller->catalogueState();
    WidgetStyle::setVisible(m_categoriesSpinner, state == Catalogue::loading);
    WidgetStyle::setVisible(m_categoriesError, state == Catalogue::failed);
    WidgetStyle::setText(m_categoriesError, words::errorNetwork.pick(lang));
    WidgetStyle::setTextStyle(m_categoriesError, c.error, lang, VmTextRole::bodyMedium);
    WidgetStyle::setVisible(m_chips, state == Catalogue::loaded);
    const QList<RestaurantCategory>& catalogue = m_controller->catalogue();
    // Chips are made anew only when their number differs: with 0 chips and 8 categories, 8 are
    // built, and later passes with 8 and 8 reuse them. This also keeps the clicked chip alive
    // while its own handler calls this method, as long as the count is unchanged.
    if (m_chipButtons.size() != catalogue.size()) {
        qDeleteAll(m_chipButtons);
        // qDeleteAll() deletes the buttons but leaves their pointers in the list, so the list has
        // to be cleared before new ones are added.
        m_chipButtons.clear();
        for (const RestaurantCategory& category : catalogue) {
            auto* chip = WidgetStyle::button(nullptr, "chip", m_chips);
            chip->setObjectName(QString::fromLatin1(categoryKeyPrefix) + u'-' + category.id);
            // A checkable button flips its own state before clicked() is emitted, so what it shows
            // after a click is provisional until the loop below sets it from the controller.
            chip->setCheckable(true);
            // The handler runs long after this loop, so it captures its own copy of the id and not
            // the reference to the category.
            const QString id = category.id;
            connect(chip, &QPushButton::clicked, this, [this, id] {
                m_controller->toggleCategory(id);
                // A refused sixth choice leaves the chip as it was.
                rebuildCategories();
            });
            m_chipsFlow->addWidget(chip);
            m_chipButtons.append(chip);
        }
    }
    // Both lists have the same length and order here, so index i names the same category in each.
    // setChecked() does not emit clicked(), so this cannot trigger another toggle.
    for (qsizetype i = 0; i < catalogue.size(); ++i) {
        QPushButton* chip = m_chipButtons[i];
        WidgetStyle::setText(chip, catalogue[i].name.pick(lang));
        chip->setChecked(m_controller->isSelected(catalogue[i].id));
    }
}

// On failure the page stays open with everything the user typed, ready for another try.
void RestaurantSettingsPage::saveFinished(bool saved)
{
    const QString lang = m_in.locale.locale();
    Notice::show(this, saved ? T::saved.pick(lang) : words::errorActionFailed.pick(lang),
                 saved ? QStringLiteral("settings-saved") : QStringLiteral("settings-failed"));
    // The notice is shown first, while the page it is given is still the current one.
    if (saved)
        Navigator::pop(this);
}

} // namespace velmora
