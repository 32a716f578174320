#pragma once

#include "velmora_foundation/core/app/feature_entry.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace velmora {

class BoardHold;
class ConnectionController;
class LocaleController;
class UpdateController;

// The home's banners over the pages, stacked into one strip: offline and the update, then, once the
// restaurant is known, the features' strips by their rank (the plan's notice, the tables', the
// failed prints, the place on the map, the urgent new orders, the orders' events). Each strip says
// by itself whether it is up (shown or hidden); the column shows one of those that are up, the
// newest, and a chip counting the others ("+2", key "banners-next") that brings the next one in
// front, so that every strip's own actions stay within reach while the strips together take the
// room of one.
//
// While the user points at the home's pages (`hold`), what is in front stays in front: a strip that
// comes meanwhile is counted and waits until the hold ends, so that nothing moves under it. A strip
// that goes gives its place to the next one at once (the column keeps its height meanwhile). What
// tells that the restaurant cannot receive orders (offline, the plan's lock) is never held: it comes
// in front at once and shows whole (wholeNeeded()). Test key "home-banners".
class HomeBanners : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(HomeBanners)

public:
    // The controllers and `locale` outlive the column; `updates` may be null (no update strip),
    // and so may `hold` (nothing waits).
    HomeBanners(ConnectionController& connection, UpdateController* updates, LocaleController& locale, BoardHold* hold,
                QWidget* parent = nullptr);

    // The features' strips; `context` outlives the column.
    void addStrips(HomeContext& context);
    // Tells the features' strips the current tab.
    void follow(HomeTab current);
    // Every feature's strip knows what it shows at start.
    bool settled() const;

    // The strip in front; none while no strip is up.
    QWidget* front() const;
    // How many strips are up besides the one in front.
    int behind() const;
    // Brings the next strip that is up in front, the newest after the oldest.
    void showNext();

Q_SIGNALS:
    // The user brought another strip in front.
    void frontChosen();
    // A strip that must be seen at once came in front: the column shows it whole, held or not.
    void wholeNeeded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Strip
    {
        // None for the shell's own strips (offline, update).
        const FeatureBanner* banner;
        QWidget* widget;
        // What the column shows or hides; the strip itself shows or hides inside it.
        QWidget* slot;
        // When the strip last came up; 0 while it is not up.
        quint64 raised;
        // It comes in front at once, held or not.
        bool atOnce;
    };

    // A slot for a strip to be made in, at the column's foot.
    QWidget* newSlot();
    void addStrip(const FeatureBanner* banner, QWidget* widget, QWidget* slot, bool atOnce);
    // The strips that are up, the newest first.
    QList<const Strip*> upStrips() const;
    // Shows the strip in front and the count of the others.
    void arrange();
    void retext();

    LocaleController& m_locale;
    QPointer<BoardHold> m_hold;
    QVBoxLayout* m_slots{nullptr};
    QWidget* m_nextHolder{nullptr};
    QPushButton* m_next{nullptr};
    HomeContext* m_context{nullptr};
    QList<Strip> m_strips;
    QWidget* m_front{nullptr};
    // The newest strip, which comes in front once nothing is held.
    QWidget* m_newest{nullptr};
    quint64 m_raises{0};
    bool m_arranging{false};
};

} // namespace velmora
