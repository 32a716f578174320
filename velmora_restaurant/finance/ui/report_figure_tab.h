#pragma once

#include "velmora_restaurant/finance/domain/report_doc.h"
#include "velmora_restaurant/finance/ui/figure_tab.h"

#include <QString>

#include <functional>
#include <optional>

namespace velmora {

// A figure tab that shows one report of the finance controller (its part `Part`) as a `Body`,
// whose export is made by `Doc`: the states follow the part, and the content is made again only for
// an answer it did not show yet.
template <class Report, class Body> class ReportFigureTab : public FigureTab
{
public:
    using Part = const FinanceSection<Report>& (FinanceController::*)() const;
    using Doc = ReportDoc (*)(const QString& languageCode, const Report& report, const QString& heading);

protected:
    ReportFigureTab(Part part, Doc doc, FinanceController& finance, ReportSection section,
                    std::function<void()> onCustom, bool showCompare, const QString& keyPrefix, QString restaurantName,
                    LocaleController* locale, QWidget* parent)
        : FigureTab{finance, section, std::move(onCustom), showCompare, keyPrefix, std::move(restaurantName),
                    locale,  parent},
          m_part{part}, m_doc{doc}
    {
    }

    SectionView::State state() const override
    {
        return finance() ? SectionView::of((finance()->*m_part)()) : SectionView::State{};
    }

    bool takeAnswer() override { return finance() && takeNew(m_shown, (finance()->*m_part)().data); }

    QWidget* makeContent(const QString& languageCode) override
    {
        const Report report = *m_shown;
        auto document = [this, report] { return m_doc(language(), report, restaurantName()); };
        return new Body(report, languageCode, std::move(document), locale());
    }

private:
    Part m_part;
    Doc m_doc;
    std::optional<Report> m_shown;
};

} // namespace velmora
