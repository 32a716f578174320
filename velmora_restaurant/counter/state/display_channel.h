#pragma once

#include "velmora_restaurant/counter/domain/display_snapshot.h"

#include <QObject>
#include <QString>

#include <memory>

namespace velmora {

// The way between the counter and the customer display. The counter hands it snapshots as JSON
// text; the display side hears them, in order, through `received`.
class DisplayChannel : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(DisplayChannel)

public:
    explicit DisplayChannel(QObject* parent = nullptr) : QObject{parent} {}
    ~DisplayChannel() override = default;

    // Hands one snapshot (DisplaySnapshot::toText) to the display. Never fails towards the caller:
    // a channel that cannot deliver drops it.
    virtual void publish(const QString& text) = 0;
    // Whether a second screen can be reached at all.
    virtual bool available() const = 0;

Q_SIGNALS:
    // A snapshot arrived at the display side.
    void received(const velmora::DisplaySnapshot& snapshot);
};

// The channel of this program: one that carries nothing (NoDisplayChannel).
std::unique_ptr<DisplayChannel> createDisplayChannel();

} // namespace velmora
