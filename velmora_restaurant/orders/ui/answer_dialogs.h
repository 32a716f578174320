#pragma once

#include "velmora_restaurant/orders/domain/reject_choice.h"
#include "velmora_restaurant/orders/state/order_answer_flow.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace velmora {

// Asks the preparation time before an order is accepted: quick choices of 10 to 45 minutes (20 at
// start) or a typed number from 1 to 240. The title names the order (`heading`, see orderHeading()),
// so the answer goes to the order the user meant.
class PrepDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(PrepDialog)

public:
    PrepDialog(const QString& language, const QString& heading, QWidget* parent = nullptr);

    // The answer once accepted.
    int minutes() const { return m_chosen; }
    bool isInvalid() const { return m_invalid; }

private:
    void choose(int minutes);
    void edited();
    void submit();
    void showState();

    QString m_language;
    int m_selected;
    int m_chosen{0};
    bool m_invalid{false};
    QList<QPushButton*> m_chips;
    QLineEdit* m_field{nullptr};
    QLabel* m_error{nullptr};
};

// Asks why an order is rejected: one of the four reasons and an optional note of up to 300
// characters. The title names the order.
class RejectDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(RejectDialog)

public:
    RejectDialog(const QString& language, const QString& heading, QWidget* parent = nullptr);

    // The answer once accepted.
    const std::optional<RejectChoice>& choice() const { return m_choice; }

private:
    void noteEdited();
    void submit();

    QString m_language;
    std::optional<RejectReason> m_reason;
    std::optional<RejectChoice> m_choice;
    QButtonGroup* m_reasons{nullptr};
    QPlainTextEdit* m_note{nullptr};
    QLabel* m_counter{nullptr};
    QPushButton* m_confirm{nullptr};
};

// Shows the preparation dialog for the order named `heading` over `context`'s window; the chosen
// minutes, or none when cancelled or closed.
QCoro::Task<std::optional<int>> askPrepMinutes(QWidget* context, QString language, QString heading);
// Shows the rejection dialog for the order named `heading` over `context`'s window; the reason and
// note, or none.
QCoro::Task<std::optional<RejectChoice>> askRejectReason(QWidget* context, QString language, QString heading);
// The questions of accepting or rejecting the order named `heading`: these two dialogs over
// `context`'s window.
OrderAnswerFlow::Questions answerQuestions(QWidget* context, const QString& language, const QString& heading);

} // namespace velmora
