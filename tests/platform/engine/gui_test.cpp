/*
 * Drives a real hgeGUI with controls that log each callback, and checks which control is told
 * what, in which order, and what Update returns. A test sets mouse and key state on the fake
 * engine, runs one frame and compares the log with the exact list expected. The fake engine, the
 * log and the GUI are shared through the fixture. Input edges last one frame, while the cursor
 * position and held buttons stay until a test changes them.
 */
#include "engine/hge_gui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helper_fake_engine.h"

namespace {

// A control that writes every call the GUI makes into a shared log, as "<id> <call>".
class RecordingCtrl : public hgeGUIObject {
 public:
  // The base class gets no arguments, so id and rect are set in the body. The log belongs to the
  // fixture and must outlive the control, because the destructor still writes to it.
  RecordingCtrl(std::vector<std::string>* log, int ctrlId, float x, float y, float w = 10, float h = 10)
      : log(log) {
    id = ctrlId;
    rect.Set(x, y, x + w, y + h);
  }
  ~RecordingCtrl() override { Note("deleted"); }

  void Render() override { Note("render"); }
  // Counted instead of logged, since a line per frame would break the exact log comparisons.
  void Update(float) override { ++updates; }
  // Clearing done keeps the enter phase open until the test sets it again; Leave does the same for
  // the leave phase.
  void Enter() override {
    Note("enter");
    done = false;
  }
  void Leave() override {
    Note("leave");
    done = false;
  }
  bool IsDone() override { return done; }
  void Focus(bool bFocused) override { Note(bFocused ? "focus+" : "focus-"); }
  void MouseOver(bool bOver) override {
    Note(bOver ? "over+" : "over-");
    if (bOver && focusOnHover) gui->SetFocus(id);
  }
  // Only the release returns true, so Update gives this control's id in the frame of the release
  // and 0 in the frame of the press.
  bool MouseLButton(bool bDown) override {
    Note(bDown ? "down" : "up");
    return !bDown;
  }
  bool MouseRButton(bool bDown) override {
    Note(bDown ? "rdown" : "rup");
    return false;
  }
  // Enter is the one key that makes Update return the id; other keys are logged and return false.
  bool KeyClick(int key, int chr) override {
    Note("key " + std::to_string(key) + " " + std::to_string(chr));
    return key == HGEK_ENTER;
  }

  // Starts true, so a control that was never entered does not count as unfinished.
  bool done = true;
  bool focusOnHover = false;  // as a menu item does
  int updates = 0;

 private:
  void Note(const std::string& what) { log->push_back(std::to_string(id) + " " + what); }
  std::vector<std::string>* log;
};

// The member order matters: the fake engine must be in place before the GUI is created, and the
// log must exist before a control can write to it.
class GuiTest : public ::testing::Test {
 protected:
  // The GUI owns the control and deletes it, so the returned pointer is good only until DelCtrl
  // removes it or the GUI is deleted.
  RecordingCtrl* Add(int id, float x, float y, float w = 10, float h = 10) {
    auto* ctrl = new RecordingCtrl(&log, id, x, y, w, h);
    gui->AddCtrl(ctrl);
    return ctrl;
  }
  // One frame; the log then holds only what this frame did.
  int Frame(float dt = 0.02f) {
    // The log is cleared before Update and not after, so the caller can read it once Frame has
    // returned. NextFrame comes last, because it drops the press, release and key that Update has
    // just seen.
    log.clear();
    const int id = gui->Update(dt);
    engine.NextFrame();
    return id;
  }
  // Runs before the members are destroyed, so the controls deleted here can still log and the fake
  // engine is still there.
  void TearDown() override { delete gui; }

  HelperFakeEngine engine;
  std::vector<std::string> log;
  hgeGUI* gui = new hgeGUI();
};

using Log = std::vector<std::string>;

TEST_F(GuiTest, AddAppendsAndGetFindsTheFirstWithTheId) {
  RecordingCtrl* a = Add(1, 0, 0);
  RecordingCtrl* b = Add(2, 0, 0);
  RecordingCtrl* c = Add(2, 0, 0);
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(b->next, c);
  EXPECT_EQ(c->prev, b);
  EXPECT_EQ(a->prev, nullptr);
  EXPECT_EQ(c->gui, gui);
  EXPECT_EQ(gui->GetCtrl(2), b);
  EXPECT_EQ(gui->GetCtrl(9), nullptr);
}

TEST_F(GuiTest, EnterPhaseHoldsInputUntilEveryControlIsDone) {
  RecordingCtrl* a = Add(1, 0, 0);
  Add(2, 20, 0);
  gui->Enter();
  EXPECT_EQ(log, (Log{"1 enter", "2 enter"}));
  // One finished control is not enough: control 1 is still unfinished and holds the phase open for
  // both.
  static_cast<RecordingCtrl*>(gui->GetCtrl(2))->done = true;

  engine.SetMouse(5, 5);
  engine.PressLeft();
  engine.SetKey(HGEK_ENTER, 13);
  EXPECT_EQ(Frame(), 0);
  EXPECT_EQ(log, Log{});  // no hover, no press, no key while item 1 still fades
  EXPECT_EQ(a->updates, 1);

  a->done = true;
  engine.SetMouse(5, 5);
  engine.ReleaseLeft();
  EXPECT_EQ(Frame(), 1);  // the phase ends and the same frame handles the mouse
  // There is no "1 down": the press fell into the blocked frame and is not made up for later.
  EXPECT_EQ(log, (Log{"1 over+", "1 up"}));
}

TEST_F(GuiTest, LeaveReportsMinusOneOnceAllControlsFinished) {
  RecordingCtrl* a = Add(1, 0, 0);
  gui->Leave();
  EXPECT_EQ(Frame(), 0);
  a->done = true;
  EXPECT_EQ(Frame(), -1);
  // The -1 is given once, and later frames are back to 0 although the control is still done.
  EXPECT_EQ(Frame(), 0);
}

TEST_F(GuiTest, HoverGoesToTheLastEnabledControlUnderTheCursor) {
  Add(1, 0, 0, 50, 50);
  RecordingCtrl* top = Add(2, 10, 10);
  engine.SetMouse(15, 15);
  Frame();
  // The point (15, 15) lies in both rectangles, 0 to 50 and 10 to 20, and the one added later
  // wins.
  EXPECT_EQ(log, (Log{"2 over+"}));
  Frame();
  EXPECT_EQ(log, Log{});  // no news while it stays

  top->bEnabled = false;  // a disabled control is not found; the one below is
  Frame();
  // The old control is told before the new one, so two controls are not hovered at the same time.
  EXPECT_EQ(log, (Log{"2 over-", "1 over+"}));

  top->bEnabled = true;
  top->bVisible = false;  // visibility does not matter to the mouse
  Frame();
  EXPECT_EQ(log, (Log{"1 over-", "2 over+"}));

  engine.SetMouse(200, 200);
  Frame();
  EXPECT_EQ(log, (Log{"2 over-"}));
}

TEST_F(GuiTest, PressLocksTheMouseToTheControlUntilTheButtonsAreUp) {
  Add(1, 0, 0);
  Add(2, 20, 0);
  engine.SetMouse(5, 5);
  engine.PressLeft();
  EXPECT_EQ(Frame(), 0);
  // Hover comes first, then the focus, then the press, all in one frame.
  EXPECT_EQ(log, (Log{"1 over+", "1 focus+", "1 down"}));
  EXPECT_EQ(gui->GetFocus(), 1);

  engine.SetMouse(25, 5);  // over the other control while held: no hover changes
  EXPECT_EQ(Frame(), 0);
  EXPECT_EQ(log, Log{});

  engine.ReleaseLeft();  // the release goes to the locked control, wherever the cursor is
  EXPECT_EQ(Frame(), 1);
  EXPECT_EQ(log, (Log{"1 up"}));

  EXPECT_EQ(Frame(), 0);
  // The frame of the release still belonged to the lock, so the hover moves from 1 to 2 one frame
  // later.
  EXPECT_EQ(log, (Log{"1 over-", "2 over+"}));
}

TEST_F(GuiTest, ControlThatTakesTheFocusOnHoverIsPressedWithoutASecondFocus) {
  Add(1, 0, 0)->focusOnHover = true;
  Add(2, 20, 0)->focusOnHover = true;
  engine.SetMouse(5, 5);
  Frame();
  EXPECT_EQ(log, (Log{"1 over+", "1 focus+"}));
  engine.SetMouse(25, 5);
  engine.PressLeft();
  Frame();
  // The focus changes inside the MouseOver call of control 2, which is why it follows "2 over+".
  // The press then finds 2 already focused and sends only "2 down".
  EXPECT_EQ(log, (Log{"1 over-", "2 over+", "1 focus-", "2 focus+", "2 down"}));
  engine.ReleaseLeft();
  EXPECT_EQ(Frame(), 2);
}

TEST_F(GuiTest, RightButtonNeverReportsThroughThisControl) {
  Add(1, 0, 0);
  engine.SetMouse(5, 5);
  engine.PressRight();
  EXPECT_EQ(Frame(), 0);
  engine.ReleaseRight();
  EXPECT_EQ(Frame(), 0);
  // Only the second frame is in the log; "1 over+" belonged to the first. The release is
  // delivered, but the control returns false, so no id comes back.
  EXPECT_EQ(log, (Log{"1 rup"}));
}

TEST_F(GuiTest, UpAndDownMoveTheFocusAndWrapOverControlsThatCannotTakeIt) {
  Add(1, 0, 0);
  Add(2, 0, 20)->bStatic = true;
  Add(3, 0, 40);
  Add(4, 0, 60)->bVisible = false;
  Add(5, 0, 80)->bEnabled = false;
  Add(6, 0, 100);
  // Keeps the cursor off all controls, so the log holds focus changes only.
  engine.SetMouse(-100, -100);
  gui->SetNavMode(HGEGUI_UPDOWN | HGEGUI_CYCLED);

  const struct {
    int key;
    int focus;
  } steps[] = {{HGEK_DOWN, 1}, {HGEK_DOWN, 3}, {HGEK_DOWN, 6}, {HGEK_DOWN, 1}, {HGEK_UP, 6}, {HGEK_UP, 3}};
  int before = 0;
  for (const auto& step : steps) {
    engine.SetKey(step.key);
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(gui->GetFocus(), step.focus);
    Log want;
    // Zero stands for no focus, so the first step expects no "focus-" line.
    if (before) want.push_back(std::to_string(before) + " focus-");
    want.push_back(std::to_string(step.focus) + " focus+");
    EXPECT_EQ(log, want);
    before = step.focus;
  }
}

TEST_F(GuiTest, WithoutCycledTheFocusStopsAtTheEnds) {
  Add(1, 0, 0);
  Add(2, 0, 20);
  engine.SetMouse(-100, -100);
  gui->SetNavMode(HGEGUI_UPDOWN);
  engine.SetKey(HGEK_UP);
  Frame();
  EXPECT_EQ(gui->GetFocus(), 2);  // nothing focused yet: Up starts at the end
  engine.SetKey(HGEK_DOWN);
  Frame();
  EXPECT_EQ(gui->GetFocus(), 2);
  // Down at the last control changes nothing, and it is not handed on either, or control 2 would
  // have logged a key.
  EXPECT_EQ(log, Log{});
}

TEST_F(GuiTest, OtherKeysGoToTheFocusedControlWithTheCharacter) {
  Add(1, 0, 0);
  Add(2, 0, 20);
  engine.SetMouse(-100, -100);
  gui->SetNavMode(HGEGUI_UPDOWN | HGEGUI_CYCLED);
  engine.SetKey(HGEK_LEFT);  // not a navigation key in this mode, but nothing has the focus
  Frame();
  EXPECT_EQ(log, Log{});

  gui->SetFocus(2);
  engine.SetKey(HGEK_LEFT, 0);
  EXPECT_EQ(Frame(), 0);
  EXPECT_EQ(log, (Log{"2 key 37 0"}));
  engine.SetKey(HGEK_ENTER, 13);
  // The id comes back because KeyClick returned true for Enter; the key before it returned false
  // and gave 0.
  EXPECT_EQ(Frame(), 2);
  EXPECT_EQ(log, (Log{"2 key 13 13"}));
  engine.SetKey(HGEK_LBUTTON);  // mouse buttons are no keys for the controls
  Frame();
  EXPECT_EQ(log, Log{});
}

TEST_F(GuiTest, SetFocusRefusesControlsThatCannotTakeIt) {
  Add(1, 0, 0);
  Add(2, 0, 20)->bEnabled = false;
  Add(3, 0, 40)->bStatic = true;
  gui->SetFocus(1);
  gui->SetFocus(1);
  gui->SetFocus(2);
  gui->SetFocus(3);
  // Focusing 1 again sends no second message, and the refused requests for 2 and 3 leave the focus
  // where it was.
  EXPECT_EQ(log, (Log{"1 focus+"}));
  EXPECT_EQ(gui->GetFocus(), 1);
  gui->SetFocus(99);  // no such control: the focus goes
  EXPECT_EQ(gui->GetFocus(), 0);
  EXPECT_EQ(log.back(), "1 focus-");
}

TEST_F(GuiTest, DelCtrlIgnoresUnknownIdsAndForgetsLockFocusAndHover) {
  Add(1, 0, 0);
  Add(2, 20, 0);
  engine.SetMouse(5, 5);
  engine.PressLeft();
  Frame();  // 1 is hovered, focused and holds the mouse

  log.clear();
  gui->DelCtrl(42);
  EXPECT_EQ(log, Log{});  // nothing deleted, nobody told
  EXPECT_NE(gui->GetCtrl(1), nullptr);
  EXPECT_NE(gui->GetCtrl(2), nullptr);
  // Even an unknown id drops the focus, and control 1 gets no "focus-" for it.
  EXPECT_EQ(gui->GetFocus(), 0);

  // The lock is gone: the held button now hovers whatever is under the cursor, and the hover
  // record is empty, so the same control is entered again.
  engine.SetMouse(5, 5);
  EXPECT_EQ(Frame(), 0);
  EXPECT_EQ(log, (Log{"1 over+"}));
}

TEST_F(GuiTest, DeletingTheLockedControlLeavesNothingPointingAtIt) {
  Add(1, 0, 0);
  Add(2, 20, 0);
  engine.SetMouse(5, 5);
  engine.PressLeft();
  Frame();
  log.clear();
  gui->DelCtrl(1);
  // The deleted control hears neither "focus-" nor "over-" first.
  EXPECT_EQ(log, (Log{"1 deleted"}));
  EXPECT_EQ(gui->GetCtrl(1), nullptr);
  // Control 2 has become the head of the list.
  EXPECT_EQ(gui->GetCtrl(2)->prev, nullptr);
  EXPECT_EQ(gui->GetFocus(), 0);

  engine.SetMouse(25, 5);  // the release reaches the control under the cursor
  engine.ReleaseLeft();
  EXPECT_EQ(Frame(), 2);
  EXPECT_EQ(log, (Log{"2 over+", "2 up"}));
}

TEST_F(GuiTest, ShowAndEnableChangeTheFirstControlOfTheIdAndForgetTheRecord) {
  RecordingCtrl* first = Add(7, 0, 0);
  RecordingCtrl* second = Add(7, 20, 0);
  RecordingCtrl* other = Add(8, 40, 0);
  engine.SetMouse(45, 5);
  Frame();
  // Gives the GUI a focus and a hover on a control that the calls below do not name, to show that
  // these are forgotten all the same.
  gui->SetFocus(8);

  log.clear();
  gui->ShowCtrl(7, false);
  gui->EnableCtrl(7, false);
  gui->ShowCtrl(99, false);
  gui->EnableCtrl(99, false);
  EXPECT_EQ(log, Log{});
  EXPECT_FALSE(first->bVisible);
  EXPECT_FALSE(first->bEnabled);
  EXPECT_TRUE(second->bVisible && second->bEnabled);
  EXPECT_TRUE(other->bVisible && other->bEnabled);
  EXPECT_EQ(gui->GetFocus(), 0);

  Frame();  // the hovered control is entered again
  EXPECT_EQ(log, (Log{"8 over+"}));
}

TEST_F(GuiTest, DelCtrlDeletesOnlyTheFirstOfTwoWithTheSameId) {
  Add(7, 0, 0);
  RecordingCtrl* second = Add(7, 20, 0);
  gui->DelCtrl(7);
  // The search now finds the second control, so the first match was unlinked and the rest of the
  // list kept.
  EXPECT_EQ(gui->GetCtrl(7), second);
  EXPECT_EQ(log, (Log{"7 deleted"}));
  gui->DelCtrl(7);
  EXPECT_EQ(gui->GetCtrl(7), nullptr);
  gui->DelCtrl(7);  // an empty list is fine too
}

TEST_F(GuiTest, RenderDrawsVisibleControlsInOrderAndTheCursor) {
  Add(1, 0, 0);
  Add(2, 0, 0)->bVisible = false;
  Add(3, 0, 0);
  hgeSprite cursor(0, 0, 0, 0, 0);
  gui->SetCursor(&cursor);
  engine.SetMouse(30, 40);
  Frame();
  log.clear();
  // Recording controls draw no quads, so the single quad after Render can only be the cursor.
  engine.quads.clear();
  gui->Render();
  EXPECT_EQ(log, (Log{"1 render", "3 render"}));
  ASSERT_EQ(engine.quads.size(), 1u);
  EXPECT_EQ(engine.quads[0].v[0].x, 30.0f);
  EXPECT_EQ(engine.quads[0].v[0].y, 40.0f);
}

TEST_F(GuiTest, MoveCtrlKeepsTheSize) {
  RecordingCtrl* a = Add(1, 0, 0, 30, 20);
  gui->MoveCtrl(1, 100, 50);
  EXPECT_EQ(a->rect.x1, 100.0f);
  EXPECT_EQ(a->rect.y1, 50.0f);
  // The width of 30 and the height of 20 are carried along: 100 + 30 = 130 and 50 + 20 = 70.
  EXPECT_EQ(a->rect.x2, 130.0f);
  EXPECT_EQ(a->rect.y2, 70.0f);
  gui->MoveCtrl(2, 0, 0);  // unknown id
}

TEST_F(GuiTest, DestructorDeletesEveryControlAndGivesBackTheReferences) {
  Add(1, 0, 0);
  Add(2, 0, 0);
  delete gui;
  // TearDown deletes this pointer again, which does nothing for null.
  gui = nullptr;
  EXPECT_EQ(log, (Log{"1 deleted", "2 deleted"}));
  // The GUI and its two controls each took one reference to the engine.
  EXPECT_EQ(engine.takes, 3);
  EXPECT_EQ(engine.releases, 3);
}

}  // namespace
