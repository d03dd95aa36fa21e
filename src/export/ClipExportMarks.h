#pragma once

#include "export/ClipLayout.h"

#include <QObject>

#include <cstdint>
#include <optional>

class ORVAppDelegate;

// The window's way into the export: I and O mark the start and the end at the
// picture shown, the export button's menu exports the marked range or the
// minute around the picture. Times are the recorder's clock (see ClipPlan).
class ClipExportMarks : public QObject
{
    Q_OBJECT
public:
    // Half of "Export around here".
    static constexpr std::int64_t kAroundUs = 30LL * 1000 * 1000;

    explicit ClipExportMarks(ORVAppDelegate *app);

    // The layout the window shows, the dialog's first choice.
    void setShownLayout(ClipLayout layout) { m_shownLayout = layout; }

    // The clock time of the picture shown; none without a recording.
    std::optional<std::int64_t> clockNow() const;
    std::optional<std::int64_t> start() const { return m_start; }
    std::optional<std::int64_t> end() const { return m_end; }

public Q_SLOTS:
    void markStart();
    void markEnd();
    void exportMarked();
    void exportAroundHere();

private:
    void openDialog(std::int64_t startUs, std::int64_t endUs);
    void showMarks();

    ORVAppDelegate *m_app;
    ClipLayout m_shownLayout = ClipLayout::Front;
    std::optional<std::int64_t> m_start;
    std::optional<std::int64_t> m_end;
};
