#pragma once

#include "velmora_restaurant/menu/domain/menu_group.h"
#include "velmora_restaurant/menu/domain/menu_option.h"
#include "velmora_restaurant/menu/domain/menu_size.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// A key for a new row of an item draft: "d" and a counter shared by every draft of the run, so
// the fields on screen stay bound to their row while rows are added, removed or moved. Never sent.
QString nextDraftUid();

// The editable rows of an item draft: texts exactly as typed, prices as dinar texts. A row whose
// id is none is not on the platform yet; the payload gives it one.
struct DraftSize
{
    QString uid{nextDraftUid()};
    std::optional<QString> id;
    QString nameAr;
    QString nameFr;
    QString nameEn;
    QString price;

    static DraftSize fromSize(const MenuSize& size);
};

struct DraftOption
{
    QString uid{nextDraftUid()};
    std::optional<QString> id;
    QString nameAr;
    QString nameFr;
    QString nameEn;
    QString price{QStringLiteral("0")};

    static DraftOption fromOption(const MenuOption& option);
};

struct DraftGroup
{
    QString uid{nextDraftUid()};
    std::optional<QString> id;
    QString nameAr;
    QString nameFr;
    QString nameEn;
    QString min{QStringLiteral("0")};
    QString max{QStringLiteral("1")};
    QList<DraftOption> options;

    static DraftGroup fromGroup(const MenuGroup& group);
    // The group the editor adds: its defaults and one new option.
    static DraftGroup withOneOption();
};

// One part of a combo meal.
struct DraftComponent
{
    QString uid{nextDraftUid()};
    QString nameAr;
    QString nameFr;
    QString nameEn;
    QString qty{QStringLiteral("1")};

    // A value that is not an object reads as an empty component; "quantity" missing gives "1".
    static DraftComponent fromJson(const QJsonValue& raw);
};

} // namespace velmora

namespace velmora {

// The row of `rows` with that uid, or none (it was removed meanwhile).
template <class Row> Row* findRow(QList<Row>& rows, const QString& uid)
{
    for (Row& row : rows) {
        if (row.uid == uid)
            return &row;
    }
    return nullptr;
}

// The uids of `rows` in order.
template <class Row> QStringList rowUids(const QList<Row>& rows)
{
    QStringList uids;
    for (const Row& row : rows)
        uids.append(row.uid);
    return uids;
}

} // namespace velmora
