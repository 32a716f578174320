/*
 * Reads the offer catalog and picks offers out of it by code. fromJson keeps the offers in answer
 * order, repeated codes included; term returns the first match, and ordered asks term for each
 * fixed code in turn.
 */
#include "velmora_plans/domain/offer_catalog.h"

#include "velmora_foundation/core/json/json_record_reader.h"

#include <QJsonArray>

namespace velmora {

std::optional<OfferTerm> OfferCatalog::term(const QString& code) const
{
    for (const OfferTerm& offer : offers) {
        if (offer.code == code)
            return offer;
    }
    return std::nullopt;
}

QList<OfferTerm> OfferCatalog::ordered() const
{
    QList<OfferTerm> shown;
    // This list sets the display order. Offers FREE, PLAN_10000 and a second FREE come out as
    // PLAN_10000, then the first FREE; PLAN_20000 is not found and leaves no gap.
    for (const QStringView code : {OfferTerm::plan20000, OfferTerm::plan10000, OfferTerm::free}) {
        if (const std::optional<OfferTerm> offer = term(code.toString()))
            shown.append(*offer);
    }
    return shown;
}

OfferCatalog OfferCatalog::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("offer catalog"));
    OfferCatalog catalog;
    catalog.enabled = in.isTrue("enabled");
    catalog.applies = in.isTrue("applies");
    // A missing or mistyped "offers" gives an empty array here, so the catalog ends up without
    // offers and active() is false.
    for (const QJsonValue& entry : json.value(QStringLiteral("offers")).toArray()) {
        if (!entry.isObject())
            continue;
        const JsonRecordReader reader(entry.toObject(), QStringLiteral("offer"));
        catalog.offers.append(OfferTerm{reader.text(QStringLiteral("code"), {}), reader.looseInteger("amountMinor"),
                                        reader.looseInteger("giftMinor")});
    }
    // The fallbacks 24 and 12 repeat the defaults of the struct's members, so the two places must
    // change together.
    catalog.paymentValidityMonths = in.looseCount("paymentValidityMonths", 24);
    catalog.giftValidityMonths = in.looseCount("giftValidityMonths", 12);
    return catalog;
}

} // namespace velmora
