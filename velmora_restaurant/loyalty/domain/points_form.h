#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace velmora {

// What an action dialog does with credited points (or, for a withdrawal, the withdrawal balance).
enum class PointsAction { redeem, gift, withdraw };

// The checks of an action's form, before anything is sent.
struct PointsForm
{
    // The fewest digits a gift's phone number holds, wherever they stand.
    static constexpr int minPhoneDigits = 8;

    enum class Fault { none, badAmount, aboveMaximum, badPhone };

    struct Checked
    {
        Fault fault{Fault::none};
        // The amount in minor units once it passed.
        qint64 amountMinor{0};
        // The phone without its leading and trailing blanks, sent as typed otherwise; empty unless
        // the action is a gift.
        QString phone;
    };

    // The amount typed in points ("2,5" and "2.5" are 250 minor units; at most two decimals) must be
    // above 0 and at most `maximumMinor`; a gift's phone must hold at least eight digits.
    static Checked check(PointsAction action, QStringView amountText, QStringView phoneText, qint64 maximumMinor);

    // What a reference is made for: the amount and the phone. A different key needs a new
    // reference; the same key is a retry of the same action.
    static QString key(qint64 amountMinor, const QString& phone);
};

} // namespace velmora
