#pragma once

#include "tests/restaurant/finance/reports/finance_rig.h"
#include "tests/support/manual_clock.h"
#include "tests/support/screen_kit.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/finance/state/finance_controller.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QtTest>

namespace velmora::test {

inline const QString kExpensesRoute = QStringLiteral("/organizations/{org}/finance/expenses");
inline const QString kExpenseRoute = QStringLiteral("/organizations/{org}/finance/expenses/{id}");
inline const QString kPhotoRoute = QStringLiteral("/organizations/{org}/finance/expenses/{id}/attachment");

// An expense of the list, as the platform sends it.
inline QJsonObject listedExpense(const QString& id, const QString& category, qint64 amountMinor, int occurrences,
                                 bool photo = false, const QString& recurrence = QStringLiteral("NONE"),
                                 std::optional<QString> until = std::nullopt, std::optional<QString> note = {})
{
    QJsonObject json{{"id", id},
                     {"category", category},
                     {"amountMinor", amountMinor},
                     {"spentOn", "2025-02-25"},
                     {"recurrence", recurrence},
                     {"hasAttachment", photo},
                     {"occurrencesInRange", occurrences},
                     {"totalInRangeMinor", amountMinor * occurrences}};
    if (until)
        json.insert("recurrenceUntil", *until);
    if (note)
        json.insert("note", *note);
    return json;
}

// The finance controller of restaurant "r1" on the real client against a fake platform whose
// expense list the test sets, with its writes logged; the screen's language and theme; today is
// 1 March 2025 in Algiers.
struct ScreensRig : FinanceRig
{
    ThemedScreen themed;
    ManualClock clock{QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC)};
    FinanceController finance{api, "r1", clock};
    QJsonArray items;
    // The id the create answer names; empty: the answer names none.
    QString createdId{QStringLiteral("e-new")};

    explicit ScreensRig(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light)
        : themed{code, brightness}
    {
        server.on("GET", kExpensesRoute, [this](const RecordedRequest&) {
            qint64 total = 0;
            for (const QJsonValue& item : std::as_const(items))
                total += item.toObject().value("totalInRangeMinor").toInteger();
            return FakeResponse::json(QJsonObject{{"items", items}, {"totalInRangeMinor", total}});
        });
        server.on("POST", kExpensesRoute, [this](const RecordedRequest&) {
            return FakeResponse::json(createdId.isEmpty() ? QJsonObject{} : QJsonObject{{"id", createdId}});
        });
        server.on("PATCH", kExpenseRoute, FakeResponse::json(QJsonObject{}));
        server.on("DELETE", kExpenseRoute, FakeResponse::empty(204));
        server.on("POST", kPhotoRoute, FakeResponse::json(QJsonObject{}));
        server.on("DELETE", kPhotoRoute, FakeResponse::empty(204));
        server.on("GET", kPhotoRoute, FakeResponse::raw(200, "JPEG-BYTES", "image/jpeg"));
    }

    QString code() const { return themed.locale.locale(); }
    // The requests of that method whose path starts with the expenses' base, in order.
    QStringList writes() const
    {
        QStringList seen;
        for (const RecordedRequest& request : server.requests()) {
            if (request.method != "GET")
                seen.append(QString::fromLatin1(request.method) + u' ' + request.path);
        }
        return seen;
    }
    int listLoads() const { return server.count("GET", "/organizations/r1/finance/expenses"); }
    // What the expenses list asked for last: the summary beside it may land after it.
    QString lastListQuery() const
    {
        const QList<RecordedRequest> sent = server.requests("GET", "/organizations/r1/finance/expenses");
        return sent.isEmpty() ? QString() : sent.constLast().query.toString();
    }
};

inline void click(const QWidget* root, const QString& key)
{
    auto* button = find<QAbstractButton>(root, key);
    QVERIFY2(button, qPrintable(key));
    QVERIFY2(button->isVisibleTo(root) && button->isEnabled(), qPrintable(key));
    QTest::mouseClick(button, Qt::LeftButton);
}

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace velmora::test
