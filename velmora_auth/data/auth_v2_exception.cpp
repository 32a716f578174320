/*
 * Builds the exception's text once, at construction, from the status and the code.
 */
#include "velmora_auth/data/auth_v2_exception.h"

namespace velmora {

AuthV2Exception::AuthV2Exception(int status, QString code) : m_status(status), m_code(std::move(code))
{
    // what() returns a pointer into these bytes, so they are kept as a member and not made on
    // demand.
    m_what = toString().toUtf8();
}

QString AuthV2Exception::toString() const
{
    return QStringLiteral("AuthV2Exception(%1, %2)").arg(m_status).arg(m_code);
}

} // namespace velmora
