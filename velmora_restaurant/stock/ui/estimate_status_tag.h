#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

#include <optional>

namespace velmora {

// The platform's verdict on today for a menu item or a material, in small bold text: "Out" in the
// error colour, "Not enough today" in the warning colour, "Enough today" in the success colour (a
// status the program does not know reads as its key, in the success colour). A plain "OK" that says
// nothing about today shows nothing; whether today is enough plays no part beyond that.
class EstimateStatusTag : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(EstimateStatusTag)

public:
    EstimateStatusTag(const QString& status, std::optional<bool> enoughToday, const QString& language,
                      QWidget* parent = nullptr);

    // Whether a tag of these values says anything.
    static bool says(const QString& status, std::optional<bool> enoughToday);
    QColor color() const { return m_color; }

private:
    QColor m_color;
};

} // namespace velmora
