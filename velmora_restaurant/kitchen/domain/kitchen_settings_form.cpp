/*
 * Keeps what the user typed into the settings form apart from the saved settings beneath it, so
 * that saving touches only what was changed. rebase() takes over a saved state and remembers the
 * text shown for each number field; a field counts as edited while its text differs from that one.
 * value() turns a text into a number within the field's range, and applyTo() lays the edited
 * fields over the latest settings. The table of fields drives both loops, with valueIn() and
 * store() linking each field to its setting.
 */
#include "velmora_restaurant/kitchen/domain/kitchen_settings_form.h"

#include "velmora_foundation/core/money/money.h"

#include <algorithm>
#include <limits>

namespace velmora {

namespace {

using Field = KitchenSettingsForm::Field;

// Up to a million dinars.
constexpr qint64 kMaxDiscountAmountMinor = 1'000'000 * 100;

// spec() finds a row by index(field), so each row must stand at its field's index. The last two
// numbers are the smallest and largest value accepted, both included. For the discount amount they
// are in minor units: 1'000'000 * 100 = 100'000'000.
constexpr std::array<KitchenSettingsForm::FieldSpec, 10> kFields{{
    {Field::copiesSale, "c-sale", "set_copies_sale", 0, 5},
    {Field::copiesKitchen, "c-kitchen", "set_copies_kitchen", 0, 5},
    {Field::copiesDelivery, "c-delivery", "set_copies_delivery", 0, 5},
    {Field::discountPercent, "disc", "set_discount_limit", 0, 100},
    {Field::discountAmount, "disc-amt", "set_discount_amount_limit", 0, kMaxDiscountAmountMinor},
    {Field::capacity, "cap", "set_capacity", 1, 200},
    {Field::baseMinutes, "base", "set_base", 1, 240},
    {Field::warnMinutes, "warn", "set_warn", 1, 120},
    {Field::lateMinutes, "late", "set_late", 2, 240},
    {Field::maxOnline, "online", "set_max_online", 0, 500},
}};

// A typed amount in dinars; a minus before a readable amount reads as below any limit.
std::optional<qint64> typedMinor(const QString& text)
{
    // The field's own limit is left to value(), which clamps, so that a too large amount becomes
    // the maximum.
    constexpr qint64 unbounded = std::numeric_limits<qint64>::max();
    // "-5" reads as -500 and is then clamped to 0, while a minus before something unreadable gives
    // no value, and value() falls back to the saved one.
    if (text.startsWith(u'-')) {
        if (const std::optional<qint64> minor = parseDinarToMinor(QStringView(text).mid(1), unbounded))
            return -*minor;
        return std::nullopt;
    }
    return parseDinarToMinor(text, unbounded);
}

} // namespace

std::span<const KitchenSettingsForm::FieldSpec> KitchenSettingsForm::fields()
{
    return kFields;
}

const KitchenSettingsForm::FieldSpec& KitchenSettingsForm::spec(Field field)
{
    return kFields[index(field)];
}

KitchenSettingsForm::KitchenSettingsForm(const KitchenSettings& settings)
{
    // An empty form counts as untouched: every field takes the settings' text.
    rebase(settings);
}

// Must cover the same fields as store(), with the same member for each; otherwise a field would
// show one setting and save another.
qint64 KitchenSettingsForm::valueIn(Field field, const KitchenSettings& settings)
{
    switch (field) {
    case Field::copiesSale:
        return settings.saleCopies;
    case Field::copiesKitchen:
        return settings.kitchenCopies;
    case Field::copiesDelivery:
        return settings.deliveryCopies;
    case Field::discountPercent:
        return settings.maxCashierDiscountPercent;
    case Field::discountAmount:
        return settings.maxCashierDiscountAmountMinor;
    case Field::capacity:
        return settings.kitchenCapacity;
    case Field::baseMinutes:
        return settings.baseMinutes;
    case Field::warnMinutes:
        return settings.warnMinutes;
    case Field::lateMinutes:
        return settings.lateMinutes;
    case Field::maxOnline:
        return settings.maxConcurrentOnline;
    }
    // Reached only by a value that is none of the cases above.
    return 0;
}

// Writes the value unchecked; applyTo() passes it the already clamped result of value().
void KitchenSettingsForm::store(Field field, qint64 value, KitchenSettings& settings)
{
    switch (field) {
    case Field::copiesSale:
        settings.saleCopies = value;
        break;
    case Field::copiesKitchen:
        settings.kitchenCopies = value;
        break;
    case Field::copiesDelivery:
        settings.deliveryCopies = value;
        break;
    case Field::discountPercent:
        settings.maxCashierDiscountPercent = value;
        break;
    case Field::discountAmount:
        settings.maxCashierDiscountAmountMinor = value;
        break;
    case Field::capacity:
        settings.kitchenCapacity = value;
        break;
    case Field::baseMinutes:
        settings.baseMinutes = value;
        break;
    case Field::warnMinutes:
        settings.warnMinutes = value;
        break;
    case Field::lateMinutes:
        settings.lateMinutes = value;
        break;
    case Field::maxOnline:
        settings.maxConcurrentOnline = value;
        break;
    }
}

QString KitchenSettingsForm::textOf(Field field, const KitchenSettings& settings)
{
    const qint64 value = valueIn(field, settings);
    // The discount amount is stored in minor units but shown in dinars; value() makes the matching
    // distinction when it reads the text.
    return field == Field::discountAmount ? dinarInputText(value) : QString::number(value);
}

// For the capacity, with its range of 1 to 200, "250" gives 200 and "0" gives 1, while an empty
// text or "abc" gives the value of the last saved state.
qint64 KitchenSettingsForm::value(Field field) const
{
    const QString typed = text(field).trimmed();
    std::optional<qint64> read;
    if (field == Field::discountAmount) {
        read = typedMinor(typed);
    } else {
        bool ok = false;
        // A number too long for qint64 fails here as letters do, so it falls back to the saved
        // value instead of the maximum.
        const qint64 number = typed.toLongLong(&ok);
        if (ok)
            read = number;
    }
    const FieldSpec& range = spec(field);
    // The fallback is clamped too, as the settings are read without limits: a saved capacity of 0
    // gives 1.
    return std::clamp(read.value_or(valueIn(field, m_base)), range.minimum, range.maximum);
}

KitchenSettings KitchenSettingsForm::applyTo(const KitchenSettings& latest) const
{
    // Starting from the latest settings keeps changes made elsewhere to fields untouched here, and
    // passes on settings this form doesn't edit, such as notifyWaiterReady and dayStartHour.
    KitchenSettings result = latest;
    for (const FieldSpec& spec : kFields) {
        // Texts are compared, not values, so an untouched field whose saved value is out of range
        // is left as it was and not clamped.
        if (m_texts[index(spec.field)] != m_shown[index(spec.field)])
            store(spec.field, value(spec.field), result);
    }
    // Compared as typed and trimmed only for the result. The choices below are compared with the
    // last saved state, so one switched and switched back counts as unchanged.
    if (m_footer != m_base.footer)
        result.footer = m_footer.trimmed();
    if (m_kitchenMode != m_base.kitchenMode)
        result.kitchenMode = m_kitchenMode;
    if (m_numberingContinuous != m_base.numberingContinuous)
        result.numberingContinuous = m_numberingContinuous;
    if (m_showLogo != m_base.showLogo)
        result.showLogo = m_showLogo;
    if (m_groupSimilarItems != m_base.groupSimilarItems)
        result.groupSimilarItems = m_groupSimilarItems;
    return result;
}

void KitchenSettingsForm::rebase(const KitchenSettings& saved)
{
    for (const FieldSpec& spec : kFields) {
        const std::size_t i = index(spec.field);
        const QString shown = textOf(spec.field, saved);
        // Must come before the shown text is replaced, as the comparison tells whether the field
        // was edited. With "6" shown and 10 saved, an untouched field turns to "10"; one where "8"
        // was typed keeps it and still counts as edited.
        if (m_texts[i] == m_shown[i])
            m_texts[i] = shown;
        m_shown[i] = shown;
    }
    // Needs the old base, so it has to run before the base is replaced below.
    if (m_footer == m_base.footer)
        m_footer = saved.footer;
    m_base = saved;
    // The mode and the switches take the saved values even if the user had changed them; only the
    // number texts and the footer keep unsaved edits.
    m_kitchenMode = saved.kitchenMode;
    m_numberingContinuous = saved.numberingContinuous;
    m_showLogo = saved.showLogo;
    m_groupSimilarItems = saved.groupSimilarItems;
}

} // namespace velmora
