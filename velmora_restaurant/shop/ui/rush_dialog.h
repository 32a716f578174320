#pragma once

#include <QDialog>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class ChoiceChips;

// What the busy-mode dialog answers.
struct RushChoice
{
    int extraMinutes{0};
    int minutes{0};

    bool operator==(const RushChoice&) const = default;
};

// "Busy mode": the minutes added to the time customers see (5, 10 chosen at first, 15, 30) and how
// long the mode lasts (1 h, 2 h chosen at first, 4 h).
class RushDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(RushDialog)

public:
    static constexpr const char* testKey = "rush-dialog";
    static constexpr int initialExtraMinutes = 10;
    static constexpr int initialMinutes = 120;

    RushDialog(const QString& languageCode, QWidget* parent = nullptr);

    RushChoice choice() const { return {m_extraMinutes, m_minutes}; }

private:
    int m_extraMinutes{initialExtraMinutes};
    int m_minutes{initialMinutes};
    ChoiceChips* m_extras{nullptr};
    ChoiceChips* m_durations{nullptr};
};

// Opens the busy-mode dialog over `parent`; none when it is cancelled or closed.
QCoro::Task<std::optional<RushChoice>> showRushDialog(QWidget* parent, QString languageCode);

} // namespace velmora
