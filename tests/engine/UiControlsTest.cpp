/*
 * Drives three interface controls, the text field, the dropdown and the recycling list, through
 * simulated input and engine frames. Each fixture builds its control in code on top of the shared
 * UI fixture and records the events or cell fills it causes. Tests then tap, type, drag or call
 * setters and compare the visible state with those records. Input is queued first and takes effect
 * when a frame runs, so the helpers run frames before they return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Dropdown.h"
#include "engine/ui/IRecyclingListDataSource.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingListCell.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/UiFixture.h"

using namespace Engine;

class UiControlsTest : public UiFixture {
protected:
    Text* LabelIn(RectTransform* parent, const std::string& name) {
        auto* rt = MakeRect(name, parent, {100, 40}, {0, 0});
        rt->Stretch();
        auto* text = rt->gameObject()->AddComponent<Text>();
        // The label lies over its control. Taking no raycasts, it leaves taps to the control's
        // image underneath.
        text->raycastTarget = false;
        return text;
    }
};

// An input field of 400 x 80 at the centre, with a text and a placeholder; events recorded.
class InputFieldTest : public UiControlsTest {
protected:
    void SetUp() override {
        UiControlsTest::SetUp();
        auto* rt = MakeImage("Input", {400, 80}, {540, 960});
        field = rt->gameObject()->AddComponent<InputField>();
        field->textComponent = LabelIn(rt, "Text");
        placeholder = LabelIn(rt, "Placeholder");
        field->placeholder = Ref<Graphic>(placeholder);
        field->onValueChanged.AddListener([this](std::string s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](std::string s) { ends.push_back(s); });
        // Runs one frame so that the new field has been updated once before a test touches it.
        EngineLoop::RunFrame();
    }
    // The whole string is delivered within one frame, so it counts as a single edit and gives one
    // change event.
    void Type(const std::string& utf8) {
        Input::QueueText(utf8);
        EngineLoop::RunFrame();
    }
    void Press(KeyCode key) {
        Input::QueueKeyDown(key);
        Input::QueueKeyUp(key);
        EngineLoop::RunFrames(2);
    }
    InputField* field = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TappingFocusesTypingEditsAtTheCaretAndReturnEnds) {
    EXPECT_TRUE(placeholder->gameObject()->activeSelf());
    Type("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");

    Tap({540, 960});
    ASSERT_TRUE(field->isFocused());
    // The accented letter takes two bytes in UTF-8: five characters in six bytes. Caret steps and
    // deletion must count characters, or the letter would be split.
    Type("h\xc3\xa9llo");
    EXPECT_EQ(field->text(), "h\xc3\xa9llo");
    EXPECT_EQ(field->textComponent->text(), "h\xc3\xa9llo");
    EXPECT_FALSE(placeholder->gameObject()->activeSelf());
    Press(KeyCode::LeftArrow);
    Press(KeyCode::LeftArrow);
    Press(KeyCode::Backspace);  // the caret sits before "lo": the first 'l' goes
    EXPECT_EQ(field->text(), "h\xc3\xa9lo");
    // After the deletion the caret stands at 2, behind the accented letter, so the new letter goes
    // in there and not at the end.
    Type("L");
    EXPECT_EQ(field->text(), "h\xc3\xa9Llo");
    // One entry per edit. Moving the caret and typing without focus add none.
    EXPECT_EQ(changes, (std::vector<std::string>{"h\xc3\xa9llo", "h\xc3\xa9lo", "h\xc3\xa9Llo"}));
    EXPECT_TRUE(ends.empty());

    Press(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"h\xc3\xa9Llo"}));

    // Code changes fire nothing.
    field->SetText("");
    EXPECT_TRUE(placeholder->gameObject()->activeSelf());
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(InputFieldTest, TappingElsewhereEndsTheEdit) {
    // Covers y from 200 to 400, well clear of the field at 920 to 1000, so the second tap cannot
    // hit the field.
    MakeImage("Elsewhere", {200, 200}, {540, 300});
    Tap({540, 960});
    Type("42");
    Tap({540, 300});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"42"}));
}

TEST_F(InputFieldTest, ContentTypeAndLimitFilterTypedCharacters) {
    struct Case {
        InputField::ContentType type;
        int limit;
        std::vector<std::string> typed;
        std::string result;
    };
    using CT = InputField::ContentType;
    // Each string is typed in a frame of its own. In the first row 'a' and '.' drop out of
    // "-1a2.5", and the later "-" is refused because it is not in front, leaving "-125". The
    // second row keeps only the first decimal point. A limit counts characters, not bytes, and 0
    // means no limit. Line breaks and tabs are dropped from the standard type.
    const std::vector<Case> cases = {
        {CT::IntegerNumber, 0, {"-1a2.5", "-"}, "-125"},
        {CT::DecimalNumber, 0, {"-1.5.2", "x,3"}, "-1.523"},
        {CT::Standard, 4, {"ab", "c\xc3\xa9", "f"}, "abc\xc3\xa9"},
        {CT::Standard, 0, {"line\none\ttab"}, "lineonetab"},
        {CT::IntegerNumber, 3, {"12345"}, "123"},
    };
    // One tap is enough for all cases, since setting the type, limit or text from code does not
    // take the focus away.
    Tap({540, 960});
    for (const Case& c : cases) {
        field->contentType = c.type;
        field->SetCharacterLimit(c.limit);
        field->SetText("");
        for (const std::string& t : c.typed) Type(t);
        EXPECT_EQ(field->text(), c.result);
    }
    // A sign goes only in front.
    field->contentType = CT::IntegerNumber;
    field->SetCharacterLimit(0);
    field->SetText("12");
    field->SetCaretPosition(1);
    Type("-");
    EXPECT_EQ(field->text(), "12");
    field->SetCaretPosition(0);
    Type("-");
    EXPECT_EQ(field->text(), "-12");
    // A lower limit cuts the text set before.
    field->SetCharacterLimit(2);
    EXPECT_EQ(field->text(), "-1");
}

class DropdownTest : public UiControlsTest {
protected:
    void SetUp() override {
        UiControlsTest::SetUp();
        auto* rt = MakeImage("Dropdown", {400, 60}, {540, 1500});
        dropdown = rt->gameObject()->AddComponent<Dropdown>();
        dropdown->captionText = LabelIn(rt, "Label");
        auto* list = MakeImage("Template", {400, 300}, {200, -150}, rt);
        dropdown->templateRect = list;
        dropdown->AddOptions({"Easy", "Normal", "Hard"});
        // Added after the options, so the record can hold only what happens from here on.
        dropdown->onValueChanged.AddListener([this](int v) { values.push_back(v); });
        EngineLoop::RunFrame();
    }
    // The screen centre of the list row for an option.
    glm::vec2 RowCenter(int option) const { return dropdown->rows()[option]->WorldRect().center(); }
    Dropdown* dropdown = nullptr;
    std::vector<int> values;
};

TEST_F(DropdownTest, TappingOpensTheListAndARowChoosesItsOption) {
    EXPECT_FALSE(dropdown->templateRect->gameObject()->activeSelf());
    EXPECT_EQ(dropdown->captionText->text(), "Easy");

    Tap({540, 1500});
    ASSERT_TRUE(dropdown->isExpanded());
    ASSERT_EQ(dropdown->rows().size(), 3u);
    // Screen y grows upwards, so the higher row has the larger y.
    EXPECT_GT(RowCenter(0).y, RowCenter(1).y) << "first option on top";
    Tap(RowCenter(2));
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_FALSE(dropdown->templateRect->gameObject()->activeSelf());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(dropdown->captionText->text(), "Hard");
    EXPECT_EQ(values, (std::vector<int>{2}));

    // Choosing the current option again changes nothing.
    Tap({540, 1500});
    Tap(RowCenter(2));
    EXPECT_EQ(values, (std::vector<int>{2}));
    // The rows are counted only after another frame has run since the list closed.
    EngineLoop::RunFrame();
    EXPECT_EQ(dropdown->templateRect->transform()->children().size(), 0u) << "closed lists keep no rows";
}

TEST_F(DropdownTest, CodeSetsTheValueQuietlyOrWithOneEvent) {
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(dropdown->captionText->text(), "Normal");
    // The value is already 1, so even the notifying setter stays silent. The one event recorded
    // comes from SetValue(7), which is limited to 2.
    dropdown->SetValue(1);
    EXPECT_TRUE(values.empty());
    dropdown->SetValue(7);  // past the end: the last
    EXPECT_EQ(dropdown->value(), 2);
    dropdown->SetValueWithoutNotify(-1);  // no option, as for a value that is no name
    EXPECT_EQ(dropdown->captionText->text(), "");
    EXPECT_EQ(values, (std::vector<int>{2}));
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->value(), -1);
}

// A list cell and a data source that records what it fills.
class NumberCell : public RecyclingListCell {
public:
    // Starts at -1, which is no item's index, so a cell that was never filled cannot pass for row
    // 0.
    int shown = -1;
};

class NumberSource : public Component, public IRecyclingListDataSource {
public:
    int count = 100;
    std::vector<int> filled;
    int GetItemCount() override { return count; }
    void SetCell(RecyclingListCell& cell, int index) override {
        // The cast is unchecked and relies on the list's cellFactory making nothing but
        // NumberCell.
        static_cast<NumberCell&>(cell).shown = index;
        filled.push_back(index);
    }
};

class RecyclingListTest : public UiControlsTest {
protected:
    void SetUp() override {
        UiControlsTest::SetUp();
        // The view is 1000 high and rows are 100 high, so ten rows fill it exactly when scrolled
        // to a row boundary.
        auto* view = MakeImage("List", {1080, 1000}, {540, 960});
        content = MakeRect("Content", view, {1080, 0}, {0, 0});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        list = view->gameObject()->AddComponent<RecyclingListView>();
        list->cellHeight = 100.0f;
        list->cellFactory = [](RectTransform* parent) {
            auto* go = GameObject::CreateWith<RectTransform>("Cell");
            go->transform()->SetParent(parent, false);
            go->AddComponent<Image>();
            return go->AddComponent<NumberCell>();
        };
        source = GameObject::Create("Source")->AddComponent<NumberSource>();
        // Comes last, once the row height, the cell factory and the scroll content are in place
        // for the list to use.
        list->Initialize(source);
    }
    // Checks that rows first to last each have a cell with the right number at the right height,
    // and that the rows just outside have none. Row i sits at -100 * i, as y points upwards and
    // rows run down.
    void ExpectShowing(int first, int last) {
        for (int i = first; i <= last; ++i) {
            auto* cell = static_cast<NumberCell*>(list->CellForIndex(i));
            ASSERT_NE(cell, nullptr) << i;
            EXPECT_EQ(cell->shown, i);
            auto* rt = static_cast<RectTransform*>(cell->transform());
            EXPECT_NEAR(rt->anchoredPosition().y, -100.0f * i, 0.01f);
        }
        EXPECT_EQ(list->CellForIndex(first - 1), nullptr);
        EXPECT_EQ(list->CellForIndex(last + 1), nullptr);
    }
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    RecyclingListView* list = nullptr;
    NumberSource* source = nullptr;
};

TEST_F(RecyclingListTest, OnlyVisibleRowsHaveCellsAndScrollingRecyclesThem) {
    EXPECT_NEAR(content->rect().height, 10000.0f, 0.01f);
    ExpectShowing(0, 9);
    EXPECT_EQ(list->cellCount(), 10);

    // Scrolled by 250: rows 2 to 12 show (partly 2 and 12), in at most one more cell.
    content->SetAnchoredPosition({0.0f, 250.0f});
    EngineLoop::RunFrame();
    ExpectShowing(2, 12);
    EXPECT_EQ(list->cellCount(), 11);

    // All the way down, by a drag and the clamp: the last rows, in the same cells.
    Drag({540, 500}, {540, 1400});
    for (int i = 0; i < 40; ++i) {
        // 0 is the bottom end. Setting it again before each frame holds the list there after the
        // drag.
        scroll->SetVerticalNormalizedPosition(0.0f);
        EngineLoop::RunFrame();
    }
    ExpectShowing(90, 99);
    // At the bottom the view covers 9000 to 10000, just ten rows, yet the eleventh cell is kept
    // for reuse.
    EXPECT_EQ(list->cellCount(), 11);

    // A still frame fills nothing.
    source->filled.clear();
    EngineLoop::RunFrames(3);
    EXPECT_TRUE(source->filled.empty());
}

TEST_F(RecyclingListTest, ReloadAsksAgainAndFewItemsUseFewCells) {
    source->count = 3;
    source->filled.clear();
    list->ReloadData();
    // No frame runs in between: ReloadData fills the cells before it returns.
    EXPECT_EQ(source->filled, (std::vector<int>{0, 1, 2}));
    EXPECT_NEAR(content->rect().height, 300.0f, 0.01f);
    ExpectShowing(0, 2);
    int active = 0;
    // Counts only active children, so spare cells that are switched off but still under the
    // content do not matter.
    for (Transform* t : content->children()) active += t->gameObject()->activeSelf();
    EXPECT_EQ(active, 3);

    source->count = 0;
    list->ReloadData();
    EXPECT_EQ(list->CellForIndex(0), nullptr);

    // A destroyed source leaves the rows empty, without a crash.
    Object::Destroy(source->gameObject());
    EngineLoop::RunFrame();
    list->ReloadData();
    EXPECT_EQ(list->itemCount(), 0);
}
