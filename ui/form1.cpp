#include "ui/form1.h"

namespace stavora {

Form1::Form1(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Stavora"));
}

} // namespace stavora
