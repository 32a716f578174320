#pragma once

#include "velmora_restaurant/finance/domain/analytics.h"
#include "velmora_restaurant/finance/domain/report_doc.h"

#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace velmora {

class LocaleController;

// The loaded content of the Analytics tab for one answer: the exports, the channels, the item and
// category lists as the platform ranked them, the hour, weekday and heat-map charts and the rates.
class AnalyticsBody : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(AnalyticsBody)

public:
    AnalyticsBody(const Analytics& analytics, const QString& languageCode, std::function<ReportDoc()> doc,
                  LocaleController* locale, QWidget* parent = nullptr);

private:
    void addChannels();
    // The ranked rows of `items`, each name keyed `keyPrefix` + "-" + its place from 0.
    QWidget* items(const QList<Analytics::ItemStat>& list, const QString& keyPrefix) const;
    void addCategories();
    void addPeaks();
    void addRates();

    Analytics m_analytics;
    QString m_code;
    QVBoxLayout* m_column{nullptr};
};

} // namespace velmora
