#include "velmora_plans/domain/offer_catalog.h"

#include "velmora_foundation/core/json/json_record_reader.h"
#include "velmora_plans/domain/plan_json.h"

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
    for (const QStringView code : {OfferTerm::plan20000, OfferTerm::plan10000, OfferTerm::free}) {
        if (const std::optional<OfferTerm> offer = term(code.toString()))
            shown.append(*offer);
    }
    return shown;
}

OfferCatalog OfferCatalog::fromJson(const QJsonObject& json)
{
    OfferCatalog catalog;
    catalog.enabled = planFlag(json.value(QStringLiteral("enabled")));
    catalog.applies = planFlag(json.value(QStringLiteral("applies")));
    for (const QJsonValue& entry : json.value(QStringLiteral("offers")).toArray()) {
        if (!entry.isObject())
            continue;
        const JsonRecordReader reader(entry.toObject(), QStringLiteral("offer"));
        catalog.offers.append(OfferTerm{reader.text(QStringLiteral("code"), {}),
                                        planInt(reader.value(QStringLiteral("amountMinor"))),
                                        planInt(reader.value(QStringLiteral("giftMinor")))});
    }
    catalog.paymentValidityMonths = planCount(json.value(QStringLiteral("paymentValidityMonths")), 24);
    catalog.giftValidityMonths = planCount(json.value(QStringLiteral("giftValidityMonths")), 12);
    return catalog;
}

} // namespace velmora
