/*
 * Reads a statement's JSON strictly into an AccountStatement. Each of the two sections goes
 * through readSection, which fills the list it is given and returns the section's total; the
 * remaining amounts are read directly. Nothing is summed or compared here, so the totals stay
 * those of the answer. The statement is local until it is returned, so a throw along the way
 * leaves the caller with none.
 */
#include "velmora_plans/domain/account_statement.h"

#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

namespace {

// One of the statement's two sections: its items read by `read` and its total.
template <class Item, class Read>
qint64 readSection(const JsonRecordReader& in, const char* name, Read read, QList<Item>& items)
{
    const QJsonValue value = in.value(JsonKey(QString::fromLatin1(name)));
    if (!value.isObject())
        in.fail(JsonKey(QString::fromLatin1(name)), "an object");
    const JsonRecordReader section(value.toObject(), QStringLiteral("statement ") + QString::fromLatin1(name));
    // Checked before the loop so that a missing or mistyped list is a fault and not an empty
    // section. A list that is really empty passes: {"items": [], "totalMinor": 0} adds no items
    // and returns 0.
    if (!section.value("items").isArray())
        section.fail("items", "a list");
    for (const QJsonObject& item : section.objects("items"))
        items.append(read(item));
    return section.integer("totalMinor");
}

} // namespace

AccountStatement AccountStatement::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("statement"));
    AccountStatement statement;
    statement.commissionsTotalMinor =
        readSection(in, "commissions", &StatementCommission::fromJson, statement.commissions);
    statement.penaltiesTotalMinor = readSection(in, "penalties", &StatementPenalty::fromJson, statement.penalties);
    statement.dueMinor = in.integer("dueMinor");
    statement.paidMinor = in.integer("paidMinor");
    statement.pointsConvertedMinor = in.integer("pointsConvertedMinor");
    statement.balanceMinor = in.integer("balanceMinor");
    statement.maxDebtMinor = in.integer("maxDebtMinor");
    // Read only for its type: the page does not use the margin.
    in.checkNumber("warnMarginMinor");
    statement.status = in.text("status", QStringLiteral("OK"));
    return statement;
}

} // namespace velmora
