#include "cores/CoreCaller.h"

#include <gtest/gtest.h>

#include <optional>

using namespace cores;

namespace {

// Records what the picker writes into its opener.
struct RecordingCaller : CoreCaller {
    std::optional<float> ae, le;
    std::optional<std::string> label;
    std::optional<PickedCore> picked;
    void setCoreAe(float v) override { ae = v; }
    void setCoreLe(float v) override { le = v; }
    void setCoreLabel(const std::string& s) override { label = s; }
    void setPickedCore(const PickedCore& c) override { picked = c; }
};

CoreTable TwoRows()
{
    CoreTable t;
    t.shape = "EE";
    t.numbers = {{0.4568, 52.5, 87, 1950, 57.5, 3020, 16}, {0.714, 60.1, 119, 1900, 67.3, 4000, 22}};
    for (const char* s : {"EE25/13/7", "N27", "25x13x7", "0.4568", "52.5", "87.", "1950.", "57.5", "3020.", "16.",
                          "EE30/15/7", "N87", "30x15x7", "0.714", "60.1", "119.", "1900.", "67.3", "4000.", "22."})
        t.display.push_back(s);
    return t;
}

} // namespace

TEST(CoreHandOver, EachCallerReceivesItsFields)
{
    const struct {
        char code;
        std::optional<float> ae, le;
        std::optional<std::string> label;
    } cases[] = {
        {'1', 60.1f, 67.3f, std::string("磁芯:EE30/15/7")},
        {'2', 60.1f, std::nullopt, std::nullopt},
        {'3', 60.1f, std::nullopt, std::nullopt},
        {'4', 60.1f, std::nullopt, std::nullopt},
        {'*', std::nullopt, std::nullopt, std::nullopt},
        {'5', std::nullopt, std::nullopt, std::nullopt},
        {'\0', std::nullopt, std::nullopt, std::nullopt},
    };
    const CoreTable t = TwoRows();
    for (const auto& c : cases) {
        RecordingCaller caller;
        HandOver(c.code, t, 1, caller);
        EXPECT_EQ(caller.ae, c.ae) << int(c.code);
        EXPECT_EQ(caller.le, c.le) << int(c.code);
        EXPECT_EQ(caller.label, c.label) << int(c.code);
        // The transformer also keeps the whole row, for the designer's checks.
        EXPECT_EQ(caller.picked.has_value(), c.code == '1') << int(c.code);
        if (caller.picked) {
            EXPECT_EQ(caller.picked->shape, "EE");
            EXPECT_EQ(caller.picked->type, "EE30/15/7");
            EXPECT_EQ(caller.picked->material, "N87");
            EXPECT_EQ(caller.picked->dimensions, "30x15x7");
            EXPECT_EQ(caller.picked->numbers, t.numbers[1]);
        }
    }
}

TEST(CoreHandOver, ARowOutsideTheTableHandsNothingOver)
{
    const CoreTable t = TwoRows();
    for (int row : {-1, 2}) {
        RecordingCaller caller;
        HandOver('1', t, row, caller);
        EXPECT_FALSE(caller.ae || caller.le || caller.label || caller.picked) << row;
    }
}

TEST(CoreHandOver, NoSelectionWarnsAndLabelsTheTransformerCoreAsUserInput)
{
    for (char code : {'1', '2', '3', '4', '*'}) {
        RecordingCaller caller;
        RecordingSink sink;
        HandOverNothing(code, caller, sink);
        EXPECT_EQ(sink.messages, (std::vector<Message>{{"注意：没有选中列表中的任何磁芯!", "", MsgIcon::None}}));
        EXPECT_FALSE(caller.ae || caller.le);
        EXPECT_EQ(caller.label, code == '1' ? std::optional<std::string>("磁芯:用户输入") : std::nullopt);
    }
}

TEST(CoreHandOver, TheLabelTakesAtMost51CharactersOfTheType)
{
    const std::string fifty(50, 'a');
    const struct { std::string type, label; } cases[] = {
        {"PQ20/16", "磁芯:PQ20/16"},
        {"", "磁芯:"},
        {fifty + "b", "磁芯:" + fifty + "b"},
        {fifty + "bc", "磁芯:" + fifty + "b"},
        {fifty + "磁芯", "磁芯:" + fifty + "磁"},
        {std::string(60, 'x'), "磁芯:" + std::string(51, 'x')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CoreLabel(c.type), c.label) << c.type;
}
