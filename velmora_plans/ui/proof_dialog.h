#pragma once

#include "velmora_plans/state/proof_form_controller.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

class BidiText;
class LocaleController;
struct DialogFrame;

// "I sent the amount by transfer": the method (when the account takes more than one), the amount,
// the transfer date, a note and the receipt's picture, sent as one proof. Accepted once the platform
// took the proof; a refusal shows its reason and keeps every field. In a test run no picture can be
// picked and Send stays off.
class ProofDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(ProofDialog)

public:
    static constexpr const char* key = "pay-dialog";
    static constexpr const char* methodKey = "pay-method";
    static constexpr const char* amountKey = "pay-amount";
    static constexpr const char* dateKey = "pay-date";
    static constexpr const char* noteKey = "pay-note";
    static constexpr const char* receiptKey = "pay-receipt";
    static constexpr const char* receiptCantKey = "pay-receipt-cant";
    static constexpr const char* errorKey = "pay-error";
    static constexpr const char* submitKey = "pay-submit";
    static constexpr const char* cancelKey = "pay-cancel";

    // The dialog keeps `controller`; `locale` must outlive the dialog.
    ProofDialog(std::unique_ptr<ProofFormController> controller, LocaleController& locale, QWidget* parent = nullptr);
    ~ProofDialog() override;

    ProofFormController& controller() const { return *m_controller; }

private:
    void rebuild();
    void pickDate();

    ProofFormController* m_controller{nullptr};
    LocaleController& m_locale;
    QComboBox* m_method{nullptr};
    QLineEdit* m_amount{nullptr};
    QPushButton* m_date{nullptr};
    QLineEdit* m_note{nullptr};
    QLabel* m_noteCount{nullptr};
    QPushButton* m_receipt{nullptr};
    BidiText* m_error{nullptr};
    QPushButton* m_cancel{nullptr};
    QPushButton* m_submit{nullptr};
};

} // namespace velmora
