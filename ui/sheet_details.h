#pragma once

#include "frame/frame.h"

#include <QDialog>

#include <array>
#include <variant>

class QLineEdit;
class QPlainTextEdit;

namespace stavora {

// The sheet's details of the window's frame: its title, its note and the title block's texts,
// each under its document key (the editors' objectNames are the keys). OK keeps the texts; a
// text longer than a field holds is refused with a message, and the dialog stays open.
class SheetDetails : public QDialog {
    Q_OBJECT

public:
    using Texts = std::array<QString, documentKeyCount>;

    SheetDetails(const Texts& texts, QWidget* parent);

    Texts texts() const;

    void done(int result) override;

private:
    std::array<std::variant<QLineEdit*, QPlainTextEdit*>, documentKeyCount> m_editors{};
};

} // namespace stavora
