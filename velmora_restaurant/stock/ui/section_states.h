#pragma once

#include <QString>

class QScrollArea;
class QStackedWidget;
class QWidget;

namespace velmora {

// The faces a stock section shows in one place: a spinner while its data is first awaited, a
// holder for its failure card, and its content in a scroll area.
struct SectionStates
{
    QStackedWidget* stack{nullptr};
    QWidget* loading{nullptr};
    QWidget* messageHolder{nullptr};
    QScrollArea* scroll{nullptr};

    // Fills `owner` edge to edge with the three faces, the spinner's face named `loadingKey`.
    static SectionStates fill(QWidget* owner, const QString& loadingKey);
};

// A frameless scroll area that fits its content to its width and scrolls only down.
QScrollArea* sectionScroll(QWidget* parent);

} // namespace velmora
