/*
 * Builds the exception's text once, at construction, so that what() only returns a stored pointer.
 */
#include "velmora_foundation/core/api/api_exception.h"

namespace velmora {

// toString() reads members declared before m_what; keep that order.
ApiException::ApiException(int status, QString code, QString message, std::optional<QJsonObject> details)
    : m_status{status}, m_code{std::move(code)}, m_message{std::move(message)}, m_details{std::move(details)},
      m_what{toString().toUtf8()}
{
}

QString ApiException::toString() const
{
    return QStringLiteral("ApiException(%1, %2, %3)").arg(QString::number(m_status), m_code, m_message);
}

} // namespace velmora
