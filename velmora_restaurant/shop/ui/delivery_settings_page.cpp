/*
 * Shows the delivery settings as a form whose values live in DeliverySettingsController. Radio
 * tiles, chips and fields pass the user's choices to its setters, and its `changed` signal calls
 * rebuild(), which writes texts, choices and visibility from the controller's form. The text of
 * the fields is written only on `formLoaded`, by fillFields(), so a redraw leaves alone what is
 * being typed. The constructor builds the parts once, connects them, draws them and starts the
 * load last.
 */
#include "velmora_restaurant/shop/ui/delivery_settings_page.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/adopt_child.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/shop/l10n/delivery_settings_texts.h"
#include "velmora_restaurant/shop/state/delivery_settings_controller.h"
#include "velmora_restaurant/shop/ui/restaurant_location_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

using Texts = DeliverySettingsTexts;
using Problem = DeliverySettingsController::Problem;

// Here and in modeNote() the last branch takes every mode other than `velmora` and `own`, so a new
// mode needs a branch in both.
const UiText& modeTitle(DeliveryMode mode)
{
    return mode == DeliveryMode::velmora ? Texts::velmora : mode == DeliveryMode::own ? Texts::own : Texts::none;
}

const UiText& modeNote(DeliveryMode mode)
{
    return mode == DeliveryMode::velmora ? Texts::velmoraNote
           : mode == DeliveryMode::own   ? Texts::ownNote
                                         : Texts::noneNote;
}

// `distance` is the fallback: a new pricing type would carry its label until it gets a branch.
const UiText& pricingLabel(OwnPricingType type)
{
    return type == OwnPricingType::free ? words::free : type == OwnPricingType::fixed ? Texts::fixed : Texts::distance;
}

QLineEdit* leftToRightField(const char* key)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(key));
    // Amounts and distances are typed and read left to right, also in Arabic.
    edit->setLayoutDirection(Qt::LeftToRight);
    // Only a hint for on-screen keyboards: other characters can still be entered, and they reach
    // the controller as typed.
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    edit->setMaximumWidth(280);
    return edit;
}

// Gives back two things: the layout to fill, and through `holder` the widget around it, which
// rebuild() shows or hides with all it contains. Sections can be nested, as the fee and distance
// blocks are in the pricing section.
QVBoxLayout* section(QVBoxLayout* column, QWidget*& holder)
{
    holder = new QWidget;
    auto* inner = new QVBoxLayout(holder);
    inner->setContentsMargins(0, 8, 0, 0);
    inner->setSpacing(8);
    column->addWidget(holder);
    return inner;
}

} // namespace

// Both controllers are moved out of `controllers`, the delivery one here and the location one in
// the body, so neither may be read from it afterwards.
DeliverySettingsPage::DeliverySettingsPage(DeliverySettingsControllers controllers, LocaleController& locale,
                                           QWidget* parent)
    : TitledPage{nullptr, parent}, m_locale{locale}, m_controller{adoptChild(std::move(controllers.delivery), this)}
{
    setObjectName(QStringLiteral("delivery-settings"));
    QVBoxLayout* outer = setScrollingColumn();
    // Kept outside m_form, which is hidden while the settings load.
    m_spinner = new ProgressSpinner(32, 3);
    outer->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_form = new QWidget;
    auto* column = new QVBoxLayout(m_form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    outer->addWidget(m_form);
    outer->addStretch(1);

    // Delivery needs the restaurant on the map: setting it here lifts the refusal for its lack.
    column->addWidget(new RestaurantLocationCard(std::move(controllers.location), locale,
                                                 [this](const RestaurantLocation&) { m_controller->locationSet(); }));
    m_intro = WidgetStyle::label(nullptr);
    column->addWidget(m_intro);
    // The tiles follow the order of kDeliveryModes, because rebuild() finds the mode of tile i by
    // its index.
    for (const DeliveryMode mode : kDeliveryModes) {
        Tile made = tile(column, QString::fromLatin1(modeKeyPrefix) + toCode(mode));
        // Each radio is alone in its parent widget, so Qt does not group them. The single choice
        // comes from the controller's form, which rebuildTile() writes into every radio; its
        // setChecked() does not emit `clicked`, so drawing never calls setMode().
        connect(made.radio, &QRadioButton::clicked, this, [this, mode] { m_controller->setMode(mode); });
        m_modes.append(made);
    }

    QVBoxLayout* pricing = section(column, m_pricing);
    m_pricingTitle = WidgetStyle::label(nullptr);
    pricing->addWidget(m_pricingTitle);
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(chips);
    for (const OwnPricingType type : kOwnPricingTypes) {
        auto* chip = WidgetStyle::button(nullptr, "chip", chips);
        chip->setObjectName(QString::fromLatin1(pricingKeyPrefix) + toCode(type));
        chip->setCheckable(true);
        // As with the tiles, `clicked` and not `toggled`: rebuild() sets the checked state of the
        // chips and must not send it back as a choice.
        connect(chip, &QPushButton::clicked, this, [this, type] { m_controller->setPricingType(type); });
        flow->addWidget(chip);
        m_pricingChips.append(chip);
    }
    pricing->addWidget(chips);
    // Both price blocks lie inside the pricing section and disappear with it, so their own
    // visibility depends on the pricing type alone.
    QVBoxLayout* fee = section(pricing, m_feeBlock);
    m_fee = amountField(fee, feeKey, m_feeLabel);
    QVBoxLayout* distance = section(pricing, m_distanceBlock);
    m_base = amountField(distance, baseKey, m_baseLabel);
    m_perKm = amountField(distance, perKmKey, m_perKmLabel);

    QVBoxLayout* maxKm = section(column, m_distance);
    m_maxTitle = WidgetStyle::label(nullptr);
    m_maxNote = WidgetStyle::label(nullptr);
    m_maxKm = amountField(maxKm, maxKmKey, m_maxLabel);
    // amountField() has already added the label and the field; inserting at 0 and 1 gives the
    // order title, note, label, field.
    maxKm->insertWidget(0, m_maxTitle);
    maxKm->insertWidget(1, m_maxNote);
    // Replaces the hint set by leftToRightField(): digits come first on the keyboard, but other
    // characters stay within reach.
    m_maxKm->setInputMethodHints(Qt::ImhPreferNumbers);

    QVBoxLayout* handover = section(column, m_handover);
    m_handoverTitle = WidgetStyle::label(nullptr);
    handover->addWidget(m_handoverTitle);
    for (const HandoverMode mode : kHandoverModes) {
        Tile made = tile(handover, QString::fromLatin1(handoverKeyPrefix) + toCode(mode));
        connect(made.radio, &QRadioButton::clicked, this, [this, mode] { m_controller->setHandover(mode); });
        m_handovers.append(made);
    }

    m_problem = WidgetStyle::label(nullptr, problemKey);
    column->addWidget(m_problem);
    m_retry = WidgetStyle::button(retryKey, "outlined", nullptr);
    m_save = WidgetStyle::button(saveKey, nullptr, nullptr);
    column->addWidget(m_retry);
    column->addWidget(m_save);

    // `textEdited` is emitted for the user's typing and not for setText(), so fillFields() does
    // not send the loaded values back as edits.
    connect(m_fee, &QLineEdit::textEdited, m_controller, &DeliverySettingsController::setFee);
    connect(m_base, &QLineEdit::textEdited, m_controller, &DeliverySettingsController::setBase);
    connect(m_perKm, &QLineEdit::textEdited, m_controller, &DeliverySettingsController::setPerKm);
    connect(m_maxKm, &QLineEdit::textEdited, m_controller, &DeliverySettingsController::setMaxKm);
    connect(m_retry, &QPushButton::clicked, m_controller, &DeliverySettingsController::load);
    connect(m_save, &QPushButton::clicked, m_controller, &DeliverySettingsController::save);
    connect(m_controller, &DeliverySettingsController::formLoaded, this, &DeliverySettingsPage::fillFields);
    connect(m_controller, &DeliverySettingsController::changed, this, &DeliverySettingsPage::rebuild);
    // The controller reports success by this signal; a failure instead shows through problem() in
    // rebuild(), and the page stays open.
    connect(m_controller, &DeliverySettingsController::saved, this, [this] {
        Notice::show(this, Texts::saved.pick(m_locale.locale()), QStringLiteral("dlv-saved"));
        Navigator::pop(this);
    });
    followLanguageAndTheme(this, &m_locale, &DeliverySettingsPage::rebuild);
    rebuild();
    // Last, so that signals sent during the load find their slots connected and the page already
    // drawn.
    m_controller->load();
}

// Makes a card with a radio and a note under it, still without text. The returned Tile only points
// at widgets that belong to the layout; rebuildTile() fills them and eventFilter() makes the whole
// card clickable.
DeliverySettingsPage::Tile DeliverySettingsPage::tile(QVBoxLayout* column, const QString& key)
{
    auto* content = new QWidget;
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(2);
    Tile made;
    made.radio = new QRadioButton;
    made.radio->setCursor(Qt::PointingHandCursor);
    made.note = WidgetStyle::label(nullptr);
    inner->addWidget(made.radio);
    inner->addWidget(made.note);
    made.card = new VmCard(content, QMargins{12, 12, 12, 12});
    made.card->setObjectName(key);
    made.card->setCursor(Qt::PointingHandCursor);
    // The note and the padding do not react to the mouse themselves; the filter sees the releases
    // that reach the card.
    made.card->installEventFilter(this);
    column->addWidget(made.card);
    return made;
}

// Lets a release anywhere on a tile's card count as a choice. The event is not consumed: it goes
// on to the base class in every case.
bool DeliverySettingsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        for (const QList<Tile>* tiles : {&m_modes, &m_handovers}) {
            for (const Tile& tile : *tiles) {
                // click() emits `clicked` as a real tap does, so the controller hears of the
                // choice; setChecked() would change only the mark. A tile already chosen is left
                // as it is.
                if (tile.card == watched && !tile.radio->isChecked())
                    tile.radio->click();
            }
        }
    }
    return TitledPage::eventFilter(watched, event);
}

// The label is handed back through the reference because its text depends on the language and is
// set later, in rebuild().
QLineEdit* DeliverySettingsPage::amountField(QVBoxLayout* column, const char* key, QLabel*& label)
{
    label = WidgetStyle::label(nullptr);
    QLineEdit* edit = leftToRightField(key);
    column->addWidget(label);
    column->addWidget(edit);
    return edit;
}

// Replaces whatever the four fields hold with the controller's strings, so it belongs to a
// finished load and not to a redraw.
void DeliverySettingsPage::fillFields()
{
    const DeliverySettingsController::Form& form = m_controller->form();
    m_fee->setText(form.fee);
    m_base->setText(form.base);
    m_perKm->setText(form.perKm);
    m_maxKm->setText(form.maxKm);
}

// Draws one tile from the values passed in. rebuild() must set the page's layout direction first,
// because the note's indent is chosen by it.
void DeliverySettingsPage::rebuildTile(const Tile& tile, const QString& title, const QString& note, bool chosen)
{
    const QString lang = m_locale.locale();
    const VmColors& c = vm(this);
    WidgetStyle::setText(tile.radio, title);
    WidgetStyle::setTextStyle(tile.radio, c.text, lang, VmTextRole::titleSmall, true);
    tile.radio->setChecked(chosen);
    WidgetStyle::setText(tile.note, note);
    // The explanation sits under the title, past the radio's mark, on the side the line starts.
    const int indent = 26;
    // Contents margins are not mirrored by Qt, so the side is picked by hand: the 26 pixels go to
    // the right margin in Arabic and to the left one in English.
    tile.note->setContentsMargins(layoutDirection() == Qt::RightToLeft ? QMargins(0, 0, indent, 0)
                                                                       : QMargins(indent, 0, 0, 0));
    WidgetStyle::setTextStyle(tile.note, c.textMuted, lang, VmTextRole::bodySmall);
    // The empty value takes the brand colour off a tile that was chosen before.
    tile.card->setBorderColor(chosen ? std::optional<QColor>(c.brand) : std::nullopt);
}

// An empty result means there is nothing to report, and rebuild() then hides the label. The switch
// has no default, so a compiler can warn when a new problem lacks its text.
QString DeliverySettingsPage::problemText() const
{
    const QString lang = m_locale.locale();
    switch (m_controller->problem()) {
    case Problem::none:
        return {};
    case Problem::load:
        return Texts::problemLoad.pick(lang);
    case Problem::save:
        return words::errorActionFailed.pick(lang);
    case Problem::location:
        return Texts::problemLocation.pick(lang);
    case Problem::pricing:
        return Texts::problemPricing.pick(lang);
    case Problem::amount:
        return Texts::problemAmount.pick(lang);
    case Problem::maxDistance:
        return Texts::problemMaxDistance.pick(lang);
    }
    return {};
}

// Can run at any time and any number of times: it reads the controller and the locale and writes
// every text, colour, choice and visibility anew. The fields get only a new placeholder, not a new
// value.
void DeliverySettingsPage::rebuild()
{
    const QString lang = m_locale.locale();
    const VmColors& c = vm(this);
    const DeliverySettingsController::Form& form = m_controller->form();
    // Comes before the tiles are drawn, since rebuildTile() reads the direction for its indent.
    setLayoutDirection(m_locale.l10n().layoutDirection());
    setTitle(Texts::title.pick(lang));
    const bool loading = m_controller->loading();
    // Exactly one of the spinner and the form is shown.
    WidgetStyle::setVisible(m_spinner, loading);
    WidgetStyle::setVisible(m_form, !loading);

    WidgetStyle::setText(m_intro, Texts::intro.pick(lang));
    WidgetStyle::setTextStyle(m_intro, c.textMuted, lang, VmTextRole::bodyMedium);
    for (qsizetype i = 0; i < m_modes.size(); ++i) {
        const DeliveryMode mode = kDeliveryModes[size_t(i)];
        rebuildTile(m_modes[i], modeTitle(mode).pick(lang), modeNote(mode).pick(lang), form.mode == mode);
    }

    // Prices are set only for the restaurant's own delivery. The pricing parts are still filled
    // while hidden, so they are ready once the mode changes.
    const bool own = form.mode == DeliveryMode::own;
    WidgetStyle::setVisible(m_pricing, own);
    WidgetStyle::setText(m_pricingTitle, Texts::pricingTitle.pick(lang));
    WidgetStyle::setTextStyle(m_pricingTitle, c.text, lang, VmTextRole::titleSmall, true);
    for (qsizetype i = 0; i < m_pricingChips.size(); ++i) {
        const OwnPricingType type = kOwnPricingTypes[size_t(i)];
        WidgetStyle::setText(m_pricingChips[i], pricingLabel(type).pick(lang));
        m_pricingChips[i]->setChecked(form.pricingType == type);
    }
    // Type `fixed` shows the single fee, `distance` the base and per-kilometre fields, and `free`
    // neither.
    WidgetStyle::setVisible(m_feeBlock, form.pricingType == OwnPricingType::fixed);
    WidgetStyle::setVisible(m_distanceBlock, form.pricingType == OwnPricingType::distance);
    const QList<std::pair<QLabel*, const UiText*>> labels{{m_feeLabel, &Texts::fee},
                                                          {m_baseLabel, &Texts::base},
                                                          {m_perKmLabel, &Texts::perKm},
                                                          {m_maxLabel, &Texts::maxLabel}};
    for (const auto& [label, text] : labels) {
        WidgetStyle::setText(label, text->pick(lang));
        WidgetStyle::setTextStyle(label, c.text, lang, VmTextRole::bodyMedium);
    }

    // The distance limit and the handover apply to both delivering modes: `own` shows pricing,
    // limit and handover, `velmora` the last two, `none` none of them.
    const bool delivers = form.mode != DeliveryMode::none;
    WidgetStyle::setVisible(m_distance, delivers);
    WidgetStyle::setText(m_maxTitle, Texts::maxTitle.pick(lang));
    WidgetStyle::setTextStyle(m_maxTitle, c.text, lang, VmTextRole::titleSmall, true);
    WidgetStyle::setText(m_maxNote, Texts::maxNote.pick(lang));
    WidgetStyle::setTextStyle(m_maxNote, c.textMuted, lang, VmTextRole::bodySmall);
    m_maxKm->setPlaceholderText(Texts::maxHint.pick(lang));

    WidgetStyle::setVisible(m_handover, delivers);
    WidgetStyle::setText(m_handoverTitle, Texts::handoverTitle.pick(lang));
    WidgetStyle::setTextStyle(m_handoverTitle, c.text, lang, VmTextRole::titleSmall, true);
    // The two handover tiles are addressed by position, while their clicks use kHandoverModes.
    // That list must therefore hold receiptCode first and byNumber second, or a tile would show
    // one mode and set the other.
    rebuildTile(m_handovers[0], Texts::receiptCode.pick(lang), Texts::receiptCodeNote.pick(lang),
                form.handover == HandoverMode::receiptCode);
    rebuildTile(m_handovers[1], Texts::byNumber.pick(lang), Texts::byNumberNote.pick(lang),
                form.handover == HandoverMode::byNumber);

    const QString problem = problemText();
    WidgetStyle::setVisible(m_problem, !problem.isEmpty());
    WidgetStyle::setText(m_problem, problem);
    WidgetStyle::setTextStyle(m_problem, c.error, lang, VmTextRole::bodyMedium);
    // After a failed load Retry stands in place of Save, so a form that was never filled cannot be
    // saved over the stored settings.
    const bool failedLoad = m_controller->problem() == Problem::load;
    WidgetStyle::setVisible(m_retry, failedLoad);
    WidgetStyle::setText(m_retry, words::retry.pick(lang));
    WidgetStyle::setVisible(m_save, !failedLoad);
    WidgetStyle::setText(m_save, words::save.pick(lang));
    // Off during a save, so a second click cannot start another one.
    WidgetStyle::setEnabled(m_save, !m_controller->saving());
}

} // namespace velmora
