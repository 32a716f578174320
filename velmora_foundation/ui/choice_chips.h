#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QPainter;

namespace velmora {

class FlowLayout;

// A wrapping row of single-choice chips. The row keeps no choice of its own: a tap on any chip,
// the chosen one included, reports its option, and the owner shows its choice with setSelected().
// Each chip's test key is the prefix, "-" and the option's key text.
class ChoiceChips : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ChoiceChips)

public:
    // Paints a chip's icon into `box` in `color` (the colour of the chip's label).
    using IconPainter = std::function<void(QPainter& painter, const QRectF& box, const QColor& color)>;

    struct Option
    {
        QString label;
        QString keyText;
        // Drawn before the label when given.
        IconPainter icon{};
    };

    ChoiceChips(QList<Option> options, std::optional<int> selected, const QString& keyPrefix,
                std::function<void(int index)> onSelected, QWidget* parent = nullptr);

    // The chips of `values`, labelled by `label` and keyed by `keyOf` (the value's number or text
    // without it); `onSelected` gets the tapped value.
    template <class T>
    static ChoiceChips* of(const QList<T>& values, std::optional<T> selected, std::function<QString(const T&)> label,
                           std::function<void(const T&)> onSelected, const QString& keyPrefix,
                           std::function<QString(const T&)> keyOf, QWidget* parent = nullptr)
    {
        QList<Option> options;
        std::optional<int> chosen;
        for (qsizetype i = 0; i < values.size(); ++i) {
            options.append(Option{label(values[i]), keyOf(values[i])});
            if (selected && *selected == values[i])
                chosen = static_cast<int>(i);
        }
        return new ChoiceChips(
            std::move(options), chosen, keyPrefix, [values, onSelected](int index) { onSelected(values[index]); },
            parent);
    }

    // Adds a chip after the others, for a long row made as it is scrolled; returns it.
    QAbstractButton* add(const Option& option);

    std::optional<int> selected() const { return m_selected; }
    // Each row of chips centred across the width, in place of from the start of the line.
    void setCentred(bool centred);
    void setSelected(std::optional<int> index);
    // Relabels the chips in place (a change of language).
    void setLabels(const QStringList& labels);

private:
    class Chip;

    FlowLayout* m_flow{nullptr};
    QString m_keyPrefix;
    QList<Chip*> m_chips;
    std::optional<int> m_selected;
    std::function<void(int)> m_onSelected;
};

} // namespace velmora
