#pragma once

#include "velmora_restaurant/counter/state/display_channel.h"

namespace velmora {

// A channel without a second screen behind it: publishing does nothing and the display side never
// hears anything, so a display page keeps its welcome.
class NoDisplayChannel final : public DisplayChannel
{
    Q_OBJECT
    Q_DISABLE_COPY(NoDisplayChannel)

public:
    explicit NoDisplayChannel(QObject* parent = nullptr) : DisplayChannel{parent} {}

    void publish(const QString&) override {}
    bool available() const override { return false; }
};

} // namespace velmora
