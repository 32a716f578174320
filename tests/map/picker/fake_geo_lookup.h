#pragma once

#include "velmora_map/domain/geo_place.h"
#include "velmora_foundation/core/tasks/completion.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace velmora::test {

// The picker's lookup service in tests: it records every call and answers at once, or holds the
// answers until the test gives them. Held calls still waiting when it goes away end with none.
class FakeGeoLookup : public GeoLookup
{
public:
    struct ReverseCall
    {
        QString language;
        double latitude{0};
        double longitude{0};
        std::optional<Completion<std::optional<GeoPlace>>::Resolver> answer;
    };
    struct SearchCall
    {
        QString query;
        QString language;
        // A list, or none to fail the search.
        std::optional<Completion<std::optional<QList<GeoPlace>>>::Resolver> answer;
    };

    // How reverse and search answer when not held.
    std::function<std::optional<GeoPlace>(double, double)> reverseAnswer = [](double lat, double lng) {
        return std::optional<GeoPlace>(GeoPlace{lat, lng, QStringLiteral("Boulevard du 8 Mai 1945, Sétif")});
    };
    std::optional<QList<GeoPlace>> searchAnswer = QList<GeoPlace>{};
    bool holdReverse = false;
    bool holdSearch = false;

    QList<std::shared_ptr<ReverseCall>> reverses;
    QList<std::shared_ptr<SearchCall>> searches;

    QCoro::Task<std::optional<GeoPlace>> reverse(QString languageCode, double latitude, double longitude) override
    {
        auto call = std::make_shared<ReverseCall>(ReverseCall{languageCode, latitude, longitude, std::nullopt});
        reverses.append(call);
        if (!holdReverse)
            co_return reverseAnswer(latitude, longitude);
        Completion<std::optional<GeoPlace>> done;
        call->answer = done.resolver();
        auto waiting = done.wait();
        const std::optional<std::optional<GeoPlace>> answer = co_await std::move(waiting);
        co_return answer.value_or(std::nullopt);
    }

    QCoro::Task<QList<GeoPlace>> search(QString query, QString languageCode) override
    {
        auto call = std::make_shared<SearchCall>(SearchCall{query, languageCode, std::nullopt});
        searches.append(call);
        std::optional<QList<GeoPlace>> answer = searchAnswer;
        if (holdSearch) {
            Completion<std::optional<QList<GeoPlace>>> done;
            call->answer = done.resolver();
            auto waiting = done.wait();
            answer = (co_await std::move(waiting)).value_or(std::nullopt);
        }
        if (!answer)
            throw std::runtime_error("search is down");
        co_return *answer;
    }

    // Gives the answer of a held reverse call.
    void answerReverse(int index, std::optional<GeoPlace> place)
    {
        auto resolver = *reverses.at(index)->answer;
        reverses.at(index)->answer.reset();
        resolver(std::move(place));
    }
    void answerSearch(int index, std::optional<QList<GeoPlace>> places)
    {
        auto resolver = *searches.at(index)->answer;
        searches.at(index)->answer.reset();
        resolver(std::move(places));
    }
};

} // namespace velmora::test
