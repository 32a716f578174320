#pragma once

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QPushButton;

namespace velmora {

class LocaleController;
class LocationApi;

// The home's strip that asks for the restaurant's place on the map while it has none: delivery
// cannot start without it. It reads the location once when made and shows nothing until the answer
// says the place is missing (a failed read keeps it hidden); its button opens the place picker and
// saves the place, after which it hides. It never polls: a place set elsewhere hides it only when
// the home makes it again.
class LocationNoticeBar : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(LocationNoticeBar)

public:
    static constexpr const char* bannerKey = "loc-banner";
    static constexpr const char* setKey = "loc-banner-set";

    // `api` and `locale` must outlive the bar. Its key is "loc-" + the restaurant id.
    LocationNoticeBar(LocationApi& api, QString restaurantId, LocaleController& locale, QWidget* parent = nullptr);

    // None until the read answered; then whether the restaurant has no place on the map.
    std::optional<bool> missing() const { return m_missing; }
    void setRestaurantId(const QString& restaurantId);

private:
    void rebuild();
    void load();
    QCoro::Task<> doLoad();
    QCoro::Task<> doSet();

    LocationApi& m_api;
    QString m_restaurantId;
    LocaleController& m_locale;
    std::optional<bool> m_missing;
    int m_generation{0};
    QWidget* m_strip{nullptr};
    QLabel* m_icon{nullptr};
    QLabel* m_text{nullptr};
    QPushButton* m_set{nullptr};
};

} // namespace velmora
