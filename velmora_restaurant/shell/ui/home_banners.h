#pragma once

#include "velmora_foundation/core/app/feature_entry.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace velmora {

class ConnectionController;
class LocaleController;
class UpdateController;

// The home's banner column over the pages: offline and the update, then, once the restaurant is
// known, the features' strips by their rank (the plan's notice, the tables', the failed prints, the
// place on the map, the urgent new orders, the orders' events). Test key "home-banners".
class HomeBanners : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(HomeBanners)

public:
    // The controllers and `locale` outlive the column; `updates` may be null (no update strip).
    HomeBanners(ConnectionController& connection, UpdateController* updates, LocaleController& locale,
                QWidget* parent = nullptr);

    // The features' strips; `context` outlives the column.
    void addStrips(HomeContext& context);
    // Tells the features' strips the current tab.
    void follow(HomeTab current);
    // Every feature's strip knows what it shows at start.
    bool settled() const;

private:
    struct Strip
    {
        const FeatureBanner* banner;
        QWidget* widget;
    };

    QVBoxLayout* m_column{nullptr};
    HomeContext* m_context{nullptr};
    QList<Strip> m_strips;
};

} // namespace velmora
