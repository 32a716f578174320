#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// One line of a receipt made on this computer; every text is already in the receipt's language.
struct ReceiptLine
{
    qint64 quantity{0};
    QString name;
    // One small row each: size, extras, line note.
    QStringList details;
    // Already formatted.
    QString price;

    friend bool operator==(const ReceiptLine&, const ReceiptLine&) = default;
};

// One total row: label, formatted value, bold or not.
struct ReceiptTotal
{
    QString label;
    QString value;
    bool bold{false};

    friend bool operator==(const ReceiptTotal&, const ReceiptTotal&) = default;
};

// A receipt made on this computer from a live order (or the printer test), every text already in
// the user's language. The printed document and the on-screen paper are both drawn from it.
struct ReceiptData
{
    QString number;
    QString restaurantName;
    QString time;
    QString typeDetail;
    QList<ReceiptLine> lines;
    std::optional<QString> note;
    QList<ReceiptTotal> totals;
    QString collectLabel;
    QString collectValue;
    QString paymentText;
    // The QR block shows only when both the payload and the code are present.
    std::optional<QString> qrPayload;
    std::optional<QString> code;
    QString qrCaption;
    QString codeLabel;

    bool showsQr() const { return qrPayload.has_value() && code.has_value(); }

    friend bool operator==(const ReceiptData&, const ReceiptData&) = default;
};

} // namespace velmora
