#pragma once
// Dialog templates as text, to hold a window's template against a fixture file control by control:
// one line for the dialog (id, caption, size, font, style), then one per control in template
// order (id, kind, text, rectangle, flags). A fixture file holds such blocks one after another;
// a block starts with its "dialog" line.

#include "platform/ui/Template.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace volcrest_test {

inline std::string QuotedText(const std::string& text)
{
    std::string out = "\"";
    for (char ch : text) {
        if (ch == '\n')
            out += "\\n";
        else if (ch == '"' || ch == '\\')
            out += std::string("\\") + ch;
        else
            out += ch;
    }
    return out + "\"";
}

inline const char* KindName(ui::Ctl kind)
{
    switch (kind) {
    case ui::Ctl::Button: return "Button";
    case ui::Ctl::DefButton: return "DefButton";
    case ui::Ctl::Edit: return "Edit";
    case ui::Ctl::Static: return "Static";
    case ui::Ctl::GroupBox: return "GroupBox";
    case ui::Ctl::Radio: return "Radio";
    case ui::Ctl::Check: return "Check";
    case ui::Ctl::Combo: return "Combo";
    case ui::Ctl::ListView: return "ListView";
    case ui::Ctl::Frame: return "Frame";
    case ui::Ctl::Progress: return "Progress";
    }
    return "?";
}

inline std::vector<std::string> TemplateLines(const ui::DialogTemplate& t)
{
    std::vector<std::string> lines;
    std::ostringstream head;
    head << "dialog " << t.id << ' ' << QuotedText(t.caption) << ' ' << t.width << 'x' << t.height << ' '
         << QuotedText(t.face) << ' ' << t.points << " style " << t.style;
    lines.push_back(head.str());
    for (const ui::ControlDef& c : t.controls) {
        std::ostringstream line;
        line << "  " << c.id << ' ' << KindName(c.kind) << ' ' << QuotedText(c.text) << ' ' << c.x << ' ' << c.y
             << ' ' << c.w << ' ' << c.h << " flags " << c.flags;
        lines.push_back(line.str());
    }
    return lines;
}

// The blocks of a fixture file by dialog id.
inline std::map<int, std::vector<std::string>> ReadTemplateFixture(const std::string& path)
{
    std::map<int, std::vector<std::string>> blocks;
    std::ifstream in(path);
    std::vector<std::string>* block = nullptr;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("dialog ", 0) == 0)
            block = &blocks[std::stoi(line.substr(7))];
        if (block)
            block->push_back(line);
    }
    return blocks;
}

// Every line of the template as the fixture's block of its id has it.
inline void ExpectTemplateAsFixture(const ui::DialogTemplate& t,
                                    const std::map<int, std::vector<std::string>>& fixture)
{
    const auto found = fixture.find(t.id);
    ASSERT_NE(found, fixture.end()) << "dialog " << t.id << " is not in the fixture";
    const std::vector<std::string>& want = found->second;
    const std::vector<std::string> got = TemplateLines(t);
    for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i)
        EXPECT_EQ(i < got.size() ? got[i] : "(no control)", i < want.size() ? want[i] : "(no control)")
            << "dialog " << t.id << ", line " << i;
}

} // namespace volcrest_test
