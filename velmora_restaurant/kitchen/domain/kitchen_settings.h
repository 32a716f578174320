#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// The restaurant's counter, kitchen and printing settings. A default-built value holds the
// defaults used before the first load.
struct KitchenSettings
{
    // "KDS" (the kitchen display) or "PRINT_ONLY" (the kitchen works from printed tickets).
    QString kitchenMode{QStringLiteral("KDS")};
    bool notifyWaiterReady{true};
    // The largest percent discount a cashier gives without a manager.
    qint64 maxCashierDiscountPercent{10};
    // The largest fixed discount without a manager; 0: every fixed discount by a cashier needs one.
    qint64 maxCashierDiscountAmountMinor{0};
    // Meals the kitchen prepares at once.
    qint64 kitchenCapacity{6};
    qint64 baseMinutes{15};
    qint64 warnMinutes{8};
    qint64 lateMinutes{15};
    // Platform orders in preparation at once; 0: no cap.
    qint64 maxConcurrentOnline{0};
    qint64 saleCopies{1};
    qint64 kitchenCopies{1};
    qint64 deliveryCopies{1};
    bool showLogo{false};
    QString footer;
    bool groupSimilarItems{false};
    // Order numbers never reset; otherwise they restart at 1 every business day.
    bool numberingContinuous{false};
    qint64 dayStartHour{4};

    // The settings answer {"settings", "numbering", "kitchenMode", "notifyWaiterReady"}. Absent and
    // null take the defaults; present numbers may be texts; nothing is clamped. Throws
    // JsonReadError when a section is not an object or "footer" is not a text.
    static KitchenSettings fromJson(const QJsonObject& json);

    bool printOnly() const { return kitchenMode == u"PRINT_ONLY"; }

    // The flat body of a settings save; numbering is saved on its own.
    QJsonObject toSettingsJson() const;

    // The fields a settings page switches; those given replace the old values.
    struct Changes
    {
        std::optional<bool> groupSimilarItems;
        std::optional<QString> kitchenMode;
        std::optional<bool> notifyWaiterReady;
        std::optional<bool> numberingContinuous;
        std::optional<bool> showLogo;
    };
    KitchenSettings copyWith(const Changes& changes) const;

    friend bool operator==(const KitchenSettings&, const KitchenSettings&) = default;
};

} // namespace velmora
