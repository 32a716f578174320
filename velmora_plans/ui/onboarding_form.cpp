/*
 * Creates the registration form's widgets once and then fills them from the View passed to show().
 * The constructor sets no texts or text colours, so the form is blank until the first show().
 * Input goes out as signals: a chosen wilaya, a request for the map, for another offer or for
 * submission; the owner answers by passing a new View. Only the typed name lives in the form
 * itself, read with name() and emptied with clearName(). The last View is remembered, to skip
 * equal updates and to tell whether the offer bar must be replaced.
 */
#include "velmora_plans/ui/onboarding_form.h"

#include "velmora_foundation/ui/busy_button.h"
#include "velmora_foundation/ui/choice_box.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_plans/domain/wilaya.h"
#include "velmora_plans/l10n/onboarding_texts.h"
#include "velmora_plans/ui/chosen_offer_bar.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTransform>
#include <QVBoxLayout>

namespace velmora {

namespace {

QLabel* wrapped(QWidget* parent, const char* key = nullptr)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    if (key)
        label->setObjectName(QString::fromLatin1(key));
    return label;
}

} // namespace

OnboardingForm::OnboardingForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("reg-form"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    m_heading = wrapped(this, "reg-title");
    m_intro = wrapped(this);
    // Keeps the offer bar's place between the intro and the name, so that show() can add or remove
    // the bar without knowing its position in the column.
    m_chosenSlot = new QVBoxLayout;
    m_chosenSlot->setContentsMargins(0, 0, 0, 0);

    m_nameLabel = wrapped(this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(nameKey);
    m_name->setMaxLength(nameMaxLength);
    m_nameLabel->setBuddy(m_name);

    m_wilayaLabel = wrapped(this);
    m_wilaya = new ChoiceBox(this);
    m_wilaya->setObjectName(wilayaKey);
    m_wilaya->setMaxVisibleItems(12);
    // The style sheet leaves the drop-down without an arrow: one is laid over its end.
    m_wilaya->setStyleSheet(QStringLiteral("QComboBox::drop-down { border: none; width: 36px; }"));
    m_wilayaArrow = new QLabel(m_wilaya);
    // Lets a click on the arrow through to the box beneath, which then opens its list.
    m_wilayaArrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_wilayaArrow->setFixedSize(18, 18);
    m_wilaya->installEventFilter(this);
    m_wilayaLabel->setBuddy(m_wilaya);
    // Qt sends activated() only for a choice made by the user, so the index set in show() does not
    // come back as a new choice. The item's data is the bare code, not the visible text.
    connect(m_wilaya, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            emit wilayaChosen(m_wilaya->itemData(index).toString());
    });

    m_locationTitle = wrapped(this);
    m_locationHelp = wrapped(this);
    m_locationText = wrapped(this, locationTextKey);
    m_locationOutside = wrapped(this, locationOutsideKey);
    m_location = new VmOutlinedButton(this);
    m_location->setObjectName(locationKey);
    m_location->setCursor(Qt::PointingHandCursor);
    connect(m_location, &QPushButton::clicked, this, &OnboardingForm::pickPlaceRequested);

    m_error = wrapped(this, errorKey);
    m_submit = new VmAccentBusyButton(this);
    m_submit->setObjectName(submitKey);
    m_submit->setCursor(Qt::PointingHandCursor);
    m_submit->spinner()->setColor(Qt::white);
    connect(m_submit, &QPushButton::clicked, this, &OnboardingForm::submitRequested);

    column->addWidget(m_heading);
    column->addWidget(m_intro);
    column->addLayout(m_chosenSlot);
    column->addSpacing(4);
    column->addWidget(m_nameLabel);
    column->addWidget(m_name);
    column->addWidget(m_wilayaLabel);
    column->addWidget(m_wilaya);
    column->addSpacing(6);
    column->addWidget(m_locationTitle);
    column->addWidget(m_locationHelp);
    column->addWidget(m_locationText);
    column->addWidget(m_locationOutside);
    column->addWidget(m_location, 0, Qt::AlignLeading);
    column->addWidget(m_error);
    column->addSpacing(4);
    column->addWidget(m_submit);
}

// The arrow lies outside any layout, so it has to be moved by hand when the box changes size or
// direction. The event is only observed here and goes on to the box.
bool OnboardingForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_wilaya && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange))
        placeWilayaArrow();
    return QWidget::eventFilter(watched, event);
}

void OnboardingForm::placeWilayaArrow()
{
    // Keeps the arrow 14 pixels from the box's end. In a box 300 wide and 40 high it stands at x =
    // 300 - 14 - 18 = 268 and y = (40 - 18) / 2 = 11; from right to left, x is 14.
    const int x = m_wilaya->layoutDirection() == Qt::RightToLeft ? 14 : m_wilaya->width() - 14 - m_wilayaArrow->width();
    m_wilayaArrow->move(x, (m_wilaya->height() - m_wilayaArrow->height()) / 2);
}

QString OnboardingForm::name() const
{
    return m_name->text();
}

void OnboardingForm::clearName()
{
    m_name->clear();
}

// Refills the list only for another language or while it is empty. A refill loses the selection,
// so show() has to set the index afterwards.
void OnboardingForm::fillWilayas(const QString& languageCode)
{
    if (m_wilayaLanguage == languageCode && m_wilaya->count() > 0)
        return;
    m_wilayaLanguage = languageCode;
    const QSignalBlocker block(m_wilaya);
    m_wilaya->clear();
    for (const Wilaya& wilaya : Wilaya::all())
        m_wilaya->addItem(wilaya.code.toString() + QStringLiteral(" · ") + wilaya.name(languageCode),
                          wilaya.code.toString());
}

// Brings every widget in line with `view`; an equal view changes nothing. This name hides
// QWidget::show() for callers holding an OnboardingForm, who can use setVisible(true) instead.
void OnboardingForm::show(const View& view)
{
    if (m_shown == view)
        return;
    // Has to be worked out before m_shown is overwritten below. A new wilaya, place or message
    // leaves the bar alone; a new offer, language or palette replaces it, since the bar gets all
    // three when it is built.
    const bool offerChanged = !m_shown || m_shown->chosenOffer != view.chosenOffer ||
                              m_shown->languageCode != view.languageCode || m_shown->palette != view.palette;
    m_shown = view;
    const QString& lang = view.languageCode;
    const PlanPalette& p = view.palette;

    m_heading->setText(OnboardingTexts::registerTitle.pick(lang));
    WidgetStyle::setTextStyle(m_heading, p.text, lang, VmTextRole::headlineSmall, true);
    m_intro->setText(OnboardingTexts::registerIntro.pick(lang));
    WidgetStyle::setTextStyle(m_intro, p.muted, lang, VmTextRole::bodyMedium);

    if (offerChanged) {
        // The bar's own "Change" may be what brought us here: it goes once its click is over.
        if (m_chosenBar) {
            m_chosenBar->hide();
            m_chosenBar->deleteLater();
            // Cleared at once, because without a new offer no other bar takes its place and the
            // pointer would outlive the widget.
            m_chosenBar = nullptr;
        }
        if (view.chosenOffer) {
            m_chosenBar = new ChosenOfferBar(
                *view.chosenOffer, OfferStrings::of(lang), p, [this] { emit changeOfferRequested(); }, this);
            m_chosenSlot->addWidget(m_chosenBar);
        }
    }

    m_nameLabel->setText(WidgetStyle::literal(OnboardingTexts::name.pick(lang)));
    WidgetStyle::setTextStyle(m_nameLabel, p.text, lang, VmTextRole::labelLarge);
    m_name->setPlaceholderText(OnboardingTexts::name.pick(lang));

    m_wilayaLabel->setText(WidgetStyle::literal(OnboardingTexts::wilaya.pick(lang)));
    WidgetStyle::setTextStyle(m_wilayaLabel, p.text, lang, VmTextRole::labelLarge);
    fillWilayas(lang);
    // Drawn anew on each update, as its colour comes from the palette; the pixel ratio keeps it
    // sharp on dense screens.
    m_wilayaArrow->setPixmap(
        Icons::pixmap(IconName::chevron, p.muted, 18, devicePixelRatioF()).transformed(QTransform().rotate(90)));
    placeWilayaArrow();
    m_wilaya->setPlaceholderText(OnboardingTexts::wilaya.pick(lang));
    {
        const QSignalBlocker block(m_wilaya);
        // Without a code, or with one the list lacks (findData() then gives -1), nothing is
        // selected and the placeholder shows. This must come after fillWilayas(), which supplies
        // the items to search.
        m_wilaya->setCurrentIndex(view.wilayaCode ? m_wilaya->findData(*view.wilayaCode) : -1);
    }

    m_locationTitle->setText(OnboardingTexts::locationTitle.pick(lang));
    WidgetStyle::setTextStyle(m_locationTitle, p.text, lang, VmTextRole::titleSmall, true);
    m_locationHelp->setText(OnboardingTexts::locationHelp.pick(lang));
    WidgetStyle::setTextStyle(m_locationHelp, p.muted, lang, VmTextRole::bodySmall);
    m_locationText->setVisible(view.pickedPlace.has_value());
    m_locationText->setText(view.pickedPlace ? view.pickedPlace->text : QString());
    WidgetStyle::setTextStyle(m_locationText, p.text, lang, VmTextRole::bodyMedium, true);
    // An address is often written in Latin letters: it still starts where the screen's lines start.
    alignToStart(m_locationText, lang);
    m_locationOutside->setVisible(view.placeOutsideWilaya);
    if (view.placeOutsideWilaya && view.wilayaCode) {
        // A code that names no known wilaya is shown as it is.
        const Wilaya* wilaya = Wilaya::byCode(*view.wilayaCode);
        m_locationOutside->setText(OnboardingTexts::placeOutsideWilaya.fill(
            lang, {{QStringLiteral("wilaya"), wilaya ? wilaya->name(lang) : *view.wilayaCode}}));
        WidgetStyle::setTextStyle(m_locationOutside, view.errorColor, lang, VmTextRole::bodySmall);
    }
    WidgetStyle::setText(m_location, view.pickedPlace ? OnboardingTexts::editLocation.pick(lang)
                                                      : OnboardingTexts::pickOnMap.pick(lang));
    m_location->setIcon(Icons::icon(IconName::place, p.accent));
    // The place cannot be changed while a registration is on its way.
    m_location->setEnabled(!view.registering);

    m_error->setVisible(view.formError.has_value());
    m_error->setText(view.formError.value_or(QString()));
    WidgetStyle::setTextStyle(m_error, view.errorColor, lang, VmTextRole::bodyMedium);

    WidgetStyle::setText(m_submit, OnboardingTexts::send.pick(lang));
    m_submit->setBusy(view.registering);
}

} // namespace velmora
