#pragma once
// Names of parameterised cases that read well in ctest: the case's number, then its description
// with blanks as '_' and the symbols it talks about spelled out ("negation after (" becomes
// "12_negation_after_open_paren"), since a test name holds letters, digits and '_' only.
//
//   INSTANTIATE_TEST_SUITE_P(Texts, Cases, ::testing::ValuesIn(All()), casename::ByWhat());

#include <cctype>
#include <string>

namespace casename {

inline std::string Readable(std::size_t index, const std::string& what)
{
    std::string n = std::to_string(index) + "_";
    auto word = [&n](const char* w) {
        if (n.back() != '_')
            n += '_';
        n += w;
    };
    for (unsigned char ch : what) {
        switch (ch) {
        case '=': word("equals"); break;
        case '(': word("open_paren"); break;
        case ')': word("close_paren"); break;
        case ';': word("semicolon"); break;
        case '#': word("hash"); break;
        case '/': word("slash"); break;
        case '\'': case '"': break;
        default:
            if (std::isalnum(ch))
                n += static_cast<char>(ch);
            else if (n.back() != '_')
                n += '_';  // blanks, points, dashes and anything else
        }
    }
    while (n.back() == '_')
        n.pop_back();
    return n;
}

// A name generator for cases whose parameter has a `what` description.
struct ByWhat {
    template <class Info>
    std::string operator()(const Info& info) const
    {
        return Readable(info.index, info.param.what);
    }
};

} // namespace casename
