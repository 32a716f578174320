#pragma once

#include "tools/standin/standin_platform.h"

namespace velmora::standin {

// The stand-in's server with a bad network, for watching the program's retries and its counter
// queue at work: a share of the requests lose their connection without an answer (some before the
// server took them, some after, so the answer alone is lost), a further share are answered 503, and
// as many again are held on the way, so that requests sent after them are taken first.
class FlakyPlatform : public StandinPlatform
{
    Q_OBJECT
public:
    using StandinPlatform::StandinPlatform;

    // The share of requests, in percent, whose connection is dropped; half as many again get 503,
    // and half as many are held back for a moment.
    // 0 (the default) turns the faults off.
    void setFlakyPercent(int percent) { m_percent = percent; }
    int flakyPercent() const { return m_percent; }

protected:
    void handle(test::RecordedRequest request, QTcpSocket* socket) override;

private:
    int m_percent = 0;
};

} // namespace velmora::standin
