/*
 * Builds the layouts of four modal notes as data and hands them to thin dialog classes. Each
 * template function holds one function-local static, made on its first call and returned by
 * reference from then on. The constructors at the end pass that reference to ui::Dialog together
 * with the parent, so the layout outlives every dialog opened on it. The dialogs add no handlers
 * of their own here.
 */
#include "loop/GuidanceDlgs.h"

namespace loop {

namespace {
// Shared by all four templates, so a change here alters the frame of every guidance dialog.
constexpr unsigned kStyle = ui::kCaption | ui::kSysMenu;
} // namespace

const ui::DialogTemplate& TopologyNoteTemplate()
{
    // Controls are given as id, kind, text, x, y, width and height. The id -1 marks a text nothing
    // addresses, while IDOK must stay on the button. The button is centred by hand: 105 + 60/2 =
    // 135, half of the width 270.
    static const ui::DialogTemplate t{
        CTopologyNoteDlg::IDD, "说明", 270, 84, "宋体", 11, kStyle,
        {{-1, ui::Ctl::Static,
          "仅给出了DCM反激和正激类拓扑的补偿计算，配合用SIMetrix仿真来获得准确的参数，程序中需要自己放置零极点"
          "完成参数的计算!对于CCM反激，最好使用Saber仿真获得其真实特性曲线!尤其需要注意CCM反激右半平面零点问题！",
          10, 10, 250, 42},
         {ui::IDOK, ui::Ctl::DefButton, "了解！", 105, 60, 60, 16}}};
    return t;
}

const ui::DialogTemplate& GainCriteriaTemplate()
{
    // The group box spans y 5 to 115 and the last text ends at 87 + 21 = 108. A longer text needs
    // the box, the button at 123 and the dialog height of 146 moved together.
    static const ui::DialogTemplate t{
        CGainCriteriaDlg::IDD, "提示：", 320, 146, "宋体", 11, kStyle,
        {{-1, ui::Ctl::GroupBox, "电路稳定的增益准则:", 7, 5, 306, 110},
         {-1, ui::Ctl::Static, "1 在开环增益为1的频率处，系统总开环相位延迟小于360°", 15, 20, 290, 10},
         {-1, ui::Ctl::Static,
          "2 低频段高增益减小误差和衰减输入低频纹波，然后确保以-1的斜率穿过穿越频率处，不至于相角变化太快；"
          "高频需要低增益抑制高频噪声",
          15, 34, 290, 21},
         {-1, ui::Ctl::Static, "3 在穿越频率处提供所需的相位裕量，推荐45°", 15, 59, 290, 10},
         {-1, ui::Ctl::Static, "4 穿越频率应小于开关频率的一半，实际设置为其六分之一", 15, 73, 290, 10},
         {-1, ui::Ctl::Static,
          "5 使穿越频率小于任何\"有问题\"的极点或者零点——比如RHP零点和次谐波不稳定极点。 ", 15, 87, 290, 21},
         {ui::IDOK, ui::Ctl::DefButton, "知道了！", 130, 123, 60, 16}}};
    return t;
}

const ui::DialogTemplate& EsrTipTemplate()
{
    // The group box has no caption and serves as a frame only; the text inside it ends at 14 + 50
    // = 64, above the frame's lower edge at 70.
    static const ui::DialogTemplate t{
        CEsrTipDlg::IDD, "提示：", 320, 100, "宋体", 11, kStyle,
        {{-1, ui::Ctl::GroupBox, {}, 7, 4, 306, 66},
         {-1, ui::Ctl::Static,
          "ESR通过LCR电桥测量Q值即可计算出，按铝电解电容的经验R*C≈ 65*10*e-6，所以知道了电容量即可估算出ESR；"
          "需要注意：本计算要保证RHP零点远大于穿越频率，习惯设置穿越频率为开关频率的1/3，开关频率的一半也远大于"
          "穿越频率，1/2开关频率处足够的阻尼。对于反激用等效buck-boost 设置参数，按匝比的平方折算到一次或者二次侧"
          "即可。",
          15, 14, 290, 50},
         {ui::IDOK, ui::Ctl::DefButton, "知道了！", 130, 78, 60, 16}}};
    return t;
}

const ui::DialogTemplate& Type3TipTemplate()
{
    // The second and third texts put each phrase on its own line.
    static const ui::DialogTemplate t{
        CType3TipDlg::IDD, "提示：", 340, 186, "宋体", 11, kStyle,
        {{-1, ui::Ctl::Static,
          "对于3型补偿网络，只给出零极点计算，即通过自己指定放置的零极点位置来计算所需元件参数，可以用来辅助"
          "SIMetrix仿真时做计算，对于调节器直流增益（注意程序需要设置用分贝数表示的增益）：",
          10, 8, 320, 29},
         {-1, ui::Ctl::Static,
          "buck为：Vin/Vramp\n"
          "boost和buck-boost则为：Vin/(Vramp(1-D)2),(1-D)二次方\n"
          "Vin-输入电压；Vramp-PWM锯齿波电压",
          10, 41, 320, 29},
         {-1, ui::Ctl::Static,
          "fLc=1/(2*π*sqrt(L*CO));（sqrt-代表开方）   LC双重极点\n"
          "fesr=1/(2*π*Resr*CO);  （Resr电容ESR）     ESR零点",
          10, 74, 320, 21},
         {-1, ui::Ctl::Static,
          "        一般放置3型零极点方法：把两个零点放置在LC滤波器双重极点，抵消LC极点，然后放置一个极点在电容ESR"
          "零点，抵消ESR零点，这样整个环路只剩下运算放大器的初始极点fp0，确保了以-1的斜率穿过穿越频率，然后把另外"
          "的一个极点放置在高频段，让高频下降更快，减少高频噪声，同时可以改善穿越频率处相位裕量，习惯设置在开关频率"
          "处，但设置在接近穿越频率处改善相位裕量效果更好！",
          10, 99, 320, 52},
         {ui::IDOK, ui::Ctl::DefButton, "知道了！", 140, 162, 60, 16}}};
    return t;
}

} // namespace loop

CTopologyNoteDlg::CTopologyNoteDlg(ui::Dialog* parent) : ui::Dialog(loop::TopologyNoteTemplate(), parent) {}
CGainCriteriaDlg::CGainCriteriaDlg(ui::Dialog* parent) : ui::Dialog(loop::GainCriteriaTemplate(), parent) {}
CEsrTipDlg::CEsrTipDlg(ui::Dialog* parent) : ui::Dialog(loop::EsrTipTemplate(), parent) {}
CType3TipDlg::CType3TipDlg(ui::Dialog* parent) : ui::Dialog(loop::Type3TipTemplate(), parent) {}
