#pragma once

#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;

// A row of exclusive buttons standing for one choice. -1 means no segment
// is selected, which is what a stored value outside the control's range shows.
class ORVSegmentedControl : public QWidget
{
    Q_OBJECT
public:
    explicit ORVSegmentedControl(QWidget *parent = nullptr);

    // Replaces the segments with one per label, in order; none is selected.
    void setLabels(const QStringList &labels);
    int segmentCount() const;
    QString labelForSegment(int segment) const;
    // The button of a segment, none outside the range.
    QAbstractButton *buttonForSegment(int segment) const;
    int selectedSegment() const;
    // An index outside 0..segmentCount()-1 selects nothing.
    void setSelectedSegment(qint64 segment);

Q_SIGNALS:
    // The user chose a segment (not sent by setSelectedSegment).
    void segmentClicked(int segment);

private:
    QButtonGroup *m_group;
    QHBoxLayout *m_layout;
};
