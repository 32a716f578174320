#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace velmora {

class LocaleController;
class PrintQueue;

// The strip that tells the staff that printing failed, with retry and dismiss. It takes no room
// while the queue has no failed job and follows the queue and the language by itself. The counter
// and the kitchen display put it right under their top bar.
class PrintFailedBanner : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PrintFailedBanner)

public:
    static constexpr const char* testKey = "print-failed";
    static constexpr const char* retryKey = "print-retry";
    static constexpr const char* dismissKey = "print-dismiss";

    // `queue` and `locale` may be null (nothing shown; Arabic); each must outlive the banner or be
    // destroyed first.
    PrintFailedBanner(PrintQueue* queue, LocaleController* locale, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();

    QPointer<PrintQueue> m_queue;
    QPointer<LocaleController> m_locale;
    QLabel* m_text;
    QPushButton* m_retry;
    QPushButton* m_dismiss;
};

} // namespace velmora
