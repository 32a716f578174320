#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace velmora {

// A centred message of the stock screens (nothing to show, a load that failed), with Retry below
// it when `onRetry` is given. The text is keyed `key`, the button `key` + "-retry".
class StockMessage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(StockMessage)

public:
    StockMessage(const QString& text, const QString& key, QString language, std::function<void()> onRetry = {},
                 QWidget* parent = nullptr);

    void setText(const QString& text);
    QLabel* label() const { return m_label; }
    QPushButton* retry() const { return m_retry; }

private:
    QLabel* m_label{nullptr};
    QPushButton* m_retry{nullptr};
};

} // namespace velmora
