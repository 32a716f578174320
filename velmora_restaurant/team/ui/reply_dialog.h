#pragma once

#include "velmora_foundation/ui/dialog_frame.h"

#include <QDialog>
#include <QString>

#include <qcoro/qcorotask.h>

class QLabel;
class QPlainTextEdit;

namespace velmora {

class LocaleController;
class ReviewsController;

// The reply to one review (or its new text): up to 500 characters on up to 4 visible lines. Save
// sends it and the dialog stays open while it goes, closing once the platform stored it with the
// notice "Reply sent."; a refusal keeps the dialog and the text, with the reason under it. A blank
// text closes the dialog without sending anything.
class ReplyDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(ReplyDialog)

public:
    static constexpr const char* key = "reply-dialog";
    static constexpr const char* textKey = "reply-text";
    static constexpr const char* errorKey = "reply-error";
    static constexpr const char* saveKey = "reply-save";
    static constexpr const char* sentKey = "reply-sent";
    static constexpr int maxLength = 500;

    // `controller` and `locale` must outlive the dialog; the notice goes to the window of `parent`.
    ReplyDialog(ReviewsController& controller, QString orderId, const QString& initialText, bool editing,
                LocaleController& locale, QWidget* parent = nullptr);
    ~ReplyDialog() override;

    QString text() const;
    void rebuild();

private:
    void save();
    QCoro::Task<> runReply(QString orderId, QString text);
    void keepWithinLimit();

    ReviewsController& m_controller;
    QString m_orderId;
    bool m_editing;
    LocaleController& m_locale;
    // A reply of this dialog is on its way: its refusal is shown here.
    bool m_sending{false};
    bool m_failed{false};

    DialogFrame m_frame;
    QPlainTextEdit* m_text{nullptr};
    QLabel* m_counter{nullptr};
    QLabel* m_error{nullptr};
};

} // namespace velmora
