#pragma once

#include <QWidget>

namespace stavora {

// The About window: picture, version line and credits. Top-level without owner; it deletes
// itself when closed.
class Form2 : public QWidget {
    Q_OBJECT

public:
    explicit Form2(QWidget* parent = nullptr);
};

} // namespace stavora
