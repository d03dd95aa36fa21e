/*
 * Builds the widgets each settings page shares: a greyed wrapped hint, a titled box with a
 * vertical layout, and the step that stores a segmented control's choice in a record field.
 */
#include "settings/SettingPageParts.h"

#include "settings/ORVSegmentedControl.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace SettingPage {

QLabel *guideLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setEnabled(false); // drawn greyed, as a hint
    return label;
}

QGroupBox *box(const QString &title, QWidget *control, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(group);
    if (control)
        layout->addWidget(control);
    return group;
}

void storeSegment(const ORVSegmentedControl *control, std::uint32_t *field)
{
    // A negative index means no segment is shown, so the field keeps its stored number through a
    // save.
    if (const int s = control->selectedSegment(); s >= 0)
        *field = std::uint32_t(s);
}

} // namespace SettingPage
