/*
 * Holds what is entered for a payment proof, checks it and sends it with the receipt picture.
 * pickReceipt() and submit() each start a coroutine, and both coroutines test a guarded pointer
 * after their wait, since the form may be gone by then. m_busy spans the upload: it blocks a
 * second submit and new picks, and only a refusal clears it. Problems go through setProblem(),
 * which emits changed(); success emits sent() instead.
 */
#include "velmora_plans/state/proof_form_controller.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/money/money.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_plans/data/payment_proofs_api.h"
#include "velmora_plans/domain/plans_log_tag.h"
#include "velmora_plans/state/account_controller.h"

#include <QDebug>
#include <QPointer>

#include <algorithm>

namespace velmora {

namespace {
} // namespace

// Members are initialized in the order of their declaration. m_method reads m_account, and
// m_paidOn reads m_clock through latestDay(), so m_account and m_clock must stay declared before
// them.
ProofFormController::ProofFormController(PaymentProofsApi& api, QString organizationId, PaymentAccount account,
                                         std::optional<qint64> suggestedMinor, const Clock& clock, QObject* parent)
    : QObject{parent}, m_api{api}, m_organizationId{std::move(organizationId)}, m_account{std::move(account)},
      m_clock{clock}, m_method{m_account.methods.value(0)},
      m_amountText{initialAmount(suggestedMinor)}, m_paidOn{latestDay()}
{
}

QString ProofFormController::initialAmount(std::optional<qint64> suggestedMinor)
{
    // 12500 gives "125"; 12550 is not whole dinars and 0 is below one minor unit, so both leave
    // the field empty.
    if (!suggestedMinor || *suggestedMinor < 1 || *suggestedMinor % 100 != 0)
        return {};
    return QString::number(*suggestedMinor / 100);
}

QDate ProofFormController::earliestDay() const
{
    return m_clock.now().toLocalTime().addSecs(-qint64(maxAgeDays) * 24 * 3600).date();
}

QDate ProofFormController::latestDay() const
{
    return m_clock.now().toLocalTime().date();
}

void ProofFormController::setMethod(const QString& code)
{
    m_method = code;
    emit changed();
}

void ProofFormController::setPaidOn(QDate day)
{
    if (!day.isValid())
        return;
    // A day after today becomes today, and one before earliestDay() becomes that day. Both limits
    // are taken from the clock at this call.
    m_paidOn = std::clamp(day, earliestDay(), latestDay());
    emit changed();
}

void ProofFormController::setProblem(Problem problem)
{
    m_problem = problem;
    emit changed();
}

void ProofFormController::pickReceipt()
{
    if (!m_busy)
        launchTask(doPick(), kPlansLogTag, this);
}

QCoro::Task<> ProofFormController::doPick()
{
    const QPointer<ProofFormController> self(this);
    auto picking = pickImage();
    UploadImageChoice picked = co_await std::move(picking);
    if (!self)
        co_return;
    if (picked.refusal != ImageError::none) {
        // Told at once, in the platform's own words, without reading or sending the file; a receipt
        // picked before stays.
        m_refusalCode = QString::fromLatin1(picked.refusal == ImageError::tooLarge     ? fileTooLarge
                                            : picked.refusal == ImageError::unreadable ? unreadableFile
                                                                                       : unsupportedFile);
        setProblem(Problem::refused);
        co_return;
    }
    // With neither a refusal nor an image, the receipt and any problem already shown stay as they
    // are.
    if (!picked.image)
        co_return;
    m_receipt = std::move(picked.image);
    // A new picture answers what was said of the receipt.
    if (m_problem == Problem::receipt || (m_problem == Problem::refused && isFileRefusal(m_refusalCode)))
        m_problem = Problem::none;
    emit changed();
}

bool ProofFormController::isFileRefusal(const QString& code)
{
    return code == QLatin1String(fileTooLarge) || code == QLatin1String(unsupportedFile) ||
           code == QLatin1String(unreadableFile);
}

void ProofFormController::submit()
{
    if (m_busy)
        return;
    // The text is parsed only on sending, so typing is never corrected or rejected on the way.
    // When both the amount and the receipt are missing, the amount is the problem shown.
    const std::optional<qint64> amount = parseDinarToMinor(m_amountText);
    if (!amount || *amount <= 0) {
        setProblem(Problem::amount);
        return;
    }
    if (!m_receipt) {
        setProblem(Problem::receipt);
        return;
    }
    // The flag and the code are set before setProblem() emits changed(), so listeners see a busy
    // form without the previous refusal code.
    m_busy = true;
    m_refusalCode.clear();
    setProblem(Problem::none);
    // doSubmit() gets its own copy of the receipt and moves that into the request; m_receipt stays
    // for another try after a refusal.
    launchTask(doSubmit(*amount, *m_receipt), kPlansLogTag, this);
}

QCoro::Task<> ProofFormController::doSubmit(qint64 amountMinor, PickedImage receipt)
{
    const QPointer<ProofFormController> self(this);
    QString refusal;
    try {
        auto sending = m_api.submit(m_organizationId, m_method, amountMinor, AccountController::iso(m_paidOn), m_note,
                                    std::move(receipt.bytes), std::move(receipt.name));
        co_await std::move(sending);
    } catch (const ApiException& e) {
        // An empty refusal stands for success below, so an error without a code must be given one.
        refusal = e.code().isEmpty() ? QStringLiteral("GENERIC") : e.code();
    } catch (const std::exception& e) {
        qDebug().noquote() << kPlansLogTag << QStringLiteral("payment proof: ") + QString::fromUtf8(e.what());
        refusal = QStringLiteral("GENERIC");
    }
    if (!self)
        co_return;
    if (refusal.isEmpty()) {
        // The dialog closes; the form stays busy until then.
        emit sent();
        co_return;
    }
    // The form is released and the code stored first, because setProblem() emits changed() and
    // listeners read both from there.
    m_busy = false;
    m_refusalCode = refusal;
    setProblem(Problem::refused);
}

} // namespace velmora
