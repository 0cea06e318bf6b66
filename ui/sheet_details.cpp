/*
 * Builds a dialog with one editor for each document key and hands back the edited texts. The
 * constructor, texts() and done() share the slot numbers that keySlot gives, so an editor and its
 * text belong to the same key. Pressing OK goes through accept to done, which checks the lengths
 * before the dialog may close.
 */
#include "ui/sheet_details.h"

#include "ui/field_edit.h"
#include "ui/window_style.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace stavora {

SheetDetails::SheetDetails(const Texts& texts, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SheetDetails"));
    setWindowTitle(tr("Sheet Details"));
    auto* form = new QFormLayout;
    const int wide = fontMetrics().averageCharWidth() * 60;
    for (const FrameKey& key : frameKeys) {
        if (key.kind != KeyKind::Document)
            continue;
        const std::size_t slot = keySlot(key);
        QWidget* editor = nullptr;
        if (key.paragraph) {
            // A plain text edit has no length limit of its own, so a paragraph that is too long is
            // caught in done.
            auto* lines = new QPlainTextEdit(texts[slot], this);
            lines->setTabChangesFocus(true);
            lines->setFixedHeight(fontMetrics().lineSpacing() * 5 + 10);
            m_editors[slot] = lines;
            editor = lines;
        } else {
            auto* line = new QLineEdit(this);
            // The limit is set before the text, so setText cuts a longer initial text to it.
            line->setMaxLength(FieldEdit::maxTextLength);
            keepWholeCharacters(line);
            line->setText(texts[slot]);
            m_editors[slot] = line;
            editor = line;
        }
        editor->setObjectName(toQString(key.key));
        editor->setMinimumWidth(wide);
        form->addRow(documentCaption(key.key) + u':', editor);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    for (QAbstractButton* button : buttons->buttons())
        button->setIcon(QIcon()); // plain buttons, as the message boxes have
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

SheetDetails::Texts SheetDetails::texts() const
{
    Texts texts;
    for (std::size_t i = 0; i < m_editors.size(); ++i) {
        texts[i] = std::visit(
            [](const auto* editor) {
                // Chosen at compile time because the two editor types name their getter
                // differently; the parameter is const auto*, so the type to compare with is const
                // QLineEdit*.
                if constexpr (std::is_same_v<decltype(editor), const QLineEdit*>)
                    return editor->text();
                else
                    return editor->toPlainText();
            },
            m_editors[i]);
    }
    return texts;
}

void SheetDetails::done(int result)
{
    // Only Accepted is checked, so Cancel closes the dialog with a text of any length.
    if (result == QDialog::Accepted) {
        const Texts given = texts();
        for (const FrameKey& key : frameKeys) {
            if (key.kind != KeyKind::Document || given[keySlot(key)].size() <= maxFieldTextLength)
                continue;
            const QLocale numbers(QLocale::English);
            showWindowMessage(this, tr("The %1 holds %2 characters; it can hold %3.")
                                        .arg(documentCaption(key.key).toLower(),
                                             numbers.toString(given[keySlot(key)].size()),
                                             numbers.toString(maxFieldTextLength)));
            // Returning without QDialog::done keeps the dialog open with the texts as typed. Only
            // the first long text in frameKeys order is reported at a time.
            return;
        }
    }
    QDialog::done(result);
}

} // namespace stavora
