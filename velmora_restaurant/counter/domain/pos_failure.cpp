/*
 * Sorts the platform's error answers into the counter's failure kinds and gives each kind a name
 * and a text key. mapPosError goes through kindOf, which tries status 0, then the error code, then
 * the status, and adds the verdict of isRefusal. posFailKindOf has only a code to go by, so it
 * shares the code table but not the status rules. The readable text is built ahead and kept in
 * m_what.
 */
#include "velmora_restaurant/counter/domain/pos_failure.h"

#include "velmora_foundation/core/api/api_exception.h"

#include <QHash>

namespace velmora {

namespace {

struct KindNames
{
    PosFailKind kind;
    const char16_t* name;
    const char16_t* textKey;
};

// Rows stand in the order of the PosFailKind values: namesOf uses the value as the index and never
// compares `kind`, so a new kind needs its row at the matching position.
constexpr KindNames kKinds[] = {
    {PosFailKind::network, u"network", u"err_network"},
    {PosFailKind::forbidden, u"forbidden", u"err_forbidden"},
    {PosFailKind::planLocked, u"planLocked", u"err_plan_locked"},
    {PosFailKind::needsApproval, u"needsApproval", u"err_needs_approval"},
    {PosFailKind::wrongPin, u"wrongPin", u"err_wrong_pin"},
    {PosFailKind::locked, u"locked", u"err_locked"},
    {PosFailKind::noShift, u"noShift", u"err_no_shift"},
    {PosFailKind::tableBusy, u"tableBusy", u"err_table_busy"},
    {PosFailKind::closed, u"closed", u"err_closed"},
    {PosFailKind::unavailable, u"unavailable", u"err_unavailable"},
    {PosFailKind::refundNeeded, u"refundNeeded", u"err_refund_needed"},
    {PosFailKind::invalid, u"invalid", u"err_invalid"},
    {PosFailKind::generic, u"generic", u"err_generic"},
};

const KindNames& namesOf(PosFailKind kind)
{
    return kKinds[static_cast<int>(kind)];
}

// The platform's codes that say more than the status does.
const QHash<QString, PosFailKind>& kindsByCode()
{
    static const QHash<QString, PosFailKind> codes{
        {QStringLiteral("MANAGER_APPROVAL_REQUIRED"), PosFailKind::needsApproval},
        {QStringLiteral("INVALID_MANAGER_PIN"), PosFailKind::wrongPin},
        {QStringLiteral("APPROVAL_LOCKED"), PosFailKind::locked},
        {QStringLiteral("NO_OPEN_SHIFT"), PosFailKind::noShift},
        {QStringLiteral("TABLE_HAS_OPEN_TAB"), PosFailKind::tableBusy},
        {QStringLiteral("ORDER_CLOSED"), PosFailKind::closed},
        {QStringLiteral("NOT_IN_STORE_ORDER"), PosFailKind::closed},
        {QStringLiteral("ITEM_UNAVAILABLE"), PosFailKind::unavailable},
        {QStringLiteral("INVALID_SELECTION"), PosFailKind::unavailable},
        {QStringLiteral("REFUND_NEEDED"), PosFailKind::refundNeeded},
        {QStringLiteral("PLAN_FEATURE_LOCKED"), PosFailKind::planLocked},
    };
    return codes;
}

} // namespace

QString toName(PosFailKind kind)
{
    return QString::fromUtf16(namesOf(kind).name);
}

QString textKey(PosFailKind kind)
{
    return QString::fromUtf16(namesOf(kind).textKey);
}

// Members are initialised in declaration order and toString() reads the kind, the code and
// m_notSaved, so m_what has to be declared after them.
PosFailure::PosFailure(PosFailKind kind, QString code)
    : m_kind{kind}, m_code{std::move(code)}, m_what{toString().toUtf8()}
{
}

PosFailure PosFailure::notSavedFor(PosStoreProblem why) const
{
    PosFailure failure = *this;
    failure.m_notSaved = why;
    // The copied m_what still lacks the reason just set, so the text is built again.
    failure.m_what = failure.toString().toUtf8();
    return failure;
}

QString PosFailure::toString() const
{
    const QString text = QStringLiteral("PosFailure(PosFailKind.%1, %2)").arg(toName(m_kind), m_code);
    // The closing bracket is cut off and put back after the reason: "..., ORDER_CLOSED)" becomes
    // "..., ORDER_CLOSED, not saved: " with the reason's text key and ")".
    return m_notSaved ? text.chopped(1) + QStringLiteral(", not saved: ") + textKey(*m_notSaved) + QLatin1Char(')')
                      : text;
}

namespace {

PosFailKind kindOf(const ApiException& error)
{
    if (error.status() == 0)
        return PosFailKind::network;
    // The code goes before the status: a 403 with INVALID_MANAGER_PIN is wrongPin, not forbidden.
    const auto byCode = kindsByCode().constFind(error.code());
    if (byCode != kindsByCode().constEnd())
        return *byCode;
    switch (error.status()) {
    case 400:
        return PosFailKind::invalid;
    case 403:
    case 404:
        return PosFailKind::forbidden;
    default:
        return PosFailKind::generic;
    }
}

} // namespace

PosFailKind posFailKindOf(const QString& code)
{
    // mapPosError leaves the code empty for status 0, so an empty code leads back to network.
    if (code.isEmpty())
        return PosFailKind::network;
    // With no status to consult, an unlisted code is generic here, even one that came with a 400
    // and that kindOf calls invalid.
    return kindsByCode().value(code, PosFailKind::generic);
}

PosFailure mapPosError(const ApiException& error)
{
    PosFailure failure(kindOf(error), error.status() == 0 ? QString() : error.code());
    failure.m_refusal = isRefusal(error);
    return failure;
}

bool isRefusal(const ApiException& error)
{
    const int status = error.status();
    // 401, 408 and 429 concern the sign-in, the timing or the rate of requests, not the operation
    // itself, so the same request may still be taken later.
    if (status < 400 || status > 499 || status == 401 || status == 408 || status == 429)
        return false;
    // The client names an answer without the platform's error body "HTTP_" and its status.
    return !error.code().isEmpty() && !error.code().startsWith(QLatin1String("HTTP_"));
}

} // namespace velmora
