/*
 * Judges imported rows against a restaurant's materials and, on commit, writes the accepted ones
 * into the stock that StandinMaterials owns. Both routes run through answer, which checks the
 * request as a whole, and then judge, which goes row by row: collect error codes, work out the
 * changes, settle one status, and apply it if asked. Sharing one path keeps the preview's rules
 * the same as the commit's. A bad row is reported and skipped without stopping the others, so a
 * commit can be partial.
 */
#include "tools/standin/standin_import.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include <optional>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace standin_import {

constexpr qint64 kMaxQty = 1'000'000'000;
// 2^40 is 1099511627776, 13 digits long, so the digit limit in whole() must not go below 13.
constexpr qint64 kMaxFactor = qint64(1) << 40;
const QStringList kKinds{"RESOLD", "RAW", "CONSUMABLE", "PREPARED"};

// A whole number written as text, inside [low, high].
std::optional<qint64> whole(const QString& text, qint64 low, qint64 high)
{
    // At most 13 digits always fit a qint64, so the conversion cannot overflow. Signs, decimals
    // and inner spaces are refused, not rounded or stripped.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,13}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const qint64 value = text.toLongLong();
    return value >= low && value <= high ? std::optional(value) : std::nullopt;
}

// An amount in dinars ("12", "12,5", "12.50") in minor units.
std::optional<qint64> dinars(QString text)
{
    // Drops plain, no-break and narrow no-break spaces used for grouping and accepts a decimal
    // comma. "1 200,5" becomes "1200.5", but "1,200" becomes "1.200" and is refused for its three
    // decimals.
    text.remove(u' ').remove(QChar(0x00A0)).remove(QChar(0x202F)).replace(u',', u'.');
    static const QRegularExpression amount(QStringLiteral("^(\\d{1,9})(?:\\.(\\d{1,2}))?$"));
    const QRegularExpressionMatch match = amount.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // Padding on the right makes a lone decimal digit count as tens: "12.5" gives 1200 + 50 =
    // 1250, and "12" gives 1200 + 0.
    return match.captured(1).toLongLong() * 100 + match.captured(2).leftJustified(2, u'0').toLongLong();
}

// Minor units as an amount in dinars ("2100.50").
QString dinarText(qint64 minor)
{
    // The remainder is padded to two digits, so 210005 gives "2100.05" and not "2100.5".
    return QStringLiteral("%1.%2").arg(minor / 100).arg(minor % 100, 2, 10, QLatin1Char('0'));
}

} // namespace standin_import

void StandinImport::install(test::FakePlatform& platform, StandinMaterials& materials)
{
    // Only the address is kept, so the materials object must outlive the import routes.
    m_materials = &materials;
    const QString base = QStringLiteral("/organizations/{id}/stock/import/");
    platform.on("POST", base + "preview", [this](const RecordedRequest& r) { return answer(r, false); });
    platform.on("POST", base + "commit", [this](const RecordedRequest& r) { return answer(r, true); });
}

FakeResponse StandinImport::answer(const RecordedRequest& r, bool apply)
{
    // Asked before the body is read, so a refused caller learns nothing about its rows.
    if (auto refusal = m_materials->refuseUnless(r, false))
        return *refusal;
    const QJsonObject body = r.object();
    const QString defaultKind = body.value("defaultKind").toString();
    if (!standin_import::kKinds.contains(defaultKind) || !body.value("rows").isArray())
        return FakeResponse::error(400, "VALIDATION_ERROR", "defaultKind: a kind's code; rows: a list");
    // 500 rows pass and 501 are refused as a whole, before judge has changed anything.
    if (body.value("rows").toArray().size() > 500)
        return FakeResponse::error(400, "TOO_MANY_ROWS", "At most 500 rows at a time");
    return FakeResponse::json(judge(r.params.value("id"), defaultKind, body.value("rows").toArray(), apply));
}

QJsonObject StandinImport::judge(const QString& restaurantId, const QString& defaultKind, const QJsonArray& rows,
                                 bool apply)
{
    using standin_import::kMaxFactor;
    using standin_import::kMaxQty;
    using standin_import::whole;
    using Material = StandinMaterials::Material;
    // A reference into the stock itself, so edits and appends below are kept. It also creates an
    // empty entry for a restaurant not seen before, even in a preview. Nothing in the loop may
    // insert into m_stock, as that could invalidate it.
    QList<Material>& materials = m_materials->m_stock[restaurantId].materials;
    QJsonArray plan;
    qint64 created = 0, updated = 0, same = 0, errors = 0;
    QSet<QString> namesSeen;
    QSet<QString> barcodesSeen;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const QJsonObject row = rows.at(index).toObject();
        const auto text = [&row](const char* field) { return row.value(QLatin1String(field)).toString().trimmed(); };
        const QString name = text("name");
        QStringList codes;
        QStringList warnings;
        if (name.isEmpty())
            codes << "NAME_REQUIRED";
        else if (name.size() > 80)
            codes << "NAME_TOO_LONG";
        else if (namesSeen.contains(name.toLower()))
            codes << "DUPLICATE_IN_FILE";
        // Added even when the row has errors, so a later row with the same name in other letter
        // case is still a duplicate.
        namesSeen.insert(name.toLower());

        // Looked up afresh for each row, because an append from an earlier row may have moved the
        // materials and left an old pointer dangling. Inactive materials match as well, and the
        // row then gets an error instead of creating a second material with that name.
        Material* existing = nullptr;
        for (Material& material : materials) {
            if (!name.isEmpty() && material.name.compare(name, Qt::CaseInsensitive) == 0)
                existing = &material;
        }
        if (existing && !existing->active)
            codes << "MATERIAL_INACTIVE";
        const QString kind = text("kind").isEmpty() ? defaultKind : text("kind");
        if (!standin_import::kKinds.contains(kind))
            codes << "KIND_INVALID";
        const QString unit = text("unit");
        // An existing material may leave its unit out but not change it. A new one needs a unit,
        // and unless it is RAW that unit must be pc: a new RESOLD row in g gets UNIT_INVALID.
        if (!unit.isEmpty() && unit != u"g" && unit != u"ml" && unit != u"pc")
            codes << "UNIT_INVALID";
        else if (existing && !unit.isEmpty() && unit != existing->unit)
            codes << "UNIT_MISMATCH";
        else if (!existing && unit.isEmpty())
            codes << "UNIT_REQUIRED";
        else if (!existing && kind != u"RAW" && unit != u"pc")
            codes << "UNIT_INVALID";
        // Filled in place rather than from a conditional: g++ 12 takes the empty side's value as
        // read uninitialised.
        std::optional<qint64> factor;
        if (!text("purchaseFactor").isEmpty())
            factor = whole(text("purchaseFactor"), 1, kMaxFactor);
        // An empty optional alone could mean an empty cell or a bad one, so the text is tested
        // again: only a filled cell that did not parse is an error. The other numeric fields
        // follow the same pattern.
        if (!text("purchaseFactor").isEmpty() && !factor)
            codes << "FACTOR_INVALID";
        std::optional<qint64> minimum;
        if (!text("minQty").isEmpty())
            minimum = whole(text("minQty"), 0, kMaxQty);
        if (!text("minQty").isEmpty() && !minimum)
            codes << "MIN_INVALID";
        std::optional<qint64> opening;
        if (!text("openingQty").isEmpty())
            opening = whole(text("openingQty"), 0, kMaxQty);
        if (!text("openingQty").isEmpty() && !opening)
            codes << "QTY_INVALID";
        const std::optional<qint64> price =
            text("price").isEmpty() ? std::nullopt : standin_import::dinars(text("price"));
        if (!text("price").isEmpty() && !price)
            codes << "PRICE_INVALID";
        const QString barcode = text("barcode");
        if (!barcode.isEmpty()) {
            static const QRegularExpression pattern(QStringLiteral("^[0-9A-Za-z./ +-]{3,64}$"));
            // A code is taken if an earlier row used it or another active material has it. The
            // row's own material is left out, so sending its present code again is no conflict.
            const bool taken = barcodesSeen.contains(barcode) ||
                               std::any_of(materials.cbegin(), materials.cend(), [&](const Material& other) {
                                   return other.active && &other != existing && other.barcode == barcode;
                               });
            if (!pattern.match(barcode).hasMatch())
                codes << "BARCODE_INVALID";
            else if (taken)
                codes << "BARCODE_EXISTS";
            barcodesSeen.insert(barcode);
        }
        if (text("purchaseUnit").size() > 40)
            codes << "PURCHASE_UNIT_TOO_LONG";
        // A warning does not affect the status. Even an opening quantity of 0 raises it, since the
        // cell was filled.
        if (existing && opening)
            warnings << "OPENING_IGNORED";

        // What would change on an existing material.
        const qint64 useFactor = factor.value_or(existing ? existing->purchaseFactor : 1);
        // Millionths of a minor unit per stock unit: a price of 2100.50 with factor 1000 gives
        // 210050 * 1000000 / 1000 = 210050000. The multiplication comes first to keep the
        // fraction, and the 9-digit limit on dinars keeps it near 10^17, within qint64. The factor
        // is at least 1 when it comes from the row.
        const std::optional<qint64> cost = price ? std::optional(*price * 1'000'000 / useFactor) : std::nullopt;
        // What would change on an existing material: each field with its value before and after.
        QJsonArray changes;
        const auto change = [&changes](const char* field, const QString& from, const QString& to) {
            changes.append(QJsonObject{{"field", field}, {"from", from}, {"to", to}});
        };
        if (existing) {
            if (!text("purchaseUnit").isEmpty() && text("purchaseUnit") != existing->purchaseUnit)
                change("purchaseUnit", existing->purchaseUnit, text("purchaseUnit"));
            if (factor && *factor != existing->purchaseFactor)
                change("purchaseFactor", QString::number(existing->purchaseFactor), QString::number(*factor));
            if (minimum && *minimum != existing->minQty)
                change("minQty", QString::number(existing->minQty), QString::number(*minimum));
            if (!barcode.isEmpty() && existing->barcode != barcode)
                change("barcode", existing->barcode.value_or(QString()), barcode);
            // Costs are compared, not prices, so a new factor with the same price can also count
            // as a price change.
            if (cost && existing->unitCostMicro != cost) {
                // The price of one purchase unit, as the material's cost gives it.
                const std::optional<qint64> was = existing->unitCostMicro;
                change("price", was ? standin_import::dinarText(*was * useFactor / 1'000'000) : QString(),
                       standin_import::dinarText(*price));
            }
        }
        // Errors outrank everything, so a row can list changes and still be ERROR. Each row adds
        // to exactly one of the four counters, which therefore sum to the total.
        QString status;
        if (!codes.isEmpty())
            status = QStringLiteral("ERROR");
        else if (!existing)
            status = QStringLiteral("NEW");
        else
            status = changes.isEmpty() ? QStringLiteral("SAME") : QStringLiteral("UPDATE");
        (status == u"ERROR" ? errors : status == u"NEW" ? created : status == u"UPDATE" ? updated : same) += 1;
        plan.append(QJsonObject{{"index", index},
                                {"status", status},
                                {"name", name},
                                {"errors", QJsonArray::fromStringList(codes)},
                                {"warnings", QJsonArray::fromStringList(warnings)},
                                {"changes", changes}});
        if (!apply || status == u"ERROR" || status == u"SAME")
            continue;

        if (!existing) {
            Material material;
            material.id = QStringLiteral("mat-%1").arg(m_materials->m_nextId++);
            material.kind = kind;
            material.name = name;
            material.unit = unit;
            material.purchaseUnit = text("purchaseUnit");
            material.purchaseFactor = useFactor;
            material.minQty = minimum.value_or(0);
            if (!barcode.isEmpty())
                material.barcode = barcode;
            material.unitCostMicro = cost;
            // A missing or zero opening quantity logs nothing. The append below stores a copy, so
            // later changes to the local material would not reach the list.
            if (opening.value_or(0) > 0)
                m_materials->log(material, "OPENING", *opening, now, std::nullopt, QStringLiteral("Import"));
            materials.append(material);
            continue;
        }
        // Empty cells leave the stored value alone, so an import can replace a field but not clear
        // it.
        if (!text("purchaseUnit").isEmpty())
            existing->purchaseUnit = text("purchaseUnit");
        // Needs no test: without a factor in the row, useFactor is the material's own.
        existing->purchaseFactor = useFactor;
        if (minimum)
            existing->minQty = *minimum;
        if (!barcode.isEmpty())
            existing->barcode = barcode;
        if (cost)
            existing->unitCostMicro = cost;
    }
    const QJsonObject summary{
        {"created", created}, {"updated", updated}, {"same", same}, {"errors", errors}, {"total", rows.size()}};
    // A commit returns just the counts; the verdict on each row is in the preview's answer alone.
    return apply ? QJsonObject{{"summary", summary}} : QJsonObject{{"rows", plan}, {"summary", summary}};
}

} // namespace velmora::standin
