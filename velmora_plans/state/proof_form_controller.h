#pragma once

#include "velmora_foundation/core/platform/file_picker_io.h"
#include "velmora_plans/domain/payment_account.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class Clock;
class PaymentProofsApi;

// The proof dialog's form and its one upload: the method, the amount typed in dinars, the transfer
// day (within the last 90 days), an optional note and the receipt's picture. Sending checks the
// amount and the receipt first and sends nothing when one is missing; a refusal keeps every field.
class ProofFormController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ProofFormController)

public:
    // The one problem the dialog shows.
    enum class Problem {
        none,
        amount,  // no amount above 0 dinars
        receipt, // no receipt picked
        refused, // the platform or the network refused: see refusalCode()
    };
    Q_ENUM(Problem)

    // How far back a transfer may be dated.
    static constexpr int maxAgeDays = 90;
    // The longest note.
    static constexpr int maxNoteLength = 300;
    // The platform's codes for a receipt it does not take, which the picker also gives.
    static constexpr const char* fileTooLarge = "FILE_TOO_LARGE";
    static constexpr const char* unsupportedFile = "UNSUPPORTED_FILE";
    // The picker's own code for a file that could not be read in time (or is no file to read).
    static constexpr const char* unreadableFile = "UNREADABLE_FILE";

    // `api` and `clock` must outlive the controller. `suggestedMinor` prefills the amount when it is
    // whole dinars.
    ProofFormController(PaymentProofsApi& api, QString organizationId, PaymentAccount account,
                        std::optional<qint64> suggestedMinor, const Clock& clock, QObject* parent = nullptr);

    const PaymentAccount& account() const { return m_account; }
    const QString& method() const { return m_method; }
    const QString& amountText() const { return m_amountText; }
    const QString& note() const { return m_note; }
    QDate paidOn() const { return m_paidOn; }
    // The days the transfer date may take: the last 90 days, today included.
    QDate earliestDay() const;
    QDate latestDay() const;
    const std::optional<PickedImage>& receipt() const { return m_receipt; }
    bool busy() const { return m_busy; }
    Problem problem() const { return m_problem; }
    // The error code of a refusal ("FILE_TOO_LARGE", "NETWORK", ...; "GENERIC" without one).
    const QString& refusalCode() const { return m_refusalCode; }

    void setMethod(const QString& code);
    void setAmountText(const QString& text) { m_amountText = text; }
    void setNote(const QString& text) { m_note = text.left(maxNoteLength); }
    void setPaidOn(QDate day);
    // Opens the image picker; a picked image replaces the receipt, a cancel changes nothing. A file
    // the platform would refuse (over 5 MB, or not a JPEG, PNG or WEBP picture) is refused at once,
    // unread, with the platform's code; one that cannot be read in time with unreadableFile.
    void pickReceipt();
    // Checks the form and sends it once; `sent` on success.
    void submit();

    // The amount field's first text: the suggested amount in whole dinars, when it is at least one
    // minor unit and whole dinars; else empty.
    static QString initialAmount(std::optional<qint64> suggestedMinor);

Q_SIGNALS:
    void changed();
    void sent();

private:
    QCoro::Task<> doPick();
    QCoro::Task<> doSubmit(qint64 amountMinor, PickedImage receipt);
    void setProblem(Problem problem);
    static bool isFileRefusal(const QString& code);

    PaymentProofsApi& m_api;
    QString m_organizationId;
    PaymentAccount m_account;
    const Clock& m_clock;
    QString m_method;
    QString m_amountText;
    QString m_note;
    QDate m_paidOn;
    std::optional<PickedImage> m_receipt;
    bool m_busy{false};
    Problem m_problem{Problem::none};
    QString m_refusalCode;
};

} // namespace velmora
