#pragma once

#include <QWidget>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace velmora {

// The frame of the receipt pages: a top bar with a back button and the title, and below it a
// scrolling column at most 720 pixels wide, centred, that the page fills.
class ReceiptPageFrame : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ReceiptPageFrame)

public:
    static constexpr int maxContentWidth = 720;

    explicit ReceiptPageFrame(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    // The column the page puts its content in.
    QVBoxLayout* column() const { return m_column; }

private:
    QLabel* m_title;
    QToolButton* m_back;
    QVBoxLayout* m_column;
};

} // namespace velmora
