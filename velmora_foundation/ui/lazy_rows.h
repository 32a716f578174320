#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QScrollArea;
class QWidget;

namespace velmora {

// A long list made a batch of rows at a time: the first batch at once, so that the first screen
// shows without waiting, and each next one as the scroll area holding the list comes within a
// screen of the list's end. However many rows the platform sends, the window lays out only those
// scrolled near. The page says how to add entry `index` (a row, or a row after its group's title)
// wherever it goes; `list` is the widget whose bottom edge is the list's end. Without a scroll
// area around the list, only the first batch is made.
class LazyRows : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(LazyRows)

public:
    // Rows made at once and at each step: more than a tall window shows.
    static constexpr int batch = 40;
    using Add = std::function<void(int index)>;

    // Belongs to `list`. Nothing is made before setCount.
    LazyRows(QWidget* list, Add add);

    // The list now holds `count` entries, in order. The entries already made, up to `count`, stay as
    // they are (updating them is the caller's); at least a batch is made at once.
    void setCount(int count);
    int count() const { return m_count; }
    // Entries 0 to made() - 1 have been added.
    int made() const { return m_made; }
    // Adds the entries up to `end` (excluded) now: a jump to an entry further down than the user
    // scrolled.
    void makeUpTo(int end);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void checkSoon();
    void check();
    QScrollArea* area();

    QWidget* m_list;
    Add m_add;
    int m_count{0};
    int m_made{0};
    bool m_checkPending{false};
    QPointer<QScrollArea> m_area;
};

} // namespace velmora
