#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

struct ShopState;

// The service settings of a restaurant that its settings page edits: the usual preparation and
// delivery times (none: not set), the minimum order and the chosen categories.
struct ServiceSettings
{
    // The longest usual time the page accepts, in minutes.
    static constexpr int maxMinutes = 240;

    std::optional<int> prepMinutes;
    std::optional<int> deliveryMinutes;
    qint64 minOrderMinor{0};
    // Kept in the order they were chosen; saved sorted.
    QStringList categories;

    // The settings the shop state holds; the empty settings without a state.
    static ServiceSettings of(const std::optional<ShopState>& state);

    // Reads the page's fields: a time is empty (not set) or a whole number from 1 to maxMinutes;
    // the minimum is empty (0) or a dinar amount up to 1,000,000 DA. None when any field is
    // invalid.
    static std::optional<ServiceSettings> fromForm(const QString& prepText, const QString& deliveryText,
                                                   const QString& minimumText, QStringList categories);

    // What to write over `current`, the settings read just before the write, so that a change made
    // elsewhere since `before` was shown survives: each value the user left as it was in `before`
    // takes its current value; the categories the user added or removed are added to or removed
    // from the current ones. The categories come out sorted.
    ServiceSettings changesOver(const ServiceSettings& before, const ServiceSettings& current) const;

    bool operator==(const ServiceSettings&) const = default;
};

} // namespace velmora
