#pragma once

#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "tests/support/screen_kit.h"
#include "velmora_foundation/ui/swap_guard.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/stock/data/stock_api.h"
#include "velmora_restaurant/stock/state/stock_controller.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QtTest>

#include <chrono>

namespace velmora::test {

inline const QString kStockBase = QStringLiteral("organizations/o/stock/");

// One material as the platform lists it.
inline QJsonObject stockMaterialJson(const char* id, const char* kind, const char* name, const char* unit,
                                     qint64 onHand, const char* level, qint64 minQty = 0)
{
    return {{"id", id},         {"kind", kind},  {"name", QString::fromUtf8(name)}, {"unit", unit}, {"onHand", onHand},
            {"minQty", minQty}, {"level", level}};
}

// A restaurant's materials of every kind: rice running low in grams with a price, flour bought in
// 25 kg bags, oil in millilitres, a resold drink with a barcode, napkins out, a prepared dish.
inline QJsonArray restaurantMaterials()
{
    QJsonObject rice = stockMaterialJson("rice", "RAW", "Rice", "g", 1500, "LOW", 2000);
    rice["unitCostMicro"] = 180000;
    rice["valueMinor"] = 27000;
    rice["barcode"] = "6130000000017";
    QJsonObject flour = stockMaterialJson("flour", "RAW", "Flour", "g", 50000, "OK", 10000);
    flour["purchaseUnit"] = "bag";
    flour["purchaseFactor"] = 25000;
    flour["supplierId"] = "s-gone";
    QJsonObject oil = stockMaterialJson("oil", "RAW", "Olive oil", "ml", 750, "OK");
    oil["unitCostMicro"] = 1234;
    QJsonObject cola = stockMaterialJson("cola", "RESOLD", "Cola 33 cl", "pc", 48, "OK", 24);
    cola["barcode"] = "5449000000996";
    cola["unitCostMicro"] = 9000000;
    cola["valueMinor"] = 43200;
    QJsonObject napkins = stockMaterialJson("napkins", "CONSUMABLE", "Napkins", "pc", 0, "OUT", 200);
    QJsonObject chorba = stockMaterialJson("chorba", "PREPARED", "Chorba", "pc", 12, "OK");
    return {rice, flour, oil, cola, napkins, chorba};
}

struct StockRights
{
    bool manage{true};
    bool ops{true};
    bool cost{true};
};

inline QJsonObject stockListAnswer(const QJsonArray& items = restaurantMaterials(), StockRights rights = {},
                                   qint64 low = 1, qint64 out = 1)
{
    return {{"items", items},
            {"summary", QJsonObject{{"low", low}, {"out", out}}},
            {"canManage", rights.manage},
            {"canOps", rights.ops},
            {"canCost", rights.cost}};
}

// The real client and controller against the fake platform, and the language and theme of a
// screen: the base of the stock screens' tests.
struct StockScreenRig
{
    ThemedScreen themed;
    PlatformRig platform{ApiClient::Timing{std::chrono::seconds(5),
                                           std::chrono::seconds(5),
                                           {std::chrono::milliseconds(10), std::chrono::milliseconds(10)}}};
    StockApi api{platform.client};
    StockController stock{api, QStringLiteral("o"), std::chrono::hours(1)};

    explicit StockScreenRig(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light)
        : themed{code, brightness}
    {
        VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR));
        platform.signIn();
        answer(stockListAnswer());
        platform.server.on("GET", kStockBase + "summary", FakeResponse::json(QJsonObject{}));
        platform.server.on("GET", kStockBase + "settings", FakeResponse::json(QJsonObject{}));
    }

    const QString& language() const { return themed.locale.locale(); }

    void answer(const QJsonObject& materials)
    {
        platform.server.on("GET", kStockBase + "materials", FakeResponse::json(materials));
    }

    // Loads the list the platform answers now.
    void load() { awaited(stock.refresh()); }

    QList<RecordedRequest> sent(const QByteArray& method) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : platform.server.requests())
            if (request.method == method)
                found << request;
        return found;
    }
};

inline void typeInto(QWidget* root, const QString& key, const QString& text)
{
    auto* field = root->findChild<QLineEdit*>(key);
    QVERIFY2(field, qPrintable(key));
    field->selectAll();
    field->del();
    QTest::keyClicks(field, text);
}

inline void clickOn(QWidget* root, const QString& key)
{
    auto* button = find<QAbstractButton>(root, key);
    QVERIFY2(button, qPrintable(key));
    QVERIFY2(button->isEnabled(), qPrintable(key));
    // Once seen, as a hand does: a button that just took another's place ignores presses a moment.
    QTRY_VERIFY2(!SwapGuard::isPaused(button), qPrintable(key));
    QTest::mouseClick(button, Qt::LeftButton);
}

// Chooses the entry of a drop-down that carries `data` as a user would.
inline void choose(QWidget* root, const QString& key, const QVariant& data)
{
    auto* box = root->findChild<QComboBox*>(key);
    QVERIFY2(box, qPrintable(key));
    const int index = box->findData(data);
    QVERIFY2(index >= 0, qPrintable(data.toString()));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

template <class D> D* waitForDialog(const QString& key = {})
{
    D* dialog = nullptr;
    if (!QTest::qWaitFor([&] { return (dialog = openDialog<D>(key)) != nullptr; }, 5000))
        return nullptr;
    return dialog;
}

} // namespace velmora::test
