#pragma once

#include "tests/support/fake_platform.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <functional>

namespace velmora::standin {

// What other areas of the stand-in read of a restaurant's menu.
struct StandinMenuItem
{
    QString id;
    QString category;
    QJsonValue name;
};

// The menus of the demo restaurants: about forty items in six categories, with sizes, option
// groups, a combo, a timed discount, availability windows, photos for some items and item types
// for the rest; the item-type catalogue and its pictures. Every change the program sends (switches,
// order, sold out, saved items) is kept for the run.
class StandinMenu
{
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;
    using MayUse = std::function<bool(const QString& userId, const QString& restaurantId)>;

    void install(test::FakePlatform& platform, UserOf userOf, MayUse mayUse);

    // The restaurant's items in menu order (made at first use).
    QList<StandinMenuItem> items(const QString& restaurantId);
    // The same items whole, as the menu routes answer them: what customers order from.
    QList<QJsonObject> itemObjects(const QString& restaurantId) { return menuOf(restaurantId); }
    // A large menu: the restaurant's menu grown to `count` items with numbered copies of its plain
    // items ("Chorba 12"), spread over its categories, to try the screens at a large restaurant's size.
    void growTo(const QString& restaurantId, int count);
    // The clock the menu follows (availability windows, discounts, sold out until the end of the
    // business day, in Algiers time); the real time unless tests set another.
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }

private:
    QList<QJsonObject>& menuOf(const QString& restaurantId);
    test::FakeResponse answerItem(const QString& restaurantId, const QString& itemId,
                                  const std::function<void(QJsonObject&)>& change);
    // Writes a created or replaced item from its body (checked already) and returns it.
    QJsonObject storeItem(const QString& restaurantId, const QString& itemId, const QJsonObject& body);

    QHash<QString, QList<QJsonObject>> m_menus;
    QHash<QString, QByteArray> m_pictures;
    int m_nextId = 1;
    std::function<QDateTime()> m_now{&QDateTime::currentDateTimeUtc};
};

} // namespace velmora::standin
