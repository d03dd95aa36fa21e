/*
 * Cuts the text down through ORVValidator::carNumberText when editing ends, on focus loss or on
 * Return/Enter. The base handler runs afterwards, so its editingFinished carries the cut text.
 */
#include "settings/ORVCarNumberTextField.h"

#include "settings/ORVValidator.h"

#include <QKeyEvent>

ORVCarNumberTextField::ORVCarNumberTextField(QWidget *parent) : QLineEdit(parent) {}

void ORVCarNumberTextField::textDidEndEditing()
{
    const QString kept = ORVValidator::carNumberText(text());
    // setText only on a change, so unchanged text emits no textChanged.
    if (kept != text())
        setText(kept);
}

void ORVCarNumberTextField::focusOutEvent(QFocusEvent *event)
{
    textDidEndEditing();
    QLineEdit::focusOutEvent(event);
}

void ORVCarNumberTextField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        textDidEndEditing();
    QLineEdit::keyPressEvent(event);
}

#include "moc_ORVCarNumberTextField.cpp"
