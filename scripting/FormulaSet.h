#pragma once
// A designer's formula set: the table that binds formula names to the designer's float fields,
// the choice between built-in and user formulas, the framed run with held fields and the
// caption suffixes that announce both choices.

#include "platform/common/MessageSink.h"

#include <string>
#include <vector>

// One formula name (exact, case-sensitive) and the designer field it reads and writes.
struct FormulaVariable {
    std::string name;
    float* field;
};
using VariableTable = std::vector<FormulaVariable>;

class CFormulaEngine;

namespace formula {

// What a calculating action runs, decided from the first byte of its formula file.
enum class FormulaSource {
    BuiltIn,     // the first byte is '#'
    User,        // any other first byte, or an empty file: the file runs
    Unavailable  // the file could not be created or opened; the message has been shown
};

// Opens the file (creating it with the end marker when missing), reads its first byte and closes it.
FormulaSource ChooseFormulaSource(const std::string& fileName, MessageSink& sink);

// The formula state a designer shows in its caption when it opens: true when the first byte
// exists, is not '#' and the file is longer than 2 bytes. Creates a missing file with the end
// marker.
bool FormulaFileLooksCustom(const std::string& fileName);

// Runs the formula file with the held fields saved, set to 1.0 for the run and restored
// afterwards whatever the file assigned to them. Returns the result of RunFormulaFile.
bool RunHeld(CFormulaEngine& engine, const std::string& fileName, const VariableTable& table,
             const std::vector<float*>& held, MessageSink& sink);

// Caption suffixes. The RCC designer spaces them differently from the others.
enum class CaptionStyle { Standard, Rcc };
std::string LayoutSuffix(bool custom, CaptionStyle style = CaptionStyle::Standard);
std::string FormulaSuffix(bool custom, CaptionStyle style = CaptionStyle::Standard);
// The caption a designer shows once it has opened: base, layout suffix, formula suffix.
std::string Caption(const std::string& base, bool customLayout, bool customFormula,
                    CaptionStyle style = CaptionStyle::Standard);

} // namespace formula
