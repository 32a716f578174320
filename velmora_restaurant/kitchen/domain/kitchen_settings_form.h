#pragma once

#include "velmora_restaurant/kitchen/domain/kitchen_settings.h"

#include <QString>

#include <array>
#include <span>

namespace velmora {

// The counter and kitchen settings as a settings page edits them: a text per number field as the
// user typed it, the footer, and the choices. It remembers the settings it was filled from (as
// last loaded or saved) and what each field showed then, so that a save writes back only what the
// user changed and leaves every other value as the platform holds it at that moment.
class KitchenSettingsForm
{
public:
    // The number fields, in the order the page shows them.
    enum class Field {
        copiesSale,
        copiesKitchen,
        copiesDelivery,
        discountPercent,
        discountAmount,
        capacity,
        baseMinutes,
        warnMinutes,
        lateMinutes,
        maxOnline
    };

    struct FieldSpec
    {
        Field field;
        // The field's short name: its key is "set-" followed by it.
        const char* name;
        // The text key of its label.
        const char* label;
        // The range a saved value is clamped to, in the field's own unit (the fixed-discount limit
        // in minor units).
        qint64 minimum;
        qint64 maximum;
    };
    static std::span<const FieldSpec> fields();
    static const FieldSpec& spec(Field field);

    // The longest footer that can be typed.
    static constexpr int footerMaxLength = 160;

    KitchenSettingsForm() = default;
    explicit KitchenSettingsForm(const KitchenSettings& settings);

    // What the form was filled from.
    const KitchenSettings& base() const { return m_base; }

    QString text(Field field) const { return m_texts[index(field)]; }
    void setText(Field field, const QString& text) { m_texts[index(field)] = text; }
    const QString& footer() const { return m_footer; }
    void setFooter(const QString& text) { m_footer = text.left(footerMaxLength); }

    // The choices, as the page shows them.
    const QString& kitchenMode() const { return m_kitchenMode; }
    bool printOnly() const { return m_kitchenMode == u"PRINT_ONLY"; }
    void setKitchenMode(const QString& mode) { m_kitchenMode = mode; }
    bool numberingContinuous() const { return m_numberingContinuous; }
    void setNumberingContinuous(bool continuous) { m_numberingContinuous = continuous; }
    bool showLogo() const { return m_showLogo; }
    void setShowLogo(bool show) { m_showLogo = show; }
    bool groupSimilarItems() const { return m_groupSimilarItems; }
    void setGroupSimilarItems(bool group) { m_groupSimilarItems = group; }

    // The text a field shows for a value of the settings: the decimal number, and the
    // fixed-discount limit as it is typed in dinars ("125,50" for 12550).
    static QString textOf(Field field, const KitchenSettings& settings);
    // The value a field saves: its text read (an empty or unreadable text gives the value the form
    // was filled from), then clamped to the field's range.
    qint64 value(Field field) const;

    // `latest` (the settings as the platform holds them now) with what the user changed here since
    // the form was filled: each field whose text differs from what it showed, the footer, and each
    // choice that differs from what was filled in.
    KitchenSettings applyTo(const KitchenSettings& latest) const;

    // The settings were saved as `saved`: they become the base. Fields the user left as they were
    // show the saved values; typed texts stay as typed.
    void rebase(const KitchenSettings& saved);

private:
    static constexpr std::size_t kFieldCount = 10;
    static std::size_t index(Field field) { return std::size_t(field); }
    static qint64 valueIn(Field field, const KitchenSettings& settings);
    static void store(Field field, qint64 value, KitchenSettings& settings);

    KitchenSettings m_base;
    std::array<QString, kFieldCount> m_texts;
    std::array<QString, kFieldCount> m_shown;
    QString m_footer;
    QString m_kitchenMode{QStringLiteral("KDS")};
    bool m_numberingContinuous{false};
    bool m_showLogo{false};
    bool m_groupSimilarItems{false};
};

} // namespace velmora
