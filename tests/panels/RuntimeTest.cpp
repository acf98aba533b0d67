// The panel runtime: loading, controls, attributes, callbacks, the event loop, graphs and pictures.

#include "PanelsFixture.h"

// A load gives a positive handle or an error code. The handle is not the panel's number: 18 and 25
// come from the definition, and handleOf leads from such a number back to the loaded panel.
TEST_F(PanelsTest, LoadingGivesDistinctHandlesOrErrors)
{
    EXPECT_NE(main, zcd);
    EXPECT_EQ(PanelNumber(main), 18);
    EXPECT_EQ(PanelNumber(zcd), 25);
    EXPECT_EQ(TestDriver::handleOf(25), zcd);
    EXPECT_EQ(TestDriver::handleOf(99), kErrNoSuchPanel);
    EXPECT_FALSE(TestDriver::panelVisible(main));  // loaded hidden
    EXPECT_EQ(TestDriver::panelTitle(main), "Corvane");

    // This is well-formed JSON with text where a number belongs, so the refusal comes from
    // checking the fields and not from the JSON syntax.
    std::ofstream(tmp.path() / "bad.uir") << R"({"format": "corvane-uir", "version": 1, "panels": [{"number": 1, "width": "wide"}]})";
    struct Case {
        int parent;
        std::string file;
        // A positive result only marks a load that must succeed; the handle itself is not compared
        // with it.
        int number, result;
    };
    const Case cases[] = {
        {0, "missing.uir", 18, kErrFileNotFound},
        {0, "bad.uir", 1, kErrBadDefinition},
        {0, "Corvane.uir", 77, kErrNoSuchPanel},
        {9999, "Corvane.uir", 18, kErrBadPanelHandle},
        {0, (tmp.path() / "Corvane.uir").string(), 25, 1},  // absolute names work too
    };
    for (const Case& c : cases) {
        // Panel 25 is already loaded by the fixture, yet loading it again gives a further handle,
        // above the earlier ones.
        const int h = LoadPanel(c.parent, c.file, c.number);
        if (c.result > 0)
            EXPECT_GT(h, loop) << c.file;
        else
            EXPECT_EQ(h, c.result) << c.file << " " << c.number;
        // A successful load clears the error text. The good case stands last, after four failures,
        // so a text left over from them would show.
        EXPECT_EQ(LastLoadError().empty(), c.result > 0) << LastLoadError();
    }
    // Loaded once more because the last case of the table has cleared the error.
    LoadPanel(0, "bad.uir", 1);
    EXPECT_NE(LastLoadError().find("\"width\" must be a number"), std::string::npos) << LastLoadError();
}

TEST_F(PanelsTest, ADefinitionRewrittenBetweenLoadsIsReadAgain)
{
    // The file is parsed once while it stays as it is; a new content is seen at the next load.
    std::string uir = kUir;
    const std::string from = R"("title": "ZCD")", to = R"("title": "Zero current")";
    // If the fixture's definition had no such title, find would return npos and replace would
    // throw, so the test cannot go on with an unchanged file.
    uir.replace(uir.find(from), from.size(), to);
    std::ofstream(tmp.path() / "Corvane.uir") << uir;
    const int again = LoadPanel(0, "Corvane.uir", 25);
    ASSERT_GT(again, 0);
    EXPECT_EQ(TestDriver::panelTitle(again), "Zero current");
    // The panel loaded earlier keeps the title it was made with; the new content reaches later
    // loads only.
    EXPECT_EQ(TestDriver::panelTitle(zcd), "ZCD");

    // Neither a broken nor a removed file may be answered from the definition parsed before,
    // though panel 25 was in it.
    std::ofstream(tmp.path() / "Corvane.uir") << "{";
    EXPECT_EQ(LoadPanel(0, "Corvane.uir", 25), kErrBadDefinition);
    std::filesystem::remove(tmp.path() / "Corvane.uir");
    EXPECT_EQ(LoadPanel(0, "Corvane.uir", 25), kErrFileNotFound);
}

TEST_F(PanelsTest, WhatIsSetBeforeAPanelIsFirstShownIsWhatItShows)
{
    // The window and its widgets are made when the panel is first shown; values, texts and
    // attributes set before then are all on it.
    SetCtrlVal(main, 9, 123.0);
    SetCtrlVal(main, 13, "typed");
    SetCtrlAttribute(main, 11, ATTR_DIMMED, 1);
    SetCtrlAttribute(main, 43, ATTR_VISIBLE, 1);
    SetCtrlAttribute(main, 11, ATTR_CMD_BUTTON_COLOR, 0x00FF00);
    SetPanelAttribute(main, ATTR_TITLE, "boost.ini");
    // Dimming the panel disables the whole window, which is checked on the window below; control
    // 11 is dimmed on its own account as well.
    SetPanelAttribute(main, ATTR_DIMMED, 1);
    SetCtrlVal(zcd, 3, 1);
    ASSERT_EQ(DisplayPanel(main), kNoError);
    ASSERT_EQ(DisplayPanel(zcd), kNoError);
    // The window is searched for by its new title, so finding it also proves that the title was
    // applied.
    QWidget* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("boost.ini"))
            window = w;
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isEnabled());
    QStringList edits;
    // The number appears as "123.00" because control 9 shows two decimals.
    for (const QLineEdit* e : window->findChildren<QLineEdit*>())
        edits << e->text();
    EXPECT_TRUE(edits.contains(QStringLiteral("123.00"))) << edits.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(edits.contains(QStringLiteral("typed")));
    int shown = 0;
    for (const QPushButton* b : window->findChildren<QPushButton*>()) {
        if (b->text() == QStringLiteral("Design")) {
            EXPECT_FALSE(b->isEnabled());
            EXPECT_EQ(b->palette().color(QPalette::Button), QColor(0x00, 0xFF, 0x00));
        }
        // The definition hides control 43, so this counts it only if the ATTR_VISIBLE set before
        // the first display took effect. The count must be exactly one.
        shown += b->text() == QStringLiteral("Hidden") && !b->isHidden();
    }
    EXPECT_EQ(shown, 1);
    // The driver's view of the ring and the combo box on the screen are checked separately, since
    // the selection was made before the box existed.
    EXPECT_EQ(TestDriver::text(zcd, 3), "RC network");
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("ZCD")) {
            const auto rings = w->findChildren<QComboBox*>();
            ASSERT_FALSE(rings.empty());
            EXPECT_EQ(rings.front()->currentText(), QStringLiteral("RC network"));
        }
}

TEST(PanelLayout, TextsThatDoNotFitAreFound)
{
    TempFolder tmp;
    TestDriver drv;
    // Four of the seven controls are at fault. Control 9 runs from 250 to 330 in a panel 300 wide;
    // the caption of 6 and the label of 8 are too long for their widths, and 12 wraps into more
    // lines than its height holds. Control 7 has room enough, 11 fits once wrapped, and 10 is
    // hidden and therefore not looked at.
    std::ofstream(tmp.path() / "Fit.uir") << R"uir({"format": "corvane-uir", "version": 1, "panels": [
      {"number": 3, "width": 300, "height": 120, "controls": [
        {"number": 6, "kind": "numeric", "left": 150, "top": 10, "width": 60, "label": "Allowed low-frequency ripple (V)",
         "labelSide": "left", "labelWidth": 60},
        {"number": 7, "kind": "numeric", "left": 150, "top": 40, "width": 60, "label": "Ripple", "labelSide": "left",
         "labelWidth": 100},
        {"number": 8, "kind": "label", "left": 10, "top": 70, "width": 40, "label": "lowest output voltage"},
        {"number": 9, "kind": "button", "left": 250, "top": 70, "width": 80, "label": "Done"},
        {"number": 10, "kind": "label", "left": 10, "top": 95, "width": 40, "label": "hidden text, too long",
         "visible": false},
        {"number": 11, "kind": "label", "left": 220, "top": 10, "width": 70, "height": 30, "wrap": true,
         "label": "a text in lines"},
        {"number": 12, "kind": "label", "left": 220, "top": 50, "width": 70, "height": 16, "wrap": true,
         "label": "a wrapped text with more lines than fit"}
      ]}]})uir";
    SetResourceFolder(tmp.path().string());
    const int p = LoadPanel(0, "Fit.uir", 3);
    ASSERT_GT(p, 0) << LastLoadError();
    const std::vector<std::string> faults = LayoutFaults(p);
    // A wrapped label breaks into lines at its width and needs their height instead.
    ASSERT_EQ(faults.size(), 4u) << (faults.empty() ? "" : faults.front());
    // Only the start of the text is compared, as rfind with position 0 matches nowhere else. The
    // size that follows "needs" depends on the font.
    EXPECT_EQ(faults[0].rfind("control 6: caption \"Allowed low-frequency ripple (V)\" needs ", 0), 0u) << faults[0];
    EXPECT_EQ(faults[1].rfind("control 8: label \"lowest output voltage\" needs ", 0), 0u) << faults[1];
    EXPECT_EQ(faults[2], "control 9: reaches past the panel's edge");
    EXPECT_EQ(faults[3].rfind("control 12: label \"a wrapped text with more lines than fit\" needs ", 0), 0u)
        << faults[3];
    // The resource folder is shared by the whole process, so it is not left pointing at this
    // test's temporary folder.
    SetResourceFolder("");
}

// Discarding a parent discards its children too. Calls with a dead handle get an error, a second
// discard included, and panels outside the family stay as they are.
TEST_F(PanelsTest, ChildPanelsGoWithTheirParentAndHandlesDie)
{
    const int child = LoadPanel(zcd, "Corvane.uir", 5);
    ASSERT_GT(child, 0);
    EXPECT_EQ(DiscardPanel(zcd), kNoError);
    EXPECT_EQ(PanelNumber(zcd), kErrBadPanelHandle);
    EXPECT_EQ(PanelNumber(child), kErrBadPanelHandle);
    EXPECT_EQ(DiscardPanel(zcd), kErrBadPanelHandle);
    EXPECT_EQ(SetCtrlVal(zcd, 3, 1), kErrBadPanelHandle);
    EXPECT_EQ(PanelNumber(main), 18);
}

// The stored value and the shown text are separate: precision rounds the text only, and reading
// gives back the full number.
TEST_F(PanelsTest, NumericControlsKeepTheirValueWhateverTheyShow)
{
    double d = 0;
    int i = 0;
    ASSERT_EQ(GetCtrlVal(main, 9, d), kNoError);
    EXPECT_EQ(d, 85);  // the definition's start value
    EXPECT_EQ(TestDriver::text(main, 9), "85.00");

    EXPECT_EQ(SetCtrlVal(main, 9, 1.23456789), kNoError);
    GetCtrlVal(main, 9, d);
    EXPECT_EQ(d, 1.23456789);  // precision 2 is only what is shown
    EXPECT_EQ(TestDriver::text(main, 9), "1.23");
    // A user's entry in this control is held to 0 to 300, while the program may store 1000.
    EXPECT_EQ(SetCtrlVal(main, 9, 1000.0), kNoError);  // the range binds the user only
    EXPECT_EQ(TestDriver::value(main, 9), 1000);

    SetCtrlVal(main, 5, 0.000123456789);
    EXPECT_EQ(TestDriver::text(main, 5), "0.000123457");  // no precision: 6 significant digits
    SetCtrlVal(main, 5, INFINITY);
    EXPECT_EQ(TestDriver::text(main, 5), "inf");
    SetCtrlVal(main, 5, NAN);
    EXPECT_EQ(TestDriver::text(main, 5), "nan");
    SetCtrlVal(main, 5, 7);  // an int into a double control
    EXPECT_EQ(TestDriver::value(main, 5), 7);
    SetCtrlVal(main, 5, -2.9);
    ASSERT_EQ(GetCtrlVal(main, 5, i), kNoError);
    // Flooring would give -3.
    EXPECT_EQ(i, -2);  // read as integer: truncated toward zero

    EXPECT_EQ(SetCtrlVal(main, 29, 2.9), kNoError);  // integer control: truncated toward zero
    GetCtrlVal(main, 29, i);
    EXPECT_EQ(i, 2);
    SetCtrlVal(main, 29, -1.5);
    EXPECT_EQ(TestDriver::value(main, 29), -1);
    EXPECT_EQ(TestDriver::text(main, 29), "-1");
    // NaN has no integer to be truncated to, so an integer control refuses it, while the double
    // control above stores and shows it.
    EXPECT_EQ(SetCtrlVal(main, 29, NAN), kErrBadValue);

    EXPECT_EQ(events.size(), 0u);  // writing never fires a callback
}

// A control takes and gives only the type that suits its kind. Text is accepted by text boxes,
// buttons and labels, and there it replaces what the control shows.
TEST_F(PanelsTest, ValuesByKindAndWrongUses)
{
    std::string t;
    double d = 0;
    EXPECT_EQ(SetCtrlVal(main, 13, "Boost 1"), kNoError);
    EXPECT_EQ(TestDriver::text(main, 13), "Boost 1");
    EXPECT_EQ(SetCtrlVal(main, 11, "Design now"), kNoError);
    EXPECT_EQ(TestDriver::text(main, 11), "Design now");
    EXPECT_EQ(SetCtrlVal(main, 40, "mH"), kNoError);
    EXPECT_EQ(TestDriver::text(main, 40), "mH");
    EXPECT_EQ(TestDriver::text(zcd, 5), "Help text\nsecond line");

    struct Case {
        int panel, control;
        int result;
    };
    const Case setNumber[] = {
        {main, 13, kErrBadValue},       // text control
        {main, 11, kErrBadValue},       // button
        {loop, 7, kErrBadValue},        // graph
        {main, 99, kErrNoSuchControl},
        {-3, 9, kErrBadPanelHandle},
    };
    for (const Case& c : setNumber)
        EXPECT_EQ(SetCtrlVal(c.panel, c.control, 1.0), c.result) << c.control;
    // Text is not converted for a numeric control, even when it reads as a number; the same holds
    // for reading a text control into a double.
    EXPECT_EQ(SetCtrlVal(main, 9, "12"), kErrBadValue);
    EXPECT_EQ(GetCtrlVal(main, 13, d), kErrBadValue);
    EXPECT_EQ(GetCtrlVal(main, 99, t), kErrNoSuchControl);
}

// Ring items are pairs of a value and a label. Setting and reading go by the value, not by the
// position: the item labelled "high" in ring 4 has the value 2.5.
TEST_F(PanelsTest, RingsSelectByValue)
{
    int i = -1;
    double d = 0;
    GetCtrlVal(zcd, 3, i);
    EXPECT_EQ(i, 0);  // no start value: the first item
    GetCtrlVal(zcd, 4, d);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(TestDriver::text(zcd, 4), "high");

    EXPECT_EQ(SetCtrlVal(zcd, 3, 1), kNoError);
    EXPECT_EQ(TestDriver::text(zcd, 3), "RC network");
    // 1.7 becomes 1, which is an item. Ring 4 holds doubles and does not round: 0.5 is an item,
    // 0.6 is refused.
    EXPECT_EQ(SetCtrlVal(zcd, 3, 1.7), kNoError);  // integer ring: truncated first
    EXPECT_EQ(TestDriver::value(zcd, 3), 1);
    EXPECT_EQ(SetCtrlVal(zcd, 3, 5), kErrBadValue);
    EXPECT_EQ(TestDriver::value(zcd, 3), 1);  // unchanged
    EXPECT_EQ(SetCtrlVal(zcd, 4, 0.5), kNoError);
    EXPECT_EQ(TestDriver::text(zcd, 4), "low");
    EXPECT_EQ(SetCtrlVal(zcd, 4, 0.6), kErrBadValue);
}

TEST_F(PanelsTest, UserEntriesCommitThroughTheCallback)
{
    // Both panels are displayed first, because input to a panel that is not on the screen is
    // refused.
    DisplayPanel(main);
    DisplayPanel(zcd);
    // Blanks around the number are ignored.
    ASSERT_TRUE(drv.type(main, 9, " 120.5 "));
    EXPECT_EQ(TestDriver::value(main, 9), 120.5);
    ASSERT_TRUE(drv.enter(main, 5, 93.25));
    ASSERT_TRUE(drv.commit(main, 11));
    ASSERT_TRUE(drv.choose(zcd, 3, 1));
    ASSERT_TRUE(drv.type(main, 13, "abc"));
    // One event per entry, in the order of the entries, with the panel, the control, the event and
    // the data pointer given at registration. A refused or doubled commit would change the list.
    const std::vector<Event> expected{{main, 9, EVENT_COMMIT, &tag},
                                      {main, 5, EVENT_COMMIT, &tag},
                                      {main, 11, EVENT_COMMIT, &tag},
                                      {zcd, 3, EVENT_COMMIT, &tag},
                                      {main, 13, EVENT_COMMIT, &tag}};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(TestDriver::value(zcd, 3), 1);
    EXPECT_EQ(TestDriver::text(main, 13), "abc");

    // Entries outside the range are brought to the nearer bound; the user's notation is free.
    struct Typed {
        const char* text;
        double value;
    };
    // Control 9 ranges from 0 to 300, so 400 is stored as 300 and -5 as 0. These entries are
    // brought into range and not refused.
    const Typed typed[] = {{"400", 300}, {"-5", 0}, {"1e2", 100}, {"+7.5", 7.5}, {".5", 0.5}};
    for (const Typed& t : typed) {
        ASSERT_TRUE(drv.type(main, 9, t.text)) << t.text;
        EXPECT_EQ(TestDriver::value(main, 9), t.value) << t.text;
    }
    ASSERT_TRUE(drv.type(main, 29, "12"));
    EXPECT_EQ(TestDriver::value(main, 29), 12);
}

TEST_F(PanelsTest, RefusedEntriesCommitNothing)
{
    DisplayPanel(main);
    DisplayPanel(zcd);
    SetCtrlVal(main, 9, 85.0);
    struct Case {
        int panel, control;
        const char* text;
    };
    // The comma is no decimal sign, and "inf" and "nan" are refused from a user although the
    // program may set them. An integer control refuses a typed 2.5, where SetCtrlVal would
    // truncate it.
    const Case cases[] = {
        {main, 9, "abc"}, {main, 9, ""},  {main, 9, "1,5"}, {main, 9, "inf"}, {main, 9, "nan"},
        {main, 9, "12x"}, {main, 29, "2.5"}, {main, 14, "x"},  // read-only text
        {main, 12, "1"},                                        // a button takes no typing
    };
    for (const Case& c : cases)
        EXPECT_FALSE(drv.type(c.panel, c.control, c.text)) << c.control << " " << c.text;
    EXPECT_EQ(TestDriver::value(main, 9), 85);
    // The shown text goes back to the stored value as well, so no refused entry stays in the box.
    EXPECT_EQ(TestDriver::text(main, 9), "85.00");
    EXPECT_FALSE(drv.choose(zcd, 3, 7));   // no such item
    EXPECT_FALSE(drv.commit(main, 40));    // decorations take no input
    EXPECT_FALSE(drv.commit(main, 12));    // dimmed in the definition
    EXPECT_FALSE(drv.commit(main, 43));    // hidden in the definition
    EXPECT_TRUE(events.empty());
}

// Input gets through only when the panel is displayed and not dimmed and the control is visible
// and not dimmed. The test switches off one condition at a time and expects the refusal.
TEST_F(PanelsTest, DimmedOrHiddenPanelsAndControlsTakeNoInput)
{
    EXPECT_FALSE(drv.commit(main, 11));  // the panel is not displayed yet
    DisplayPanel(main);
    EXPECT_TRUE(TestDriver::panelVisible(main));
    EXPECT_TRUE(drv.commit(main, 11));

    SetPanelAttribute(main, ATTR_DIMMED, 1);
    EXPECT_TRUE(TestDriver::panelDimmed(main));
    EXPECT_FALSE(drv.commit(main, 11));
    EXPECT_FALSE(drv.type(main, 9, "100"));
    SetPanelAttribute(main, ATTR_DIMMED, 0);
    EXPECT_TRUE(drv.commit(main, 11));

    SetCtrlAttribute(main, 11, ATTR_DIMMED, 1);
    EXPECT_TRUE(TestDriver::dimmed(main, 11));
    EXPECT_FALSE(drv.commit(main, 11));
    // Enabling the panel again keeps the control's own state.
    SetPanelAttribute(main, ATTR_DIMMED, 1);
    SetPanelAttribute(main, ATTR_DIMMED, 0);
    // The panel's dimming is kept apart from the control's, so lifting the first does not lift the
    // second.
    EXPECT_FALSE(drv.commit(main, 11));
    SetCtrlAttribute(main, 11, ATTR_DIMMED, 0);
    // Control 12 starts dimmed by its definition; the program can lift that like any other
    // dimming.
    SetCtrlAttribute(main, 12, ATTR_DIMMED, 0);
    EXPECT_TRUE(drv.commit(main, 12));

    SetCtrlAttribute(main, 11, ATTR_VISIBLE, 0);
    EXPECT_FALSE(TestDriver::visible(main, 11));
    EXPECT_FALSE(drv.commit(main, 11));
    SetPanelAttribute(main, ATTR_VISIBLE, 0);
    EXPECT_FALSE(TestDriver::panelVisible(main));
    EXPECT_FALSE(drv.commit(main, 12));
    // Showing the panel again through the attribute is enough for input; DisplayPanel is not
    // needed a second time.
    SetPanelAttribute(main, ATTR_VISIBLE, 1);
    EXPECT_TRUE(drv.commit(main, 12));
    HidePanel(main);
    EXPECT_FALSE(TestDriver::panelVisible(main));
    // The four accepted commits are two on control 11 and two on control 12; the refused ones
    // reached no callback.
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(PanelsTest, AttributesAndTheirErrors)
{
    EXPECT_EQ(SetPanelAttribute(main, ATTR_TITLE, "boost.ini"), kNoError);
    EXPECT_EQ(TestDriver::panelTitle(main), "boost.ini");

    int v = -1;
    EXPECT_EQ(SetCtrlAttribute(main, 11, ATTR_CMD_BUTTON_COLOR, 0xFFFFFF), kNoError);
    EXPECT_EQ(GetCtrlAttribute(main, 11, ATTR_CMD_BUTTON_COLOR, v), kNoError);
    EXPECT_EQ(v, 0xFFFFFF);
    EXPECT_EQ(SetCtrlAttribute(loop, 7, ATTR_GRID_COLOR, 0x00FF00), kNoError);
    GetCtrlAttribute(loop, 7, ATTR_GRID_COLOR, v);
    EXPECT_EQ(v, 0x00FF00);
    EXPECT_EQ(SetCtrlAttribute(loop, 7, ATTR_GRID_VISIBLE, 0), kNoError);
    GetCtrlAttribute(loop, 7, ATTR_GRID_VISIBLE, v);
    EXPECT_EQ(v, 0);
    // The third argument numbers the graph's cursors from 1.
    EXPECT_EQ(SetCursorAttribute(loop, 7, 1, ATTR_CURSOR_MODE, 1), kNoError);
    GetCursorAttribute(loop, 7, 1, ATTR_CURSOR_MODE, v);
    EXPECT_EQ(v, 1);

    struct Case {
        int panel, control, attribute, value, result;
    };
    // The panel and the control have to exist; after that, the attribute has to suit the control's
    // kind. Button colours belong to buttons and grid colours to graphs, and a title is no control
    // attribute at all.
    const Case cases[] = {
        {main, 9, ATTR_CMD_BUTTON_COLOR, 0, kErrBadAttribute},  // not a button
        {main, 11, ATTR_GRID_COLOR, 0, kErrBadAttribute},       // not a graph
        {main, 11, ATTR_TITLE, 0, kErrBadAttribute},
        {main, 11, 12345, 0, kErrBadAttribute},
        {main, 98, ATTR_DIMMED, 1, kErrNoSuchControl},
        {0, 11, ATTR_DIMMED, 1, kErrBadPanelHandle},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetCtrlAttribute(c.panel, c.control, c.attribute, c.value), c.result)
            << c.control << " " << c.attribute;
    // The value's type must fit too: a title takes text and dimming takes a number, and a mismatch
    // is reported as a bad attribute, not a bad value.
    EXPECT_EQ(SetPanelAttribute(main, ATTR_TITLE, 1), kErrBadAttribute);
    EXPECT_EQ(SetPanelAttribute(main, ATTR_DIMMED, std::string("x")), kErrBadAttribute);
    EXPECT_EQ(SetPanelAttribute(main, 880, 1), kErrBadAttribute);
    EXPECT_EQ(SetCursorAttribute(loop, 7, 2, ATTR_CURSOR_MODE, 1), kErrBadValue);   // one cursor only
    EXPECT_EQ(SetCursorAttribute(loop, 6, 1, ATTR_CURSOR_MODE, 1), kErrBadValue);   // none at all
    EXPECT_EQ(SetCursorAttribute(loop, 7, 1, ATTR_GRID_COLOR, 1), kErrBadAttribute);
    EXPECT_EQ(SetSystemAttribute(ATTR_SCALE_PANELS_TO_SCREEN, 0), kNoError);
    // The system, print and panel setters each know their own attributes and refuse those of the
    // others.
    EXPECT_EQ(SetSystemAttribute(ATTR_DIMMED, 0), kErrBadAttribute);
    EXPECT_EQ(SetPrintAttribute(ATTR_TITLE, 1), kErrBadAttribute);
    EXPECT_EQ(SetPrintAttribute(ATTR_PRINT_ORIENTATION, 2), kErrBadValue);
}

// A close box only sends EVENT_CLOSE, with 0 in place of a control number. The runtime itself
// hides or discards nothing, so a panel without a callback stays open.
TEST_F(PanelsTest, CloseBoxGoesToThePanelCallback)
{
    DisplayPanel(main);
    DisplayPanel(zcd);
    EXPECT_TRUE(drv.closeBox(main));
    EXPECT_TRUE(drv.closeBox(zcd));  // no callback: ignored
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (Event{main, 0, EVENT_CLOSE, &tag}));
    EXPECT_TRUE(TestDriver::panelVisible(main));  // the callback decides
}

// A definition holds callback names only, looked up at each event. Panels may therefore be loaded
// before their functions are registered, and MissingCallbacks lists the names still without one,
// for panels and controls alike.
TEST_F(PanelsTest, CallbacksAreFoundByNameWhenTheEventComes)
{
    EXPECT_TRUE(MissingCallbacks().empty());
    std::ofstream(tmp.path() / "extra.uir")
        << R"({"format": "corvane-uir", "version": 1, "panels": [{"number": 2, "callback": "p_cb",)"
           R"( "controls": [{"number": 1, "kind": "button", "callback": "later"}]}]})";
    const int p = LoadPanel(0, "extra.uir", 2);
    ASSERT_GT(p, 0);
    EXPECT_EQ(MissingCallbacks(), (std::vector<std::string>{"later", "p_cb"}));
    DisplayPanel(p);
    // The result says that the control took the input, not that a function ran.
    EXPECT_TRUE(drv.commit(p, 1));  // nothing registered yet: nothing happens
    int calls = 0;
    RegisterCallback("later", [&](int panel, int control, int event, void* data) {
        ++calls;
        EXPECT_EQ(panel, p);
        EXPECT_EQ(control, 1);
        EXPECT_EQ(event, EVENT_COMMIT);
        // No data was given at registration, so the callback gets a null pointer.
        EXPECT_EQ(data, nullptr);
        DiscardPanel(panel);  // a callback may discard its own panel
        return 0;
    });
    // The commit still counts as accepted although the panel is gone when the callback returns, so
    // the runtime must not use the panel after the call.
    EXPECT_TRUE(drv.commit(p, 1));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(PanelNumber(p), kErrBadPanelHandle);
    // The function refers to this test's local variables and must not stay registered beyond it.
    RegisterCallback("later", nullptr);
}

TEST_F(PanelsTest, EventLoopRunsUntilACallbackQuits)
{
    // Takes the place of the fixture's function under the same name. The number passed to
    // QuitUserInterface becomes the result of RunUserInterface.
    RegisterCallback("button", [](int, int, int, void*) {
        QuitUserInterface(7);
        return 0;
    });
    DisplayPanel(main);
    // A timer of zero fires only once the loop runs, so the commit comes from inside the loop that
    // it is to end.
    QTimer::singleShot(0, [&] { drv.commit(main, 11); });
    EXPECT_EQ(RunUserInterface(), 7);
    // The request is used up when the loop returns; otherwise the next loop would end at once.
    EXPECT_FALSE(QuitRequested());

    QuitUserInterface(3);  // asked before the loop runs: the loop ends at once
    EXPECT_TRUE(QuitRequested());
    EXPECT_EQ(RunUserInterface(), 3);
    EXPECT_FALSE(QuitRequested());
}

TEST_F(PanelsTest, ScreenSizeCanBeSetForTests)
{
    int h = 0, w = 0;
    GetScreenSize(h, w);
    EXPECT_GT(h, 0);
    EXPECT_GT(w, 0);
    // The driver takes width before height, while GetScreenSize fills in height before width.
    drv.setScreenSize(1024, 576);
    GetScreenSize(h, w);
    EXPECT_EQ(h, 576);
    EXPECT_EQ(w, 1024);
}

TEST_F(PanelsTest, GraphsHoldTheirPlots)
{
    std::vector<double> y{1, 4, 9, 16};
    std::vector<double> x{0.1, 1, 10, 1000};
    // Plots are deleted by the handle returned here but read by their position in the graph,
    // counted from 0.
    const int a = PlotY(loop, 7, y.data(), 4, VAL_THIN_LINE, VAL_NO_POINT, VAL_SOLID, 1, VAL_RED);
    const int b = PlotXY(loop, 7, x.data(), y.data(), 4, VAL_THICK_LINE, VAL_SOLID_CIRCLE, VAL_DASH, 2, VAL_BLUE);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    EXPECT_EQ(GetPlotCount(loop, 7), 2);
    std::vector<double> px, py;
    std::uint32_t color = 0;
    int style = -1;
    ASSERT_EQ(GetPlotData(loop, 7, 0, px, py, color, style), kNoError);
    EXPECT_EQ(px, (std::vector<double>{0, 1, 2, 3}));  // against the index
    EXPECT_EQ(py, y);
    EXPECT_EQ(color, VAL_RED);
    ASSERT_EQ(GetPlotData(loop, 7, 1, px, py, color, style), kNoError);
    EXPECT_EQ(px, x);
    EXPECT_EQ(style, VAL_THICK_LINE);

    EXPECT_EQ(DeleteGraphPlot(loop, 7, a), kNoError);
    // A handle is good for one deletion; the second finds no plot and leaves the other plot alone.
    EXPECT_EQ(DeleteGraphPlot(loop, 7, a), kErrNoSuchPlot);
    EXPECT_EQ(GetPlotCount(loop, 7), 1);
    EXPECT_EQ(DeleteGraphPlot(loop, 7, VAL_ALL_PLOTS), kNoError);
    EXPECT_EQ(GetPlotCount(loop, 7), 0);
    EXPECT_EQ(RefreshGraph(loop, 7), kNoError);

    struct Case {
        int control, count, frequency, result;
    };
    // An unknown control, a negative count and a point frequency of 0 are each refused, and no
    // plot is added.
    const Case cases[] = {
        {9, 4, 1, kErrNoSuchControl}, {7, -1, 1, kErrBadValue}, {7, 4, 0, kErrBadValue}};
    for (const Case& c : cases)
        EXPECT_EQ(PlotY(loop, c.control, y.data(), c.count, 0, 0, 0, c.frequency, 0), c.result);
    EXPECT_EQ(PlotY(main, 9, y.data(), 4, 0, 0, 0, 1, 0), kErrBadAttribute);  // not a graph
    EXPECT_EQ(PlotXY(loop, 7, nullptr, y.data(), 4, 0, 0, 0, 1, 0), kErrBadValue);
    EXPECT_EQ(RefreshGraph(main, 9), kErrBadAttribute);
}

TEST_F(PanelsTest, GraphsPaintTheirPlotsAndSurviveNonFiniteValues)
{
    // A Bode-like curve over the logarithmic grid, with the odd non-finite value.
    std::vector<double> f(1001), g(1001);
    // The frequency runs from 0.1 at i = 0 to 1000 at i = 1000, evenly on a logarithmic scale, and
    // the curve falls from 80 to -80. At i = 500 the frequency is 10 and the curve would be 0, so
    // the two bad values below sit in mid-curve.
    for (int i = 0; i <= 1000; ++i) {
        f[static_cast<std::size_t>(i)] = std::pow(10.0, 4.0 * i / 1000 - 1);
        g[static_cast<std::size_t>(i)] = 40 - 40 * std::log10(f[static_cast<std::size_t>(i)]);
    }
    g[500] = INFINITY;
    g[501] = NAN;
    ASSERT_GT(PlotXY(loop, 7, f.data(), g.data(), 1001, VAL_THIN_LINE, VAL_NO_POINT, VAL_SOLID, 1, VAL_RED), 0);
    const QImage shot = TestDriver::grab(loop);
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), QSize(500, 320));
    // Red can only come from the plot, as the grab after its deletion shows none. The finite
    // points are thus painted in spite of the bad ones.
    EXPECT_TRUE(HasColor(shot, 0xFF0000));
    DeleteGraphPlot(loop, 7, VAL_ALL_PLOTS);
    EXPECT_FALSE(HasColor(TestDriver::grab(loop), 0xFF0000));

    // With no finite value there is nothing to take a scale from; the graph must still paint.
    std::vector<double> bad{NAN, INFINITY, -INFINITY};
    ASSERT_GT(PlotY(loop, 7, bad.data(), 3, VAL_CONNECTED_POINTS, VAL_CROSS, VAL_DOT, 1, VAL_BLUE), 0);
    EXPECT_FALSE(TestDriver::grab(loop).isNull());
}

TEST_F(PanelsTest, PanelsGrabWithTheirPicturesAndSaveAsPng)
{
    // The panel was never displayed; a grab works all the same and has the size of the panel.
    const QImage shot = TestDriver::grab(main);
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), QSize(420, 260));
    EXPECT_TRUE(HasColor(shot, 0x0000FF));  // the SVG picture, found beside the definition
    const std::string png = (tmp.path() / "main.png").string();
    EXPECT_EQ(SavePanelPng(main, png), kNoError);
    EXPECT_FALSE(QImage(QString::fromStdString(png)).isNull());
    // An unknown handle is reported here as a general failure, not as a bad panel handle.
    EXPECT_EQ(SavePanelPng(999, png), kErrFailure);
}

// Real Qt events must give the same commits as the driver's calls. Each action is checked through
// the widget found on the screen, and at the end through the list of events.
TEST_F(PanelsTest, KeyboardAndMouseCommitOnceLikeTheDriver)
{
    DisplayPanel(main);
    DisplayPanel(zcd);
    // The controls are found where the definition puts them.
    auto at = [](int panel, int x, int y) -> QWidget* {
        // The window is found by its title, and the point counts from the window's upper left
        // corner. Where no widget lies there the result is null, which the assertions catch.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowTitle() == QString::fromStdString(TestDriver::panelTitle(panel)) && !w->isHidden())
                return w->childAt(x, y);
        return nullptr;
    };
    auto* edit = qobject_cast<QLineEdit*>(at(main, 130, 25));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    edit->insert(QStringLiteral("99.5"));  // typed: the box is modified
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the value can be checked right away.
    QApplication::sendEvent(edit, &enter);
    EXPECT_EQ(TestDriver::value(main, 9), 99.5);
    EXPECT_EQ(edit->text(), QStringLiteral("99.50"));
    QApplication::sendEvent(edit, &enter);  // Enter again commits again, with the same value
    edit->clearFocus();                     // leaving an unchanged box commits nothing
    edit->setFocus();
    edit->selectAll();
    edit->insert(QStringLiteral("abc"));  // refused: the box shows the value again
    QApplication::sendEvent(edit, &enter);
    EXPECT_EQ(edit->text(), QStringLiteral("99.50"));

    auto* button = qobject_cast<QPushButton*>(at(main, 260, 30));
    ASSERT_NE(button, nullptr);
    button->click();
    auto* ring = qobject_cast<QComboBox*>(at(zcd, 30, 40));
    ASSERT_NE(ring, nullptr);
    // The Down key moves the ring from its first item to the second, which commits without Enter.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(ring, &down);
    EXPECT_EQ(TestDriver::value(zcd, 3), 1);

    // Control 9 appears twice, for the two presses of Enter on 99.5; leaving the box and the
    // refused "abc" add nothing.
    const std::vector<Event> expected{{main, 9, EVENT_COMMIT, &tag},
                                      {main, 9, EVENT_COMMIT, &tag},
                                      {main, 11, EVENT_COMMIT, &tag},
                                      {zcd, 3, EVENT_COMMIT, &tag}};
    EXPECT_EQ(events, expected);

    // A click whose callback discards the button's own panel.
    RegisterCallback("button", [](int panel, int, int, void*) { return DiscardPanel(panel); });
    // The panel goes while its button is still handling the click, so the handle dies at once but
    // the widgets have to last until the click is over.
    button->click();
    EXPECT_EQ(PanelNumber(main), kErrBadPanelHandle);
    // No event loop runs here, so the deletions Qt has put off are carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
