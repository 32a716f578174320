#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace velmora {

// A label with its value at the end of the line, bold when it is a total, and an optional small
// hint under the label.
class RpRow : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(RpRow)

public:
    RpRow(const QString& label, const QString& value, bool bold, const std::optional<QString>& hint,
          const QString& languageCode, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    QString m_language;
    bool m_bold{false};
    QLabel* m_label{nullptr};
    QLabel* m_hint{nullptr};
    QLabel* m_value{nullptr};
};

} // namespace velmora
