/*
 * These tests check what the scrolling list receives from the console and how one entry is drawn.
 * Stored entries pass the filters and become LogTemplateInfo items in the scroller, but only while
 * the editor is open, and a cell then turns an item into icon, colours and texts. The last test
 * covers the smallest detail view, with one row.
 */
#include "ingame_editor/console/CellScript.h"
#include "ingame_editor/console/ConsoleColors.h"
#include "ingame_editor/console/LogTemplateInfo.h"
#include "ingame_editor/console/RecyclableScroller.h"
#include "tests/ingame_editor/ConsoleFixture.h"

namespace EditorTests {
namespace {

using Zarvex::IngameEditor::Console::CellScript;
using Zarvex::IngameEditor::Console::LogTemplateInfo;
using Zarvex::IngameEditor::Console::RecyclableScroller;
namespace ConsoleColors = Zarvex::IngameEditor::Console::ConsoleColors;

class LogListRows : public ConsoleFixture {
protected:
    // Needs a started console, since the scroller is placed under the console's transform. The row
    // template is set before the console learns of the scroller, so a reload cannot meet a
    // scroller without one.
    RecyclableScroller* AddScroller() {
        auto* scroller = UiPart<RecyclableScroller>("Scroller", console->transform());
        scroller->logTemplate = MakeRow(nullptr);
        console->consoleRefs.recyclableScroller = scroller;
        return scroller;
    }
};

// The same three entries are looked at with the editor closed, open and filtered.
TEST_F(LogListRows, TheListReloadsOnlyWhileTheEditorIsOpenWithTheShownEntriesOldestFirst) {
    StartConsole();
    RecyclableScroller* scroller = AddScroller();
    // Types 3, 2 and 7 give an info entry, a warning and one without a name, whose item shows the
    // number "7" as its type.
    for (int type : {3, 2, 7}) console->HandleLog("row", "", type);
    Drain();
    EXPECT_TRUE(console->GetClosed());
    EXPECT_EQ(scroller->GetItemCount(), 0);  // closed: not reloaded

    Editor().Show();  // opens: the list reloads
    EXPECT_FALSE(console->GetClosed());
    ASSERT_EQ(scroller->GetItemCount(), 3);
    const auto& items = scroller->TemplateList();
    EXPECT_EQ(items[0].id, "0");
    EXPECT_EQ(items[1].logType, "Warning");
    EXPECT_EQ(items[2].logType, "7");
    EXPECT_TRUE(items[0].backgroundActive);
    EXPECT_FALSE(items[1].backgroundActive);
    EXPECT_NE(items[0].description.find(" row"), std::string::npos);  // after the time

    // With the editor open, the filter reloads the list at once. Entries 0 and 2 remain, and the
    // second item keeps its id "2" although it now stands at position 1.
    console->FilterLogType("Warning");
    EXPECT_EQ(scroller->GetItemCount(), 2);
    EXPECT_EQ(scroller->TemplateList()[1].id, "2");
    Editor().Hide();
    EXPECT_TRUE(console->GetClosed());
}

// The cell is put together by hand, because its image and text parts must be set before it can
// draw.
TEST_F(LogListRows, ACellDrawsItsTypeAndShadingAndIgnoresAnIndexOutOfRange) {
    StartConsole();
    RecyclableScroller* scroller = AddScroller();
    auto* cell = UiPart<CellScript>("Cell", nullptr);
    cell->background = UiPart<Engine::Image>("Background", cell->transform());
    cell->typeLabel = UiPart<Engine::Image>("Type", cell->transform());
    cell->descriptionLabel = UiPart<Engine::Text>("Description", cell->transform());
    cell->idLabel = UiPart<Engine::Text>("Id", cell->transform());

    struct Case {
        std::string type;
        const char* icon;
        Engine::Color color;
    };
    // Warnings have their own icon, and an assert uses the error icon. A type without a name, such
    // as "7", is drawn like a plain log.
    for (const Case& c :
         {Case{"Warning", "warning", ConsoleColors::Warning}, Case{"Assert", "error", ConsoleColors::Error},
          Case{"Log", "info", ConsoleColors::Info}, Case{"7", "info", ConsoleColors::Info}}) {
        // The last three values are the text, the id and the shading. All four cases pass false
        // for the shading, which is why the background is plain after the loop.
        cell->ConfigureLogCell(LogTemplateInfo{{}, {}, c.type, "text", "4", false});
        EXPECT_EQ(cell->typeLabel->sprite->name, c.icon) << c.type;
        EXPECT_EQ(cell->typeLabel->color, c.color) << c.type;
    }
    EXPECT_EQ(cell->background->color, ConsoleColors::RowPlain);
    EXPECT_EQ(cell->idLabel->text(), "4");
    // Gives the cell a known shaded state, so that the call with index 99 would be noticed if it
    // changed anything. No entry was logged in this test, so the scroller has no item to offer.
    cell->ConfigureLogCell(LogTemplateInfo{{}, {}, "Log", "shaded", "5", true});
    EXPECT_EQ(cell->background->color, ConsoleColors::RowShaded);
    scroller->SetCell(*cell, 99);  // no such item: nothing changes
    EXPECT_EQ(cell->descriptionLabel->text(), "shaded");
}

// A single row is first and last at once, and it must get the height of a last row: the calculated
// text height plus 20.
TEST_F(LogListRows, AnEntryWithoutALineBreakOpensOneRowThatIsTheLast) {
    StartConsole();
    console->HandleLog("single", "", 2);
    Drain();
    LogTemplate* clicked = MakeRow(nullptr);
    clicked->index->SetText("0");
    console->ShowLogDetails(*clicked);
    ASSERT_EQ(console->logDetailList.size(), 1u);
    LogTemplate* row = console->logDetailList[0].Get();
    float h = console->HeightCalculation(*row->description);
    EXPECT_FLOAT_EQ(dynamic_cast<Engine::RectTransform*>(row->transform())->size().y, h + 20.0f);
    // The header colour fits the entry's type 2, although no type sprite was set on the clicked
    // row.
    EXPECT_EQ(console->templateRefs.detailedLogType->color, ConsoleColors::Warning);
    console->ClearLogs();  // closes the detail view too
    EXPECT_FALSE(console->IsLogDetail());
}

}  // namespace
}  // namespace EditorTests
