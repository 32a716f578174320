#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace velmora {

class ProgressSpinner;
class VisibleScroll;

// The frame of the dialogs that show one account of the platform's (a statement, an invoice): the
// title, then a spinner until the first answer, the failure in its place, or the content in a
// scroll with its bar always shown; "Close" (keyed `closeKey`) and the owner's actions below. What
// is shown stays while a reload runs.
class LedgerDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(LedgerDialog)

public:
    static constexpr int contentWidth = 480;

    const QString& language() const { return m_language; }
    // Whether the last load ended in a failure shown in place of the content.
    bool failed() const { return m_failed; }

protected:
    // `width`: that of the content.
    LedgerDialog(QString language, const QString& key, const QString& closeKey, QWidget* parent = nullptr,
                 int width = contentWidth);

    void setTitle(const QString& text);
    // "Something went wrong" in place of the content; only Close is left.
    void showFailure();
    // A sentence in place of the content (a failure in the error colour), keyed `key`; only Close
    // is left.
    void showSentence(const QString& text, const QString& key, bool failure);
    // A new content, laid out in a column the owner fills, then shows in place of the previous one
    // with showContent(); the actions of the previous one go.
    QVBoxLayout* startContent();
    void showContent();
    // A filled action beside Close, keyed `key`; made again with each content, so it goes with it.
    QPushButton* addAction(const QString& text, const QString& key);
    // Runs `task` (a dialog opened from this one, a payment) without waiting, while this one lives.
    void launch(QCoro::Task<> task);

private:
    void clearActions();

    QString m_language;
    QLabel* m_title{nullptr};
    QStackedWidget* m_states{nullptr};
    ProgressSpinner* m_spinner{nullptr};
    QLabel* m_sentence{nullptr};
    QPointer<VisibleScroll> m_scroll;
    QPointer<QWidget> m_pending;
    QHBoxLayout* m_actions{nullptr};
    QList<QPointer<QPushButton>> m_extra;
    bool m_failed{false};
};

} // namespace velmora
