/*
 * Shows the selected table's QR code, link and figures, with buttons to print, download or replace
 * the code. The controller holds the selection and figures; its changed signal runs rebuild(),
 * which refills the widgets made once in the constructor or hides the panel when no table is
 * selected. Each button reads the selection again at the click and launches a task. The capture
 * key, made once per panel, ties the code view to the download.
 */
#include "velmora_restaurant/tables/ui/qr_panel.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/qr_view.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/tables/domain/tables_log_tag.h"
#include "velmora_restaurant/tables/l10n/tables_texts.h"
#include "velmora_restaurant/tables/state/tables_controller.h"
#include "velmora_restaurant/tables/ui/table_qr_actions.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kFrame = 3;
constexpr int kButtonPadding = 10;

int nextPanel()
{
    // Counts up for the life of the process, so two panels get different capture keys, such as
    // "qr-capture-1" and "qr-capture-2". The count is not synchronised; panels are widgets and
    // belong to the GUI thread.
    static int count = 0;
    return ++count;
}

// A button of one line that ends its text with an ellipsis when its share of the row is too
// narrow; it says so in its "elided" property and keeps the whole text as its tooltip. `Variant`
// is the style sheet's variant it is drawn as.
template <class Variant> class OneLineButton final : public Variant
{
public:
    explicit OneLineButton(QWidget* parent) : Variant(parent) {}
    void setFullText(const QString& text)
    {
        // rebuild() passes the same text on each change of the controller, so an unchanged one
        // costs no new fitting. Changes of width and font are handled by the two event handlers.
        if (text == m_full)
            return;
        m_full = text;
        this->setToolTip(text);
        this->setAccessibleName(text);
        fit();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        Variant::resizeEvent(event);
        fit();
    }
    void changeEvent(QEvent* event) override
    {
        // The base class goes first, so fit() measures with the new font already in force.
        Variant::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            fit();
    }

private:
    void fit()
    {
        // Takes off the padding on both sides and 4 more pixels: a button 120 wide leaves 120 - 20
        // - 4 = 96 for text. Below 24 the room stays at 0 instead of turning negative.
        const int room = qMax(0, this->width() - 2 * kButtonPadding - 4);
        // Cut from the full text, not from the one shown, so a button that grows wider gets its
        // words back.
        const QString shown = this->fontMetrics().elidedText(m_full, Qt::ElideRight, room);
        this->setProperty("elided", shown != m_full);
        WidgetStyle::setText(this, shown);
    }
    QString m_full;
};

} // namespace

QrPanel::QrPanel(TablesController& controller, LocaleController& locale, QString restaurantName, QWidget* parent)
    : VmCard(nullptr, QMargins{16, 16, 16, 16}, std::nullopt, 1, parent), m_controller(&controller), m_locale(locale),
      m_restaurantName(std::move(restaurantName)), m_captureKey(QStringLiteral("qr-capture-%1").arg(nextPanel()))
{
    setObjectName(QStringLiteral("qr-panel"));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_title = WidgetStyle::label(body, "qr-title");
    column->addWidget(m_title);

    m_frame = new QWidget(body);
    m_frame->setObjectName(QStringLiteral("qr-frame"));
    auto* frameBox = new QVBoxLayout(m_frame);
    frameBox->setContentsMargins(kFrame, kFrame, kFrame, kFrame);
    m_code = new QrView(QString(), m_captureKey, codeSize, m_frame);
    frameBox->addWidget(m_code);
    // The code plus 3 pixels on each side. The layout margins are the same 3, so the border that
    // rebuild() draws lies around the code and does not cover its edge.
    m_frame->setFixedSize(codeSize + 2 * kFrame, codeSize + 2 * kFrame);
    column->addWidget(m_frame, 0, Qt::AlignHCenter);

    m_note = WidgetStyle::label(body, "qr-note");
    column->addWidget(m_note);
    m_link = WidgetStyle::label(body, "qr-link");
    m_link->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A URL reads left to right in every language, whatever direction the panel takes.
    m_link->setLayoutDirection(Qt::LeftToRight);
    column->addWidget(m_link);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_print = WidgetStyle::button(new OneLineButton<QPushButton>(body), "qr-print");
    m_print->setMinimumHeight(48);
    // The Ignored policy makes the layout disregard the text's width, so the stretch factors 3 and
    // 2 alone share the row: 312 wide, less the gap of 12, gives 180 and 120. It also keeps the
    // text set by fit() from changing the width it was fitted to.
    m_print->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_download = WidgetStyle::button(new OneLineButton<VmOutlinedButton>(body), "qr-download");
    m_download->setMinimumHeight(48);
    m_download->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    for (QPushButton* button : {m_print, m_download})
        button->setStyleSheet(QStringLiteral("padding-left: %1px; padding-right: %1px;").arg(kButtonPadding));
    buttons->addWidget(m_print, 3);
    buttons->addWidget(m_download, 2);
    column->addLayout(buttons);

    m_divider = new VmDivider(body);
    m_divider->setFixedHeight(1);
    column->addWidget(m_divider);
    auto* figures = new QGridLayout;
    figures->setHorizontalSpacing(12);
    figures->setVerticalSpacing(8);
    // Label and value are taken by reference to the member pointers, so each call also fills the
    // two members that rebuild() writes to.
    const auto row = [&](int at, QLabel*& label, QLabel*& value, const char* key) {
        label = WidgetStyle::label(body);
        value = new QLabel(body);
        value->setObjectName(QString::fromLatin1(key));
        // Trailing follows the layout direction, which puts the values at the far edge in
        // right-to-left languages too.
        value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        figures->addWidget(label, at, 0);
        figures->addWidget(value, at, 1);
    };
    row(0, m_ordersLabel, m_orders, "stat-orders");
    row(1, m_signupsLabel, m_signups, "stat-signups");
    row(2, m_averageLabel, m_average, "stat-average");
    figures->setColumnStretch(0, 1);
    column->addLayout(figures);

    m_rotate = WidgetStyle::button("act-rotate", "text", body);
    column->addWidget(m_rotate, 0, Qt::AlignLeading);
    setChild(body);

    connect(m_print, &QPushButton::clicked, this, &QrPanel::print);
    connect(m_download, &QPushButton::clicked, this, &QrPanel::download);
    connect(m_rotate, &QPushButton::clicked, this, &QrPanel::replace);
    connect(&controller, &TablesController::changed, this, &QrPanel::rebuild);
    rebuild();
}

void QrPanel::rebuild()
{
    // A missing controller counts as no selection. The panel is then hidden and keeps its former
    // texts, which are all written anew before it is of use again.
    const std::optional<DineTable> table = m_controller ? m_controller->selected() : std::nullopt;
    setVisible(table.has_value());
    if (!table)
        return;
    const QString language = m_locale.locale();
    const VmColors& colors = vm(this);
    setLayoutDirection(m_locale.l10n().layoutDirection());
    const QHash<QString, QString> label{{"label", table->label}};
    WidgetStyle::setText(m_title, tables_texts::panelTitle.fill(language, label));
    WidgetStyle::setTextStyle(m_title, colors.text, language, VmTextRole::titleMedium, true);
    // The code is set only when the URL differs, so a change elsewhere on the board leaves the
    // drawn code alone.
    if (m_code->text() != table->qrUrl) {
        m_code->setText(table->qrUrl);
        m_code->setAccessibleName(table->qrUrl);
    }
    // White in both themes, while the border takes the theme's text colour.
    WidgetStyle::setFill(m_frame, Qt::white, 0, colors.text, kFrame);
    WidgetStyle::setText(m_note, tables_texts::panelNote.fill(language, label));
    WidgetStyle::setTextStyle(m_note, colors.textMuted, language, VmTextRole::bodySmall);
    WidgetStyle::setText(m_link, table->qrUrl);
    WidgetStyle::setTextStyle(m_link, colors.link, language, VmTextRole::bodySmall);
    // Read left to right, at the start of the line of the screen.
    alignToStart(m_link, language);
    // These casts hold only because the constructor made the buttons with exactly these types; a
    // change of either type must be made in both places.
    static_cast<OneLineButton<QPushButton>*>(m_print)->setFullText(tables_texts::printOne.pick(language));
    static_cast<OneLineButton<VmOutlinedButton>*>(m_download)->setFullText(tables_texts::download.pick(language));

    // Empty from a new selection until its figures arrive. All three rows then show the
    // placeholder, so a real count of 0 stays distinct from one not yet known.
    const std::optional<TableStats>& stats = m_controller->stats();
    const QString none = tables_texts::noValue.pick(language);
    const auto figure = [&](QLabel* name, const UiText& text, QLabel* value, const QString& shown) {
        WidgetStyle::setText(name, text.pick(language));
        WidgetStyle::setTextStyle(name, colors.textMuted, language, VmTextRole::bodyMedium);
        WidgetStyle::setText(value, shown);
        WidgetStyle::setTextStyle(value, colors.text, language, VmTextRole::bodyMedium, true);
    };
    figure(m_ordersLabel, tables_texts::ordersToday, m_orders,
           stats ? ltrIsolate(QString::number(stats->ordersToday)) : none);
    figure(m_signupsLabel, tables_texts::signups, m_signups,
           stats ? ltrIsolate(QString::number(stats->signups)) : none);
    figure(m_averageLabel, tables_texts::average, m_average,
           stats ? money(language, stats->averageInvoiceMinor) : none);
    WidgetStyle::setText(m_rotate, tables_texts::replace.pick(language));
    // Busy covers each of the controller's actions, adding a table included, and it would refuse a
    // second one. Print and download stay enabled, since they do not depend on this flag.
    WidgetStyle::setEnabled(m_rotate, !m_controller->busy());
}

void QrPanel::print()
{
    const std::optional<DineTable> table = m_controller ? m_controller->selected() : std::nullopt;
    if (!table)
        return;
    // The sticker printing takes a list, so the one selected table is passed as a list of one.
    launchTask(printStickers(this, m_restaurantName, {*table}, m_locale.locale()), kTablesLogTag, this);
}

void QrPanel::download()
{
    const std::optional<DineTable> table = m_controller ? m_controller->selected() : std::nullopt;
    if (!table)
        return;
    // Passes the key that m_code was created with, not the URL, so the download refers to the code
    // of this very panel.
    launchTask(downloadTableQr(this, m_captureKey, table->label, m_locale.locale()), kTablesLogTag, this);
}

void QrPanel::replace()
{
    const std::optional<DineTable> table = m_controller ? m_controller->selected() : std::nullopt;
    if (!table)
        return;
    // Nothing is updated here afterwards: a new URL shows once the controller's board holds it and
    // the changed signal runs rebuild().
    launchTask(replaceTableCode(this, m_controller, table->id, m_locale.locale()), kTablesLogTag, this);
}

} // namespace velmora
