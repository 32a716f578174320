#include "tools/standin/standin_report_outage.h"

#include "tools/standin/standin.h"

#include <QUrl>

namespace velmora::standin {

void StandinReportOutage::install(test::FakePlatform& platform, const QString& restaurantId)
{
    // The restaurant's own path: a later, fixed route is matched before the one for every restaurant.
    const QString path = QStringLiteral("/organizations/") +
                         QString::fromLatin1(QUrl::toPercentEncoding(restaurantId)) + QStringLiteral("/reports/sales");
    platform.on("GET", path,
                test::FakeResponse::error(500, "INTERNAL", QStringLiteral("The sales report is unavailable")));
}

void Standin::failSalesReports(const QString& restaurantId)
{
    StandinReportOutage::install(m_platform, restaurantId);
}

} // namespace velmora::standin
