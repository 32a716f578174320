#pragma once

#include "tools/standin/standin_platform.h"

#include <QElapsedTimer>

namespace velmora::standin {

// The stand-in's server with a bad network, for watching the program's retries and its counter
// queue at work: a share of the requests lose their connection without an answer (some before the
// server took them, some after, so the answer alone is lost), a further share are answered 503, and
// as many again are held on the way, so that requests sent after them are taken first. It can also
// stand behind a captive portal (a hotel's or a café's Wi-Fi sign-in, a filtering proxy) that
// answers every request 200 with its own HTML page.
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
    // From `afterSeconds` from now on, for `forSeconds` (0: for good), every request is answered 200
    // with a captive portal's sign-in page instead of the platform's answer.
    void setCaptivePortal(int afterSeconds, int forSeconds);
    bool behindCaptivePortal() const;

protected:
    void handle(test::RecordedRequest request, QTcpSocket* socket) override;

private:
    int m_percent = 0;
    // The captive portal's window, in milliseconds since it was set; none without a portal.
    QElapsedTimer m_portalClock;
    qint64 m_portalFrom = -1;
    qint64 m_portalUntil = -1;
    bool m_portalShown = false;
};

} // namespace velmora::standin
