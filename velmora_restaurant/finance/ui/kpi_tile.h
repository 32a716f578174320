#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace velmora {

class ChangeBadge;
class VmCard;

// One figure of a finance tab in its card: its name, its value (shrunk to fit, never wrapped),
// and under it when given the change against the previous period, a comparison line and a hint.
class KpiTile : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(KpiTile)

public:
    struct Figure
    {
        QString label;
        QString value;
        // Against the previous period, in basis points.
        std::optional<qint64> change;
        bool upIsGood{true};
        std::optional<QString> hint;
        // The value's test key.
        QString valueKey;
        // A larger value in a stronger outline.
        bool highlighted{false};
        std::optional<QColor> valueColor;
        std::optional<QString> compareLine;
    };

    KpiTile(Figure figure, const QString& languageCode, QWidget* parent = nullptr);

    // Shows another figure in place.
    void set(Figure figure, const QString& languageCode);
    const Figure& figure() const { return m_figure; }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void restyle();
    void fitValue();

    Figure m_figure;
    QString m_language;
    VmCard* m_card{nullptr};
    QLabel* m_label{nullptr};
    QLabel* m_value{nullptr};
    ChangeBadge* m_badge{nullptr};
    QLabel* m_compare{nullptr};
    QLabel* m_hint{nullptr};
};

} // namespace velmora
