// The Persian captions as a reader sees them: every dotted letter keeps its dots as separate
// marks at the size its caption uses, the letters join, and no caption is clipped.
#include "form/form1_layout.h"
#include "tests/ui/window_driver.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRawFont>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextLayout>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace stavora::testing {
namespace {

using layout::ControlKind;
using layout::ControlSpec;
using layout::FontRole;

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The dots of each dotted Arabic-script letter; U+0643 (kaf) and U+06AF (gaf) carry strokes,
// not dots.
const std::map<char32_t, int> dotsOf{{U'\u0628', 1}, {U'\u067E', 3}, {U'\u062A', 2}, {U'\u062B', 3},
                                     {U'\u062C', 1}, {U'\u0686', 3}, {U'\u062E', 1}, {U'\u0630', 1},
                                     {U'\u0632', 1}, {U'\u0698', 3}, {U'\u0634', 3}, {U'\u0636', 1},
                                     {U'\u0638', 1}, {U'\u063A', 1}, {U'\u0641', 1}, {U'\u0642', 2},
                                     {U'\u0646', 1}, {U'\u064A', 2}, {U'\u0629', 2}};

// Letters that join only to the letter before them.
const std::set<char32_t> rightJoining{U'\u0622', U'\u0627', U'\u062F', U'\u0630', U'\u0631',
                                      U'\u0632', U'\u0698', U'\u0648', U'\u0629'};

constexpr char32_t tatweel = U'\u0640';

bool isArabicLetter(char32_t c)
{
    return c >= U'\u0620' && c <= U'\u06FF' && c != tatweel;
}

bool joinsForward(char32_t c)
{
    return isArabicLetter(c) && rightJoining.count(c) == 0;
}

// A dotted letter in the form a caption gives it: tatweels stand in for its neighbours.
struct LetterForm {
    std::string control;
    QFont font;
    QString text;
    int dots = 0;
};

bool isPersianRole(FontRole role)
{
    return role == FontRole::Persian || role == FontRole::PersianHeading ||
           role == FontRole::PersianJointName;
}

// Every dotted letter form of every Persian caption, in the font its control draws it in.
std::vector<LetterForm> dottedLetterForms(WindowDriver& driver)
{
    std::vector<LetterForm> forms;
    std::set<std::pair<std::string, QString>> seen;
    for (const ControlSpec& spec : layout::controls) {
        if (!isPersianRole(spec.font))
            continue;
        const std::string control(spec.name);
        const QFont font = driver.get(control.c_str())->font();
        std::vector<char32_t> letters;
        for (const uint code : toQString(spec.text).toUcs4())
            letters.push_back(static_cast<char32_t>(code));
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const auto dots = dotsOf.find(letters[i]);
            if (dots == dotsOf.end())
                continue;
            QString text;
            if (i > 0 && joinsForward(letters[i - 1]))
                text += QChar(tatweel);
            text += QString::fromUcs4(&letters[i], 1);
            if (joinsForward(letters[i]) && i + 1 < letters.size() &&
                isArabicLetter(letters[i + 1]))
                text += QChar(tatweel);
            const QString key = font.key() + text;
            if (seen.insert({control, key}).second)
                forms.push_back({control, font, text, dots->second});
        }
    }
    return forms;
}

// Separate dark marks beside a letter's body: the ink (pixels of at least 3:1 against the
// paper, the least a mark needs to be seen) is rendered at 96 dots per inch; the body is its
// largest 8-connected part, and what remains falls into marks that share no edge.
int marksBesideTheBody(const QFont& font, const QString& text)
{
    QImage page(160, 120, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(page.rect(), Qt::AlignCenter, text);
    }
    const int w = page.width();
    const int h = page.height();
    std::vector<char> ink(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ink[static_cast<std::size_t>(y * w + x)] = qGray(page.pixel(x, y)) <= 149;
    const auto components = [&](bool diagonal, std::vector<int>& label) {
        label.assign(ink.size(), 0);
        std::vector<int> sizes{0};
        for (int start = 0; start < w * h; ++start) {
            if (!ink[static_cast<std::size_t>(start)] || label[static_cast<std::size_t>(start)])
                continue;
            const int id = static_cast<int>(sizes.size());
            sizes.push_back(0);
            std::vector<int> todo{start};
            label[static_cast<std::size_t>(start)] = id;
            while (!todo.empty()) {
                const int at = todo.back();
                todo.pop_back();
                ++sizes.back();
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        if ((dx != 0 && dy != 0 && !diagonal) || (dx == 0 && dy == 0))
                            continue;
                        const int x = at % w + dx;
                        const int y = at / w + dy;
                        if (x < 0 || y < 0 || x >= w || y >= h)
                            continue;
                        const auto next = static_cast<std::size_t>(y * w + x);
                        if (ink[next] && !label[next]) {
                            label[next] = id;
                            todo.push_back(y * w + x);
                        }
                    }
                }
            }
        }
        return sizes;
    };
    std::vector<int> label;
    const std::vector<int> sizes = components(true, label);
    if (sizes.size() < 2)
        return 0;
    const auto body = std::max_element(sizes.begin() + 1, sizes.end()) - sizes.begin();
    for (std::size_t i = 0; i < ink.size(); ++i) {
        if (label[i] == body)
            ink[i] = 0;
    }
    return static_cast<int>(components(false, label).size()) - 1;
}

class PersianCaptions : public ::testing::Test {
protected:
    WindowDriver driver;
};

// Three dots for پ and چ, two for ت and ي, one for ب and ن: a face that merges them at the
// size the caption uses, as DejaVu Sans does at 8.25 pt, fails.
TEST_F(PersianCaptions, EveryDottedLetterKeepsItsDots)
{
    const std::vector<LetterForm> forms = dottedLetterForms(driver);
    ASSERT_GT(forms.size(), 20u);
    for (const LetterForm& form : forms) {
        EXPECT_EQ(marksBesideTheBody(form.font, form.text), form.dots)
            << form.control << " \"" << form.text.toStdString() << "\" in "
            << QFontInfo(form.font).family().toStdString() << " " << form.font.pointSizeF()
            << " pt";
    }
}

// A letter that joins a neighbour is drawn in a joining form, never its isolated glyph.
TEST_F(PersianCaptions, LettersJoin)
{
    int joined = 0;
    for (const ControlSpec& spec : layout::controls) {
        if (!isPersianRole(spec.font))
            continue;
        const QFont font = driver.get(std::string(spec.name).c_str())->font();
        const QString caption = toQString(spec.text);
        QTextLayout shaped(caption, font);
        shaped.beginLayout();
        shaped.createLine();
        shaped.endLayout();
        const QRawFont raw = QRawFont::fromFont(font);
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const char32_t letter = caption[i].unicode();
            const bool afterJoiner = i > 0 && joinsForward(caption[i - 1].unicode());
            const bool beforeLetter =
                i + 1 < caption.size() && isArabicLetter(caption[i + 1].unicode());
            if (!isArabicLetter(letter) || !(afterJoiner || (joinsForward(letter) && beforeLetter)))
                continue;
            const QList<QGlyphRun> runs = shaped.glyphRuns(static_cast<int>(i), 1);
            ASSERT_FALSE(runs.isEmpty()) << spec.name;
            const QList<quint32> isolated = raw.glyphIndexesForString(caption.mid(i, 1));
            EXPECT_NE(runs.first().glyphIndexes(), isolated)
                << spec.name << " letter " << i + 1 << " of \"" << caption.toStdString()
                << "\" stands alone";
            ++joined;
        }
    }
    EXPECT_GT(joined, 40);
}

// Ink of a text drawn in a rectangle that falls outside the control: the control cuts it off.
int clippedInk(const QFont& font, const QRect& textRect, int flags, const QString& text,
               const QSize& control)
{
    constexpr int margin = 60;
    QImage page(control + QSize(2 * margin, 2 * margin), QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(textRect.translated(margin, margin), flags, text);
    }
    const QRect inside(QPoint(margin, margin), control);
    int outside = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            outside += !inside.contains(x, y) && qGray(page.pixel(x, y)) <= 149;
    return outside;
}

// Labels wrap at spaces inside their rectangle, frames put their title in the style's place
// and option buttons their caption beside the indicator; nothing may reach past the control.
TEST_F(PersianCaptions, EveryCaptionFitsUnclipped)
{
    for (const ControlSpec& spec : layout::controls) {
        if (!isPersianRole(spec.font))
            continue;
        QWidget* widget = driver.get(std::string(spec.name).c_str());
        const QString caption = toQString(spec.text);
        QRect textRect;
        int flags = 0;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            textRect = label->contentsRect();
            flags = static_cast<int>(label->alignment()) | Qt::TextWordWrap;
        } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
            QStyleOptionGroupBox option;
            option.initFrom(frame);
            option.text = frame->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            textRect = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                      QStyle::SC_GroupBoxLabel, frame);
            flags = Qt::AlignHCenter | Qt::AlignVCenter;
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            textRect =
                button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
            flags = Qt::AlignLeft | Qt::AlignVCenter;
        }
        ASSERT_TRUE(textRect.isValid()) << spec.name;
        EXPECT_EQ(clippedInk(widget->font(), textRect, flags, caption, widget->size()), 0)
            << spec.name << " \"" << caption.toStdString() << "\" in "
            << QFontInfo(widget->font()).family().toStdString() << " is cut off";
    }
}

} // namespace
} // namespace stavora::testing
