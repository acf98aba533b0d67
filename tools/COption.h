#pragma once
// COption (dialog 237, "选项设置"): the last page of the tools sheet. It shows which designer the
// flyback and RCC buttons open and whether they open it without asking (bytes 1 to 3 of
// "System.cfg"); "保存(&S)" stores the choice. Nothing is written without it.

#include "platform/ui/PropertySheet.h"

inline constexpr const char* kMsgSaveFailed = "无法保存设置：文件“System.cfg”不能写入。";

class COption : public ui::PropertyPage {
    Q_OBJECT
public:
    static constexpr int IDD = 237;
    static constexpr int kFlybackEditBox = 1339;    // "编辑框"
    static constexpr int kFlybackSchematic = 1340;  // "图形"
    static constexpr int kRccEditBox = 1337;
    static constexpr int kRccSchematic = 1338;
    static constexpr int kOpenDirectly = 1354;      // "以后直接按保存的设置打开。"
    static constexpr int kSave = 1000;              // "保存(&S)"

    COption();

protected:
    void DoDataExchange(ui::Exchange& dx) override;
    void OnClicked(int id) override;

private:
    bool m_initDone = false;
};
