/*
 * Lays checkable QToolButtons in a row under an exclusive QButtonGroup. Each button's group id is
 * its segment index, so lookups, the selection and the clicked signal all speak in indices.
 * setLabels rebuilds the buttons. setSelectedSegment checks one button, or briefly lifts
 * exclusivity to clear the check. segmentClicked forwards the group's idClicked, which setChecked
 * does not trigger.
 */
#include "settings/ORVSegmentedControl.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

ORVSegmentedControl::ORVSegmentedControl(QWidget *parent)
    : QWidget(parent), m_group(new QButtonGroup(this)), m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idClicked, this, &ORVSegmentedControl::segmentClicked);
}

void ORVSegmentedControl::setLabels(const QStringList &labels)
{
    // A copy of the list, since removing buttons from the group changes the group's own list
    // during the loop.
    const auto old = m_group->buttons();
    for (QAbstractButton *button : old) {
        m_group->removeButton(button);
        delete button;
    }
    for (int i = 0; i < labels.size(); ++i) {
        // Tool buttons take the width of their text, so that nine segments
        // still fit a row.
        auto *button = new QToolButton(this);
        button->setText(labels[i]);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::TabFocus);
        // The id is the index, so checkedId() returns the selected segment, or -1 when none is
        // checked.
        m_group->addButton(button, i);
        m_layout->addWidget(button);
    }
}

int ORVSegmentedControl::segmentCount() const
{
    return int(m_group->buttons().size());
}

QAbstractButton *ORVSegmentedControl::buttonForSegment(int segment) const
{
    return m_group->button(segment);
}

QString ORVSegmentedControl::labelForSegment(int segment) const
{
    const QAbstractButton *button = m_group->button(segment);
    return button ? button->text() : QString();
}

int ORVSegmentedControl::selectedSegment() const
{
    return m_group->checkedId();
}

void ORVSegmentedControl::setSelectedSegment(qint64 segment)
{
    // The range is tested on the qint64 before narrowing to int. Otherwise 4294967296 would wrap
    // to 0 and select the first segment.
    QAbstractButton *button =
        segment >= 0 && segment < segmentCount() ? m_group->button(int(segment)) : nullptr;
    if (button) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; lift that for a moment.
    m_group->setExclusive(false);
    if (QAbstractButton *checked = m_group->checkedButton())
        checked->setChecked(false);
    m_group->setExclusive(true);
}

#include "moc_ORVSegmentedControl.cpp"
