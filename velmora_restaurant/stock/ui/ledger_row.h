#pragma once

#include "velmora_foundation/ui/theme/vm_text_spec.h"

#include <QAbstractButton>
#include <QString>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace velmora {

// One line of the purchasing lists (a supplier, a purchase, a debt, a line of a statement): a
// column at the start of the line and one at its end, inside a card; a hairline above it when it
// follows another line. A tappable line tints under the mouse and the keyboard's focus and reports
// clicked(); another shows and does nothing.
class LedgerRow : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY(LedgerRow)

public:
    LedgerRow(const QString& key, bool tappable, QWidget* parent = nullptr);

    // What the owner puts at the start of the line (stretching) and at its end.
    QHBoxLayout* line() const { return m_line; }
    QVBoxLayout* start() const { return m_start; }
    QVBoxLayout* end() const { return m_end; }
    bool tappable() const { return m_tappable; }
    void setDivided(bool divided);
    // The line's name, next in its start column: the text as it is (a name typed by the restaurant
    // is never markup), bold in the text colour, on the reading side of the screen whatever its script.
    QLabel* addName(const QString& text, const QString& language, VmTextRole role);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* m_line{nullptr};
    QVBoxLayout* m_start{nullptr};
    QVBoxLayout* m_end{nullptr};
    bool m_tappable{false};
    bool m_divided{false};
};

} // namespace velmora
