#pragma once
// CTool: the modal tools sheet "Volcrest Kits" that the main window's "Kit" button runs. It owns
// its pages, which are created with the sheet and destroyed with it, so every opening starts from
// the pages' defaults. The first page is active when the sheet opens.

#include "platform/ui/PropertySheet.h"

#include <memory>
#include <vector>

namespace tools {

// The page objects, made before the sheet and freed after it (the sheet's window refers to them
// until it is gone).
class ToolPages {
protected:
    ToolPages();
    ~ToolPages();
    std::vector<std::unique_ptr<ui::PropertyPage>> m_pages;
};

} // namespace tools

// The pages come first among the bases, so they outlive the sheet part of the object. (No
// Q_OBJECT: a meta-object class must be the first base, and the sheet needs none of its own.)
class CTool : private tools::ToolPages, public ui::PropertySheet {
public:
    // The sheet's id for the test driver (a sheet has no dialog template of its own).
    static constexpr int kSheetId = 7100;

    explicit CTool(ui::Dialog* parent = nullptr);
};
