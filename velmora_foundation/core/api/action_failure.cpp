/*
 * Turns a failed platform call into an ActionFailure that carries its kind, code, refusal flag and
 * a ready-made what() text. One table, indexed by the enum's value, gives each kind its name and
 * text key; a hash maps server codes to kinds. mapActionError classifies by status and code
 * together, while actionFailKindOf has only a stored code to go by.
 */
#include "velmora_foundation/core/api/action_failure.h"

#include "velmora_foundation/core/api/api_exception.h"

#include <QHash>

namespace velmora {

namespace {

struct KindNames
{
    ActionFailKind kind;
    const char16_t* name;
    const char16_t* textKey;
};

// Rows must stand in the enum's order, because namesOf indexes by value and does not look at
// `kind`: noShift is 6, so it takes the seventh row. A new kind needs its row at the same
// position, or later kinds get the wrong texts.
constexpr KindNames kKinds[] = {
    {ActionFailKind::network, u"network", u"err_network"},
    {ActionFailKind::forbidden, u"forbidden", u"err_forbidden"},
    {ActionFailKind::planLocked, u"planLocked", u"err_plan_locked"},
    {ActionFailKind::needsApproval, u"needsApproval", u"err_needs_approval"},
    {ActionFailKind::wrongPin, u"wrongPin", u"err_wrong_pin"},
    {ActionFailKind::locked, u"locked", u"err_locked"},
    {ActionFailKind::noShift, u"noShift", u"err_no_shift"},
    {ActionFailKind::tableBusy, u"tableBusy", u"err_table_busy"},
    {ActionFailKind::closed, u"closed", u"err_closed"},
    {ActionFailKind::unavailable, u"unavailable", u"err_unavailable"},
    {ActionFailKind::refundNeeded, u"refundNeeded", u"err_refund_needed"},
    {ActionFailKind::invalid, u"invalid", u"err_invalid"},
    {ActionFailKind::generic, u"generic", u"err_generic"},
};

const KindNames& namesOf(ActionFailKind kind)
{
    return kKinds[static_cast<int>(kind)];
}

// The platform's codes that say more than the status does.
const QHash<QString, ActionFailKind>& kindsByCode()
{
    static const QHash<QString, ActionFailKind> codes{
        {QStringLiteral("MANAGER_APPROVAL_REQUIRED"), ActionFailKind::needsApproval},
        {QStringLiteral("INVALID_MANAGER_PIN"), ActionFailKind::wrongPin},
        {QStringLiteral("APPROVAL_LOCKED"), ActionFailKind::locked},
        {QStringLiteral("NO_OPEN_SHIFT"), ActionFailKind::noShift},
        {QStringLiteral("TABLE_HAS_OPEN_TAB"), ActionFailKind::tableBusy},
        {QStringLiteral("ORDER_CLOSED"), ActionFailKind::closed},
        {QStringLiteral("NOT_IN_STORE_ORDER"), ActionFailKind::closed},
        {QStringLiteral("ITEM_UNAVAILABLE"), ActionFailKind::unavailable},
        {QStringLiteral("INVALID_SELECTION"), ActionFailKind::unavailable},
        {QStringLiteral("REFUND_NEEDED"), ActionFailKind::refundNeeded},
        {QStringLiteral("PLAN_FEATURE_LOCKED"), ActionFailKind::planLocked},
    };
    return codes;
}

} // namespace

QString toName(ActionFailKind kind)
{
    return QString::fromUtf16(namesOf(kind).name);
}

QString textKey(ActionFailKind kind)
{
    return QString::fromUtf16(namesOf(kind).textKey);
}

// toString() reads m_kind, m_code and m_notSaved while m_what is being initialised, so m_what must
// stay declared after them.
ActionFailure::ActionFailure(ActionFailKind kind, QString code)
    : m_kind{kind}, m_code{std::move(code)}, m_what{toString().toUtf8()}
{
}

ActionFailure ActionFailure::notSavedFor(StoreProblem why) const
{
    // Works on a copy that keeps the kind, code and refusal flag; m_what is a cached text and has
    // to be built again once m_notSaved is set.
    ActionFailure failure = *this;
    failure.m_notSaved = why;
    failure.m_what = failure.toString().toUtf8();
    return failure;
}

QString ActionFailure::toString() const
{
    const QString text = QStringLiteral("ActionFailure(ActionFailKind.%1, %2)").arg(toName(m_kind), m_code);
    // Drops the closing bracket, appends the reason and closes it again.
    return m_notSaved ? text.chopped(1) + QStringLiteral(", not saved: ") + textKey(*m_notSaved) + QLatin1Char(')')
                      : text;
}

namespace {

ActionFailKind kindOf(const ApiException& error)
{
    if (error.status() == 0)
        return ActionFailKind::network;
    // The code goes before the status: a 403 with MANAGER_APPROVAL_REQUIRED is needsApproval,
    // while a 403 with an unlisted code falls through to forbidden.
    const auto byCode = kindsByCode().constFind(error.code());
    if (byCode != kindsByCode().constEnd())
        return *byCode;
    switch (error.status()) {
    case 400:
        return ActionFailKind::invalid;
    case 403:
    case 404:
        return ActionFailKind::forbidden;
    default:
        return ActionFailKind::generic;
    }
}

} // namespace

ActionFailKind actionFailKindOf(const QString& code)
{
    if (code.isEmpty())
        return ActionFailKind::network;
    // With no status to fall back on, "HTTP_403" is generic here, though kindOf makes a 403 with
    // that code forbidden.
    return kindsByCode().value(code, ActionFailKind::generic);
}

ActionFailure mapActionError(const ApiException& error)
{
    // Without an answer the client's own code, such as "NETWORK", is dropped: actionFailKindOf
    // reads an empty code as network but would read "NETWORK" as generic.
    ActionFailure failure(kindOf(error), error.status() == 0 ? QString() : error.code());
    failure.m_refusal = isRefusal(error);
    return failure;
}

bool isRefusal(const ApiException& error)
{
    const int status = error.status();
    // Status 0 fails the lower bound. A 401 has to be excluded by number, since the client may
    // name it "UNAUTHORIZED", which passes the prefix test below. A 409 with ORDER_CLOSED is a
    // refusal; a 400 with "HTTP_400" is not.
    if (status < 400 || status > 499 || status == 401 || status == 408 || status == 429)
        return false;
    // The client names an answer without the platform's error body "HTTP_" and its status.
    return !error.code().isEmpty() && !error.code().startsWith(QLatin1String("HTTP_"));
}

} // namespace velmora
