#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace velmora {

// Text on at most a few lines, the last one cut with an ellipsis; wrapped in the direction of the
// text itself, aligned to the start of the layout.
class ClampedLabel : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ClampedLabel)

public:
    explicit ClampedLabel(int maxLines, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    void setColor(const QColor& color);
    // Fewer lines than the box holds sit in its middle instead of at its top.
    void setVerticallyCentered(bool centered);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int m_maxLines{2};
    QString m_text;
    QColor m_color;
    bool m_centered{false};
};

} // namespace velmora
