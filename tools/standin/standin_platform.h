#pragma once

#include "tests/support/fake_platform.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace velmora::standin {

// The stand-in's server: the fake platform's routes, with one check asked before any of them (the
// plan refuses here the routes of the features it locks, whatever route serves them).
class StandinPlatform : public test::FakePlatform
{
    Q_OBJECT
public:
    // The method, the path below the base path and the Authorization header of a request; an
    // answer given is sent instead of the route's.
    using Guard = std::function<std::optional<test::FakeResponse>(const QByteArray& method, const QString& path,
                                                                  const QByteArray& authorization)>;

    using test::FakePlatform::FakePlatform;

    void setGuard(Guard guard) { m_guard = std::move(guard); }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    Guard m_guard;
};

} // namespace velmora::standin
