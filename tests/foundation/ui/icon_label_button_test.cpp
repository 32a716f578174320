// The button that draws its icon and label together: given the size it asks for, its whole label
// shows, with either variant and in either direction; narrower, it says that its label is cut.
#include "velmora_foundation/ui/icon_label_button.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_style_sheet.h"

#include <QApplication>
#include <QtTest>

#include <memory>

using namespace velmora;

class IconLabelButtonTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }
    // The style sheet is set on the application, so it would carry over into the next row.
    // cleanup() runs after every row, a failed one included.
    void cleanup() { qApp->setStyleSheet({}); }

    void wholeLabelAtItsOwnSize_data()
    {
        QTest::addColumn<bool>("outlined");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("filled, left to right") << false << Qt::LeftToRight;
        QTest::newRow("outlined, left to right") << true << Qt::LeftToRight;
        QTest::newRow("outlined, right to left") << true << Qt::RightToLeft;
    }
    void wholeLabelAtItsOwnSize()
    {
        QFETCH(bool, outlined);
        QFETCH(Qt::LayoutDirection, direction);
        // Set before the button is built, so that the size it asks for already counts the fonts
        // and padding of the sheet.
        qApp->setStyleSheet(VmStyleSheet::build(VmColors::light(), VmScript::latin));
        // The two variants are different template instances; both are held as QPushButton, so the
        // steps below are written once.
        std::unique_ptr<QPushButton> button;
        if (outlined)
            button = std::make_unique<IconLabelButton<VmOutlinedButton>>();
        else
            button = std::make_unique<IconLabelButton<>>();
        button->setLayoutDirection(direction);
        button->setIconSize(QSize(18, 18));
        button->setIcon(Icons::icon(IconName::attach, Qt::black));
        button->setText(QStringLiteral("Choisir une photo"));
        button->resize(button->sizeHint());
        // The button is never shown. grab() makes it paint at its present size, and the property
        // is read after that painting.
        button->grab();
        QCOMPARE(button->property("elided"), QVariant(false));
        // The hint had just room for the icon and the whole label, so 30 pixels less must cut into
        // the label.
        button->resize(button->sizeHint() - QSize(30, 0));
        button->grab();
        QCOMPARE(button->property("elided"), QVariant(true));
    }
};

QTEST_MAIN(IconLabelButtonTest)
#include "icon_label_button_test.moc"
