#pragma once

#include "velmora_foundation/ui/text_fit.h"
#include "velmora_foundation/ui/vm_card.h"

#include <QString>
#include <QStringList>

#include <optional>

class QLabel;

namespace velmora {

class BidiText;

// One figure of the wide order board: a card with the label (small, bold, one line) over the value
// (large, bold, one line), both cut with an ellipsis, or a list of names shortened by whole names. An alert card has a
// 2-pixel border and its label in the error colour; a normal one a 1-pixel outline-variant border and a muted label.
class DeskKpi : public VmCard
{
    Q_OBJECT
    Q_DISABLE_COPY(DeskKpi)

public:
    // `valueKey` is the test key of the value.
    DeskKpi(QString label, QString value, std::optional<QString> valueKey = std::nullopt, bool alert = false,
            QWidget* parent = nullptr);

    void setLabel(QString label);
    void setValue(QString value);
    // A value that lists names (the low-stock items): as many whole names as the card holds, joined
    // by `separator`, then "+N" for the names left out; never a name cut in the middle.
    void setNames(QStringList names, QString separator);
    void setAlert(bool alert);
    bool alert() const { return m_alert; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    QString m_label;
    QString m_value;
    QStringList m_names;
    QString m_separator;
    bool m_alert;
    QLabel* m_labelText{nullptr};
    BidiText* m_valueText{nullptr};
    // The board's layout tries the card at several widths.
    TextFit m_labelFit;
    TextFit m_valueFit;
};

} // namespace velmora
