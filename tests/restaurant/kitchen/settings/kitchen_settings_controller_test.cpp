// The counter and kitchen settings page's controller against the fake platform: what typed texts
// send, the order of the writes, the failures, and values changed elsewhere surviving a save.
#include "tests/restaurant/kitchen/settings/kitchen_settings_rig.h"
#include "velmora_restaurant/kitchen/state/kitchen_settings_controller.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

using Field = KitchenSettingsController::Field;
using Error = KitchenSettingsController::Error;

// A member of the flat settings body by its path ("copies/sale").
QJsonValue at(const QJsonObject& body, const QString& path)
{
    // Each step treats the current value as an object. A missing key, or a value that is no
    // object, leads to an undefined value at the end and not to a crash, so the caller must tell
    // that apart from a real one.
    QJsonValue value = body;
    for (const QString& key : path.split('/'))
        value = value.toObject().value(key);
    return value;
}

// Looks the field up by the short name in the form's own table, so the data rows can name fields
// as plain text. An unknown name gives no value, which the test checks before using it.
std::optional<Field> fieldNamed(const QString& name)
{
    for (const KitchenSettingsForm::FieldSpec& spec : KitchenSettingsForm::fields()) {
        if (name == QLatin1String(spec.name))
            return spec.field;
    }
    return std::nullopt;
}

struct Rig : KitchenSettingsRig
{
    // Held here and not in the base, so it is destroyed before the kitchen it was built with.
    // Opening again replaces it with a fresh page.
    std::unique_ptr<KitchenSettingsController> controller;

    // Waits up to 8 seconds for the loading to end. True means that it ended, not that it
    // succeeded: a refused read also returns true, and the test has to look at loadFailed().
    bool open(bool mayEdit = true)
    {
        controller = std::make_unique<KitchenSettingsController>(api, "r-1", kitchen, mayEdit);
        controller->open();
        return QTest::qWaitFor([this] { return !controller->loading(); }, 8000);
    }
    // True only tells that no save is running any more, so callers check error() as well. The wait
    // needs saving() to be true already when the controller's save() returns; otherwise it would
    // end before the requests.
    bool save()
    {
        controller->save();
        return QTest::qWaitFor([this] { return !controller->saving(); }, 8000);
    }
};

} // namespace

class KitchenSettingsControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void typedToSent_data()
    {
        // Each row gives the amount the platform holds, the field typed into and its text, then
        // the path in the sent body and the number expected there.
        QTest::addColumn<qint64>("storedAmount");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("sent");
        // Above and below the ranges: clamped.
        QTest::newRow("capacity 300") << qint64(12550) << "cap"
                                      << "300"
                                      << "kitchenCapacity" << qint64(200);
        // The late threshold has a lower limit of 2, so a typed 1 is raised to it.
        QTest::newRow("late 1") << qint64(12550) << "late"
                                << "1"
                                << "lateMinutes" << qint64(2);
        QTest::newRow("copies -5") << qint64(12550) << "c-sale"
                                   << "-5"
                                   << "copies/sale" << qint64(0);
        QTest::newRow("percent 150") << qint64(12550) << "disc"
                                     << "150"
                                     << "maxCashierDiscountPercent" << qint64(100);
        // The spaces around the number are ignored, then 501 is held to the limit of 500.
        QTest::newRow("online cap 501") << qint64(12550) << "online"
                                        << " 501 "
                                        << "maxConcurrentOnline" << qint64(500);
        // Nothing readable: the value loaded.
        QTest::newRow("empty warn") << qint64(12550) << "warn"
                                    << ""
                                    << "warnMinutes" << qint64(9);
        // Letters are not read as 0: the 9 loaded from the platform is sent again.
        QTest::newRow("letters in warn") << qint64(12550) << "warn"
                                         << "abc"
                                         << "warnMinutes" << qint64(9);
        // The fixed-discount limit is typed in dinars with centimes.
        QTest::newRow("untouched 12550") << qint64(12550) << ""
                                         << ""
                                         << "maxCashierDiscountAmountMinor" << qint64(12550);
        // A single digit after the comma means tens of centimes: 125 * 100 + 50 = 12550. The
        // stored amount differs here, so sending the loaded value back would not pass.
        QTest::newRow("typed 125,5") << qint64(5000) << "disc-amt"
                                     << "125,5"
                                     << "maxCashierDiscountAmountMinor" << qint64(12550);
        // Without a comma the text means whole dinars, so 80 becomes 8000 centimes.
        QTest::newRow("typed 80") << qint64(12550) << "disc-amt"
                                  << "80"
                                  << "maxCashierDiscountAmountMinor" << qint64(8000);
        // Two million dinars are 200,000,000 centimes, which is held to the limit of 100,000,000,
        // one million dinars.
        QTest::newRow("typed 2 million") << qint64(12550) << "disc-amt"
                                         << "2000000"
                                         << "maxCashierDiscountAmountMinor" << qint64(100'000'000);
        QTest::newRow("typed -3") << qint64(12550) << "disc-amt"
                                  << "-3"
                                  << "maxCashierDiscountAmountMinor" << qint64(0);
    }
    void typedToSent()
    {
        QFETCH(qint64, storedAmount);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, path);
        QFETCH(qint64, sent);
        Rig rig;
        // Must come before open(), as the page has to load this amount as its starting value.
        rig.setStored("maxCashierDiscountAmountMinor", storedAmount);
        QVERIFY(rig.open());
        // An empty field name stands for a save without typing, which checks that the loaded
        // amount goes back unchanged.
        if (!field.isEmpty()) {
            const std::optional<Field> named = fieldNamed(field);
            QVERIFY(named);
            rig.controller->setText(*named, typed);
        }
        QVERIFY(rig.save());
        QCOMPARE(rig.controller->error(), Error::none);
        // A missing or non-numeric member reads as -1, which no row expects, so the rows expecting
        // 0 cannot pass by accident.
        QCOMPARE(at(rig.lastSettingsPut(), path).toInteger(-1), sent);
        // What was typed stays in its field.
        if (!field.isEmpty())
            QCOMPARE(rig.controller->form()->text(*fieldNamed(field)), typed);
    }

    void fieldsShowTheLoadedValues()
    {
        Rig rig;
        QVERIFY(rig.open());
        const KitchenSettingsForm& form = *rig.controller->form();
        // The amount is held in centimes and shown in dinars with a comma and two decimals, so
        // 12550 appears as 125,50.
        QCOMPARE(form.text(Field::discountAmount), QStringLiteral("125,50"));
        QCOMPARE(form.text(Field::copiesKitchen), QStringLiteral("2"));
        QCOMPARE(form.footer(), QStringLiteral("Merci"));
    }

    void footerAndChoicesAreSent()
    {
        Rig rig;
        QVERIFY(rig.open());
        rig.controller->setFooter(QStringLiteral("  Bon appétit  "));
        rig.controller->setKitchenMode(QStringLiteral("PRINT_ONLY"));
        rig.controller->setShowLogo(true);
        rig.controller->setGroupSimilarItems(true);
        QVERIFY(rig.save());
        const QJsonObject body = rig.lastSettingsPut();
        // Spaces at both ends are removed before sending; the one between the words stays.
        QCOMPARE(body.value("footer").toString(), QStringLiteral("Bon appétit"));
        QCOMPARE(body.value("kitchenMode").toString(), QStringLiteral("PRINT_ONLY"));
        QCOMPARE(body.value("showLogo").toBool(), true);
        QCOMPARE(body.value("groupSimilarItems").toBool(), true);
        // Nothing here touched this value, yet it is in the body: the settings are sent whole, so
        // the untouched ones must be carried along.
        QCOMPARE(body.value("notifyWaiterReady").toBool(), true);
        // The numbering has a request of its own and must not slip into the settings body.
        QVERIFY(!body.contains("numbering"));
    }

    // The settings, then the numbering, on every save, whether the numbering changed or not.
    void numberingIsSentOnEverySave()
    {
        Rig rig;
        QVERIFY(rig.open());
        QSignalSpy saved(rig.controller.get(), &KitchenSettingsController::saved);
        QVERIFY(rig.save());
        // The kitchen display takes the new mode and times.
        QTRY_COMPARE(rig.server.count("GET", Rig::ticketsOfR1), 1);
        QVERIFY(rig.save());
        rig.controller->setNumberingContinuous(true);
        QVERIFY(rig.save());
        QCOMPARE(saved.count(), 3);
        QStringList resets;
        QStringList order;
        // The log also holds the display's own requests, so those whose path ends in neither
        // settings nor numbering are skipped for the order. The resets are gathered separately,
        // one from each numbering request.
        for (const RecordedRequest& r : rig.server.requests()) {
            const QString last = r.path.section('/', -1);
            if (last == u"settings" || last == u"numbering")
                order << QString::fromLatin1(r.method) + ' ' + last;
            if (r.path == QLatin1String(Rig::numberingOfR1))
                resets << r.object().value("reset").toString();
        }
        QCOMPARE(resets, (QStringList{"DAILY", "DAILY", "CONTINUOUS"}));
        // The first read comes from opening the page and the second from the save, which reads
        // again just before it writes. Only the first four entries are compared, as the later
        // saves add more.
        QCOMPARE(order.mid(0, 4), (QStringList{"GET settings", "GET settings", "PUT settings", "PUT numbering"}));
    }

    // Another page or machine changed values after the page read them: the save writes what the
    // user changed here over what the platform holds now.
    void valuesChangedElsewhereSurvive()
    {
        Rig rig;
        QVERIFY(rig.open());
        // Changed after the page has loaded, so the form still holds the old values and only the
        // read at the start of the save can bring in the new ones.
        rig.stored.insert("notifyWaiterReady", false);
        rig.stored.insert("numbering", QJsonObject{{"reset", "CONTINUOUS"}, {"dayStartHour", 4}});
        rig.setStored("warnMinutes", 12);
        rig.setStored("footer", "Shukran");
        rig.controller->setText(Field::capacity, QStringLiteral("10"));
        rig.controller->setGroupSimilarItems(true);
        QVERIFY(rig.save());
        const QJsonObject body = rig.lastSettingsPut();
        // The fallback is true, so a body without this member fails the check instead of passing
        // as false.
        QCOMPARE(body.value("notifyWaiterReady").toBool(true), false);
        QCOMPARE(body.value("warnMinutes").toInt(), 12);
        QCOMPARE(body.value("footer").toString(), QStringLiteral("Shukran"));
        QCOMPARE(body.value("kitchenCapacity").toInt(), 10);
        QCOMPARE(body.value("groupSimilarItems").toBool(), true);
        // The user never touched the numbering here, but it is sent all the same; it must carry
        // the reset now held by the platform and not the one loaded earlier.
        QCOMPARE(rig.server.requests("PUT", Rig::numberingOfR1).last().object().value("reset").toString(),
                 QStringLiteral("CONTINUOUS"));
        // The fields the user left show what is saved now, and the next save keeps it.
        QCOMPARE(rig.controller->form()->text(Field::warnMinutes), QStringLiteral("12"));
        QCOMPARE(rig.controller->form()->footer(), QStringLiteral("Shukran"));
        QVERIFY(rig.controller->form()->numberingContinuous());
        // The user's 10 has been saved, so it no longer counts as a change made here. The next
        // save must take the 30 set elsewhere instead of writing the 10 again.
        rig.setStored("kitchenCapacity", 30);
        QVERIFY(rig.save());
        QCOMPARE(rig.lastSettingsPut().value("kitchenCapacity").toInt(), 30);
        QCOMPARE(rig.lastSettingsPut().value("warnMinutes").toInt(), 12);
    }

    void saveFailures_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<Error>("error");
        QTest::newRow("invalid") << Rig::settingsPath << FakeResponse::error(400, "INVALID_SETTINGS") << Error::invalid;
        // Only the code INVALID_SETTINGS gives the invalid error; a 400 with another code ends up
        // as forbidden, like a 403.
        QTest::newRow("other 400") << Rig::settingsPath << FakeResponse::error(400, "VALIDATION_ERROR")
                                   << Error::forbidden;
        QTest::newRow("403") << Rig::settingsPath << FakeResponse::error(403, "FORBIDDEN") << Error::forbidden;
        // The connection ends before a full answer arrives, which is reported as a network error
        // and not as a refusal.
        QTest::newRow("no answer") << Rig::settingsPath << FakeResponse::closeMidway() << Error::network;
        // The settings are accepted here and only the second write is refused, which still makes
        // the whole save a failure.
        QTest::newRow("numbering refused")
            << Rig::numberingPath << FakeResponse::error(403, "FORBIDDEN") << Error::forbidden;
    }
    void saveFailures()
    {
        QFETCH(QString, failing);
        QFETCH(FakeResponse, answer);
        QFETCH(Error, error);
        Rig rig;
        QVERIFY(rig.open());
        // Only the PUT is replaced, so the read before the write still succeeds and the failure
        // comes from the write itself.
        rig.server.on("PUT", failing, answer);
        QSignalSpy saved(rig.controller.get(), &KitchenSettingsController::saved);
        rig.controller->setText(Field::capacity, QStringLiteral("10"));
        QVERIFY(rig.save());
        QCOMPARE(rig.controller->error(), error);
        QCOMPARE(saved.count(), 0);
        // The display reloads its tickets after a successful save only.
        QCOMPARE(rig.server.count("GET", Rig::ticketsOfR1), 0);
        // The page stays as it was, ready for another try.
        QCOMPARE(rig.controller->form()->text(Field::capacity), QStringLiteral("10"));
        // The base record keeps the loaded 6 while the field shows 10, so the edit still counts as
        // a change and the retry sends it.
        QCOMPARE(rig.controller->form()->base().kitchenCapacity, 6);
        rig.server.on("PUT", failing, [](const RecordedRequest&) { return FakeResponse::json(QJsonObject{}); });
        QVERIFY(rig.save());
        QCOMPARE(rig.controller->error(), Error::none);
        QCOMPARE(saved.count(), 1);
    }

    void readFailures()
    {
        Rig rig;
        rig.server.on("GET", Rig::settingsPath, FakeResponse::error(403, "FORBIDDEN"));
        // The loading ends in spite of the 403, so this passes and the failure shows in the next
        // two checks: loadFailed() is set and there is no form.
        QVERIFY(rig.open());
        QVERIFY(rig.controller->loadFailed());
        QVERIFY(!rig.controller->form());
        // Without a form there is nothing to write, so the save must not even begin.
        rig.controller->save();
        QVERIFY(!rig.controller->saving());

        // Read again just before the write: its failure stops the save.
        Rig again;
        QVERIFY(again.open());
        // Set after opening, so the page has its values and the read made by the save is the one
        // that fails.
        again.server.on("GET", Rig::settingsPath, FakeResponse::error(503, "DOWN"));
        QVERIFY(again.save());
        // An answer with status 503 is reported as forbidden too; the network error is for a
        // request that got no full answer.
        QCOMPARE(again.controller->error(), Error::forbidden);
        QCOMPARE(again.server.count("PUT", Rig::settingsOfR1), 0);
    }

    // A station change goes through the kitchen display's controller, which reloads the items.
    void stationsMoveThroughTheKitchenDisplay()
    {
        Rig rig;
        QVERIFY(rig.open());
        // The station items arrive separately from the settings, so open() does not guarantee them
        // and the test waits.
        QTRY_COMPARE(rig.kitchen.stationItems().size(), 2);
        QCOMPARE(rig.kitchen.stationItems().first().station, QStringLiteral("HOT"));
        QSignalSpy refused(rig.controller.get(), &KitchenSettingsController::stationRefused);
        // Only the second of these two moves is expected to reach the platform. Waiting for its
        // result first gives a request from the first one time to show up in the log.
        rig.controller->assignStation("citronnade", "DRINKS");
        rig.controller->assignStation("chorba", "COLD");
        QTRY_COMPARE(rig.kitchen.stationItems().first().station, QStringLiteral("COLD"));
        const QList<RecordedRequest> moves = rig.server.requests("PUT", "/organizations/r-1/kitchen/items/stations");
        QCOMPARE(moves.size(), 1);
        QCOMPARE(moves.first().object(), (QJsonObject{{"itemIds", QJsonArray{"chorba"}}, {"station", "COLD"}}));

        // After the refusal the signal is raised once and the item stays at COLD, the last station
        // the platform accepted.
        rig.server.on("PUT", Rig::stationsPath, FakeResponse::error(403, "FORBIDDEN"));
        rig.controller->assignStation("chorba", "DESSERT");
        QTRY_COMPARE(refused.count(), 1);
        QCOMPARE(rig.kitchen.stationItems().first().station, QStringLiteral("COLD"));
    }

    // Those who may not edit read every value and change nothing.
    void readOnlyWithoutTheRight()
    {
        Rig rig;
        QVERIFY(rig.open(false));
        // Created after the loading, so the changes announced while the page was read are not
        // counted.
        QSignalSpy changed(rig.controller.get(), &KitchenSettingsController::changed);
        rig.controller->setText(Field::capacity, QStringLiteral("10"));
        rig.controller->setKitchenMode(QStringLiteral("PRINT_ONLY"));
        rig.controller->setNumberingContinuous(true);
        rig.controller->setGroupSimilarItems(true);
        rig.controller->save();
        rig.controller->assignStation("chorba", "COLD");
        QVERIFY(!rig.controller->saving());
        QCOMPARE(changed.count(), 0);
        const KitchenSettingsForm& form = *rig.controller->form();
        QCOMPARE(form.text(Field::capacity), QStringLiteral("6"));
        QVERIFY(!form.printOnly());
        QVERIFY(!form.numberingContinuous());
        // Waits for the items so that the display's reads are in the log before it is checked.
        // Each request must then be a GET, which also covers the station move tried above.
        QTRY_COMPARE(rig.kitchen.stationItems().size(), 2);
        for (const RecordedRequest& r : rig.server.requests())
            QCOMPARE(r.method, QByteArray("GET"));
    }
};

// No GUI is needed, but the application's event loop is: the waits above run it so that the fake
// platform and the controller can exchange their requests.
QTEST_GUILESS_MAIN(KitchenSettingsControllerTest)
#include "kitchen_settings_controller_test.moc"
