/*
 * Turns the shop's auto-accept rules into an editable form and sends the edited rules back through
 * the shop controller. The widgets hold what the user typed and ticked, except for the order
 * types, which live in m_types; form() gathers both. The switch, the chips and a change of
 * language or theme lead to rebuild(), which writes texts and states from those values. save()
 * turns the form into rules and either shows the invalid text or starts runSave(), which then
 * leaves the page or draws it again.
 */
#include "velmora_restaurant/shop/ui/auto_accept_page.h"

#include "velmora_foundation/core/money/currency_unit.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/plan_page_link.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/titled_page_language.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/shop/domain/shop_log_tag.h"
#include "velmora_restaurant/shop/l10n/auto_accept_texts.h"
#include "velmora_restaurant/shop/state/shop_controller.h"
#include "velmora_restaurant/shop/ui/auto_accept_field.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Whatever is neither TABLE nor DELIVERY gets the pickup label, so a code added to
// AutoAcceptForm::orderTypes needs its own branch here.
const UiText& typeLabel(const QString& code)
{
    if (code == u"TABLE")
        return words::dineIn;
    if (code == u"DELIVERY")
        return words::delivery;
    return words::pickup;
}

} // namespace

// m_drawn keeps the rules the fields were first filled from. runSave() passes it on beside the
// edited rules, so that what the user changed can be told from what was left alone.
AutoAcceptPage::AutoAcceptPage(ShopController& shop, LocaleController& locale, QWidget* parent)
    : TitledPage(nullptr, parent), m_shop(&shop), m_locale(locale),
      m_drawn(shop.state() ? shop.state()->autoAccept : AutoAccept{})
{
    setObjectName(QString::fromLatin1(pageKey));
    const AutoAcceptForm initial = AutoAcceptForm::of(m_drawn);
    m_types = initial.types;

    QVBoxLayout* column = setScrollingColumn();
    column->setSpacing(12);

    auto* switchCard = new QWidget;
    auto* switchColumn = new QVBoxLayout(switchCard);
    switchColumn->setContentsMargins(0, 0, 0, 0);
    m_note = new QLabel;
    m_note->setWordWrap(true);
    switchColumn->addWidget(m_note);
    m_enable = new QCheckBox;
    m_enable->setObjectName(QString::fromLatin1(enableKey));
    QFont bold = m_enable->font();
    bold.setBold(true);
    m_enable->setFont(bold);
    // Set before `toggled` is connected further down: rebuild() touches the fields, chips and
    // labels, which are still null at this point.
    m_enable->setChecked(initial.enabled);
    // Only the box and its text answer a click: the row keeps to their size.
    switchColumn->addWidget(m_enable, 0, Qt::AlignLeft);
    column->addWidget(new VmCard(switchCard));

    auto* fieldsCard = new QWidget;
    auto* fields = new QVBoxLayout(fieldsCard);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(12);
    m_maxOrder = new AutoAcceptField(QString::fromLatin1(maxOrderKey), initial.maxOrder);
    m_maxActive = new AutoAcceptField(QString::fromLatin1(maxActiveKey), initial.maxActive);
    m_prep = new AutoAcceptField(QString::fromLatin1(prepKey), initial.prepMinutes);
    fields->addWidget(m_maxOrder);
    fields->addWidget(m_maxActive);
    fields->addWidget(m_prep);
    m_typesLabel = new QLabel;
    fields->addWidget(m_typesLabel);
    auto* chips = new QWidget;
    auto* chipRow = new FlowLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    // rebuild() pairs chip i with orderTypes[i], so the chips must be made in the order of that
    // list, one for each code.
    for (const QString& code : AutoAcceptForm::orderTypes) {
        auto* chip = new VmChipButton;
        chip->setObjectName(QString::fromLatin1(typeKeyPrefix) + code);
        chip->setCheckable(true);
        // `clicked` comes from the user only. rebuild() calls setChecked(), which would emit
        // `toggled` and flip the type a second time.
        connect(chip, &QPushButton::clicked, this, [this, code] { toggleType(code); });
        chipRow->addWidget(chip);
        m_typeChips.append(chip);
    }
    fields->addWidget(chips);
    column->addWidget(new VmCard(fieldsCard));

    m_invalidText = new QLabel;
    m_invalidText->setObjectName(QString::fromLatin1(invalidKey));
    m_invalidText->setWordWrap(true);
    column->addWidget(m_invalidText);
    m_save = new QPushButton;
    m_save->setObjectName(QString::fromLatin1(saveKey));
    column->addWidget(m_save);
    column->addStretch();

    connect(m_enable, &QCheckBox::toggled, this, &AutoAcceptPage::rebuild);
    connect(m_save, &QPushButton::clicked, this, &AutoAcceptPage::save);
    followLanguageAndTheme(this, &m_locale, &AutoAcceptPage::rebuild);
    // The widgets were made without words; this first call gives them their texts, colours and
    // enabled states.
    rebuild();
}

QString AutoAcceptPage::language() const
{
    return m_locale.locale();
}

// The three fields go in as typed. Nothing is parsed here, so the result may hold values that
// rules() turns down.
AutoAcceptForm AutoAcceptPage::form() const
{
    AutoAcceptForm form;
    form.enabled = m_enable->isChecked();
    form.maxOrder = m_maxOrder->text();
    form.maxActive = m_maxActive->text();
    form.prepMinutes = m_prep->text();
    form.types = m_types;
    return form;
}

// Safe to repeat while the user is typing: the fields are given only their label, help and unit,
// never a new value.
void AutoAcceptPage::rebuild()
{
    using namespace auto_accept_texts;
    const QString code = showInLanguage(*this, m_locale, auto_accept_texts::title);
    const VmColors& colors = vm(this);
    m_note->setText(note.pick(code));
    WidgetStyle::setTextColor(m_note, colors.textMuted);
    WidgetStyle::setText(m_enable, enable.pick(code));
    // Read from the box and not from m_drawn, so the fields and chips follow the switch before
    // anything is saved.
    const bool on = m_enable->isChecked();
    m_maxOrder->setTexts(maxOrder.pick(code), maxOrderHelp.pick(code), currencyUnit(code));
    m_maxActive->setTexts(maxActive.pick(code), maxActiveHelp.pick(code), QString());
    m_prep->setTexts(prep.pick(code), QString(), minutes.pick(code));
    for (AutoAcceptField* field : {m_maxOrder, m_maxActive, m_prep})
        field->setEnabled(on);
    m_typesLabel->setText(types.pick(code));
    for (int i = 0; i < m_typeChips.size(); ++i) {
        const QString& type = AutoAcceptForm::orderTypes[i];
        WidgetStyle::setText(m_typeChips[i], typeLabel(type).pick(code));
        // A click has already flipped the chip itself; writing the state from m_types keeps the
        // list and the chips in step.
        m_typeChips[i]->setChecked(m_types.contains(type));
        m_typeChips[i]->setEnabled(on);
    }
    m_invalidText->setText(invalid.pick(code));
    WidgetStyle::setTextColor(m_invalidText, colors.error);
    // m_invalid changes only in save(), so the message stays while the user corrects a value and
    // goes with the next Save that passes.
    m_invalidText->setVisible(m_invalid);
    WidgetStyle::setText(m_save, words::save.pick(code));
    m_save->setEnabled(!m_saving);
}

// Keeps the types in the order of tapping, not of orderTypes: from TABLE, DELIVERY, two taps on
// TABLE leave DELIVERY, TABLE.
void AutoAcceptPage::toggleType(const QString& code)
{
    if (m_types.contains(code))
        m_types.removeAll(code);
    else
        m_types.append(code);
    rebuild();
}

void AutoAcceptPage::save()
{
    // One save at a time; m_shop is null once the controller is gone.
    if (m_saving || !m_shop)
        return;
    const std::optional<AutoAccept> rules = form().rules();
    m_invalid = !rules;
    if (rules) {
        // Set before the task is made: a QCoro task runs at once up to its first wait, and
        // runSave() clears the flag when it ends.
        m_saving = true;
        launchTask(runSave(this, m_drawn, *rules), kShopLogTag, this);
    }
    rebuild();
}

// Static and with a QPointer because the page may be destroyed during the wait. The rules are
// taken by value, so they live in the coroutine and not in the caller.
QCoro::Task<> AutoAcceptPage::runSave(QPointer<AutoAcceptPage> self, AutoAccept drawn, AutoAccept edited)
{
    // Runs before the first wait, right after save() has checked m_shop, so the page and the
    // controller are both still there.
    auto saving = self->m_shop->saveAutoAcceptEdits(std::move(drawn), std::move(edited));
    const bool saved = co_await std::move(saving);
    if (!self)
        co_return;
    self->m_saving = false;
    const QString language = self->language();
    // The plan's refusal says so, with the way to the plan page.
    const bool planLocked = !saved && self->m_shop && self->m_shop->lastError() == ShopError::planLocked;
    Notice::show(self,
                 (saved        ? auto_accept_texts::saved
                  : planLocked ? words::errorPlanLocked
                               : words::errorActionFailed)
                     .pick(language),
                 QStringLiteral("auto-notice"), planLocked ? PlanPageLink::noticeAction(self, language) : std::nullopt);
    // After a failure the page stays with the typed values, and rebuild() turns Save on again
    // because m_saving is already cleared.
    if (saved)
        Navigator::pop(self);
    else
        self->rebuild();
}

} // namespace velmora
