#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// One offer the platform proposes: its code, its price and the gift added to the balance at the
// first payment, both in minor units.
struct OfferTerm
{
    static constexpr QStringView plan20000 = u"PLAN_20000";
    static constexpr QStringView plan10000 = u"PLAN_10000";
    static constexpr QStringView free = u"FREE";

    QString code;
    qint64 amountMinor{0};
    qint64 giftMinor{0};

    bool isFree() const { return code == free; }

    friend bool operator==(const OfferTerm&, const OfferTerm&) = default;
};

// The offers the platform proposes to restaurants.
struct OfferCatalog
{
    bool enabled{false};
    bool applies{false};
    QList<OfferTerm> offers;
    int paymentValidityMonths{24};
    int giftValidityMonths{12};

    // Plans are on, apply to restaurants, and there is something to choose.
    bool active() const { return enabled && applies && !offers.isEmpty(); }
    // The first offer of that code.
    std::optional<OfferTerm> term(const QString& code) const;
    // The offers to show, "PLAN_20000", "PLAN_10000", "FREE" in that order, each the first of its
    // code; offers of any other code are never shown.
    QList<OfferTerm> ordered() const;

    // Lenient: flags are true only for JSON true, offers that are not objects are skipped, numbers
    // may come as texts. A "code" of another type than text is a fault (JsonReadError).
    static OfferCatalog fromJson(const QJsonObject& json);

    friend bool operator==(const OfferCatalog&, const OfferCatalog&) = default;
};

} // namespace velmora
