#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaType>
#include <QtTest>

#include <functional>

namespace velmora::test {

inline QJsonObject parseObject(const char* json)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(json));
    Q_ASSERT(document.isObject());
    return document.object();
}

// A record's reader, for tables of answers it must refuse.
using RecordReader = std::function<void(const QJsonObject&)>;

// The object as compact JSON text, to compare written bodies with what a test expects.
inline QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace velmora::test

Q_DECLARE_METATYPE(velmora::test::RecordReader)

// The body of a data-driven test whose rows hold a "reader" and the "json" it must refuse.
#define VM_EXPECT_UNREADABLE()                                                                                         \
    do {                                                                                                               \
        QFETCH(velmora::test::RecordReader, reader);                                                                   \
        QFETCH(QByteArray, json);                                                                                      \
        QVERIFY_THROWS_EXCEPTION(JsonReadError, reader(velmora::test::parseObject(json.constData())));                 \
    } while (false)
