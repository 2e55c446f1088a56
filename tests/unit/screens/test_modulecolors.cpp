#include "engine/modules/modulecolors.h"
#include "engine/modules/windowmodule.h"
#include "engine/moduletemplates.h"
#include "platform/ui/elements/templateregistry.h"
#include "platform/ui/look/colorscale.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Allows one 8-bit step per channel, because colours built from floats may round differently on
// their way through a palette. Alpha is not compared.
bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1 &&
           std::abs(a.blue() - b.blue()) <= 1;
}

QColor textColorOf(QLabel* label) {
    // Style sheet colours reach the palette only when the widget is polished, which otherwise
    // waits until it is first shown.
    label->ensurePolished();
    return label->palette().color(QPalette::WindowText);
}

// A yes/no module in the tick-box form: its question and its own switch.
struct ToggleModuleOnScreen {
    ToggleModuleOnScreen() {
        auto* layout = new QVBoxLayout(&root);
        question = new QLabel(&root);
        question->setObjectName("Fragetext");
        toggle = new QCheckBox(&root);
        toggle->setObjectName("Toggle");
        layout->addWidget(toggle);
        layout->addWidget(question);
        module = new WindowModule(&root);
        module->control = "a";
        module->lfdfragenbogenentry = "101";
        module->fragetext = "Rauchen Sie?";
        module->SetModuleValues();
    }
    // The root lives by value and owns the layout, widgets and module as Qt children, so the
    // pointers below must not be deleted and are valid only as long as this struct.
    QFrame root;
    QLabel* question;
    QCheckBox* toggle;
    WindowModule* module;
};

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted. The
// weights add up to 1, so black gives 0 and white gives 1.
double luminance(QRgb rgb) {
    const auto channel = [](int value) {
        const double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

// The contrast between a rendered button's face (its most frequent colour) and the pixel that
// stands out most from it: its caption.
double captionContrast(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Forcing alpha to opaque makes pixels that differ only in alpha count as one colour.
            ++counts[image.pixel(x, y) | 0xff000000u];
        }
    }
    QRgb face = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            face = it.key();
        }
    }
    // A ratio of 1 means no contrast, which is also the result for a picture of a single colour.
    // Black on white reaches 1.05 / 0.05 = 21.
    double best = 1.0;
    const double faceL = luminance(face);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double l = luminance(it.key());
        best = std::max(best, (std::max(l, faceL) + 0.05) / (std::min(l, faceL) + 0.05));
    }
    return best;
}

}  // namespace

// On a classic page a chosen Ja or Nein shows its caption on 2P; the page design's white
// caption vanished on a bright practice colour.
TEST(ModuleColors, AChosenJaOrNeinStaysReadableOnTheDoubledPracticeColour) {
    TemplateRegistry registry;
    moduletemplates::Register(registry);
    // The page owns the toggle group and, through it, the module, so this one pointer releases the
    // whole tree.
    std::unique_ptr<QWidget> page(registry.create(moduletemplates::kClassicPage));
    QWidget* root = registry.create(QStringLiteral("ToggleGroup_jn"), page.get());
    page->layout()->addWidget(root);
    auto* module = new WindowModule(root);
    module->control = "a";
    module->lfdfragenbogenentry = "101";
    module->fragetext = "Rauchen Sie?";
    module->threestate = true;
    module->SetModuleValues();
    // Doubling is capped per channel: 42 gives 84, 127 gives 254, and 158 would give 316 but stops
    // at 255.
    const QColor p(0x2a, 0x7f, 0x9e);  // 2P is bright: (84, 254, 255)
    module->SetModuleColor(ColorScale::withAlpha(p, 0.25), p);
    page->resize(900, 140);
    // The page is sized and shown before the click, so the button is laid out when its pixels are
    // grabbed.
    page->show();
    QAbstractButton* ja = module->ja();
    ASSERT_NE(ja, nullptr);
    ja->click();
    ASSERT_TRUE(ja->isChecked());
    // 4.5 is the WCAG AA minimum contrast for text of normal size.
    EXPECT_GE(captionContrast(ja->grab().toImage()), 4.5);
}

// The module rule (dark grey above a 2P luma of 0.128) stands where its choice reads on the row
// as drawn, P at a quarter over white; white on those light rows does not, and gives way.
TEST(ModuleColors, TextsInsideAModuleFollowTheModuleThresholdWhereThatReadsOnTheRow) {
    const QColor grey = ColorScale::darkGrey();
    const struct {
        QColor p;
        QColor text;
    } cases[] = {
        {QColor::fromRgbF(0.2f, 0.2f, 0.2f, 1), grey},     // 2P luma 0.4
        {QColor::fromRgbF(0.05f, 0.05f, 0.05f, 1), grey},  // 2P luma 0.1: white, 1.8:1 on the row
        {QColor::fromRgbF(0.064f, 0.064f, 0.064f, 1), grey},  // 2P luma 0.128: likewise
        {QColor::fromRgbF(1, 1, 1, 1), grey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p.name().toStdString());
        ToggleModuleOnScreen on;
        const QColor m = ColorScale::withAlpha(c.p, 0.25);
        on.module->SetModuleColor(m, c.p);
        EXPECT_TRUE(near(textColorOf(on.question), c.text));
        EXPECT_EQ(on.root.palette().color(QPalette::Window), m);
        // A chosen tick wears 2P where that stands 3:1 apart from the white of one not chosen.
        const QColor doubled = ColorScale::scaled(c.p, 2);
        if (ColorScale::contrast(doubled, QColor(Qt::white)) >= 3.0) {
            EXPECT_TRUE(on.toggle->styleSheet().contains(
                QStringLiteral("background-color:rgba(%1,").arg(doubled.red())));
        } else {
            EXPECT_FALSE(on.toggle->styleSheet().contains(
                QStringLiteral("background-color:rgba(%1,").arg(doubled.red())));
        }
    }
}

TEST(ModuleColors, WithoutAPracticeColourOnlyTheBackgroundChanges) {
    ToggleModuleOnScreen on;
    // Taken before the call, so the test compares against the label's own colour and not a fixed
    // one.
    const QColor before = textColorOf(on.question);
    on.module->SetModuleColor(QColor(0xe6, 0xee, 0xf5));
    EXPECT_EQ(on.root.palette().color(QPalette::Window), QColor(0xe6, 0xee, 0xf5));
    EXPECT_EQ(textColorOf(on.question), before);
    EXPECT_TRUE(on.toggle->styleSheet().isEmpty());
}

TEST(ModuleColors, TheCareLevelCaptionFollowsTheDoubledModuleColour) {
    // The practice colour is the same in both rows, so only 2M can explain the different caption
    // colours: 0.03 doubles to 0.06 and stays dark.
    const struct {
        QColor m;
        QColor text;
    } cases[] = {
        {QColor::fromRgbF(0.9f, 0.93f, 0.96f, 1), ColorScale::darkGrey()},
        {QColor::fromRgbF(0.03f, 0.03f, 0.03f, 1), ColorScale::white()},
    };
    for (const auto& c : cases) {
        QFrame root;
        auto* layout = new QVBoxLayout(&root);
        auto* caption = new QLabel("Pflegegrad", &root);
        auto* choice = new QComboBox(&root);
        choice->setObjectName("Dropdown");
        choice->addItems({"0 kein Pflegegrad", "1 Pflegegrad 1"});
        layout->addWidget(caption);
        layout->addWidget(choice);
        auto* module = new WindowModule(&root);
        module->control = "c";
        module->SetModuleValues();
        // Doubled, red goes past 1 and stops at 255, while 0.1 becomes 0.2, which is 51.
        const QColor p = QColor::fromRgbF(0.9f, 0.1f, 0.1f, 1);  // 2P bright, unlike some 2M
        module->SetModuleColor(c.m, p);
        EXPECT_TRUE(near(textColorOf(caption), c.text));
        // The face is 2P at half opacity.
        EXPECT_TRUE(choice->styleSheet().contains("background-color:rgba(255,51,51,127)") ||
                    choice->styleSheet().contains("background-color:rgba(255,51,51,128)"))
            << choice->styleSheet().toStdString();
    }
}

// The rows of a choice list carry their text colour with their face: whatever 2P and P / 0.75
// the practice colour makes of them, the row's text reads on it.
TEST(ModuleColors, ChoiceListRowsReadOnTheirFaces) {
    const QRegularExpression rule(QStringLiteral(
        "(QAbstractItemView::item(?::hover,QAbstractItemView::item:selected)?)\\{background-color:"
        "rgba\\((\\d+),(\\d+),(\\d+),[^)]*\\);color:rgba\\((\\d+),(\\d+),(\\d+),"));
    for (const char* colour : {"#F5D547", "#2A7F9E", "#FFFFFF", "#000000", "#808080", "#E30613"}) {
        SCOPED_TRACE(colour);
        const QColor p(QString::fromLatin1(colour));
        QComboBox choice;
        ModuleColors::SetChoiceItems(&choice, ColorScale::scaled(p, 2.0),
                                     ColorScale::divided(p, 0.75));
        int rows = 0;
        for (auto it = rule.globalMatch(choice.styleSheet()); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const QColor face(match.captured(2).toInt(), match.captured(3).toInt(),
                              match.captured(4).toInt());
            const QColor text(match.captured(5).toInt(), match.captured(6).toInt(),
                              match.captured(7).toInt());
            EXPECT_GE(ColorScale::contrast(text, face), 4.5)
                << match.captured(1).toStdString() << ": " << text.name().toStdString() << " on "
                << face.name().toStdString();
            ++rows;
        }
        EXPECT_EQ(rows, 2) << choice.styleSheet().toStdString();
    }
}
