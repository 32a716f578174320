#pragma once

#include "tests/support/fake_platform.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>
#include <QtTest>

#include <qcoro/qcorotask.h>

// The tables of API calls of the feature APIs: each row is a call of the test's own `Call` type
// (a function of the API), the method and route the fake platform answers, and the path, query
// and body the platform must receive for the organization "org 1".

namespace velmora::test {

// A JSON value from its text: an object, a list or a single value.
inline QJsonValue parseJsonValue(const char* json)
{
    return QJsonDocument::fromJson(QByteArray("[") + json + "]").array().first();
}

// A call whose answer the row does not look at.
template <class T> QCoro::Task<> discardAnswer(QCoro::Task<T> task)
{
    co_await std::move(task);
}

// The columns of a table of sent calls: "call" of the test's type, then the request expected.
template <class Call> void addSentCallColumns()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QByteArray>("encodedPath");
    QTest::addColumn<QString>("query");
    // "none": no body and no content type.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("answer");
}

// A row of a table of sent calls; `path` follows the organization's own path.
template <class Call>
void addSentCallRow(const char* name, Call call, const char* method, const char* route, const char* path,
                    const char* query, const char* body, const char* answer = "{}")
{
    QTest::newRow(name) << call << QByteArray(method) << QString::fromUtf8(route)
                        << QByteArray("/v1/organizations/org%201") + path << QString::fromUtf8(query)
                        << QByteArray(body) << QByteArray(answer);
}

// Makes the fake platform answer the row's route with the row's answer.
inline void answerTheRow(FakePlatform& server)
{
    QFETCH(QByteArray, method);
    QFETCH(QString, route);
    QFETCH(QByteArray, answer);
    server.on(method, route, FakeResponse::json(parseJsonValue(answer.constData())));
}

// Checks that the row's call sent one request, as the row expects, with the session's token.
inline void verifyTheSentCall(const FakePlatform& server)
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, body);
    QCOMPARE(server.requests().size(), 1);
    const RecordedRequest request = server.requests().first();
    QCOMPARE(request.method, method);
    QTEST(request.encodedPath, "encodedPath");
    QTEST(request.query.toString(QUrl::FullyDecoded), "query");
    QCOMPARE(request.header("authorization"), QByteArray("Bearer access-1"));
    if (body == "none") {
        QVERIFY(request.body.isEmpty());
        QVERIFY(request.header("content-type").isEmpty());
    } else {
        QCOMPARE(QJsonDocument::fromJson(request.body).toJson(QJsonDocument::Compact), body);
    }
}

} // namespace velmora::test
