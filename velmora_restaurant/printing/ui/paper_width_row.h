#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace velmora {

// "Paper width: [80 mm] [58 mm]": the label in bold and a two-choice selector, the choice shown
// being the width given with setWidth(). Choosing the other width emits chosen(mm).
class PaperWidthRow : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PaperWidthRow)

public:
    // `key` names the selector for tests; its choices are `key` + "-80" and `key` + "-58".
    PaperWidthRow(const QString& key, QWidget* parent = nullptr);

    void setLanguage(const QString& languageCode);
    void setWidth(int mm);

signals:
    void chosen(int mm);

private:
    void choose(int mm);

    QLabel* m_label;
    QPushButton* m_wide;
    QPushButton* m_narrow;
    int m_width{0};
};

} // namespace velmora
