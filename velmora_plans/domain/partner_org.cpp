/*
 * Turns one organization entry into a PartnerOrg through a JsonRecordReader; the braced
 * initializer evaluates its members left to right, so the required id is checked before the two
 * members that have defaults.
 */
#include "velmora_plans/domain/partner_org.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

PartnerOrg PartnerOrg::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader(json, QStringLiteral("organization"));
    return PartnerOrg{reader.requiredText(QStringLiteral("id")), reader.text(QStringLiteral("displayName"), {}),
                      reader.text(QStringLiteral("status"), active.toString())};
}

} // namespace velmora
