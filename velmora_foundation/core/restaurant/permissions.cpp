/*
 * Packs the recognised role codes into one bit each and answers capability questions by testing
 * those bits. An empty list sets a separate flag that any() checks first, so a list of unknown
 * codes, which sets no bit, is refused everything.
 */
#include "velmora_foundation/core/restaurant/permissions.h"

namespace velmora {

namespace {
// The result has room for role values 0 to 7.
constexpr quint8 bit(StaffRole role)
{
    return quint8(1u << static_cast<unsigned>(role));
}
} // namespace

Permissions::Permissions(const QStringList& roleCodes) : m_unrestricted{roleCodes.isEmpty()}
{
    for (const QString& code : roleCodes) {
        if (const auto role = parseStaffRole(code))
            m_roles |= bit(*role);
    }
}

QList<StaffRole> Permissions::roles() const
{
    QList<StaffRole> out;
    for (StaffRole role :
         {StaffRole::owner, StaffRole::manager, StaffRole::cashier, StaffRole::waiter, StaffRole::kitchen}) {
        if (m_roles & bit(role))
            out.append(role);
    }
    return out;
}

bool Permissions::any(std::initializer_list<StaffRole> allowed) const
{
    if (m_unrestricted)
        return true;
    for (StaffRole role : allowed) {
        if (m_roles & bit(role))
            return true;
    }
    return false;
}

} // namespace velmora
