#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace velmora {

// One typed quantity of a stock form: the text as typed and whether it is typed in kilograms or
// litres. The form that makes it owns it; the quantity field shows it and writes into it.
class QtyController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(QtyController)

public:
    explicit QtyController(QString text = {}, QObject* parent = nullptr);

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    bool big() const { return m_big; }
    // Switches the unit the text is read in; the text itself stays as typed.
    void setBig(bool big);

    // The quantity in base units, or none when the text is not one (parseQty in the current mode).
    std::optional<qint64> quantity() const;

signals:
    void changed();

private:
    QString m_text;
    bool m_big{false};
};

} // namespace velmora
