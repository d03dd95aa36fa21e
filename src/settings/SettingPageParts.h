#pragma once

#include <QString>

#include <cstdint>

class ORVSegmentedControl;
class QGroupBox;
class QLabel;
class QWidget;

// The small pieces every settings page is built with, so the pages look and
// store alike.
namespace SettingPage {

// A wrapped hint drawn greyed under the controls it explains.
QLabel *guideLabel(const QString &text, QWidget *parent);

// A titled box with a vertical layout holding `control`, or an empty layout
// for the caller to fill when `control` is none.
QGroupBox *box(const QString &title, QWidget *control, QWidget *parent);

// Stores the selected segment's index; a control that shows nothing for its
// stored value leaves the field as the recorder wrote it.
void storeSegment(const ORVSegmentedControl *control, std::uint32_t *field);

} // namespace SettingPage
