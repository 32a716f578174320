#pragma once

#include "tests/restaurant/counter/counter_rig.h"

#include <QJsonArray>

namespace velmora::test {

// The fake platform holding one open tab, "t1" number 7, that takes payments as the platform does
// (each payment recorded with its label and lines, paid once nothing is due) and answers split
// previews: equal parts with the remainder's units on the first ones, or the total of the lines.
struct PayRig
{
    static constexpr auto payPath = "/organizations/{org}/pos/orders/{id}/pay";
    static constexpr auto splitPath = "/organizations/{org}/pos/orders/{id}/split-preview";

    CounterRig rig;
    std::unique_ptr<PosQueueFileStore> store = rig.store();
    std::unique_ptr<PosController> counter = rig.counter(*store);
    QJsonObject tab;
    // While set, every payment gets this answer and nothing is recorded.
    std::optional<FakeResponse> payAnswer;

    // A tab of three lines: 1 pizza (600 DA), 2 teas (200 DA), 1 soup (400 DA).
    explicit PayRig(qint64 totalMinor = 120000)
    {
        const auto line = [](int id, const QString& name, const QString& arabic, int quantity, qint64 total) {
            return QJsonObject{{"id", id},
                               {"name", QJsonObject{{"ar", arabic}, {"en", name}}},
                               {"quantity", quantity},
                               {"totalMinor", total}};
        };
        tab = posOrderJson("t1", 7);
        tab["lines"] = QJsonArray{line(1, "Pizza", "بيتزا", 1, 60000), line(2, "Tea", "شاي", 2, 20000),
                                  line(3, "Soup", "شوربة", 1, 40000)};
        tab["linesTotalMinor"] = totalMinor;
        tab["totalMinor"] = totalMinor;
        tab["dueMinor"] = totalMinor;
        tab["paidMinor"] = 0;
        rig.server.on("POST", payPath, [this](const RecordedRequest& request) { return pay(request); });
        rig.server.on("POST", splitPath, [this](const RecordedRequest& request) { return split(request); });
        // The session is stored before anything else: a test that never waits leaves no write behind.
        if (!QTest::qWaitFor([this] { return !rig.backend->values.isEmpty(); }))
            qFatal("the session was not stored");
    }

    PosOrder order() const { return PosOrder::fromJson(tab); }

    FakeResponse pay(const RecordedRequest& request)
    {
        if (payAnswer)
            return *payAnswer;
        QJsonArray payments = tab["payments"].toArray();
        qint64 paid = tab["paidMinor"].toInteger();
        for (const QJsonValue& value : request.object()["payments"].toArray()) {
            QJsonObject payment = value.toObject();
            paid += payment["amountMinor"].toInteger();
            payments.append(payment);
        }
        tab["payments"] = payments;
        tab["paidMinor"] = paid;
        tab["dueMinor"] = tab["totalMinor"].toInteger() - paid;
        tab["paid"] = tab["dueMinor"].toInteger() == 0;
        return FakeResponse::json(tab);
    }

    FakeResponse split(const RecordedRequest& request) const
    {
        const QJsonObject body = request.object();
        const qint64 due = tab["dueMinor"].toInteger();
        if (body.contains("parts")) {
            const qint64 parts = body["parts"].toInteger();
            QJsonArray amounts;
            for (qint64 i = 0; i < parts; ++i)
                amounts.append(due / parts + (i < due % parts ? 1 : 0));
            return FakeResponse::json(QJsonObject{{"amountsMinor", amounts}});
        }
        qint64 share = 0;
        for (const QJsonValue& line : tab["lines"].toArray()) {
            if (body["lineIds"].toArray().contains(line.toObject()["id"]))
                share += line.toObject()["totalMinor"].toInteger();
        }
        return FakeResponse::json(QJsonObject{{"shareMinor", share}});
    }

    QList<QJsonObject> paymentsSent() const
    {
        QList<QJsonObject> sent;
        for (const RecordedRequest& request : rig.server.requests("POST", "/organizations/r1/pos/orders/t1/pay"))
            sent.append(request.object()["payments"].toArray().first().toObject());
        return sent;
    }
    int splitsAsked() const { return rig.server.count("POST", "/organizations/r1/pos/orders/t1/split-preview"); }
};

} // namespace velmora::test
