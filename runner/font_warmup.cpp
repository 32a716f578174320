#include "runner/font_warmup.h"

#include <QFontDatabase>

namespace velmora {

FontWarmup::FontWarmup()
    // Any question about the families makes Qt fill its database; the answer itself is not needed.
    : m_thread{QThread::create([] { QFontDatabase::families(); })}
{
    m_thread->setObjectName(QStringLiteral("font warm-up"));
    m_thread->start();
}

FontWarmup::~FontWarmup()
{
    m_thread->wait();
}

} // namespace velmora
