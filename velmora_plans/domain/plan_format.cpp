/*
 * Connects the plan screens' formatting to the program's shared text helpers, adding no formatting
 * rules of its own.
 */
#include "velmora_plans/domain/plan_format.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"

namespace velmora {

QString planLtr(QStringView text)
{
    return ltrIsolate(text);
}

const PlanFormat& PlanFormat::standard()
{
    // Built at the first call and shared afterwards. The qualified name is needed, since plain
    // `money` here means the member function.
    static const PlanFormat format(&velmora::money);
    return format;
}

QString PlanFormat::date(const QDateTime& dateTime)
{
    return dayText(dateTime.date());
}

} // namespace velmora
