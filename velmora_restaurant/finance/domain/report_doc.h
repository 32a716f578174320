#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// What a finance tab exports: a heading (the restaurant's name), a title, a period and tables,
// written as CSV or as a printable page. Built fresh for every export.
struct ReportDoc
{
    // One cell, already formatted. A text cell holds what came from people or the platform (names,
    // notes, labels, dates, phones) and is guarded in a CSV so that a spreadsheet never runs it as
    // a formula; a number cell holds a figure the program wrote itself and stays a number.
    struct Cell
    {
        QString text;
        bool number{false};

        Cell() = default;
        Cell(QString value) : text{std::move(value)} {}
        Cell(const char* value) : text{QString::fromUtf8(value)} {}

        // An amount in minor units: "-1500.50", no grouping.
        static Cell amount(qint64 minor);
        // As amount(), or an empty cell for none.
        static Cell optionalAmount(std::optional<qint64> minor);
        static Cell count(qint64 value);
        // A day as the platform wrote it, "yyyy-MM-dd", in the CSV and on the printable page alike.
        static Cell day(const QString& isoDay);
        // A rate or change in basis points as a percent ("12.5%"), or an empty cell for none.
        static Cell percent(std::optional<qint64> basisPoints);

        bool operator==(const Cell&) const = default;
    };

    struct Table
    {
        QString title;
        QStringList headers;
        // A row may hold fewer or more cells than there are headers; it is written as it is.
        QList<QList<Cell>> rows;
    };

    QString heading;
    QString title;
    // "from – to" of the platform's days, as the CSV and the printable page write them.
    QString period;
    QList<Table> tables;
    // The printable page's footer line; not written to the CSV.
    QString note;

    // The period from the platform's "yyyy-MM-dd" days.
    void setPeriod(const QString& fromIsoDay, const QString& toIsoDay);
};

} // namespace velmora
