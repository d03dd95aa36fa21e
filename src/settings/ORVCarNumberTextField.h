#pragma once

#include <QLineEdit>

// The car number field: when editing ends its text is cut down to what the
// recorder can store (ASCII letters and digits, at most 8), before anyone
// listening to editingFinished sees it.
class ORVCarNumberTextField : public QLineEdit
{
    Q_OBJECT
public:
    explicit ORVCarNumberTextField(QWidget *parent = nullptr);

    void textDidEndEditing();

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
