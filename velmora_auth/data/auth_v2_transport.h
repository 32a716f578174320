#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <qcoro/qcorotask.h>

namespace velmora {

// The seam under the verification API. Failures of the server or the network arrive as
// AuthV2Exception; an answer that is not the JSON the call needs as ApiFormatError.
class AuthV2Transport
{
public:
    virtual ~AuthV2Transport() = default;
    // GET without authentication: the decoded JSON value.
    virtual QCoro::Task<QJsonValue> get(QString path) = 0;
    // POST of a JSON object, with the bearer token when `auth` is true: the decoded JSON object.
    virtual QCoro::Task<QJsonObject> post(QString path, QJsonObject body, bool auth) = 0;
};

} // namespace velmora
