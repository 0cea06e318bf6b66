// Uses the public headers as an outside project would; exits 0 when they work together.
#include "engine/engine.h"
#include "ui/form1.h"
#include "ui/number_text.h"

#include <QApplication>
#include <QLineEdit>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    stavora::Form1 window;
    auto* length = window.findChild<QLineEdit*>(QStringLiteral("Text1"));
    const bool fieldFound = length != nullptr;
    const bool readsNumbers = stavora::readNumber(QStringLiteral(" 12.5abc")) == 12.5;
    const bool engineWorks = stavora::solveEffectiveLength(0.0, 0.0) > 1.0;
    return fieldFound && readsNumbers && engineWorks ? 0 : 1;
}
