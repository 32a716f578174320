#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace velmora {

class BoardHold;
class HeldColumn;
class PosController;
struct SetAsideCart;

// The counter's connection and outbox strips, in order: offline (warning), or, when operations
// cannot be saved on this computer, offline and why they cannot be saved, else only why (error,
// "pos-unsaved"); stored operations that could not be read and where their text was kept, with
// "Dismiss" (error),
// the number of operations waiting (link colour), the number of another user's operations waiting on
// this computer (link colour), then one strip for the waiting operations that keep failing: their
// number, the time the oldest was made and its last error, and "Review", which opens their list,
// each with its "Stop sending" (warning), then one strip
// per refused operation with its code, or one given up with its last error, and a "Dismiss" button
// (error colour), then one per set-aside cart: waiting for the platform with
// "Cancel" (link colour), or back with why and "Resume", enabled while the cart is empty (warning).
// Each strip is the status colour at 16 % behind bold text. While `hold` holds (the pointer is over
// the item tiles below) the strips keep the height they take: a strip that comes meanwhile waits
// below their foot, out of sight, and one that goes leaves its room empty, so no tile moves under
// the pointer; they take their height when released. The offline strip is never held: it shows
// whole at once. Test keys: "pos-offline", "pos-unsaved",
// "pos-unread" and its button "pos-unread-dismiss", "pos-pending", "pos-others", "pos-stuck" and its
// button "pos-stuck-open", "pos-failed-" + index and its
// button "pos-failed-dismiss", "pos-aside-" + index and its button "pos-aside-cancel" or
// "pos-aside-back".
class PosBanners : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PosBanners)

public:
    // `controller` must outlive the strips.
    PosBanners(PosController& controller, BoardHold* hold, QWidget* parent = nullptr);

    void rebuild(const QString& language);

private:
    class Strip;

    Strip* strip(int index);
    // The offline strip, or the one saying operations cannot be saved here, and the one of stored
    // operations that could not be read.
    void showConnection(int& shown, const QString& language);
    // One strip for the waiting operations that keep failing: how many, since when the oldest waits
    // and why, and "Review", which opens their list.
    void showStuck(int& shown, const QString& language);
    void showSetAside(Strip& strip, int index, const SetAsideCart& aside, const QString& language);

    PosController& m_controller;
    QVBoxLayout* m_column{nullptr};
    HeldColumn* m_held{nullptr};
    QList<Strip*> m_strips;
    bool m_offlineShown{false};
};

} // namespace velmora
