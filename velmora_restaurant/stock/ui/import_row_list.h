#pragma once

#include "velmora_restaurant/stock/domain/import_preview.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class QScrollArea;

namespace velmora {

class ImportRowCard;
class ImportSession;

// The platform's verdict on each row of an import, one card a row, inside the dialog's scroll. A
// card is made only when its row comes near the view and goes when it leaves (what was typed into
// it is in the session already, and a card made again starts from there): 500 rows in error would
// otherwise make thousands of widgets at once and hold the window for seconds. The list keeps room
// for every row, at the height a card of its kind was measured at, so the scroll bar tells the
// whole length from the start; a card that turns out taller or shorter moves the rows below it.
// The card holding the focus stays while it has it.
class ImportRowList : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ImportRowList)

public:
    // How far beyond the view, above and below, cards are made ahead of the scroll.
    static constexpr int ahead = 240;
    static constexpr int spacing = 8;

    // `width`: the width the rows are measured at until the list is laid out.
    ImportRowList(ImportSession& session, QString language, int width, QWidget* parent = nullptr);

    // The rows of `preview`, cards made for those in view.
    void setPreview(const ImportPreview& preview);
    // The sent row `index` changed beyond the field typed in: its cards show it.
    void showRowChange(qsizetype index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes the cards of the rows near the view and drops the others, until the heights settle.
    void place();
    // One pass of place(); true when a height changed.
    bool placeOnce();
    ImportRowCard* make(int position);
    int measure(ImportRowCard* card) const;
    // Rows of one kind take the same height: the same verdict lines, the same editors, a note or not.
    QString shapeOf(int position) const;
    // Heights of the rows not yet seen at this width, from one card of each kind.
    void estimate();
    void layOut();
    void watchScroll();
    // The part of the list in the scroll's view, with `m_reach` on each side.
    std::pair<int, int> window() const;

    ImportSession& m_session;
    QString m_language;
    QList<ImportPlanRow> m_rows;
    QHash<int, ImportRowCard*> m_cards;
    // Per row: its height, and whether it was measured on its own card.
    QList<int> m_heights;
    QList<bool> m_measured;
    QList<int> m_tops;
    QHash<QString, int> m_shapeHeights;
    int m_width;
    QPointer<QScrollArea> m_scroll;
    // How far beyond the view cards are made now: `ahead`, but for the first frame of a preview.
    int m_reach{ahead};
    bool m_placing{false};
};

} // namespace velmora
