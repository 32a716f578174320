#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace velmora {

// One numeric field of the auto-accept page: its label, the field (left to right, keyed), the
// unit after it and a help line of at most two lines under it.
class AutoAcceptField : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(AutoAcceptField)

public:
    AutoAcceptField(const QString& key, const QString& text, QWidget* parent = nullptr);

    QLineEdit* edit() const { return m_edit; }
    QString text() const;
    // An empty help or unit hides it.
    void setTexts(const QString& label, const QString& help, const QString& unit);

private:
    QLabel* m_label{nullptr};
    QLineEdit* m_edit{nullptr};
    QLabel* m_unit{nullptr};
    QLabel* m_help{nullptr};
};

} // namespace velmora
