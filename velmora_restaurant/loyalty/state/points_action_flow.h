#pragma once

#include "velmora_restaurant/loyalty/domain/points_form.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class PointsController;

// The two steps of one points action: the form (amount, and a phone for a gift), checked before
// anything is sent, then the confirmation that sends it through the controller.
//
// Each action the user asks for carries one reference: "Continue" makes a new one only when the
// amount or the phone differs from what the current one was made for, so a retry after a failure
// (a refusal, no answer, or an answer that cannot be read, after which nobody knows whether the
// platform took it) sends the same reference again and cannot post twice.
class PointsActionFlow : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PointsActionFlow)

public:
    // Why the form step shows an error.
    enum class Fault {
        none,
        badAmount,
        aboveMaximum,
        badPhone,
        // The platform refused or could not be reached: the code is in refusalCode().
        refused,
        // The platform answered the action with something that cannot be read.
        unreadable,
    };

    // `controller` is watched: the flow stops quietly when it goes.
    PointsActionFlow(PointsController& controller, PointsAction action, QObject* parent = nullptr);
    ~PointsActionFlow() override;

    PointsAction action() const { return m_action; }
    // The most that may be asked for: the withdrawal balance for a withdrawal, else the credited
    // points; 0 while the controller holds none.
    qint64 maximumMinor() const;
    bool confirming() const { return m_confirming; }
    bool sending() const { return m_sending; }
    Fault fault() const { return m_fault; }
    const QString& refusalCode() const { return m_refusalCode; }
    // The amount and the phone accepted by the last "Continue".
    qint64 amountMinor() const { return m_amountMinor; }
    const QString& phone() const { return m_phone; }
    const QString& reference() const { return m_reference; }

    // "Continue": checks the form; on success keeps or renews the reference and shows the
    // confirmation. False, with the fault set, when a check failed.
    bool next(const QString& amountText, const QString& phoneText);
    // "Back": the form again, as it was typed.
    void back();
    // "Confirm and send": nothing while sending or before a confirmation.
    void send();

signals:
    void changed();
    // The platform took the action.
    void sent();

private:
    QCoro::Task<> doSend(qint64 amountMinor, QString phone, QString reference);

    QPointer<PointsController> m_controller;
    PointsAction m_action;
    bool m_confirming{false};
    bool m_sending{false};
    Fault m_fault{Fault::none};
    QString m_refusalCode;
    qint64 m_amountMinor{0};
    QString m_phone;
    QString m_reference;
    QString m_lastKey;
};

} // namespace velmora
