#include "tools/CTool.h"

#include "chips/CICMODE.h"
#include "cores/CCorePages.h"
#include "scripting/CEditPage.h"
#include "tools/COption.h"
#include "tools/CEMI.h"
#include "tools/CEMIDM.h"
#include "tools/CJifu.h"
#include "tools/CPFC.h"
#include "tools/CWire.h"
#include "tools/CYIJIE.h"

namespace tools {

ToolPages::ToolPages()
{
    // The tabs, in order.
    m_pages.push_back(std::make_unique<chips::CICMODE>());
    m_pages.push_back(std::make_unique<CCore>());
    m_pages.push_back(std::make_unique<CCore2>());
    m_pages.push_back(std::make_unique<CCore3>());
    m_pages.push_back(std::make_unique<CJifu>());
    m_pages.push_back(std::make_unique<CWire>());
    m_pages.push_back(std::make_unique<CPFC>());
    m_pages.push_back(std::make_unique<CEMI>());
    m_pages.push_back(std::make_unique<CEMIDM>());
    m_pages.push_back(std::make_unique<CYIJIE>());
    m_pages.push_back(std::make_unique<CEditPage>());
    m_pages.push_back(std::make_unique<COption>());
}

ToolPages::~ToolPages() = default;

} // namespace tools

CTool::CTool(ui::Dialog* parent) : ui::PropertySheet("Volcrest Kits", parent, kSheetId)
{
    for (const auto& page : m_pages)
        AddPage(page.get());
}
