/*
 * Builds the About window from fixed positions in twips, which toPixels and pixelRect turn into
 * pixels. The constructor sets flags, font and size first, then adds a framed picture and two
 * labels as children, so Qt frees them with the window.
 */
#include "ui/form2.h"

#include "frame/frame.h"
#include "frame/version.h"

#include "form/form1_layout.h"
#include "ui/window_style.h"

#include <QLabel>

namespace stavora {
namespace {

using layout::toPixels;

constexpr int clientWidth = 4935; // twips
constexpr int clientHeight = 5430;

const char* const credits = "Effective length factor K of a steel column\n"
                            "in a sway frame, by the alignment chart.\n"
                            "Every intermediate value is shown.\n"
                            "Check every result before you rely on it.\n"
                            "Made by the Stavora developers.";

QLabel* makeLabel(const QString& text, QRect place, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(true);
    label->setForegroundRole(QPalette::ButtonText);
    return label;
}

} // namespace

Form2::Form2(QWidget* parent) : QWidget(parent)
{
    registerFontSubstitutes();
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("About"));
    setWindowIcon(columnIcon());
    // CustomizeWindowHint drops the default title bar buttons, so only the title and Close are
    // asked for, with no minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Closing deletes the object, so it must be created with new and not used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(windowFont(layout::FontRole::Window));
    resize(toPixels(clientWidth), toPixels(clientHeight));
    placeOnScreen(this);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setGeometry(pixelRect({1080, 120, 2655, 3135}));
    picture->setFrameStyle(QFrame::Box | QFrame::Plain);
    picture->setLineWidth(1);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setPixmap(QPixmap(QStringLiteral(":/stavora/about_picture.png")));
    // A label doesn't fill its background unless this is set; without it the Base role below would
    // not show.
    picture->setAutoFillBackground(true);
    picture->setBackgroundRole(QPalette::Base);
    picture->setForegroundRole(QPalette::Text);
    picture->setFocusPolicy(Qt::StrongFocus);
    picture->setAccessibleName(QStringLiteral("Picture"));

    QLabel* version =
        makeLabel(toQString(programName) + QStringLiteral("  Ver:") + toQString(programVersion),
                  pixelRect({960, 3480, 3735, 375}), this);
    version->setObjectName(QStringLiteral("Label2"));
    // The label starts at 120 and is 4695 wide, ending at 4815 of 4935 twips, so the right margin
    // equals the left one of 120.
    QLabel* about = makeLabel(QString::fromUtf8(credits), pixelRect({120, 3840, 4695, 1455}), this);
    about->setObjectName(QStringLiteral("Label1"));

    picture->setFocus();
}

} // namespace stavora
