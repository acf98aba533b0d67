/*
 * Builds the sheet and adds its three pages in tab order.
 */
#include "loop/CLoop.h"

CLoop::CLoop(ui::Dialog* parent) : ui::PropertySheet(kCaption, parent, kSheetId)
{
    AddPage(&m_current);
    AddPage(&m_typeTwo);
    AddPage(&m_typeThree);
}
