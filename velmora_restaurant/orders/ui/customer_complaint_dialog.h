#pragma once

#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_restaurant/orders/domain/customer_complaint.h"
#include "velmora_restaurant/orders/state/customer_complaint_submit.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QRadioButton;

namespace velmora {

class Clock;
class LocaleController;

// Names the order a dialog is about, in a language (see orderHeading()).
using OrderHeadingFor = std::function<QString(const QString& languageCode)>;

// Reports the customer of a completed delivery: one of five reasons (a short note for "other"),
// sent through the submit action. The dialog stays open with the choice intact after a failure and
// shows only "Report recorded." with OK after a success. Cancel is disabled while a report is sent.
// The title names the order.
class CustomerComplaintDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(CustomerComplaintDialog)

public:
    // Test keys; a reason's radio button is reasonKeyPrefix + its label key without "r."
    // ("complaint-reason-refusedPayment", ...).
    static constexpr const char* reasonKeyPrefix = "complaint-reason-";
    static constexpr const char* noteKey = "complaint-note";
    static constexpr const char* noteCountKey = "complaint-note-count";
    static constexpr const char* errorKey = "complaint-error";
    static constexpr const char* sendKey = "complaint-send";
    static constexpr const char* cancelKey = "complaint-cancel";
    static constexpr const char* sentKey = "complaint-sent";
    static constexpr const char* okKey = "complaint-ok";

    // `locale` chooses the language (null: Arabic) and may go first.
    CustomerComplaintDialog(ComplaintSubmit onSubmit, OrderHeadingFor heading, LocaleController* locale,
                            QWidget* parent = nullptr);
    ~CustomerComplaintDialog() override;

    const std::optional<ComplaintReason>& reason() const { return m_reason; }
    bool isBusy() const { return m_busy; }
    bool isSent() const { return m_sent; }
    const std::optional<QString>& errorText() const { return m_error; }

private:
    QString language() const;
    void choose(ComplaintReason reason);
    void noteEdited();
    void submit();
    void rebuild();
    QCoro::Task<> runSubmit(QString reasonText);

    QString title(const QString& languageCode) const;

    ComplaintSubmit m_onSubmit;
    OrderHeadingFor m_heading;
    QPointer<LocaleController> m_locale;
    std::optional<ComplaintReason> m_reason;
    bool m_busy{false};
    bool m_sent{false};
    std::optional<QString> m_error;

    DialogFrame m_frame;
    QWidget* m_form{nullptr};
    QLabel* m_help{nullptr};
    QList<QRadioButton*> m_reasons;
    QPlainTextEdit* m_note{nullptr};
    QLabel* m_noteCount{nullptr};
    QLabel* m_errorLine{nullptr};
    QPushButton* m_cancel{nullptr};
    QPushButton* m_send{nullptr};
    QLabel* m_sentText{nullptr};
    QPushButton* m_ok{nullptr};
};

// The full-width outlined "Report the customer" button of the order detail screen; it opens the
// complaint dialog over its window.
class CustomerComplaintButton : public VmOutlinedButton
{
    Q_OBJECT
    Q_DISABLE_COPY(CustomerComplaintButton)

public:
    static constexpr const char* key = "complaint-button";

    CustomerComplaintButton(ComplaintSubmit onSubmit, OrderHeadingFor heading, LocaleController* locale,
                            QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    static QCoro::Task<> openDialog(QPointer<CustomerComplaintButton> self);

    ComplaintSubmit m_onSubmit;
    OrderHeadingFor m_heading;
    QPointer<LocaleController> m_locale;
};

// Lets the order detail screen offer the complaint button on completed deliveries opened from the
// history, while their 48-hour window is open (by the machine's clock, or `clock` when given). The
// buttons follow `locale`. Called once at start.
void installCustomerComplaint(LocaleController* locale, const Clock* clock = nullptr);

} // namespace velmora
