#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

namespace velmora {

// The small building blocks of the account, payment and fines screens: cards of rows, each row with
// one text at the start and one at the end of the line.
class AccountRows
{
public:
    AccountRows() = delete;

    // A row: `start` takes the room, `end` keeps its size at the end of the line.
    static QWidget* row(QWidget* start, QWidget* end);
    // A card around a column of rows, named `key`; the column is given back to fill.
    static QWidget* card(QVBoxLayout*& column, const QString& key = {});
    // A thin line between rows.
    static QWidget* divider();
};

} // namespace velmora
