#pragma once

#include "settings/FileData.h"
#include "settings/ORVSegmentedControl.h"

#include <QAbstractButton>
#include <QTest>

#include <functional>

// What the settings pages' tests share.

// The record a fresh card holds.
inline _FILEDATA defaults()
{
    _FILEDATA d;
    fillDefaultFileData(&d);
    return d;
}

// Clicks a segment as the user does, so that its action runs.
inline void clickSegment(ORVSegmentedControl *control, int segment)
{
    QAbstractButton *button = control->buttonForSegment(segment);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// A change to a record, for data tables whose rows start from the defaults.
using RecordEdit = std::function<void(_FILEDATA &)>;
Q_DECLARE_METATYPE(RecordEdit)
