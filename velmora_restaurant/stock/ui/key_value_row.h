#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace velmora {

class BidiText;

// One line of a figure: the label taking the free width, then the value, heavier when `bold`, in
// `color` when given. Numbers inside either keep their order in Arabic.
class KeyValueRow : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(KeyValueRow)

public:
    KeyValueRow(const QString& label, const QString& value, QString language,
                std::optional<QColor> color = std::nullopt, bool bold = false, QWidget* parent = nullptr);

    BidiText* label() const { return m_label; }
    BidiText* value() const { return m_value; }

private:
    BidiText* m_label{nullptr};
    BidiText* m_value{nullptr};
};

} // namespace velmora
