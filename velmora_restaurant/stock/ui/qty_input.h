#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace velmora {

class ChoiceChips;
class QtyController;

// A quantity field of the stock forms, in a material's base unit. Grams and millilitres get a
// switch below the field between the base unit and kilograms or litres (the switch changes how the
// text is read, never the text); every other unit is typed in whole pieces, with "pcs" after the
// field. The text runs left to right in every language. The field is keyed `fieldKey`, the switch's
// parts `fieldKey` + "-base" and "-big", the unit after the field `fieldKey` + "-suffix".
class QtyInput : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(QtyInput)

public:
    // `controller` must outlive the field.
    QtyInput(QtyController& controller, QString unit, const QString& label, const QString& fieldKey, QString language,
             QWidget* parent = nullptr);

    const QString& unit() const { return m_unit; }
    // The material's unit changed (a new material's unit chosen in its form).
    void setUnit(const QString& unit);
    QLineEdit* field() const { return m_field; }

private:
    void follow();

    QPointer<QtyController> m_controller;
    QString m_unit;
    QString m_language;
    QLineEdit* m_field{nullptr};
    QLabel* m_suffix{nullptr};
    ChoiceChips* m_switch{nullptr};
};

} // namespace velmora
