#pragma once

#include "tests/support/async_test.h"
#include "tests/support/memory_backend.h"
#include "tools/standin/standin.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/storage/persistent_token_store.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QString>
#include <QUrl>

#include <exception>
#include <memory>
#include <type_traits>

namespace velmora::test {

// Signs in at a platform (the stand-in) with a staff code, as the program's staff sign-in does, and
// gives the session it answered ({"accessToken", "refreshToken", "user"}); empty when none came.
// The demo owner and staff code of the stand-in by default.
inline QJsonObject staffSignIn(const QString& baseUrl, const QString& phone = QStringLiteral("+213555123456"),
                               const QString& code = QStringLiteral("246810"))
{
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(baseUrl + QStringLiteral("/auth/partner-code")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    const QByteArray body = QJsonDocument(QJsonObject{{"phone", phone}, {"code", code}}).toJson(QJsonDocument::Compact);
    std::unique_ptr<QNetworkReply> reply(network.post(request, body));
    QSignalSpy done(reply.get(), &QNetworkReply::finished);
    if (!reply->isFinished() && !done.wait(10000))
        return {};
    return QJsonDocument::fromJson(reply->readAll()).object();
}

// The stand-in's PIN hashing in tests: the same PBKDF2 with one round. The platform's 10,000 rounds
// over every demo PIN were most of the cost of building a stand-in, which most tests do per case.
inline constexpr int kTestPinIterations = 1;

// The stand-in on a free port with the real API client over an in-memory session store: the base
// of the tests of the stand-in's routes.
struct StandinRig
{
    standin::Standin standin{0, nullptr, kTestPinIterations};
    std::shared_ptr<MemoryBackend> backend = std::make_shared<MemoryBackend>();
    PersistentTokenStore store{backend};
    ApiClient client{standin.baseUrl(), store};

    // A session written last may still be on its way into the store: the rig goes once it is
    // there, or the coroutine carrying it would outlive the test and be reported as a leak.
    ~StandinRig()
    {
        auto flushed = start(store.flush());
        if (!QTest::qWaitFor([&flushed] { return flushed->done; }, 5000))
            qWarning("StandinRig: the session store did not finish writing within 5 s");
    }

    // Signs in as the demo owner with the staff code and stores the session for the client; false
    // when no session came.
    // Signs in the account of `phone` (by default the demo owner's).
    bool signIn(const QString& phone = QStringLiteral("+213555123456"))
    {
        const QJsonObject session = staffSignIn(standin.baseUrl(), phone);
        const QString access = session.value("accessToken").toString();
        if (access.isEmpty())
            return false;
        store.write(Tokens{access, session.value("refreshToken").toString()});
        return true;
    }

    // Runs a task of the client to its end: its outcome, value or error.
    template <class T> std::shared_ptr<Outcome<T>> outcome(QCoro::Task<T> task)
    {
        auto done = start(std::move(task));
        [&] { VM_AWAIT(done); }();
        return done;
    }

    // Runs a task of the client to its end: its value, or its error thrown again.
    template <class T> T run(QCoro::Task<T> task)
    {
        auto outcome = this->outcome(std::move(task));
        if (outcome->error)
            std::rethrow_exception(outcome->error);
        if constexpr (!std::is_void_v<T>)
            return *outcome->value;
    }
};

} // namespace velmora::test
