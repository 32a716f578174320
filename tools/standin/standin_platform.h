#pragma once

#include "tests/support/fake_platform.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace velmora::standin {

// The stand-in's server: the fake platform's routes, with checks asked before any of them (the
// plan refuses here the routes of the features it locks, the roles what a role may not do,
// whatever route serves them). The first check that answers is sent.
class StandinPlatform : public test::FakePlatform
{
    Q_OBJECT
public:
    // The method, the path below the base path and the Authorization header of a request; an
    // answer given is sent instead of the route's.
    using Guard = std::function<std::optional<test::FakeResponse>(const QByteArray& method, const QString& path,
                                                                  const QByteArray& authorization)>;

    using test::FakePlatform::FakePlatform;

    void addGuard(Guard guard) { m_guards.append(std::move(guard)); }

protected:
    void handle(test::RecordedRequest request, QTcpSocket* socket) override;

private:
    QList<Guard> m_guards;
};

} // namespace velmora::standin
